// Outcome of each test and the two reports: TAP records sent to their file as the run goes,
// JUnit test cases streamed to a temporary file made new for them, that the counts complete and
// that then moves into place. What a test is and how it is judged is the README's "CI reports".
#include "commun/rapports.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "bdd/bdd.h"
#include "commun/configuration.h"
#include "commun/encodage.h"
#include "commun/etat.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "commun/veille.h"

bool suivi_des_tests = false;

namespace {

// Console text kept for one test; beyond it only the number of bytes left out is counted.
constexpr std::size_t LIMITE_CONSOLE = 4096;

enum class issue { REUSSI, ECHEC, ERREUR, SAUTE };

// A composition area, reused from one record to the next: once it has grown, appending a
// piece is a plain copy, and a literal's copy needs no call.
struct t_tampon {
  std::vector<char> octets = std::vector<char>(1 << 12);
  char* debut = octets.data();
  std::size_t capacite = octets.size();
  std::size_t taille = 0;

  t_tampon() = default;
  t_tampon(const t_tampon&) = delete;  // `debut` points into its own `octets`
  t_tampon& operator=(const t_tampon&) = delete;

  // Room for `n` more bytes; returns where they go.
  char* place(std::size_t n) {
    if (taille + n > capacite) {
      octets.resize(std::max(capacite * 2, taille + n));
      debut = octets.data();
      capacite = octets.size();
    }
    char* ici = debut + taille;
    taille += n;
    return ici;
  }
  void ajouter(std::string_view texte) {
    if (!texte.empty()) std::memcpy(place(texte.size()), texte.data(), texte.size());
  }
  template <std::size_t N>
  void ajouter(const char (&litteral)[N]) {
    std::memcpy(place(N - 1), litteral, N - 1);
  }
  void ajouter(char c) { *place(1) = c; }
  // An integer in decimal digits.
  void ajouter_entier(long long valeur) {
    char chiffres[24];
    char* fin = chiffres + sizeof chiffres;
    char* debut = fin;
    unsigned long long reste = valeur < 0 ? 0ULL - static_cast<unsigned long long>(valeur) : valeur;
    do {
      *--debut = static_cast<char>('0' + reste % 10);
      reste /= 10;
    } while (reste > 0);
    if (valeur < 0) *--debut = '-';
    ajouter(std::string_view(debut, static_cast<std::size_t>(fin - debut)));
  }
  void ajouter(std::size_t n, char c) { std::memset(place(n), c, n); }
  // The std::string spellings, so composing reads the same on either.
  template <typename... T>
  t_tampon& append(T&&... morceau) {
    ajouter(std::forward<T>(morceau)...);
    return *this;
  }
  template <typename T>
  t_tampon& operator+=(T&& morceau) {
    ajouter(std::forward<T>(morceau));
    return *this;
  }
  void vider() { taille = 0; }
  bool vide() const { return taille == 0; }
  std::string_view texte() const { return std::string_view(debut, taille); }
  const char* data() const { return debut; }
  std::size_t size() const { return taille; }
};

// The test in progress; its areas are reused from one test to the next.
struct t_test_suivi {
  std::string id;      // ID of the test, or the name of a test of the run itself
  std::string classe;  // the THEME in force at its ID
  bool du_scenario = true;  // false for the part before the first ID and for "connexion"
  int32_t debut = 0;
  int nb_ok = 0, nb_ko = 0, nb_non_effectue = 0;
  std::string echecs;  // one line per KO or NON EFFECTUE, in their order
  const char* genre_echec = nullptr;  // KO or NON EFFECTUE: that of the first line of `echecs`
  std::string theo, reel;  // of the first KO
  // The last failed statement of the test, and whether an OK or KO came after it.
  bool echec_vu = false, echec_non_juge = false;
  long long ligne = 0;
  int code = 0;
  std::string instruction, erreur;
  std::string console;
  std::size_t console_omis = 0;
};

struct t_rapport {
  std::string chemin;
  fichier_ptr fichier;
  bool en_echec = false;
};

t_test_suivi test;
bool test_ouvert = false;
std::string nom_scenario;  // the scenario file's name without folder nor extension
std::string theme;
std::string horodatage_debut;
int32_t debut_suivi = 0;
int nb_rapportes = 0, nb_echecs = 0, nb_erreurs = 0, nb_sautes = 0;
bool capture_suspendue = false;
// The console text of THEME lines, kept for the test that follows them (none when no ID does).
bool capture_du_theme = false;
std::string console_du_theme;
std::size_t console_du_theme_omis = 0;

t_rapport tap;
t_rapport junit;            // its test cases, in a temporary file beside the report
std::string chemin_junit_final;
t_tampon zone;              // composition of the JUnit opening elements and of their counts
std::string nom_test, message;
// How much of the test's name and console text both reports copy as they are.
std::size_t propre_nom = 0, propre_console = 0;

// One error line on the console for the report, never kept with a test; the report is left out.
void signaler_rapport(t_rapport& rapport, const char* format, const std::string& chemin) {
  if (rapport.en_echec) return;  // said once is enough
  rapport.en_echec = true;
  rapport.fichier.reset();
  capture_suspendue = true;
  ecrire_console(format, chemin.c_str());
  capture_suspendue = false;
}

// --- Texts in UTF-8, escaped for each format. Runs of bytes that need no escape, the most of
// every text, are copied whole.

// U+FFFD in UTF-8, for a byte a format cannot carry.
constexpr std::string_view REMPLACEMENT = "\xEF\xBF\xBD";
std::string texte_utf8;  // the text being escaped, converted from Windows-1252

enum class format_texte { XML_TEXTE, XML_ATTRIBUT, YAML, TAP };

// For each format, the bytes that are not copied as they are: those it escapes, and the bytes
// beyond ASCII, which are converted from Windows-1252 first.
struct t_a_echapper {
  bool octet[4][256] = {};
  constexpr t_a_echapper() {
    for (auto& table : octet) {
      for (int c = 0; c < 0x20; ++c) table[c] = true;
      for (int c = 0x7F; c < 0x100; ++c) table[c] = true;
    }
    octet[0][0x0A] = octet[0][0x09] = octet[0][0x7F] = false;  // LF, tab, DEL
    octet[1][0x7F] = false;
    for (unsigned char c : {'&', '<', '>', '"', '\''}) octet[0][c] = octet[1][c] = true;
    for (unsigned char c : {'"', '\\'}) octet[2][c] = true;
    for (unsigned char c : {'#', '\\'}) octet[3][c] = true;
    for (int c = 0; c < 256; ++c) partout[c] = octet[0][c] || octet[1][c] || octet[2][c] || octet[3][c];
  }
  bool partout[256] = {};  // the bytes some format does not copy as they are
};
constexpr t_a_echapper A_ECHAPPER;

// The escape of one byte that the table of `format` marks.
void echapper(t_tampon& sortie, unsigned char c, format_texte format) {
  static const char HEXA[] = "0123456789ABCDEF";
  switch (format) {
    case format_texte::XML_TEXTE:
    case format_texte::XML_ATTRIBUT:
      // XML 1.0 cannot carry control characters other than tab, line feed and carriage return:
      // each becomes U+FFFD. In an attribute the three are references, so they survive.
      switch (c) {
        case '&': sortie += "&amp;"; return;
        case '<': sortie += "&lt;"; return;
        case '>': sortie += "&gt;"; return;
        case '"': sortie += "&quot;"; return;
        case '\'': sortie += "&apos;"; return;
        case '\r': sortie += "&#13;"; return;
        case '\n': sortie += "&#10;"; return;
        case '\t': sortie += "&#9;"; return;
        default: sortie += REMPLACEMENT; return;
      }
    case format_texte::YAML:
      // A double-quoted scalar: every control character is escaped, nothing is lost.
      if (c == '"' || c == '\\') {
        sortie += '\\';
        sortie += static_cast<char>(c);
      } else if (c == '\n') {
        sortie += "\\n";
      } else if (c == '\t') {
        sortie += "\\t";
      } else {
        sortie += "\\x";
        sortie += HEXA[c >> 4];
        sortie += HEXA[c & 0xF];
      }
      return;
    case format_texte::TAP:
      // A test line: '#' would start a directive and '\' escapes; no control character.
      if (c == '#' || c == '\\') {
        sortie += '\\';
        sortie += static_cast<char>(c);
      } else {
        sortie += REMPLACEMENT;
      }
      return;
  }
}

// True when the UTF-8 text `texte` holds at `i` a C1 control character (U+0080 to U+009F),
// which YAML does not count as printable and a TAP line must not carry. Converted from
// Windows-1252, these are its five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D); every other
// character a Windows-1252 text gives is printable.
bool controle_c1(std::string_view texte, std::size_t i) {
  return static_cast<unsigned char>(texte[i]) == 0xC2 && i + 1 < texte.size() &&
         static_cast<unsigned char>(texte[i + 1]) < 0xA0;
}

// The escape of the C1 control character whose second UTF-8 byte is `c`.
void echapper_c1(t_tampon& sortie, unsigned char c, format_texte format) {
  static const char HEXA[] = "0123456789ABCDEF";
  if (format == format_texte::YAML) {
    sortie += "\\x";
    sortie += HEXA[c >> 4];
    sortie += HEXA[c & 0xF];
  } else {
    sortie += REMPLACEMENT;
  }
}

// The length of the start of `texte` in which `table` marks no byte.
std::size_t debut_sans_echappement(std::string_view texte, const bool* table, std::size_t i = 0) {
  const unsigned char* octets = reinterpret_cast<const unsigned char*>(texte.data());
  std::size_t n = texte.size();
  // Eight bytes a turn while none of them needs care, then one by one.
  while (i + 8 <= n && !(table[octets[i]] | table[octets[i + 1]] | table[octets[i + 2]] | table[octets[i + 3]] |
                         table[octets[i + 4]] | table[octets[i + 5]] | table[octets[i + 6]] | table[octets[i + 7]])) {
    i += 8;
  }
  while (i < n && !table[octets[i]]) ++i;
  return i;
}

// The length of the start of `texte` that every format copies as it is: a text that goes into
// both reports is scanned once, and each format goes on from there.
std::size_t debut_commun(std::string_view texte) { return debut_sans_echappement(texte, A_ECHAPPER.partout); }

// Appends `texte` (Windows-1252) to `sortie` in UTF-8, escaped for `format`. The plain ASCII
// start of the text, most often all of it, is copied in one piece; its first `deja_vu` bytes
// are known to need nothing.
void ajouter(t_tampon& sortie, std::string_view texte, format_texte format, std::size_t deja_vu = 0) {
  const bool* table = A_ECHAPPER.octet[static_cast<int>(format)];
  std::size_t i = debut_sans_echappement(texte, table, deja_vu);
  std::size_t n = texte.size();
  sortie.ajouter(texte.substr(0, i));
  if (i == n) return;
  std::string_view reste = texte.substr(i);
  for (unsigned char c : reste) {
    if (c >= 0x80) {
      cp1252_vers_utf8(reste, texte_utf8);
      reste = texte_utf8;
      break;
    }
  }
  // XML 1.0 carries the C1 controls; YAML and a TAP line do not.
  bool sans_c1 = format == format_texte::YAML || format == format_texte::TAP;
  std::size_t debut = 0;
  for (std::size_t j = 0; j < reste.size(); ++j) {
    unsigned char c = static_cast<unsigned char>(reste[j]);
    if (c >= 0x80) {
      if (!sans_c1 || !controle_c1(reste, j)) continue;
      sortie.ajouter(reste.substr(debut, j - debut));
      echapper_c1(sortie, static_cast<unsigned char>(reste[++j]), format);
      debut = j + 1;
      continue;
    }
    if (!table[c]) continue;
    sortie.ajouter(reste.substr(debut, j - debut));
    echapper(sortie, c, format);
    debut = j + 1;
  }
  sortie.ajouter(reste.substr(debut));
}

// A duration in milliseconds as seconds with three decimals ("12.345"), as JUnit writes them.
void ajouter_secondes(t_tampon& sortie, int32_t ms) {
  char chiffres[16];
  char* fin = chiffres + sizeof chiffres;
  char* debut = fin;
  uint32_t reste = ms < 0 ? 0 : static_cast<uint32_t>(ms);
  for (int decimale = 0; decimale < 3; ++decimale, reste /= 10) *--debut = static_cast<char>('0' + reste % 10);
  *--debut = '.';
  do {
    *--debut = static_cast<char>('0' + reste % 10);
    reste /= 10;
  } while (reste > 0);
  sortie.ajouter(std::string_view(debut, static_cast<std::size_t>(fin - debut)));
}

void ajouter_xml(t_tampon& sortie, std::string_view texte, bool attribut, std::size_t deja_vu = 0) {
  ajouter(sortie, texte, attribut ? format_texte::XML_ATTRIBUT : format_texte::XML_TEXTE, deja_vu);
}

std::string_view sans_fin_de_ligne(std::string_view texte) {
  while (!texte.empty() && (texte.back() == '\n' || texte.back() == '\r' || texte.back() == ' ')) {
    texte.remove_suffix(1);
  }
  return texte;
}

// --- The outcome of the test in progress.

// A NON EFFECTUE fails its test as a KO does: the summary counts both as failures.
issue issue_du_test() {
  if (test.nb_ko > 0 || test.nb_non_effectue > 0) return issue::ECHEC;
  if (test.echec_non_juge) return issue::ERREUR;
  if (test.nb_ok > 0) return issue::REUSSI;
  return issue::SAUTE;
}

// The text of a failed statement: where it stood, what it was, and the engine's answer. The
// connection has no statement: its text is what the connection printed.
void composer_erreur(std::string& sortie) {
  if (test.instruction.empty()) {
    sortie.append(test.erreur).append("\n");
    return;
  }
  std::string ligne;
  formater(ligne, textes::RAPPORT_ERREUR_INSTRUCTION, test.ligne, test.instruction.c_str());
  sortie += ligne;
  formater(ligne, textes::RAPPORT_ERREUR_MOTEUR, test.code, test.erreur.c_str());
  sortie += ligne;
}

void composer_message(issue resultat) {
  message.clear();
  switch (resultat) {
    case issue::ECHEC:
      message = test.echecs;
      if (test.echec_non_juge) composer_erreur(message);
      break;
    case issue::ERREUR: composer_erreur(message); break;
    case issue::SAUTE: message = textes::RAPPORT_AUCUNE_ASSERTION; break;
    case issue::REUSSI: break;
  }
  while (!message.empty() && message.back() == '\n') message.pop_back();
}

void composer_nom() {
  nom_test = test.id;
  if (test.du_scenario && !etat_test.txt_test.empty()) nom_test.append(" - ").append(etat_test.txt_test);
}

// Appends `texte` to `console` within its first LIMITE_CONSOLE bytes; `omis` counts the rest.
void garder_console(std::string& console, std::size_t& omis, std::string_view texte) {
  std::size_t place = LIMITE_CONSOLE - std::min(LIMITE_CONSOLE, console.size());
  std::size_t pris = std::min(place, texte.size());
  console.append(texte.substr(0, pris));
  omis += texte.size() - pris;
}

// The console text of the test, with the note of what was left out.
std::string_view console_du_test() {
  if (test.console_omis > 0) {
    std::string note;
    formater(note, textes::RAPPORT_CONSOLE_OMISE, test.console_omis);
    if (!test.console.empty() && test.console.back() != '\n') test.console += '\n';
    test.console += note;
    test.console_omis = 0;
  }
  return test.console;
}

// TAP records wait here until they go to the file, whole, in one write: when they pass
// LOT_RAPPORT bytes, when the last write is DELAI_TAP_MS old, before the run waits (PAUSE,
// SYSTEM), while a statement runs long (from the watch's thread) and at the end. A run stopped at any moment leaves whole records and no plan.
constexpr std::size_t LOT_RAPPORT = 1 << 16;
constexpr int32_t DELAI_TAP_MS = 100;
t_tampon tap_en_attente;
int32_t dernier_envoi_tap = 0;

void envoyer_tap() {
  if (!tap.fichier || tap_en_attente.vide()) return;
  bool reussi = ecrire_d_un_trait(tap.fichier.get(), tap_en_attente.data(), tap_en_attente.size());
  tap_en_attente.vider();
  dernier_envoi_tap = horloge_ms();
  if (!reussi) signaler_rapport(tap, textes::ERREUR_ECRITURE_RAPPORT, tap.chemin);
}

// While the main flow waits on a statement, the watch sends what ended before it (envoyer_tap,
// on the watch's thread); it looks every PERIODE_VEILLE_MS whether the wait goes on.
constexpr int PERIODE_VEILLE_MS = 25;

// JUnit test cases wait here and go to the temporary file by LOT_RAPPORT bytes.
t_tampon junit_en_attente;

void envoyer_junit() {
  if (!junit.fichier || junit_en_attente.vide()) return;
  bool reussi = std::fwrite(junit_en_attente.data(), 1, junit_en_attente.size(), junit.fichier.get()) ==
                junit_en_attente.size();
  junit_en_attente.vider();
  if (!reussi) signaler_rapport(junit, textes::ERREUR_ECRITURE_RAPPORT, options.junit);
}

void ajouter_champ_yaml(t_tampon& sortie, const char* cle, std::string_view valeur, std::size_t deja_vu = 0) {
  sortie.append("  ").append(cle).append(": \"");
  ajouter(sortie, valeur, format_texte::YAML, deja_vu);
  sortie += "\"\n";
}

void ecrire_tap(issue resultat, int32_t duree, int32_t maintenant) {
  if (!tap.fichier) return;
  t_tampon& t = tap_en_attente;
  t += resultat == issue::ECHEC || resultat == issue::ERREUR ? "not ok " : "ok ";
  t.ajouter_entier(nb_rapportes);
  t += " - ";
  ajouter(t, nom_test, format_texte::TAP, propre_nom);
  if (resultat == issue::SAUTE) {
    t += " # SKIP ";
    ajouter(t, message, format_texte::TAP);
  }
  t += "\n  ---\n  duree_ms: ";
  t.ajouter_entier(duree);
  t += '\n';
  if (resultat != issue::REUSSI) ajouter_champ_yaml(t, "message", message);
  if (resultat == issue::ECHEC && test.nb_ko > 0) {
    ajouter_champ_yaml(t, "theo", test.theo);
    ajouter_champ_yaml(t, "reel", test.reel);
  }
  if ((resultat == issue::ECHEC && test.echec_vu) || resultat == issue::ERREUR) {
    if (!test.instruction.empty()) {
      t += "  ligne: ";
      t.ajouter_entier(test.ligne);
      t += '\n';
      ajouter_champ_yaml(t, "instruction", test.instruction);
      t += "  code: ";
      t.ajouter_entier(test.code);
      t += '\n';
    }
    ajouter_champ_yaml(t, "erreur", test.erreur);
  }
  std::string_view console = console_du_test();
  if (!console.empty()) ajouter_champ_yaml(t, "console", console, propre_console);
  t += "  ...\n";
  if (t.size() >= LOT_RAPPORT || static_cast<int32_t>(maintenant - dernier_envoi_tap) >= DELAI_TAP_MS) envoyer_tap();
}

void ecrire_junit(issue resultat, int32_t duree) {
  if (!junit.fichier) return;
  t_tampon& cas = junit_en_attente;
  cas += "    <testcase name=\"";
  ajouter_xml(cas, nom_test, true, propre_nom);
  cas += "\" classname=\"";
  ajouter_xml(cas, test.classe, true);
  cas += "\" time=\"";
  ajouter_secondes(cas, duree);
  cas += "\">\n";
  const char* element = nullptr;
  const char* genre = nullptr;
  switch (resultat) {
    case issue::ECHEC: element = "failure", genre = test.genre_echec; break;
    case issue::ERREUR: element = "error", genre = textes::RAPPORT_GENRE_ERREUR; break;
    case issue::SAUTE: element = "skipped", genre = message.c_str(); break;
    case issue::REUSSI: break;
  }
  if (element != nullptr) {
    std::string_view premiere = message;
    premiere = premiere.substr(0, premiere.find('\n'));
    cas.append("      <").append(element).append(" type=\"").append(genre).append("\" message=\"");
    ajouter_xml(cas, premiere, true);
    if (resultat == issue::ERREUR && !test.instruction.empty()) {
      // The engine's answer too, which is what a CI page shows of the error.
      std::string reponse;
      formater(reponse, textes::RAPPORT_ECHEC_APRES_ERREUR, test.code, test.erreur.c_str());
      ajouter_xml(cas, reponse, true);
    }
    cas += "\">";
    ajouter_xml(cas, message, false);
    cas.append("</").append(element).append(">\n");
  }
  std::string_view console = console_du_test();
  if (!console.empty()) {
    cas += "      <system-out>";
    ajouter_xml(cas, console, false, propre_console);
    cas += "</system-out>\n";
  }
  cas += "    </testcase>\n";
  if (cas.size() >= LOT_RAPPORT) envoyer_junit();
}

// Ends the test in progress at the clock reading `maintenant`: its outcome is counted and
// written to the reports.
void terminer_test(int32_t maintenant) {
  if (!test_ouvert) return;
  test_ouvert = false;
  bool rien = test.nb_ok + test.nb_ko + test.nb_non_effectue == 0 && !test.echec_vu;
  if (!test.du_scenario && rien) return;
  issue resultat = issue_du_test();
  ++nb_rapportes;
  switch (resultat) {
    case issue::ECHEC: ++nb_echecs; break;
    case issue::ERREUR: ++nb_erreurs; break;
    case issue::SAUTE: ++nb_sautes; break;
    case issue::REUSSI: break;
  }
  if (!tap.fichier && !junit.fichier) return;
  int32_t duree = static_cast<int32_t>(maintenant - test.debut);
  composer_nom();
  composer_message(resultat);
  propre_nom = debut_commun(nom_test);
  propre_console = debut_commun(console_du_test());
  ecrire_tap(resultat, duree, maintenant);
  ecrire_junit(resultat, duree);
}

void commencer_test(const std::string& id, bool du_scenario) {
  int32_t maintenant = horloge_ms();
  terminer_test(maintenant);
  test.id = id;
  test.classe = theme;
  test.du_scenario = du_scenario;
  test.debut = maintenant;
  test.nb_ok = test.nb_ko = test.nb_non_effectue = 0;
  test.echecs.clear();
  test.genre_echec = nullptr;
  test.echec_vu = test.echec_non_juge = false;
  test.ligne = 0;
  test.code = 0;
  test.console.clear();
  test.console_omis = 0;
  test_ouvert = true;
  capture_du_theme = false;
  garder_console(test.console, test.console_omis, console_du_theme);
  test.console_omis += console_du_theme_omis;
  console_du_theme.clear();
  console_du_theme_omis = 0;
}

// Room left in each opening JUnit element for its counts, which are known at the end: XML
// allows any blanks between attributes, so what the counts do not fill stays blank.
constexpr std::size_t PLACE_COMPTES = 120;
long position_comptes_suites = 0;
long position_comptes_suite = 0;

// The start of the JUnit report, its counts left blank, as the first bytes of its file.
bool ecrire_entete_junit() {
  zone.vider();
  zone += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"";
  ajouter_xml(zone, nom_scenario, true);
  zone += '"';
  position_comptes_suites = static_cast<long>(zone.size());
  zone.append(PLACE_COMPTES, ' ');
  zone += ">\n  <testsuite name=\"";
  ajouter_xml(zone, nom_scenario, true);
  zone.append("\" timestamp=\"").append(horodatage_debut).append("\" hostname=\"");
  ajouter_xml(zone, nom_machine(), true);
  zone += '"';
  position_comptes_suite = static_cast<long>(zone.size());
  zone.append(PLACE_COMPTES, ' ');
  zone += ">\n";
  return std::fwrite(zone.data(), 1, zone.size(), junit.fichier.get()) == zone.size();
}

// Writes the counts of an opening element into its room at `position`.
bool ecrire_comptes(long position, bool avec_sautes, const std::string& temps) {
  zone.vider();
  zone += " tests=\"";
  zone.ajouter_entier(nb_rapportes);
  zone += "\" failures=\"";
  zone.ajouter_entier(nb_echecs);
  zone += "\" errors=\"";
  zone.ajouter_entier(nb_erreurs);
  if (avec_sautes) {
    zone += "\" skipped=\"";
    zone.ajouter_entier(nb_sautes);
  }
  zone.append("\" time=\"").append(temps).append("\"");
  std::FILE* f = junit.fichier.get();
  return std::fseek(f, position, SEEK_SET) == 0 && std::fwrite(zone.data(), 1, zone.size(), f) == zone.size();
}

// The end of the JUnit report: the closing elements, the counts in their room, then the file
// moved into place in one step.
bool terminer_junit() {
  t_tampon secondes;
  ajouter_secondes(secondes, static_cast<int32_t>(horloge_ms() - debut_suivi));
  std::string temps(secondes.texte());
  static const char FIN[] = "  </testsuite>\n</testsuites>\n";
  envoyer_junit();
  if (!junit.fichier) return false;
  std::FILE* f = junit.fichier.get();
  bool reussi = std::fwrite(FIN, 1, sizeof FIN - 1, f) == sizeof FIN - 1;
  reussi = reussi && ecrire_comptes(position_comptes_suites, false, temps);
  reussi = reussi && ecrire_comptes(position_comptes_suite, true, temps);
  reussi = std::fclose(junit.fichier.release()) == 0 && reussi;
  return reussi && remplacer_fichier(junit.chemin, chemin_junit_final);
}

// A symbolic link that points to nothing: writing through it would make a file elsewhere.
bool lien_mort(const std::string& chemin) {
  std::error_code erreur;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(chemin, erreur)) &&
         !std::filesystem::exists(std::filesystem::status(chemin, erreur));
}

// The file the JUnit report replaces at the end: the path given, or the file a symbolic link
// there points to (the link stays). Empty when the report must not go there: something other
// than a file (a folder, a device such as /dev/null: replacing it would destroy it), a link
// that points to nothing, a file that is read-only.
std::string chemin_du_rapport_junit(const std::string& chemin) {
  std::error_code erreur;
  if (lien_mort(chemin)) return {};
  std::filesystem::file_status etat = std::filesystem::status(chemin, erreur);
  if (!std::filesystem::exists(etat)) return chemin;
  if (!std::filesystem::is_regular_file(etat)) return {};
  std::string cible = chemin;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(chemin, erreur))) {
    cible = std::filesystem::canonical(chemin, erreur).string();
    if (erreur) return {};
  }
  return fichier_en_lecture_seule(cible) ? std::string() : cible;
}

// A path in UTF-8 (the database file as its engine names it) as the system's path.
std::filesystem::path chemin_utf8(const std::string& texte) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(texte.data()), texte.size()));
}

// The absolute path, its folders and links resolved as far as they exist.
std::filesystem::path chemin_resolu(const std::filesystem::path& chemin, std::error_code& erreur) {
  std::filesystem::path absolu = std::filesystem::absolute(chemin, erreur);
  return erreur ? absolu : std::filesystem::weakly_canonical(absolu, erreur);
}

// True when both paths name one file: the same file where both exist (its device and inode,
// whatever the links and spellings that lead to it), else the same resolved path. A path that
// exists and one that does not are never the same file.
bool meme_fichier(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code erreur_a, erreur_b;
  bool existe_a = std::filesystem::exists(a, erreur_a), existe_b = std::filesystem::exists(b, erreur_b);
  if (existe_a && existe_b) return std::filesystem::equivalent(a, b, erreur_a) && !erreur_a;
  if (existe_a || existe_b) return false;
  std::filesystem::path resolu_a = chemin_resolu(a, erreur_a), resolu_b = chemin_resolu(b, erreur_b);
  return !erreur_a && !erreur_b && resolu_a == resolu_b;
}

std::string horodatage_iso() {
  std::tm local = heure_locale(std::time(nullptr));
  char texte[80];
  std::snprintf(texte, sizeof texte, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return texte;
}

}  // namespace

void ouvrir_rapports(const std::string& chemin_scenario, const std::string& chemin_log) {
  suivi_des_tests = options.code_retour || !options.junit.empty() || !options.tap.empty();
  if (!suivi_des_tests) return;
  nom_scenario = std::filesystem::path(chemin_scenario).stem().string();
  theme = nom_scenario;
  horodatage_debut = horodatage_iso();
  debut_suivi = horloge_ms();
  commencer_test(textes::RAPPORT_CONNEXION, false);
  // A report never takes the place of a file the run reads or writes (a mistyped command line
  // would otherwise empty the scenario, the log, the configuration or the database), nor of
  // the other report. Each is refused before anything is opened or written at its path.
  std::vector<std::filesystem::path> pris = {chemin_scenario, chemin_log, chemin_ini()};
  if (std::string base = fichier_de_la_base(parametres.connexion_BDD); !base.empty()) pris.push_back(chemin_utf8(base));
  auto pris_par_le_run = [&](const std::string& chemin) {
    return std::any_of(pris.begin(), pris.end(), [&](const std::filesystem::path& p) { return meme_fichier(chemin, p); });
  };
  if (!options.tap.empty()) {
    tap.chemin = options.tap;
    if (!pris_par_le_run(tap.chemin) && !lien_mort(tap.chemin) && !fichier_en_lecture_seule(tap.chemin)) {
      tap.fichier.reset(std::fopen(tap.chemin.c_str(), "wb"));
    }
    if (!tap.fichier) {
      signaler_rapport(tap, textes::ERREUR_OUVERTURE_RAPPORT, tap.chemin);
    } else {
      tap_en_attente += "TAP version 13\n";
      envoyer_tap();
      // Tests that end before a long statement reach the file while it runs.
      veiller_attentes(envoyer_tap, PERIODE_VEILLE_MS);
    }
  }
  if (!options.junit.empty()) {
    chemin_junit_final = chemin_du_rapport_junit(options.junit);
    bool refuse = chemin_junit_final.empty() || pris_par_le_run(chemin_junit_final) ||
                  (!options.tap.empty() && meme_fichier(chemin_junit_final, options.tap));
    // The test cases go to a file of a name of their own beside the report, made for them.
    if (!refuse) junit.fichier = creer_fichier_unique(chemin_junit_final, chemin_junit_final, junit.chemin);
    if (!junit.fichier) {
      junit.chemin.clear();  // nothing of ours to remove
      signaler_rapport(junit, textes::ERREUR_OUVERTURE_RAPPORT, options.junit);
    } else {
      supprimer_a_l_arret(junit.chemin);
      if (!ecrire_entete_junit()) signaler_rapport(junit, textes::ERREUR_ECRITURE_RAPPORT, options.junit);
    }
  }
}

void noter_echec_connexion() {
  if (!suivi_des_tests) return;
  test.echec_vu = test.echec_non_juge = true;
  test.instruction.clear();
  test.erreur.assign(sans_fin_de_ligne(test.console));
}

void debuter_suivi() {
  if (!suivi_des_tests) return;
  test_ouvert = false;  // the connection went well: nothing to report of it
  debut_suivi = horloge_ms();
  commencer_test(nom_scenario, false);
}

void noter_theme(const char* valeur) {
  if (!suivi_des_tests) return;
  theme = valeur;
  capture_du_theme = true;
}

void noter_fin_theme() { capture_du_theme = false; }

void noter_nouveau_test() {
  if (suivi_des_tests) commencer_test(etat_test.id_test, true);
}

void noter_verdict(verdict obtenu, std::string_view theo, std::string_view reel) {
  if (!suivi_des_tests) return;
  switch (obtenu) {
    case verdict::OK: ++test.nb_ok; break;
    case verdict::NON_EFFECTUE: return;  // noter_non_effectue, which knows its line
    case verdict::KO: {
      if (test.nb_ko++ == 0) {
        test.theo = theo;
        test.reel = reel;
      }
      if (test.echecs.empty()) test.genre_echec = textes::KO;
      // Composed by pieces: a value may hold zero bytes, which a format would stop at.
      test.echecs.append(textes::RAPPORT_THEO).append(theo).append(textes::RAPPORT_REEL).append(reel);
      if (test.echec_vu) {
        std::string erreur;
        formater(erreur, textes::RAPPORT_ECHEC_APRES_ERREUR, test.code, test.erreur.c_str());
        test.echecs += erreur;
      }
      test.echecs += '\n';
      break;
    }
  }
  // An OK or a KO judges the failed statements before it.
  test.echec_non_juge = false;
}

void noter_non_effectue(long long ligne, const char* assertion) {
  if (!suivi_des_tests) return;
  ++test.nb_non_effectue;
  if (test.echecs.empty()) test.genre_echec = textes::NON_EFFECTUE;
  std::string echec;
  formater(echec, textes::RAPPORT_NON_EFFECTUE, ligne, assertion);
  test.echecs.append(echec).append("\n");
  // Nothing was compared: a failed statement before it stays unjudged.
}

void noter_echec_instruction(long long ligne, const std::string& instruction, int code, std::string_view message) {
  if (!suivi_des_tests) return;
  test.echec_vu = test.echec_non_juge = true;
  test.ligne = ligne;
  test.instruction = instruction;
  test.code = code;
  test.erreur.assign(sans_fin_de_ligne(message));
}

void noter_console(std::string_view texte) {
  if (!suivi_des_tests || capture_suspendue) return;
  if (capture_du_theme) {
    garder_console(console_du_theme, console_du_theme_omis, texte);
  } else if (test_ouvert) {
    garder_console(test.console, test.console_omis, texte);
  }
}

void vider_rapports() {
  if (suivi_des_tests) envoyer_tap();
}

bool terminer_rapports() {
  if (!suivi_des_tests) return false;
  terminer_test(horloge_ms());
  if (tap.fichier) {
    tap_en_attente += "1..";
    tap_en_attente.ajouter_entier(nb_rapportes);
    tap_en_attente += '\n';
    envoyer_tap();
    if (tap.fichier && std::fclose(tap.fichier.release()) != 0) {
      signaler_rapport(tap, textes::ERREUR_ECRITURE_RAPPORT, tap.chemin);
    }
  }
  if (junit.fichier && !terminer_junit()) signaler_rapport(junit, textes::ERREUR_ECRITURE_RAPPORT, options.junit);
  if (junit.en_echec && !junit.chemin.empty()) std::remove(junit.chemin.c_str());
  supprimer_a_l_arret("");
  suivi_des_tests = false;
  return nb_echecs + nb_erreurs > 0 || tap.en_echec || junit.en_echec;
}
