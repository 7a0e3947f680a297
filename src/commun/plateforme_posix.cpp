// POSIX side of the platform layer (Linux): /proc/self/exe, nl_langinfo, whole-line writes, steady clock, dlopen,
// mkostemps.
#include "commun/plateforme.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <langinfo.h>
#include <limits.h>
#include <spawn.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "commun/encodage.h"

const char SEPARATEUR_CHEMIN = '/';
const char* const SEPARATEURS_CHEMIN = "/";
const char* const AIDE_DU_SYSTEME = nullptr;

namespace {

const std::chrono::steady_clock::time_point DEBUT_PROCESSUS = std::chrono::steady_clock::now();

bool console_utf8 = false;

void ignorer_signal(int) {}

}  // namespace

std::string chemin_executable() {
  char tampon[PATH_MAX];
  ssize_t lu = readlink("/proc/self/exe", tampon, sizeof tampon - 1);
  if (lu <= 0) return {};
  return std::string(tampon, static_cast<size_t>(lu));
}

bool sortie_sur_terminal() { return isatty(STDOUT_FILENO) == 1; }

void preparer_console() {
  // A standard stream that the caller closed is opened on the null device. Otherwise the first
  // file the run opens would take its number: PAUSE and SYSTEM commands would read the scenario
  // file, and the console would write into the log.
  for (int descripteur = STDIN_FILENO; descripteur <= STDERR_FILENO; ++descripteur) {
    if (fcntl(descripteur, F_GETFD) == -1 && errno == EBADF) {
      open("/dev/null", descripteur == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
  }
  std::setlocale(LC_CTYPE, "");
  const char* jeu = nl_langinfo(CODESET);
  console_utf8 = jeu != nullptr && (std::strcmp(jeu, "UTF-8") == 0 || std::strcmp(jeu, "utf8") == 0);
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  // A console pipe whose reader has gone, or a log past the file-size limit, makes the write
  // fail instead of ending the run. A handler rather than SIG_IGN, since commands run by SYSTEM
  // get back the default action with their new program.
  struct sigaction ignore {};
  ignore.sa_handler = ignorer_signal;
  sigemptyset(&ignore.sa_mask);
  for (int signal : {SIGPIPE, SIGXFSZ}) {
    struct sigaction actuelle {};
    if (sigaction(signal, nullptr, &actuelle) == 0 && actuelle.sa_handler == SIG_DFL &&
        (actuelle.sa_flags & SA_SIGINFO) == 0) {
      sigaction(signal, &ignore, nullptr);
    }
  }
}

void convertir_pour_console(std::string_view texte, std::string& sortie) {
  if (!console_utf8) {
    sortie.assign(texte);
    return;
  }
  cp1252_vers_utf8(texte, sortie);
}

namespace {

// Signals that stop a run. While a whole-line write is under way, one that arrives is held
// and acts once the write is done, or once DELAI_ARRET_MS have passed if the write is held up
// (a FIFO whose reader has stalled); at any other moment it acts at once.
constexpr int SIGNAUX_ARRET[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int DELAI_ARRET_MS = 2000;
volatile std::sig_atomic_t ecriture_en_cours = 0;
volatile std::sig_atomic_t arrets_retenus = 0;
volatile std::sig_atomic_t descripteur_en_cours = -1;
volatile std::sig_atomic_t signal_retenu = 0;
// The watch of veiller_arret: the handler wakes the watching thread through a pipe, the only
// thing it may do from a signal; the thread runs the action under `section_veille`.
volatile std::sig_atomic_t veille_active = 0;
int tube_veille[2] = {-1, -1};
std::mutex section_veille;
void (*action_veille)(void*) = nullptr;
void* contexte_veille = nullptr;

void reveiller_veilleur() {
  int erreur = errno;
  char octet = 1;
  ssize_t ecrit = write(tube_veille[1], &octet, 1);
  (void)ecrit;
  errno = erreur;
}

// The files a stop removes first (supprimer_a_l_arret), each when its `a_supprimer_pret` is set.
char a_supprimer[NB_A_SUPPRIMER][PATH_MAX] = {};
volatile std::sig_atomic_t a_supprimer_pret[NB_A_SUPPRIMER] = {};

// Ends the process by `signal` with its default action, as if no handler had been there. The
// signal goes to the process rather than to the calling thread: a helper thread, which leaves
// the stop signals to the main flow, may be the one that ends a write held for it.
void arreter_par(int signal) {
  for (int i = 0; i < NB_A_SUPPRIMER; ++i) {
    if (a_supprimer_pret[i]) unlink(a_supprimer[i]);
  }
  std::signal(signal, SIG_DFL);
  kill(getpid(), signal);
}

void garde_arret(int signal) {
  if (!ecriture_en_cours && !arrets_retenus) {
    // Masked while its handler runs, the signal acts as soon as the handler returns.
    arreter_par(signal);
    return;
  }
  if (signal_retenu != 0) return;
  signal_retenu = signal;
  if (veille_active) reveiller_veilleur();
  if (!ecriture_en_cours) return;
  // A write blocked in the system returns, as the handler does not restart it; what is left
  // of the line is then written without blocking, for a bounded time only.
  int erreur = errno;
  int drapeaux = fcntl(descripteur_en_cours, F_GETFL);
  if (drapeaux != -1) fcntl(descripteur_en_cours, F_SETFL, drapeaux | O_NONBLOCK);
  errno = erreur;
}

// A handled signal never cuts a write to a file, where a fatal one may stop it at a page
// boundary. The handler costs no system call per line, where masking the signals around each
// write cost two. Signals that the run was started with ignored, or handled, are left alone.
bool installer_garde_arret() {
  struct sigaction garde {};
  garde.sa_handler = garde_arret;
  sigemptyset(&garde.sa_mask);
  for (int signal : SIGNAUX_ARRET) sigaddset(&garde.sa_mask, signal);
  garde.sa_flags = 0;
  for (int signal : SIGNAUX_ARRET) {
    struct sigaction actuelle {};
    if (sigaction(signal, nullptr, &actuelle) != 0) continue;
    if ((actuelle.sa_flags & SA_SIGINFO) != 0 || actuelle.sa_handler != SIG_DFL) continue;
    sigaction(signal, &garde, nullptr);
  }
  return true;
}

// The handler is put in place on the first write or the first statement held.
void poser_garde_arret() {
  static const bool posee = installer_garde_arret();
  (void)posee;
}

// Waits until `descripteur` can be read or written, at most `delai_ms` (-1: no limit); 0 when
// the wait expired, 1 otherwise.
int attendre_pret(int descripteur, bool en_ecriture, int delai_ms) {
  pollfd attente{descripteur, static_cast<short>(en_ecriture ? POLLOUT : POLLIN), 0};
  auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(delai_ms);
  for (;;) {
    int reste = delai_ms;
    if (delai_ms >= 0) {
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now()).count();
      reste = ms > 0 ? static_cast<int>(ms) : 0;
    }
    int pret = poll(&attente, 1, reste);
    if (pret < 0 && errno == EINTR) continue;
    return pret == 0 ? 0 : 1;
  }
}

// Waits, while a stop signal is held, until `descripteur` takes more bytes; false once the
// delay that began at `debut` has run out.
bool attendre_avant_arret(int descripteur, std::chrono::steady_clock::time_point debut) {
  auto ecoule = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut);
  int reste = DELAI_ARRET_MS - static_cast<int>(ecoule.count());
  return reste > 0 && attendre_pret(descripteur, true, reste) != 0;
}

// After a write that failed part-way (a full disk, a file-size limit), the part of the line
// that reached a regular file is taken back, so that the file ends with a whole line.
void retirer_fin(int descripteur, std::size_t ecrits) {
  struct stat etat {};
  if (ecrits == 0 || fstat(descripteur, &etat) != 0 || !S_ISREG(etat.st_mode)) return;
  if (static_cast<std::size_t>(etat.st_size) < ecrits) return;
  int resultat = ftruncate(descripteur, etat.st_size - static_cast<off_t>(ecrits));
  (void)resultat;
}

}  // namespace

bool ecrire_d_un_trait(std::FILE* fichier, const char* texte, std::size_t taille) {
  poser_garde_arret();
  if (std::fflush(fichier) != 0) return false;
  int descripteur = fileno(fichier);
  bool reussi = true;
  std::size_t ecrits = 0;
  std::chrono::steady_clock::time_point debut_attente{};
  descripteur_en_cours = descripteur;
  ecriture_en_cours = 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  while (taille > 0) {
    ssize_t ecrit = write(descripteur, texte, taille);
    if (ecrit > 0) {
      texte += ecrit;
      taille -= static_cast<std::size_t>(ecrit);
      ecrits += static_cast<std::size_t>(ecrit);
      continue;
    }
    bool attente = ecrit < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK);
    if (attente && signal_retenu == 0) {
      if (errno != EINTR) attendre_pret(descripteur, true, -1);
      continue;
    }
    if (attente) {
      if (debut_attente == std::chrono::steady_clock::time_point{}) debut_attente = std::chrono::steady_clock::now();
      if (attendre_avant_arret(descripteur, debut_attente)) continue;
    }
    reussi = false;
    break;
  }
  if (!reussi && signal_retenu == 0) retirer_fin(descripteur, ecrits);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  ecriture_en_cours = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  // While a statement holds the stops, the main flow ends the run once it has cancelled it.
  if (signal_retenu != 0 && !arrets_retenus) arreter_par(signal_retenu);
  return reussi;
}

namespace {

// The bytes that `fichier` holds read and not yet taken, without waiting for the file:
// glibc's buffer of the stream, the one its getc_unlocked takes its bytes from. Elsewhere
// none: the file is then read a byte at a time.
std::size_t octets_en_tampon(std::FILE* fichier) {
#ifdef __GLIBC__
  return static_cast<std::size_t>(fichier->_IO_read_end - fichier->_IO_read_ptr);
#else
  (void)fichier;
  return 0;
#endif
}

// Takes `n` bytes of that buffer into `zone`.
void prendre_du_tampon(std::FILE* fichier, char* zone, std::size_t n) {
#ifdef __GLIBC__
  std::memcpy(zone, fichier->_IO_read_ptr, n);
  fichier->_IO_read_ptr += n;
#else
  (void)fichier, (void)zone, (void)n;
#endif
}

}  // namespace

std::size_t lire_morceau(std::FILE* fichier, char* zone, std::size_t taille) {
  std::size_t lus = 0;
  if (octets_en_tampon(fichier) == 0) {
    // The stream reads the file again, once, for this byte: what a FIFO has given so far.
    int c = getc_unlocked(fichier);
    if (c == EOF) return 0;
    zone[lus++] = static_cast<char>(c);
  }
  std::size_t encore = std::min(taille - lus, octets_en_tampon(fichier));
  prendre_du_tampon(fichier, zone + lus, encore);
  return lus + encore;
}

std::tm heure_locale(std::time_t instant) {
  std::tm local{};
  localtime_r(&instant, &local);
  return local;
}

int attendre_descripteur(int descripteur, bool en_ecriture, int delai_ms) {
  if (!arrets_retenus) return attendre_pret(descripteur, en_ecriture, delai_ms);
  // The stop signals are blocked but while ppoll waits: one that comes is either seen before
  // the wait or ends it, never lost just before it.
  sigset_t arrets, ancien;
  sigemptyset(&arrets);
  for (int signal : SIGNAUX_ARRET) sigaddset(&arrets, signal);
  sigprocmask(SIG_BLOCK, &arrets, &ancien);
  pollfd attente{descripteur, static_cast<short>(en_ecriture ? POLLOUT : POLLIN), 0};
  auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(delai_ms);
  int resultat = -1;
  while (signal_retenu == 0) {
    timespec reste{};
    if (delai_ms >= 0) {
      auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(fin - std::chrono::steady_clock::now()).count();
      if (ns < 0) ns = 0;
      reste.tv_sec = static_cast<time_t>(ns / 1000000000);
      reste.tv_nsec = static_cast<long>(ns % 1000000000);
    }
    int pret = ppoll(&attente, 1, delai_ms >= 0 ? &reste : nullptr, &ancien);
    if (pret < 0 && errno == EINTR) continue;
    resultat = pret == 0 ? 0 : 1;
    break;
  }
  sigprocmask(SIG_SETMASK, &ancien, nullptr);
  return resultat;
}

void supprimer_a_l_arret(const std::string& chemin) {
  poser_garde_arret();
  if (chemin.empty()) {
    for (auto& pret : a_supprimer_pret) pret = 0;
    return;
  }
  if (chemin.size() >= sizeof a_supprimer[0]) return;
  for (int i = 0; i < NB_A_SUPPRIMER; ++i) {
    if (a_supprimer_pret[i]) continue;
    std::memcpy(a_supprimer[i], chemin.c_str(), chemin.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    a_supprimer_pret[i] = 1;
    return;
  }
}

void ne_plus_supprimer_a_l_arret(const std::string& chemin) {
  for (int i = 0; i < NB_A_SUPPRIMER; ++i) {
    if (a_supprimer_pret[i] && chemin == a_supprimer[i]) a_supprimer_pret[i] = 0;
  }
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void laisser_arrets_au_fil_principal() {
  sigset_t arrets;
  sigemptyset(&arrets);
  for (int signal : SIGNAUX_ARRET) sigaddset(&arrets, signal);
  pthread_sigmask(SIG_BLOCK, &arrets, nullptr);
}

void retenir_arrets(bool retenir) {
  poser_garde_arret();
  std::atomic_signal_fence(std::memory_order_seq_cst);
  arrets_retenus = retenir ? 1 : 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (!retenir && signal_retenu != 0) {
    // A report line that a helper thread is writing is let end first (its write is bounded
    // once a stop is held).
    while (ecriture_en_cours) usleep(1000);
    arreter_par(signal_retenu);
  }
}

int executer_commande_systeme(const char* commande) {
  poser_garde_arret();
  retenir_arrets(true);
  // What system() runs. The child starts with the run's signal mask, and exec gives it back
  // the default action of every signal the run handles: unlike system(), the run itself does
  // not ignore Ctrl+C while it waits, it holds it.
  char sh[] = "sh", option[] = "-c";
  char* arguments[] = {sh, option, const_cast<char*>(commande), nullptr};
  pid_t fils = -1;
  int statut = -1;
  if (posix_spawn(&fils, "/bin/sh", nullptr, nullptr, arguments, environ) == 0) {
    while (waitpid(fils, &statut, 0) < 0) {
      if (errno != EINTR) {
        statut = -1;
        break;
      }
    }
  }
  if (statut != -1 && WIFSIGNALED(statut) && signal_retenu == 0) {
    int signal = WTERMSIG(statut);
    struct sigaction actuelle {};
    // Only where the run would have stopped by it: a run started with Ctrl+C ignored goes on.
    bool arret = (signal == SIGINT || signal == SIGQUIT) && sigaction(signal, nullptr, &actuelle) == 0 &&
                 actuelle.sa_handler == garde_arret;
    if (arret) signal_retenu = signal;
  }
  retenir_arrets(false);
  return statut;
}

namespace {

// The watching thread: each byte of the pipe is a stop held. It never takes the stop signals
// itself: their handler runs on the run's own thread, as it does without a watch.
void veiller() {
  for (;;) {
    char octet = 0;
    ssize_t lu = read(tube_veille[0], &octet, 1);
    if (lu < 0 && errno == EINTR) continue;
    if (lu <= 0) return;
    std::lock_guard<std::mutex> verrou(section_veille);
    if (action_veille != nullptr) action_veille(contexte_veille);
  }
}

// The pipe and the thread, made at the first watch; false when the system refused them.
bool preparer_veilleur() {
  if (pipe(tube_veille) != 0) return false;
  fcntl(tube_veille[0], F_SETFD, FD_CLOEXEC);
  fcntl(tube_veille[1], F_SETFD, FD_CLOEXEC);
  // A full pipe never blocks the handler: one byte is enough to wake the thread.
  fcntl(tube_veille[1], F_SETFL, fcntl(tube_veille[1], F_GETFL) | O_NONBLOCK);
  // The thread is born with the stop signals blocked, the mask of the thread that makes it.
  sigset_t arrets, ancien;
  sigemptyset(&arrets);
  for (int signal : SIGNAUX_ARRET) sigaddset(&arrets, signal);
  pthread_sigmask(SIG_BLOCK, &arrets, &ancien);
  bool lance = true;
  try {
    std::thread(veiller).detach();
  } catch (const std::system_error&) {
    lance = false;
  }
  pthread_sigmask(SIG_SETMASK, &ancien, nullptr);
  return lance;
}

}  // namespace

void veiller_arret(void (*action)(void*), void* contexte) {
  poser_garde_arret();
  static const bool veilleur_pret = preparer_veilleur();
  if (!veilleur_pret) return;
  if (action == nullptr) veille_active = 0;
  {
    std::lock_guard<std::mutex> verrou(section_veille);
    action_veille = action;
    contexte_veille = contexte;
  }
  if (action == nullptr) return;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  veille_active = 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (signal_retenu != 0) reveiller_veilleur();
}

void couper_descripteur(int descripteur) { shutdown(descripteur, SHUT_RDWR); }

int32_t horloge_ms() {
  auto ecoule = std::chrono::steady_clock::now() - DEBUT_PROCESSUS;
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(ecoule).count());
}

void* ouvrir_bibliotheque(const char* nom) { return dlopen(nom, RTLD_NOW | RTLD_GLOBAL); }

void* symbole_de_bibliotheque(void* bibliotheque, const char* nom) {
  dlerror();  // a symbol whose address is null is told from a missing one by dlerror alone
  return dlsym(bibliotheque, nom);
}

void fermer_bibliotheque(void* bibliotheque) {
  if (bibliotheque != nullptr) dlclose(bibliotheque);
}

// dlerror() names the file as the system does, in UTF-8 here.
std::string erreur_de_bibliotheque() {
  const char* texte = dlerror();
  return texte != nullptr ? utf8_vers_cp1252(texte) : std::string();
}

const char* nom_client_oracle() { return "libclntsh.so"; }

const char* nom_client_postgres() { return "libpq.so.5"; }

std::string nom_machine() {
  char nom[256] = {};
  if (gethostname(nom, sizeof nom - 1) != 0) return {};
  return nom;
}

bool remplacer_fichier(const std::string& source, const std::string& cible) {
  return std::rename(source.c_str(), cible.c_str()) == 0;
}

std::FILE* creer_fichier_comme(const std::string& chemin, std::FILE* modele) {
  struct stat etat {};
  if (fstat(fileno(modele), &etat) != 0) return nullptr;
  // Private while its rights are set.
  int descripteur = open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descripteur < 0) return nullptr;
  // The owner can be given by root only, the group by an owner who belongs to it; where they
  // cannot, the file stays the creator's, and a group that is not the model's gets no right.
  int resultat = fchown(descripteur, etat.st_uid, etat.st_gid);
  if (resultat != 0) resultat = fchown(descripteur, static_cast<uid_t>(-1), etat.st_gid);
  mode_t droits = etat.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
  struct stat copie {};
  if (fstat(descripteur, &copie) != 0 || copie.st_gid != etat.st_gid) droits &= ~static_cast<mode_t>(S_IRWXG);
  // Should the rights not be set, the file stays private.
  resultat = fchmod(descripteur, droits);
  (void)resultat;
  std::FILE* fichier = fdopen(descripteur, "wb");
  if (fichier == nullptr) close(descripteur);
  return fichier;
}

bool tronquer_fichier(std::FILE* fichier, std::uint64_t taille) {
  return ftruncate(fileno(fichier), static_cast<off_t>(taille)) == 0;
}

bool ecrire_sur_disque(std::FILE* fichier) { return std::fflush(fichier) == 0 && fsync(fileno(fichier)) == 0; }
fichier_ptr creer_fichier_unique(const std::string& debut, const std::string& modele, std::string& chemin,
                                 bool en_lecture) {
  // mkostemps makes the file with O_EXCL, which no link is followed through, and tries other
  // names while one is taken; O_CLOEXEC keeps it from the commands that SYSTEM runs.
  std::string gabarit = debut + ".XXXXXX.tmp";
  int descripteur = mkostemps(gabarit.data(), 4, O_CLOEXEC);  // the 4 characters of ".tmp" stay
  if (descripteur < 0) return nullptr;
  struct stat etat {};
  mode_t mode = 0;
  if (stat(modele.c_str(), &etat) == 0) {
    mode = etat.st_mode & 07777;
  } else {
    mode_t masque = umask(0);
    umask(masque);
    mode = 0666 & ~masque;
  }
  fichier_ptr fichier(fchmod(descripteur, mode) == 0 ? fdopen(descripteur, en_lecture ? "w+b" : "wb") : nullptr);
  if (!fichier) {
    close(descripteur);
    unlink(gabarit.c_str());
    return nullptr;
  }
  chemin = std::move(gabarit);
  return fichier;
}

bool fichier_en_lecture_seule(const std::string& chemin) {
  struct stat etat {};
  if (stat(chemin.c_str(), &etat) != 0) return false;
  return (etat.st_mode & 0222) == 0 || access(chemin.c_str(), W_OK) != 0;
}

namespace {
// SIGCHLD, left to its default action, would not wake the wait of attendre_processus.
void noter_fin_de_fils(int) {}
}  // namespace

std::intptr_t lancer_processus(const std::string& chemin, const std::vector<std::string>& arguments, std::FILE* sortie,
                      const std::vector<std::string>& environnement) {
  std::vector<std::string> mots;
  mots.reserve(arguments.size() + 1);
  mots.push_back(chemin);
  mots.insert(mots.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& mot : mots) argv.push_back(mot.data());
  argv.push_back(nullptr);
  // The run's environment, less the variables `environnement` sets again.
  std::vector<std::string> variables(environnement);
  for (char** v = environ; *v != nullptr; ++v) {
    std::string_view variable(*v);
    bool remplacee = std::any_of(environnement.begin(), environnement.end(), [&](const std::string& nouvelle) {
      std::size_t egal = nouvelle.find('=');
      return variable.substr(0, egal + 1) == std::string_view(nouvelle).substr(0, egal + 1);
    });
    if (!remplacee) variables.emplace_back(variable);
  }
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  std::fflush(sortie);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fileno(sortie), 1);
  posix_spawn_file_actions_adddup2(&actions, fileno(sortie), 2);
  // The child starts with every signal at its default action and none masked, whatever the
  // campaign holds while it waits.
  posix_spawnattr_t attributs;
  posix_spawnattr_init(&attributs);
  sigset_t vide, defaut;
  sigemptyset(&vide);
  sigemptyset(&defaut);
  for (int signal : SIGNAUX_ARRET) sigaddset(&defaut, signal);
  sigaddset(&defaut, SIGCHLD);
  posix_spawnattr_setsigmask(&attributs, &vide);
  posix_spawnattr_setsigdefault(&attributs, &defaut);
  posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t fils = 0;
  int erreur = posix_spawn(&fils, chemin.c_str(), &actions, &attributs, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributs);
  posix_spawn_file_actions_destroy(&actions);
  return erreur == 0 ? static_cast<std::intptr_t>(fils) : 0;
}

t_fin_processus attendre_processus(const std::vector<std::intptr_t>& ids, bool jusqu_a_l_arret) {
  poser_garde_arret();
  static const bool sigchld_pose = [] {
    struct sigaction action {};
    action.sa_handler = noter_fin_de_fils;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NOCLDSTOP;
    return sigaction(SIGCHLD, &action, nullptr) == 0;
  }();
  (void)sigchld_pose;
  // The stop signals and SIGCHLD are blocked but while ppoll waits: one that comes is either
  // seen before the wait or ends it.
  sigset_t bloques, ancien;
  sigemptyset(&bloques);
  for (int signal : SIGNAUX_ARRET) sigaddset(&bloques, signal);
  sigaddset(&bloques, SIGCHLD);
  sigprocmask(SIG_BLOCK, &bloques, &ancien);
  t_fin_processus fin;
  while (!(jusqu_a_l_arret && signal_retenu != 0 && arrets_retenus)) {
    for (std::intptr_t id : ids) {
      int statut = 0;
      pid_t fini = waitpid(static_cast<pid_t>(id), &statut, WNOHANG);
      if (fini <= 0) continue;
      fin.id = id;
      fin.par_signal = WIFSIGNALED(statut);
      fin.code = fin.par_signal ? WTERMSIG(statut) : WEXITSTATUS(statut);
      sigprocmask(SIG_SETMASK, &ancien, nullptr);
      return fin;
    }
    if (ids.empty()) break;
    timespec tranche{1, 0};
    ppoll(nullptr, 0, &tranche, &ancien);
  }
  sigprocmask(SIG_SETMASK, &ancien, nullptr);
  return fin;
}

void transmettre_arret(std::intptr_t id) {
  if (signal_retenu != 0) kill(static_cast<pid_t>(id), signal_retenu);
}

int arret_retenu_numero() { return signal_retenu; }
