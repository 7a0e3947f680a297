// Windows side of the platform layer: GetModuleFileNameA, CharToOemA, GetPrivateProfileStringA
// (the configuration reader on this system), whole-line writes kept from Ctrl+C, clock,
// LoadLibraryA and FormatMessageA, MoveFileExA, CreateFileA for new files only.
#include "commun/plateforme.h"

#include <winsock2.h>
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "commun/encodage.h"
#include "commun/ini.h"

const char SEPARATEUR_CHEMIN = '\\';
const char* const SEPARATEURS_CHEMIN = "\\/";
const char* const AIDE_DU_SYSTEME = "/?";

std::string chemin_executable() {
  // The path as the system gives it, grown until it fits rather than cut.
  std::vector<char> tampon(250);
  for (;;) {
    DWORD lu = GetModuleFileNameA(nullptr, tampon.data(), static_cast<DWORD>(tampon.size()));
    if (lu == 0) return {};
    if (lu < tampon.size()) return std::string(tampon.data(), lu);
    if (tampon.size() >= 32768) return {};
    tampon.resize(tampon.size() * 4);
  }
}

// A console answers GetConsoleMode; a file, a pipe or NUL does not.
bool sortie_sur_terminal() {
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout))), &mode) != 0;
}

namespace {
void poser_garde_arret();
}  // namespace

void preparer_console() {
  // A standard stream that the caller did not give is opened on the null device, so that PAUSE,
  // SYSTEM and the console never reach a file of the run.
  struct flux {
    std::FILE* fichier;
    const char* mode;
  };
  for (const flux& f : {flux{stdin, "r"}, flux{stdout, "w"}, flux{stderr, "w"}}) {
    int descripteur = _fileno(f.fichier);
    if (descripteur < 0 || _get_osfhandle(descripteur) == -1) std::freopen("NUL", f.mode, f.fichier);
  }
  // The runtime gives no line buffering: unbuffered, each console text is one write.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // From the start: a campaign may stop its run before it writes anything.
  poser_garde_arret();
}

// The whole line through CharToOemA's conversion, to the console's OEM code page, one byte
// per character.
void convertir_pour_console(std::string_view texte, std::string& sortie) {
  sortie.assign(texte);
  if (!sortie.empty()) CharToOemBuffA(sortie.data(), sortie.data(), static_cast<DWORD>(sortie.size()));
}

namespace {

// Ctrl+C, Ctrl+Break and the closing of the console stop a run through the system's default
// handler. The handler below runs first, on a thread of its own. While a statement runs on a
// server (retenir_arrets), it only records the stop, for the main flow to cancel the statement
// and end the run; a call blocked in a client library is stopped from here (veiller_arret).
// Otherwise it waits for the line being written, if any, and keeps any other
// from starting, so the run never leaves part of a line; the default handler then ends it.
CRITICAL_SECTION section_ecriture;
std::atomic<bool> arrets_retenus{false};
std::atomic<bool> arret_retenu{false};
// The watch of veiller_arret: the handler's thread runs the action under `section_veille`.
CRITICAL_SECTION section_veille;
void (*action_veille)(void*) = nullptr;
void* contexte_veille = nullptr;

void lancer_action_veille() {
  EnterCriticalSection(&section_veille);
  if (action_veille != nullptr) action_veille(contexte_veille);
  LeaveCriticalSection(&section_veille);
}

// The files a stop removes first (supprimer_a_l_arret), each when its `a_supprimer_pret` is
// set. Made to be shared for deletion, they go as the process ends, open or not.
char a_supprimer[NB_A_SUPPRIMER][MAX_PATH] = {};
std::atomic<bool> a_supprimer_pret[NB_A_SUPPRIMER] = {};

void supprimer_fichier_d_arret() {
  for (int i = 0; i < NB_A_SUPPRIMER; ++i) {
    if (a_supprimer_pret[i]) DeleteFileA(a_supprimer[i]);
  }
}

BOOL WINAPI garde_arret(DWORD evenement) {
  switch (evenement) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      if (arrets_retenus) {
        // Only the first stop runs the watch's action.
        if (!arret_retenu.exchange(true)) lancer_action_veille();
        return TRUE;
      }
      EnterCriticalSection(&section_ecriture);
      supprimer_fichier_d_arret();
      return FALSE;
  }
  return FALSE;
}

// A run of a campaign is also stopped through an event of the campaign, whose handle it
// inherits and whose value the variable VARIABLE_ARRET gives it: a stop that did not come from
// the console (one a CI runner or a service delivers to the campaign alone) reaches the run that
// way, and the run stops as Ctrl+C stops it.
constexpr const char* VARIABLE_ARRET = "VARNOK_ARRET";

DWORD WINAPI veiller_evenement_arret(void* evenement) {
  if (WaitForSingleObject(static_cast<HANDLE>(evenement), INFINITE) != WAIT_OBJECT_0) return 0;
  // What the system's own handler does once garde_arret has let the event through.
  if (!garde_arret(CTRL_C_EVENT)) ExitProcess(STATUS_CONTROL_C_EXIT);
  return 0;
}

void ecouter_arret_de_campagne() {
  char valeur[32];
  DWORD longueur = GetEnvironmentVariableA(VARIABLE_ARRET, valeur, sizeof valeur);
  if (longueur == 0 || longueur >= sizeof valeur) return;
  // Neither the variable nor the handle goes to the commands the run starts.
  SetEnvironmentVariableA(VARIABLE_ARRET, nullptr);
  char* fin = nullptr;
  auto numero = static_cast<std::uintptr_t>(std::strtoull(valeur, &fin, 10));
  if (fin == valeur || *fin != '\0') return;
  HANDLE evenement = reinterpret_cast<HANDLE>(numero);
  SetHandleInformation(evenement, HANDLE_FLAG_INHERIT, 0);
  HANDLE fil = CreateThread(nullptr, 0, veiller_evenement_arret, evenement, 0, nullptr);
  if (fil != nullptr) CloseHandle(fil);
}

bool installer_garde_arret() {
  InitializeCriticalSection(&section_ecriture);
  InitializeCriticalSection(&section_veille);
  SetConsoleCtrlHandler(garde_arret, TRUE);
  ecouter_arret_de_campagne();
  return true;
}

void poser_garde_arret() {
  static const bool garde_posee = installer_garde_arret();
  (void)garde_posee;
}

}  // namespace

bool ecrire_d_un_trait(std::FILE* fichier, const char* texte, std::size_t taille) {
  poser_garde_arret();
  if (std::fflush(fichier) != 0) return false;
  int descripteur = _fileno(fichier);
  bool reussi = true;
  EnterCriticalSection(&section_ecriture);
  // Where the line starts, so that a write refused part way (a full disk) is taken back and
  // the file still ends with a whole line.
  __int64 debut = _telli64(descripteur);
  // The runtime's write keeps the file's text mode (LF written as CR LF).
  while (taille > 0) {
    unsigned morceau = taille > 0x40000000u ? 0x40000000u : static_cast<unsigned>(taille);
    int ecrit = _write(descripteur, texte, morceau);
    if (ecrit <= 0) {
      reussi = false;
      break;
    }
    texte += ecrit;
    taille -= static_cast<std::size_t>(ecrit);
  }
  if (!reussi && debut >= 0 && _telli64(descripteur) > debut) _chsize_s(descripteur, debut);
  LeaveCriticalSection(&section_ecriture);
  return reussi;
}

std::size_t lire_morceau(std::FILE* fichier, char* zone, std::size_t taille) {
  // A scenario here is a regular file, whose reads wait for no writer.
  return std::fread(zone, 1, taille, fichier);
}

std::tm heure_locale(std::time_t instant) {
  std::tm local{};
  localtime_s(&local, &instant);
  return local;
}

int attendre_descripteur(int descripteur, bool en_ecriture, int delai_ms) {
  // While stops are held, the wait goes by slices, so that a stop recorded by the handler ends it.
  constexpr int TRANCHE_MS = 50;
  WSAPOLLFD attente{static_cast<SOCKET>(descripteur), static_cast<SHORT>(en_ecriture ? POLLWRNORM : POLLRDNORM), 0};
  int32_t fin = horloge_ms() + delai_ms;
  for (;;) {
    if (arrets_retenus && arret_retenu) return -1;
    int reste = delai_ms < 0 ? -1 : std::max(0, static_cast<int>(fin - horloge_ms()));
    int tranche = !arrets_retenus ? reste : (reste < 0 || reste > TRANCHE_MS ? TRANCHE_MS : reste);
    int pret = WSAPoll(&attente, 1, tranche);
    if (pret != 0) return 1;
    if (tranche == reste) return 0;
  }
}

void retenir_arrets(bool retenir) {
  poser_garde_arret();
  arrets_retenus = retenir;
  if (!retenir && arret_retenu) {
    EnterCriticalSection(&section_ecriture);
    supprimer_fichier_d_arret();
    ExitProcess(STATUS_CONTROL_C_EXIT);
  }
}

int executer_commande_systeme(const char* commande) {
  retenir_arrets(true);
  int statut = std::system(commande);
  // cmd.exe ended by Ctrl+C: the run stops too, even if the handler's thread has not yet run.
  if (statut == static_cast<int>(STATUS_CONTROL_C_EXIT)) arret_retenu = true;
  retenir_arrets(false);
  return statut;
}

void veiller_arret(void (*action)(void*), void* contexte) {
  poser_garde_arret();
  EnterCriticalSection(&section_veille);
  action_veille = action;
  contexte_veille = contexte;
  LeaveCriticalSection(&section_veille);
  if (action != nullptr && arret_retenu) lancer_action_veille();
}

void couper_descripteur(int descripteur) { shutdown(static_cast<SOCKET>(descripteur), SD_BOTH); }

int32_t horloge_ms() {
  // The runtime's clock is the wall-clock time since the process started, 1000 ticks a second.
  return static_cast<int32_t>(std::clock() * (1000 / CLOCKS_PER_SEC));
}

void* ouvrir_bibliotheque(const char* nom) { return reinterpret_cast<void*>(LoadLibraryA(nom)); }

void* symbole_de_bibliotheque(void* bibliotheque, const char* nom) {
  static_assert(sizeof(void*) == sizeof(FARPROC), "a symbol's address is kept as a data pointer");
  FARPROC adresse = GetProcAddress(static_cast<HMODULE>(bibliotheque), nom);
  void* symbole = nullptr;
  std::memcpy(&symbole, &adresse, sizeof symbole);
  return symbole;
}

void fermer_bibliotheque(void* bibliotheque) {
  if (bibliotheque != nullptr) FreeLibrary(static_cast<HMODULE>(bibliotheque));
}

// The system's message in the ANSI code page, its final line end and blanks taken off; the
// error number when the system has no words for it.
std::string erreur_de_bibliotheque() {
  DWORD code = GetLastError();
  if (code == 0) return {};
  char* texte = nullptr;
  DWORD taille = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, 0, reinterpret_cast<char*>(&texte), 0, nullptr);
  std::string message = taille > 0 && texte != nullptr ? std::string(texte, taille) : std::string();
  if (texte != nullptr) LocalFree(texte);
  for (char& c : message) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message.empty() ? "error " + std::to_string(code) : message;
}

const char* nom_client_oracle() { return "oci.dll"; }

const char* nom_client_postgres() { return "libpq.dll"; }

std::string nom_machine() {
  char nom[256] = {};
  DWORD taille = sizeof nom;
  if (!GetComputerNameExA(ComputerNameDnsHostname, nom, &taille)) return {};
  return std::string(nom, taille);
}

bool remplacer_fichier(const std::string& source, const std::string& cible) {
  return MoveFileExA(source.c_str(), cible.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::FILE* creer_fichier_comme(const std::string& chemin, std::FILE*) {
  int descripteur = _open(chemin.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (descripteur < 0) return nullptr;
  std::FILE* fichier = _fdopen(descripteur, "wb");
  if (fichier == nullptr) _close(descripteur);
  return fichier;
}

bool tronquer_fichier(std::FILE* fichier, std::uint64_t taille) {
  return _chsize_s(_fileno(fichier), static_cast<__int64>(taille)) == 0;
}

bool ecrire_sur_disque(std::FILE* fichier) { return std::fflush(fichier) == 0 && _commit(_fileno(fichier)) == 0; }
fichier_ptr creer_fichier_unique(const std::string& debut, const std::string& modele, std::string& chemin,
                                 bool en_lecture) {
  // CREATE_NEW fails on any name already taken, whatever stands there; another name is then
  // tried. The mode of `modele` has no counterpart here but the read-only attribute, which a
  // report never takes over (such a file is refused before).
  (void)modele;
  static const char CHIFFRES[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  unsigned long long graine = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20);
  for (int essai = 0; essai < 100; ++essai) {
    std::string nom = debut + '.';
    unsigned long long reste = graine + static_cast<unsigned long long>(essai) * 7919u;
    for (int i = 0; i < 6; ++i, reste /= 36) nom += CHIFFRES[reste % 36];
    nom += ".tmp";
    HANDLE fichier = CreateFileA(nom.c_str(), en_lecture ? GENERIC_READ | GENERIC_WRITE : GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) {
      DWORD erreur = GetLastError();
      if (erreur == ERROR_FILE_EXISTS || erreur == ERROR_ALREADY_EXISTS || erreur == ERROR_ACCESS_DENIED) continue;
      return nullptr;
    }
    int descripteur = _open_osfhandle(reinterpret_cast<intptr_t>(fichier), _O_BINARY);
    if (descripteur < 0) {
      CloseHandle(fichier);
      DeleteFileA(nom.c_str());
      return nullptr;
    }
    fichier_ptr flux(_fdopen(descripteur, en_lecture ? "w+b" : "wb"));
    if (!flux) {
      _close(descripteur);
      DeleteFileA(nom.c_str());
      return nullptr;
    }
    chemin = std::move(nom);
    return flux;
  }
  return nullptr;
}

void supprimer_a_l_arret(const std::string& chemin) {
  poser_garde_arret();
  if (chemin.empty()) {
    for (auto& pret : a_supprimer_pret) pret = false;
    return;
  }
  if (chemin.size() >= sizeof a_supprimer[0]) return;
  for (int i = 0; i < NB_A_SUPPRIMER; ++i) {
    if (a_supprimer_pret[i]) continue;
    std::memcpy(a_supprimer[i], chemin.c_str(), chemin.size() + 1);
    a_supprimer_pret[i] = true;
    return;
  }
}

void ne_plus_supprimer_a_l_arret(const std::string& chemin) {
  for (int i = 0; i < NB_A_SUPPRIMER; ++i) {
    if (a_supprimer_pret[i] && chemin == a_supprimer[i]) a_supprimer_pret[i] = false;
  }
}

bool fichier_en_lecture_seule(const std::string& chemin) {
  DWORD attributs = GetFileAttributesA(chemin.c_str());
  return attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributs & FILE_ATTRIBUTE_READONLY) != 0;
}

// The console's stops reach a thread of the system's own: nothing to leave to the main flow.
void laisser_arrets_au_fil_principal() {}

namespace {

// True when the file begins with the UTF-8 byte-order mark.
bool commence_par_marque_utf8(const std::string& chemin) {
  fichier_ptr fichier(std::fopen(chemin.c_str(), "rb"));
  return fichier && passer_marque_utf8(fichier.get());
}

}  // namespace

// The system's own INI reader, the reference of the portable one: the value or the default,
// cut to the area and always terminated. The system decodes a file that starts with a UTF-8
// byte-order mark into the ANSI code page itself: for such a file the names and texts go to it,
// and the value comes back, in UTF-8, as the portable reader gives the file's own bytes.
std::string lire_profil(const char* section, const char* cle, const char* defaut, std::size_t capacite,
                        const std::string& chemin) {
  if (capacite == 0) return {};
  bool utf8 = commence_par_marque_utf8(chemin);
  std::string section_ansi = utf8 ? utf8_vers_cp1252(section) : section;
  std::string cle_ansi = utf8 ? utf8_vers_cp1252(cle) : cle;
  std::string defaut_ansi = utf8 ? utf8_vers_cp1252(defaut) : defaut;
  // The area grows, up to `capacite`, while the value fills it.
  constexpr std::size_t PLUS_GRANDE_ZONE = 1u << 26;
  std::size_t limite = capacite < PLUS_GRANDE_ZONE ? capacite : PLUS_GRANDE_ZONE;
  std::vector<char> zone(limite < 256 ? limite : 256);
  for (;;) {
    DWORD lu = GetPrivateProfileStringA(section_ansi.c_str(), cle_ansi.c_str(), defaut_ansi.c_str(), zone.data(),
                                        static_cast<DWORD>(zone.size()), chemin.c_str());
    if (lu + 1 < zone.size() || zone.size() >= limite) {
      std::string valeur(zone.data(), lu);
      return utf8 ? cp1252_vers_utf8(valeur) : valeur;
    }
    zone.resize(zone.size() * 4 < limite ? zone.size() * 4 : limite);
  }
}

// The system's reader takes one key at a time. A key is missing when two different defaults
// both come back: no value can be both.
section_ini lire_section(const char* section, std::initializer_list<const char*> cles, const std::string& chemin) {
  section_ini lue;
  lue.marque_utf8 = commence_par_marque_utf8(chemin);
  for (const char* cle : cles) {
    if (valeur_lue(lue, cle) != nullptr) continue;
    std::string valeur = lire_profil(section, cle, "\x01", SANS_COUPE, chemin);
    if (valeur == "\x01" && lire_profil(section, cle, "\x02", SANS_COUPE, chemin) == "\x02") continue;
    lue.valeurs.emplace_back(cle, std::move(valeur));
  }
  return lue;
}

const std::string* valeur_lue(const section_ini& section, const char* cle) {
  for (const auto& [nom, valeur] : section.valeurs) {
    if (lstrcmpiA(nom.c_str(), cle) == 0) return &valeur;
  }
  return nullptr;
}

namespace {
// One argument as the C runtime of the child splits its command line back: in quotes when it
// holds a blank or a quote or is empty, each quote escaped, the backslashes before a quote (or
// before the closing one) doubled.
void ajouter_argument(std::string& ligne, const std::string& argument) {
  if (!ligne.empty()) ligne += ' ';
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
    ligne += argument;
    return;
  }
  ligne += '"';
  std::size_t barres = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++barres;
      continue;
    }
    ligne.append(c == '"' ? barres * 2 + 1 : barres, '\\');
    barres = 0;
    ligne += c;
  }
  ligne.append(barres * 2, '\\');
  ligne += '"';
}
}  // namespace

namespace {
// A process of lancer_processus, behind the id it returns: its handle, and the event through
// which transmettre_arret stops it.
struct t_processus {
  HANDLE processus = nullptr;
  HANDLE arret = nullptr;
};
}  // namespace

std::intptr_t lancer_processus(const std::string& chemin, const std::vector<std::string>& arguments, std::FILE* sortie,
                      const std::vector<std::string>& environnement) {
  std::string ligne;
  ajouter_argument(ligne, chemin);
  for (const std::string& argument : arguments) ajouter_argument(ligne, argument);
  // Inheritable only while this child is created: the other children do not hold it.
  HANDLE arret = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (arret == nullptr) return 0;
  SetHandleInformation(arret, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  // The child inherits the run's environment: the variables it is given are set in the run's
  // own first, which reads none of them.
  for (const std::string& variable : environnement) {
    std::size_t egal = variable.find('=');
    SetEnvironmentVariableA(variable.substr(0, egal).c_str(), variable.substr(egal + 1).c_str());
  }
  SetEnvironmentVariableA(VARIABLE_ARRET, std::to_string(reinterpret_cast<std::uintptr_t>(arret)).c_str());
  std::fflush(sortie);
  HANDLE vers = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(sortie)));
  SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE nul = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &heritable, OPEN_EXISTING, 0, nullptr);
  SetHandleInformation(vers, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  STARTUPINFOA demarrage{};
  demarrage.cb = sizeof demarrage;
  demarrage.dwFlags = STARTF_USESTDHANDLES;
  demarrage.hStdInput = nul;
  demarrage.hStdOutput = vers;
  demarrage.hStdError = vers;
  PROCESS_INFORMATION processus{};
  BOOL lance = CreateProcessA(chemin.c_str(), ligne.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &demarrage,
                              &processus);
  SetHandleInformation(vers, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(arret, HANDLE_FLAG_INHERIT, 0);
  SetEnvironmentVariableA(VARIABLE_ARRET, nullptr);
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (!lance) {
    CloseHandle(arret);
    return 0;
  }
  CloseHandle(processus.hThread);
  return reinterpret_cast<std::intptr_t>(new t_processus{processus.hProcess, arret});
}

t_fin_processus attendre_processus(const std::vector<std::intptr_t>& ids, bool jusqu_a_l_arret) {
  poser_garde_arret();
  // While stops are held, the wait goes by slices, so that a stop recorded by the handler ends it.
  constexpr DWORD TRANCHE_MS = 50;
  std::vector<std::intptr_t> attendus = ids;
  std::vector<HANDLE> processus;
  t_fin_processus fin;
  while (!attendus.empty() && !(jusqu_a_l_arret && arrets_retenus && arret_retenu)) {
    // At most MAXIMUM_WAIT_OBJECTS at a time: the others are looked at on the next slices.
    DWORD nombre = static_cast<DWORD>(std::min<std::size_t>(attendus.size(), MAXIMUM_WAIT_OBJECTS));
    processus.clear();
    for (DWORD i = 0; i < nombre; ++i) processus.push_back(reinterpret_cast<t_processus*>(attendus[i])->processus);
    DWORD resultat = WaitForMultipleObjects(nombre, processus.data(), FALSE, TRANCHE_MS);
    if (resultat >= WAIT_OBJECT_0 && resultat < WAIT_OBJECT_0 + nombre) {
      fin.id = attendus[resultat - WAIT_OBJECT_0];
      auto* fini = reinterpret_cast<t_processus*>(fin.id);
      DWORD code = 0;
      GetExitCodeProcess(fini->processus, &code);
      CloseHandle(fini->processus);
      CloseHandle(fini->arret);
      delete fini;
      // Ended by Ctrl+C, or by the stop of its campaign: as a POSIX run ended by SIGINT.
      fin.par_signal = code == static_cast<DWORD>(STATUS_CONTROL_C_EXIT);
      fin.code = fin.par_signal ? SIGINT : static_cast<int>(code);
      return fin;
    }
    if (attendus.size() > nombre) std::rotate(attendus.begin(), attendus.begin() + nombre, attendus.end());
  }
  return fin;
}

void transmettre_arret(std::intptr_t id) { SetEvent(reinterpret_cast<t_processus*>(id)->arret); }

int arret_retenu_numero() { return arret_retenu ? SIGINT : 0; }
