// The HTML report of a run: the page model (title block, summary, themes, tests and their
// details) and the writer of the one self-contained page, in French and UTF-8, made from it.
// What fills the model from the run's events is left to the report's observer.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// --- The model. Every text is the tool's own, in Windows-1252; the writer converts it.

// The title block of the log, and what the run knows of itself.
struct t_entete_html {
  std::string client, application, titre_global;  // [config]
  std::vector<std::string> titres;                // the scenario's TITLE values, in their order
  std::string scenario;                           // the scenario file, as given on the command line
  std::string utilisateur_service;                // "user@service", its secrets already masked
  std::string moteur;                             // the engine's name: SQLite, Oracle, PostgreSQL
  std::string debut, fin;                         // horodatage() texts; empty when not reached
  int32_t duree_connexion_ms = -1;                // -1: not known (the connection failed)
  int32_t duree_traitement_ms = -1;
};

// The summary as the log writes it: the run's tallies (ID lines, assertions KO or NON EFFECTUE,
// assertions OK). `present` is false when the run stopped before its summary (a failed
// connection): the page then says so instead.
struct t_resume_html {
  bool present = false;
  int32_t nb_tests = 0, nb_ko = 0, nb_ok = 0;
};

// The verdict of one assertion, as its verdict line gives it.
enum class verdict_html { OK, KO, NON_EFFECTUE };

// One step of a test that the page shows in its details, in the order the scenario ran them.
enum class genre_etape_html { ASSERTION, ECHEC_INSTRUCTION };
struct t_etape_html {
  genre_etape_html genre = genre_etape_html::ASSERTION;
  long long ligne = 0;  // the scenario line; 0 for what is not on a line (the connection)
  // ASSERTION: what follows ASSERT on its line, its verdict and the values its verdict line
  // shows (none for a NON EFFECTUE).
  std::string assertion;
  verdict_html obtenu = verdict_html::OK;
  std::string theo, reel;
  // ECHEC_INSTRUCTION: the statement (empty for the connection, whose message says it all), the
  // engine's code and message.
  std::string instruction;
  int code = 0;
  std::string message;
};

// The outcome of a test, as the CI reports decide it, a NON EFFECTUE told apart from a KO.
enum class issue_html { REUSSI, KO, ERREUR, NON_EFFECTUE, SAUTE };
inline constexpr int NB_ISSUES_HTML = 5;

struct t_test_html {
  std::string id;       // ID (or, for the run's own tests, their name: "connexion", the scenario)
  std::string libelle;  // TXT
  int32_t duree_ms = 0;
  std::vector<t_etape_html> etapes;
  std::string console;  // what the console showed during the test (its first 4 KB and a note)
  // The difference of two tables, one line each (a result-set comparison fills it).
  std::vector<std::string> difference;
};

// The outcome follows from the steps: KO when an assertion gave KO, else NON EFFECTUE when one
// gave it, else error when a statement failed and no OK or KO came after it, else passed when
// an assertion gave OK, else skipped (no assertion).
issue_html issue_du_test(const t_test_html& test);

struct t_theme_html {
  std::string nom;  // the THEME, or the scenario's name for the tests before the first one
  std::vector<t_test_html> tests;
};

// A whole run, for a page written at once.
struct t_page_html {
  t_entete_html entete;
  t_resume_html resume;
  std::vector<t_theme_html> themes;
};

// --- The writer.

// What the head of the page says of the tests written so far.
struct t_bilan_theme_html {
  std::string nom;
  std::array<int32_t, NB_ISSUES_HTML> par_issue{};
};
struct t_lent_html {
  int32_t duree_ms = 0;
  int32_t numero = 0;  // of the test's row (t1, t2, ... in the page)
  std::string id, libelle;
};
// A scenario of a campaign's page: its path, what became of it when its run did not end as
// runs do (empty otherwise), and its tests by outcome.
struct t_bilan_scenario_html {
  std::string nom, etat;
  std::array<int32_t, NB_ISSUES_HTML> par_issue{};
};
struct t_bilan_html {
  int32_t nb_tests = 0;
  std::array<int32_t, NB_ISSUES_HTML> par_issue{};
  std::vector<t_bilan_theme_html> themes;  // in the scenario's order
  std::vector<t_lent_html> plus_lents;     // the ten slowest, slowest first (the earlier on a tie)
  int32_t premier_echec = 0;               // row of the first test not passed nor skipped, 0: none
  std::string id_premier_echec, libelle_premier_echec;
  // A campaign's page: its scenarios in its order, each a section of the list, their table in
  // the head in place of the themes'.
  std::vector<t_bilan_scenario_html> scenarios;
};

// Passed tests beyond the page's first rows wait in lots, their rows kept as inert text that
// the page's script renders when they come near the view: a browser then builds the rows a
// reader looks at, not 100,000. A lot holds consecutive passed tests of one theme.
struct t_lot_html {
  int32_t n = 0, premier = 0;  // its tests, and the row of the first
  std::string id_premier, id_dernier;
};

// A page written as the run goes: the rows of the tests go to `corps` (a file of the caller's,
// open for writing and reading) as each test ends, and the page itself is written at the end,
// its head first, then the rows copied from `corps`. Memory does not grow with the tests.
struct t_page_en_cours {
  std::FILE* corps = nullptr;
  t_bilan_html bilan;
  bool theme_ouvert = false;
  bool scenario_ouvert = false;
  t_lot_html lot;
  bool en_echec = false;  // a write to `corps` failed
  std::string zone;       // rows waiting to go to `corps`
};

// Copies the rows `page` kept in `corps`, from its start, to `sortie`, by lots: false when a read
// or a write failed.
bool copier_corps(t_page_en_cours& page, std::FILE* sortie);

// A THEME: the theme in progress ends, `nom` begins. The tests before any theme need one too.
void commencer_theme_html(t_page_en_cours& page, std::string_view nom);
// A test that ended, in the theme in progress.
void ajouter_test_html(t_page_en_cours& page, const t_test_html& test);
// Writes the whole page into `sortie`. False when a write failed, here or into `corps`; the
// caller then keeps the former page (it writes `sortie` to a file of its own and moves it in
// place only on success).
bool terminer_page_html(t_page_en_cours& page, const t_entete_html& entete, const t_resume_html& resume,
                        std::FILE* sortie);

// A campaign's page: the scenario in progress ends, the one whose run `entete` and `resume`
// describe begins (its section holds its title block and summary, then its themes); `etat`
// says why its run did not end as runs do, empty when it did. The page's own head, written by
// terminer_page_html, then holds the campaign's: `entete.titre_global`, `entete.scenario` (the
// page's title), its start, end and duration, and its totals.
void commencer_scenario_html(t_page_en_cours& page, const t_entete_html& entete, const t_resume_html& resume,
                             std::string_view etat);

// The page of a whole model, into `sortie` (false when a write failed) or as a text.
bool ecrire_page_html(const t_page_html& modele, std::FILE* sortie);
std::string page_html(const t_page_html& modele);

// --- The fragment: the page of a campaign's run, handed to the campaign as records (its head,
// then its themes and tests in their order) that the campaign reads back one test at a time
// into its own page. A run writes it in place of its page when VARIABLE_FRAGMENT_HTML is set.
inline constexpr const char* VARIABLE_FRAGMENT_HTML = "VARNOK_FRAGMENT_HTML";

// As commencer_theme_html and ajouter_test_html: the records go to `page.corps`.
void commencer_theme_fragment(t_page_en_cours& page, std::string_view nom);
void ajouter_test_fragment(t_page_en_cours& page, const t_test_html& test);
// As terminer_page_html: the head, then the records copied from `page.corps`, into `sortie`.
bool terminer_fragment_html(t_page_en_cours& page, const t_entete_html& entete, const t_resume_html& resume,
                            std::FILE* sortie);

// The reading of a fragment: its head (false when the file is no whole fragment's), then its
// records one at a time until FIN; ABIME for a record cut short or damaged.
enum class enregistrement_fragment { THEME, TEST, FIN, ABIME };
bool lire_tete_fragment(std::FILE* fichier, t_entete_html& entete, t_resume_html& resume);
enregistrement_fragment lire_enregistrement_fragment(std::FILE* fichier, std::string& theme, t_test_html& test);
