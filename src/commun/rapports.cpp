// Outcome of each test and the two reports: TAP written test by test and flushed as the run
// goes, JUnit test cases streamed to a temporary file and wrapped into the report at the end.
#include "commun/rapports.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "commun/encodage.h"
#include "commun/etat.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"

bool suivi_des_tests = false;

namespace {

// Console text kept for one test; beyond it only the number of bytes left out is counted.
constexpr std::size_t LIMITE_CONSOLE = 4096;

enum class issue { REUSSI, ECHEC, ERREUR, SAUTE };

// The test in progress; its areas are reused from one test to the next.
struct t_test_suivi {
  std::string id;      // ID of the test, or the name of a test of the run itself
  std::string classe;  // the THEME in force at its ID
  bool du_scenario = true;  // false for the part before the first ID and for "connexion"
  int32_t debut = 0;
  int nb_ok = 0, nb_ko = 0, nb_non_effectue = 0;
  std::string echecs;  // one line per KO
  std::string theo, reel;  // of the first KO
  // The last failed statement of the test, and whether an OK or KO came after it.
  bool echec_vu = false, echec_non_juge = false;
  int ligne = 0, code = 0;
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

t_rapport tap;
t_rapport junit;            // its test cases, in a temporary file beside the report
std::string chemin_junit_final;
std::string zone;           // composition of one record
std::string nom_test, message;

// One error line on the console for the report, never kept with a test; the report is left out.
void signaler_rapport(t_rapport& rapport, const char* format, const std::string& chemin) {
  rapport.en_echec = true;
  rapport.fichier.reset();
  capture_suspendue = true;
  ecrire_console(format, chemin.c_str());
  capture_suspendue = false;
}

// --- Texts in UTF-8, escaped for each format.

// U+FFFD in UTF-8, for a byte a format cannot carry.
constexpr std::string_view REMPLACEMENT = "\xEF\xBF\xBD";
std::string texte_utf8;  // the text being escaped, converted from Windows-1252

// XML 1.0 cannot carry control characters other than tab, line feed and carriage return: each
// becomes U+FFFD. In an attribute the three are written as references so they survive.
void ajouter_xml(std::string& sortie, std::string_view texte, bool attribut) {
  cp1252_vers_utf8(texte, texte_utf8);
  for (char c : texte_utf8) {
    switch (c) {
      case '&': sortie += "&amp;"; continue;
      case '<': sortie += "&lt;"; continue;
      case '>': sortie += "&gt;"; continue;
      case '"': sortie += "&quot;"; continue;
      case '\'': sortie += "&apos;"; continue;
      case '\r': sortie += "&#13;"; continue;
      case '\n': sortie += attribut ? "&#10;" : "\n"; continue;
      case '\t': sortie += attribut ? "&#9;" : "\t"; continue;
      default: break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
      sortie += REMPLACEMENT;
    } else {
      sortie += c;
    }
  }
}

// A YAML double-quoted scalar: every control character is escaped, nothing is lost.
void ajouter_yaml(std::string& sortie, std::string_view texte) {
  static const char HEXA[] = "0123456789ABCDEF";
  cp1252_vers_utf8(texte, texte_utf8);
  sortie += '"';
  for (char c : texte_utf8) {
    unsigned char octet = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      sortie += '\\';
      sortie += c;
    } else if (c == '\n') {
      sortie += "\\n";
    } else if (c == '\t') {
      sortie += "\\t";
    } else if (octet < 0x20 || octet == 0x7F) {
      sortie += "\\x";
      sortie += HEXA[octet >> 4];
      sortie += HEXA[octet & 0xF];
    } else {
      sortie += c;
    }
  }
  sortie += '"';
}

// The description of a TAP test line: '#' would start a directive and '\' escapes, so both
// are escaped; control characters become U+FFFD.
void ajouter_description_tap(std::string& sortie, std::string_view texte) {
  cp1252_vers_utf8(texte, texte_utf8);
  for (char c : texte_utf8) {
    unsigned char octet = static_cast<unsigned char>(c);
    if (c == '#' || c == '\\') {
      sortie += '\\';
      sortie += c;
    } else if (octet < 0x20 || octet == 0x7F) {
      sortie += REMPLACEMENT;
    } else {
      sortie += c;
    }
  }
}

std::string_view sans_fin_de_ligne(std::string_view texte) {
  while (!texte.empty() && (texte.back() == '\n' || texte.back() == '\r' || texte.back() == ' ')) {
    texte.remove_suffix(1);
  }
  return texte;
}

// --- The outcome of the test in progress.

issue issue_du_test() {
  if (test.nb_ko > 0) return issue::ECHEC;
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
    case issue::SAUTE: message = test.nb_non_effectue > 0 ? textes::NON_EFFECTUE : textes::RAPPORT_AUCUNE_ASSERTION; break;
    case issue::REUSSI: break;
  }
  while (!message.empty() && message.back() == '\n') message.pop_back();
}

void composer_nom() {
  nom_test = test.id;
  if (test.du_scenario && !etat_test.txt_test.empty()) nom_test.append(" - ").append(etat_test.txt_test);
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

void ajouter_champ_yaml(const char* cle, std::string_view valeur) {
  zone.append("  ").append(cle).append(": ");
  ajouter_yaml(zone, valeur);
  zone += '\n';
}

void ecrire_tap(issue resultat, int32_t duree) {
  if (!tap.fichier) return;
  zone.clear();
  zone += resultat == issue::ECHEC || resultat == issue::ERREUR ? "not ok " : "ok ";
  zone += std::to_string(nb_rapportes);
  zone += " - ";
  ajouter_description_tap(zone, nom_test);
  if (resultat == issue::SAUTE) {
    zone += " # SKIP ";
    ajouter_description_tap(zone, message);
  }
  zone += "\n  ---\n  duree_ms: ";
  zone += std::to_string(duree);
  zone += '\n';
  if (resultat != issue::REUSSI) ajouter_champ_yaml("message", message);
  if (resultat == issue::ECHEC) {
    ajouter_champ_yaml("theo", test.theo);
    ajouter_champ_yaml("reel", test.reel);
  }
  if ((resultat == issue::ECHEC && test.echec_vu) || resultat == issue::ERREUR) {
    if (!test.instruction.empty()) {
      zone.append("  ligne: ").append(std::to_string(test.ligne)).append("\n");
      ajouter_champ_yaml("instruction", test.instruction);
      zone.append("  code: ").append(std::to_string(test.code)).append("\n");
    }
    ajouter_champ_yaml("erreur", test.erreur);
  }
  std::string_view console = console_du_test();
  if (!console.empty()) ajouter_champ_yaml("console", console);
  zone += "  ...\n";
  if (!ecrire_d_un_trait(tap.fichier.get(), zone.data(), zone.size())) {
    signaler_rapport(tap, textes::ERREUR_ECRITURE_RAPPORT, tap.chemin);
  }
}

void ecrire_junit(issue resultat, int32_t duree) {
  if (!junit.fichier) return;
  char temps[32];
  std::snprintf(temps, sizeof temps, "%.3f", duree / 1000.0);
  zone.assign("    <testcase name=\"");
  ajouter_xml(zone, nom_test, true);
  zone += "\" classname=\"";
  ajouter_xml(zone, test.classe, true);
  zone.append("\" time=\"").append(temps).append("\">\n");
  const char* element = nullptr;
  const char* genre = nullptr;
  switch (resultat) {
    case issue::ECHEC: element = "failure", genre = textes::KO; break;
    case issue::ERREUR: element = "error", genre = textes::RAPPORT_GENRE_ERREUR; break;
    case issue::SAUTE: element = "skipped", genre = message.c_str(); break;
    case issue::REUSSI: break;
  }
  if (element != nullptr) {
    std::string_view premiere = message;
    premiere = premiere.substr(0, premiere.find('\n'));
    zone.append("      <").append(element).append(" type=\"").append(genre).append("\" message=\"");
    ajouter_xml(zone, premiere, true);
    zone += "\">";
    ajouter_xml(zone, message, false);
    zone.append("</").append(element).append(">\n");
  }
  std::string_view console = console_du_test();
  if (!console.empty()) {
    zone += "      <system-out>";
    ajouter_xml(zone, console, false);
    zone += "</system-out>\n";
  }
  zone += "    </testcase>\n";
  if (std::fwrite(zone.data(), 1, zone.size(), junit.fichier.get()) != zone.size()) {
    signaler_rapport(junit, textes::ERREUR_ECRITURE_RAPPORT, chemin_junit_final);
  }
}

// Ends the test in progress: its outcome is counted and written to the reports.
void terminer_test() {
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
  int32_t duree = static_cast<int32_t>(horloge_ms() - test.debut);
  composer_nom();
  composer_message(resultat);
  ecrire_tap(resultat, duree);
  ecrire_junit(resultat, duree);
}

void commencer_test(const std::string& id, bool du_scenario) {
  terminer_test();
  test.id = id;
  test.classe = theme;
  test.du_scenario = du_scenario;
  test.debut = horloge_ms();
  test.nb_ok = test.nb_ko = test.nb_non_effectue = 0;
  test.echecs.clear();
  test.echec_vu = test.echec_non_juge = false;
  test.ligne = test.code = 0;
  test.console.clear();
  test.console_omis = 0;
  test_ouvert = true;
}

// The JUnit report whole: the opening elements with the counts, the test cases copied from
// their temporary file, the closing elements; written beside the report, then moved into place.
bool ecrire_junit_final() {
  std::FILE* cas = junit.fichier.get();
  if (std::fflush(cas) != 0 || std::ferror(cas)) return false;
  std::string temporaire = chemin_junit_final + ".tmp";
  fichier_ptr sortie(std::fopen(temporaire.c_str(), "wb"));
  if (!sortie) return false;
  char temps[32];
  std::snprintf(temps, sizeof temps, "%.3f", static_cast<int32_t>(horloge_ms() - debut_suivi) / 1000.0);
  zone.assign("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"");
  ajouter_xml(zone, nom_scenario, true);
  zone.append("\" tests=\"").append(std::to_string(nb_rapportes));
  zone.append("\" failures=\"").append(std::to_string(nb_echecs));
  zone.append("\" errors=\"").append(std::to_string(nb_erreurs));
  zone.append("\" time=\"").append(temps).append("\">\n  <testsuite name=\"");
  ajouter_xml(zone, nom_scenario, true);
  zone.append("\" tests=\"").append(std::to_string(nb_rapportes));
  zone.append("\" failures=\"").append(std::to_string(nb_echecs));
  zone.append("\" errors=\"").append(std::to_string(nb_erreurs));
  zone.append("\" skipped=\"").append(std::to_string(nb_sautes));
  zone.append("\" time=\"").append(temps);
  zone.append("\" timestamp=\"").append(horodatage_debut).append("\" hostname=\"");
  ajouter_xml(zone, nom_machine(), true);
  zone += "\">\n";
  bool reussi = std::fwrite(zone.data(), 1, zone.size(), sortie.get()) == zone.size();
  std::rewind(cas);
  char bloc[65536];
  while (reussi) {
    std::size_t lu = std::fread(bloc, 1, sizeof bloc, cas);
    if (lu == 0) break;
    reussi = std::fwrite(bloc, 1, lu, sortie.get()) == lu;
  }
  reussi = reussi && !std::ferror(cas);
  const char fin[] = "  </testsuite>\n</testsuites>\n";
  reussi = reussi && std::fwrite(fin, 1, sizeof fin - 1, sortie.get()) == sizeof fin - 1;
  reussi = std::fclose(sortie.release()) == 0 && reussi;
  if (reussi) reussi = remplacer_fichier(temporaire, chemin_junit_final);
  if (!reussi) std::remove(temporaire.c_str());
  return reussi;
}

std::string horodatage_iso() {
  std::tm local = heure_locale(std::time(nullptr));
  char texte[80];
  std::snprintf(texte, sizeof texte, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return texte;
}

}  // namespace

void ouvrir_rapports(const std::string& chemin_scenario) {
  suivi_des_tests = options.code_retour || !options.junit.empty() || !options.tap.empty();
  if (!suivi_des_tests) return;
  nom_scenario = std::filesystem::path(chemin_scenario).stem().string();
  theme = nom_scenario;
  horodatage_debut = horodatage_iso();
  debut_suivi = horloge_ms();
  commencer_test(textes::RAPPORT_CONNEXION, false);
  if (!options.tap.empty()) {
    tap.chemin = options.tap;
    tap.fichier.reset(std::fopen(tap.chemin.c_str(), "wb"));
    static const char ENTETE[] = "TAP version 13\n";
    if (!tap.fichier) {
      signaler_rapport(tap, textes::ERREUR_OUVERTURE_RAPPORT, tap.chemin);
    } else if (!ecrire_d_un_trait(tap.fichier.get(), ENTETE, sizeof ENTETE - 1)) {
      signaler_rapport(tap, textes::ERREUR_ECRITURE_RAPPORT, tap.chemin);
    }
  }
  if (!options.junit.empty()) {
    chemin_junit_final = options.junit;
    junit.chemin = chemin_junit_final + ".cas.tmp";
    junit.fichier.reset(std::fopen(junit.chemin.c_str(), "w+b"));
    if (!junit.fichier) signaler_rapport(junit, textes::ERREUR_OUVERTURE_RAPPORT, chemin_junit_final);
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
  if (suivi_des_tests) theme = valeur;
}

void noter_nouveau_test() {
  if (suivi_des_tests) commencer_test(etat_test.id_test, true);
}

void noter_verdict(verdict obtenu, const std::string& theo, const std::string& reel) {
  if (!suivi_des_tests) return;
  switch (obtenu) {
    case verdict::OK: ++test.nb_ok; break;
    case verdict::NON_EFFECTUE: ++test.nb_non_effectue; return;
    case verdict::KO: {
      if (test.nb_ko++ == 0) {
        test.theo = theo;
        test.reel = reel;
      }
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

void noter_echec_instruction(int ligne, const std::string& instruction, int code, std::string_view message) {
  if (!suivi_des_tests) return;
  test.echec_vu = test.echec_non_juge = true;
  test.ligne = ligne;
  test.instruction = instruction;
  test.code = code;
  test.erreur.assign(sans_fin_de_ligne(message));
}

void noter_console(std::string_view texte) {
  if (!suivi_des_tests || capture_suspendue || !test_ouvert) return;
  std::size_t place = LIMITE_CONSOLE - std::min(LIMITE_CONSOLE, test.console.size());
  std::size_t pris = std::min(place, texte.size());
  test.console.append(texte.substr(0, pris));
  test.console_omis += texte.size() - pris;
}

bool terminer_rapports() {
  if (!suivi_des_tests) return false;
  terminer_test();
  if (tap.fichier) {
    std::string plan = "1.." + std::to_string(nb_rapportes) + "\n";
    if (!ecrire_d_un_trait(tap.fichier.get(), plan.data(), plan.size()) || std::fclose(tap.fichier.release()) != 0) {
      signaler_rapport(tap, textes::ERREUR_ECRITURE_RAPPORT, tap.chemin);
    }
  }
  if (junit.fichier) {
    if (!ecrire_junit_final()) signaler_rapport(junit, textes::ERREUR_ECRITURE_RAPPORT, chemin_junit_final);
    junit.fichier.reset();
    std::remove(junit.chemin.c_str());
  } else if (junit.en_echec) {
    std::remove(junit.chemin.c_str());
  }
  suivi_des_tests = false;
  return nb_echecs + nb_erreurs > 0 || tap.en_echec || junit.en_echec;
}
