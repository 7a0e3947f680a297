// Writes the pages that the browser checks open: page models of the runs a tester meets (all
// OK; KO, errors and NON EFFECTUE; a failed connection; 100,000 tests), and beside each page
// what the browser must show of it, as JSON.
//
// Usage: pages_html NAME FOLDER   writes FOLDER/NAME.html and FOLDER/NAME.json
#include <cstdio>
#include <filesystem>
#include <string>

#include "rapports/html.h"

namespace {

// Leaves `genre` at the default of t_etape_html, where echec sets it. For an assertion that was
// not carried out, callers pass empty values and the faulty operator, such as "?".
t_etape_html assertion(long long ligne, verdict_html obtenu, std::string theo, std::string reel, std::string op = "=") {
  t_etape_html etape;
  etape.ligne = ligne;
  etape.assertion = std::move(op);
  etape.obtenu = obtenu;
  etape.theo = std::move(theo);
  etape.reel = std::move(reel);
  return etape;
}

t_etape_html echec(long long ligne, std::string instruction, int code, std::string message) {
  t_etape_html etape;
  etape.genre = genre_etape_html::ECHEC_INSTRUCTION;
  etape.ligne = ligne;
  etape.instruction = std::move(instruction);
  etape.code = code;
  etape.message = std::move(message);
  return etape;
}

// Steps and console text are independent here: the caller must keep them telling the same story,
// as test_ok does.
t_test_html test(std::string id, std::string libelle, int32_t duree, std::vector<t_etape_html> etapes,
                 std::string console = "") {
  t_test_html t;
  t.id = std::move(id);
  t.libelle = std::move(libelle);
  t.duree_ms = duree;
  t.etapes = std::move(etapes);
  t.console = std::move(console);
  return t;
}

t_entete_html entete(const char* scenario) {
  t_entete_html e;
  e.client = "Exemple SARL";
  e.application = "Gestion commerciale";
  e.titre_global = "Recette de la version 3";
  e.titres = {"Contr\xF4les des clients", "Contr\xF4les des commandes"};
  e.scenario = scenario;
  e.utilisateur_service = "recette@sqlite:demo.db";
  e.moteur = "SQLite";
  e.debut = "02/03/2026 09:15:00";
  e.fin = "02/03/2026 09:15:04";
  e.duree_connexion_ms = 12;
  e.duree_traitement_ms = 4210;
  return e;
}

// Builds the console line of a verdict. The id is padded or cut to 6 characters ("T001" gains two
// blanks, "T100000" becomes "T10000"), then the line is padded to 100 so that the verdicts line
// up; a longer line is kept whole.
std::string verdict(const std::string& id, const std::string& libelle, const std::string& theo, const std::string& reel,
                    const char* mot) {
  std::string ligne = id.substr(0, 6);
  ligne.resize(6, ' ');
  ligne += " - " + libelle + " (theo " + theo + ", reel " + reel + ")";
  if (ligne.size() < 100) ligne.resize(100, ' ');
  return ligne + " : " + mot + "\n";
}

t_test_html test_ok(const std::string& id, const std::string& libelle, int32_t duree, long long ligne,
                    const std::string& valeur) {
  return test(id, libelle, duree, {assertion(ligne, verdict_html::OK, valeur, valeur)},
              verdict(id, libelle, valeur, valeur, "OK"));
}

// 24 tests in three themes, every one OK.
void tout_ok(t_page_html& page, std::string& attendu) {
  page.entete = entete("recette_ok.sce");
  const char* themes[] = {"Clients", "Commandes", "Factures"};
  int n = 0;
  for (const char* nom : themes) {
    t_theme_html theme{nom, {}};
    // `n` runs on across the themes while `i` restarts, so the ids go from T001 to T024 and the
    // labels from 1 to 8 in each theme.
    for (int i = 0; i < 8; ++i, ++n) {
      char id[16];
      std::snprintf(id, sizeof id, "T%03d", n + 1);
      // The duration is 3 + ((n * 7) % 50), from 3 to 52 ms, so the slowest tests are not simply
      // the last ones.
      theme.tests.push_back(test_ok(id, std::string("Contr\xF4le ") + nom + " " + std::to_string(i + 1), 3 + n * 7 % 50,
                                    10 + n * 6, std::to_string(n * 3)));
    }
    page.themes.push_back(std::move(theme));
  }
  page.resume = {true, 24, 0, 24};
  // These values follow from the loop above and must change with it: t5 is n = 4, whose value is 4
  // * 3 = 12, and "commandes 3" is the label of one test only. `lents` is 10 here because there
  // are more than ten tests; the smaller pages expect all of theirs.
  attendu = R"json({"etat": "etat-succes", "comptes": {"r": 24, "k": 0, "e": 0, "n": 0, "s": 0},
  "banniere": ["Recette r\u00e9ussie", "24 r\u00e9ussis sur 24 tests"], "premier_echec": null,
  "resume": {"tests": "24", "ko": "0 (0.00%)", "ok": "24 (100.00%)"},
  "recherche": {"texte": "commandes 3", "lignes": 1}, "ouvrir": "t5", "details": "ASSERT= : attendu 12, obtenu 12 : OK", "lents": 10})json";
}

// Every outcome, and values that HTML must escape or that hold control characters.
void echecs(t_page_html& page, std::string& attendu) {
  page.entete = entete("recette_<echecs>.sce");
  page.entete.utilisateur_service = "recette@//serveur:1521/gestion";
  page.entete.moteur = "Oracle";
  t_theme_html clients{"Clients & <prospects>", {}};
  clients.tests.push_back(test_ok("T001", "Nombre de clients", 4, 12, "12"));
  // The control characters must come out as visible escapes: the JSON below expects a backslash
  // followed by x01, t and x7F as plain text.
  clients.tests.push_back(test("T002", "Nom du client <b>\"1\"</b> & 'fils'", 7,
                               {assertion(18, verdict_html::KO, "Dupont & fils", "<script>alert(1)</script>\x01\t\x7F")},
                               verdict("T002", "Nom du client", "Dupont & fils", "<script>", "KO")));
  // The literal is split after \xE9 because the "c" that follows is a hexadecimal digit and would
  // be taken into the escape.
  clients.tests.push_back(test("T003", "Assertion mal \xE9" "crite", 1, {assertion(23, verdict_html::NON_EFFECTUE, "", "", "?")},
                               "T003   - Assertion mal \xE9" "crite : NON EFFECTUE\n"));
  page.themes.push_back(std::move(clients));
  t_theme_html commandes{"Commandes", {}};
  // A failed instruction with no assertion after it: the one test counted as an error.
  commandes.tests.push_back(test("T004", "Table absente", 35,
                                 {echec(31, "select count(*) from commandes_2019", 942,
                                        "ORA-00942: table or view does not exist\n")},
                                 "erreur d'execution : ligne 31, TEST T004 - sqlI select count(*) from commandes_2019\n"
                                 "ERREUR ORACLE >> CODE 942, MSG ORA-00942: table or view does not exist\n\n"));
  commandes.tests.push_back(test("T005", "Sans assertion", 2, {}, "Commandes du jour\n"));
  // A KO outweighs the NON EFFECTUE beside it, so this test counts once, as a KO.
  commandes.tests.push_back(test("T006", "Deux KO et un NON EFFECTUE", 250,
                                 {assertion(40, verdict_html::KO, "3", "4"), assertion(41, verdict_html::NON_EFFECTUE, "", "", "~"),
                                  assertion(42, verdict_html::KO, "a", "b", "!")}));
  // The assertion that follows the error is OK, so the test is expected among the passed ones:
  // with T001 it makes the 2 of "r".
  commandes.tests.push_back(test("T007", "Erreur puis OK", 9,
                                 {echec(50, "select x from dual", 904, "ORA-00904: \"X\": invalid identifier"),
                                  assertion(51, verdict_html::OK, "-907", "-907")}));
  page.themes.push_back(std::move(commandes));
  page.themes.push_back(t_theme_html{"Th\xE8me sans test", {}});
  // The summary has only two outcomes: its 5 KO are the 2 KO, the error, the NON EFFECTUE and the
  // test without assertion that the banner counts apart. 5 of 7 gives the 71.43% below.
  page.resume = {true, 7, 5, 2};
  attendu = R"json({"etat": "etat-echec", "comptes": {"r": 2, "k": 2, "e": 1, "n": 1, "s": 1},
  "banniere": ["Recette en \u00e9chec", "2 KO, 1 erreur, 1 NON EFFECTUE, 2 r\u00e9ussis, 1 sans assertion sur 7 tests"],
  "premier_echec": "t2", "resume": {"tests": "7", "ko": "5 (71.43%)", "ok": "2 (28.57%)"},
  "recherche": {"texte": "<b>", "lignes": 1}, "ouvrir": "t1", "details": "ASSERT= : attendu 12, obtenu 12 : OK", "lents": 7,
  "textes": {"t2": ["Dupont & fils", "<script>alert(1)</script>\\x01\\t\\x7F"], "th1": ["Clients & <prospects>"]}})json";
}

// The connection failed: no test of the scenario ran, and the run's own test holds the error.
void connexion(t_page_html& page, std::string& attendu) {
  // `page.resume` is left untouched, and the JSON expects a null summary in return.
  page.entete = entete("recette.sce");
  page.entete.titres.clear();
  page.entete.fin.clear();
  page.entete.duree_connexion_ms = page.entete.duree_traitement_ms = -1;
  t_theme_html theme{"recette", {}};
  std::string message = "Erreur de connexion 14 : unable to open database file (fichier demo.db, chemin relatif au dossier courant)";
  theme.tests.push_back(test("connexion", "", 3, {echec(0, "", 0, message)}, message + "\n"));
  page.themes.push_back(std::move(theme));
  attendu = R"json({"etat": "etat-echec", "comptes": {"r": 0, "k": 0, "e": 1, "n": 0, "s": 0},
  "banniere": ["Recette en \u00e9chec", "1 erreur sur 1 test"], "premier_echec": "t1", "resume": null,
  "recherche": {"texte": "T001", "lignes": 0}, "ouvrir": "t1", "details": "Erreur de connexion 14 : unable", "lents": 1})json";
}

// 100,000 tests in 100 themes, one in a thousand a KO, written as a run writes them: the rows to
// a file as each test ends, the page at the end.
bool cent_mille(const std::filesystem::path& dossier, std::FILE* sortie, std::string& attendu) {
  std::filesystem::path chemin_corps = dossier / "cent_mille.corps";
  // Opened for reading as well as writing: the rows go in as the tests end and are needed again
  // when the page is put together.
  std::FILE* corps = std::fopen(chemin_corps.string().c_str(), "w+b");
  // The caller still closes `sortie` and writes a JSON file, then exits with 1.
  if (corps == nullptr) return false;
  t_page_en_cours page;
  page.corps = corps;
  for (int i = 0; i < 100000; ++i) {
    if (i % 1000 == 0) commencer_theme_html(page, "Th\xE8me " + std::to_string(i / 1000 + 1));
    char id[16];
    std::snprintf(id, sizeof id, "T%05d", i + 1);
    std::string libelle = "Contr\xF4le num\xE9ro " + std::to_string(i + 1);
    // Spreads the durations over 0 to 996 ms without order. The largest product, 99999 * 7919, is
    // about 792 million and fits in an int.
    int32_t duree = static_cast<int32_t>((i * 7919) % 997);
    long long ligne = 10 + 6LL * i;
    // The last test of each theme is the KO: tests 1000, 2000 and so on, 100 in all, which makes
    // t1000 the first failure.
    if (i % 1000 == 999) {
      ajouter_test_html(page, test(id, libelle, duree, {assertion(ligne, verdict_html::KO, "1", "0")},
                                   verdict(id, libelle, "1", "0", "KO")));
    } else {
      ajouter_test_html(page, test_ok(id, libelle, duree, ligne, std::to_string(i % 97)));
    }
  }
  // The totals are given by hand and must agree with the loop. `corps` has to stay open until this
  // call returns, as `page` still refers to it.
  bool reussi = terminer_page_html(page, entete("recette_100000.sce"), {true, 100000, 100, 99900}, sortie);
  // Closed before the removal, because Windows refuses to delete a file that is still open.
  std::fclose(corps);
  std::filesystem::remove(chemin_corps);
  // t99999 is i = 99998, and 99998 % 97 = 88, hence the value expected in its details.
  attendu = R"json({"etat": "etat-echec", "comptes": {"r": 99900, "k": 100, "e": 0, "n": 0, "s": 0},
  "banniere": ["Recette en \u00e9chec", "100 KO, 99900 r\u00e9ussis sur 100000 tests"], "premier_echec": "t1000",
  "resume": {"tests": "100000", "ko": "100 (0.10%)", "ok": "99900 (99.90%)"},
  "recherche": {"texte": "t04242", "lignes": 1}, "ouvrir": "t99999", "details": "ASSERT= : attendu 88, obtenu 88 : OK", "lents": 10})json";
  return reussi;
}

}  // namespace

// Exits with 2 for a wrong command line or an unknown page name, and with 1 when a file cannot be
// opened or written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pages_html NAME FOLDER\n");
    return 2;
  }
  std::string nom = argv[1];
  std::filesystem::path dossier = argv[2];
  std::filesystem::create_directories(dossier);
  std::FILE* sortie = std::fopen((dossier / (nom + ".html")).string().c_str(), "wb");
  if (sortie == nullptr) return 1;
  std::string attendu;
  bool reussi = true;
  if (nom == "cent_mille") {
    // This page is written to `sortie` as a stream, without a t_page_html holding its 100,000
    // tests; the others are filled in memory and written in one go below.
    reussi = cent_mille(dossier, sortie, attendu);
  } else {
    t_page_html page;
    if (nom == "tout_ok") {
      tout_ok(page, attendu);
    } else if (nom == "echecs") {
      echecs(page, attendu);
    } else if (nom == "connexion") {
      connexion(page, attendu);
    } else {
      std::fprintf(stderr, "pages_html: unknown page %s\n", nom.c_str());
      return 2;
    }
    reussi = ecrire_page_html(page, sortie);
  }
  // fclose comes first so that it runs even after a failure. It also flushes the last bytes, so a
  // full disk may only show here.
  reussi = std::fclose(sortie) == 0 && reussi;
  std::FILE* json = std::fopen((dossier / (nom + ".json")).string().c_str(), "wb");
  // `reussi` comes last for the same reason: the JSON is written and closed even when the page
  // failed, and the earlier failure still decides the exit code.
  reussi = json != nullptr && std::fputs(attendu.c_str(), json) >= 0 && std::fclose(json) == 0 && reussi;
  return reussi ? 0 : 1;
}
