// The run object: what one varnok run holds from start to end (settings, files, the current
// test, the last result, the line number, the tallies, the session, the output and its
// observers), passed by reference to whoever needs it. Each field's comment names its writer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bdd/bdd.h"
#include "commun/ini.h"
#include "commun/observateur.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "scenario/tables.h"
#include "substitution/variables.h"

// Size of the scenario line buffer and of each statement text (at most 59999 characters).
inline constexpr int MAX_LIG_SCE = 60000;
// Size of each settings field and of the display fields of a test (at most 99 characters).
inline constexpr int LG_PARAM = 100;
inline constexpr int LG_CHAMP = 100;
// Length of the rule lines of the log.
inline constexpr int LG_REGLE = 110;

// Run settings, from the [config] section of the configuration file.
struct t_parametres {
  std::string application;    // lire_config
  std::string client;         // lire_config
  std::string titre;          // TITLE (emptied by lire_config)
  std::string titre_global;   // lire_config
  std::string connexion_BDD;  // lire_config, read whole (the other fields keep 99 characters)
};

// Time limits of the run, in whole seconds, 0 for none: from the [config] keys delai_requete
// and delai_connexion (lire_delais), which the command-line options override. The session
// layer hands them to the engine; each engine applies them with its own client's means.
struct t_delais {
  int requete = 0;    // each statement, from the moment it is sent to its first row
  int connexion = 0;  // the opening of the session
};
// The largest limit accepted: its milliseconds still fit a signed 32-bit integer.
inline constexpr int DELAI_MAX = 2147483;

// State of the current test; nothing of it is cleared between tests.
struct t_etat_test {
  std::string id_test;   // ID, cut to 99 characters
  std::string txt_test;  // TXT, cut to 99 characters
  std::string theo;      // THEO, after variable expansion, kept whole
  std::string sqlI;      // SQLI, joined and expanded
  std::string sqlS;      // SQLS, joined and expanded
  std::string sqlX;      // SQLX, joined and expanded
};

// Kind of the last query result.
enum class type_resultat : int { AUCUN = -1, ENTIER = 1, TEXTE = 2, TABLE = 3 };

// The last query result, which the assertions compare: set to AUCUN by debuter_scenario when a
// scenario starts, changed only by SQLI, SQLS (kind and value), SQLSET (the text value only), and
// SQLT (the kind TABLE, its query in table_test; ID then sets it back to AUCUN).
struct t_dernier_resultat {
  type_resultat type_reel = type_resultat::AUCUN;  // SQLI, SQLS
  int32_t reel_entier = 0;  // SQLI: its value, or ECHEC_ENTIER after a failure
  std::string reel_texte;   // SQLS, SQLSET: its value, or ECHEC_TEXTE after a failure; kept whole
};

// Value of reel_entier after a failed SQLI, and of reel_texte after a failed SQLS or SQLSET.
inline constexpr int32_t ECHEC_ENTIER = -907;
inline constexpr const char* ECHEC_TEXTE = "?";

// The whole-result state of the current test, cleared by ID: its expected table (the LIGNE lines
// since the ID), its tolerance, and the query of its last SQLT, which each ASSERT after it runs
// (the order of the comparison is only known at the ASSERT).
struct t_table_test {
  std::vector<ligne_table> attendues;  // LIGNE
  std::optional<tolerance> tol;        // TOLERANCE, from its line to the end of the test
  std::string sqlT;                    // SQLT, joined and expanded
  bool sqlT_pret = false;              // SQLT: its statement could be held whole
  long long ligne_sqlT = 0;            // SQLT: its first line, cited by its error line
};

// What the verdict of an ASSERT on a table shows, reused from one assertion to the next: the
// two row counts, and the difference lines after a KO.
struct t_zones_table {
  std::string decompte_theo, decompte_reel;
  std::vector<std::string> difference;
};

// Tallies of the run, grown by ID (executer_commande) and by each verdict (rendre_verdict).
struct t_compteurs {
  int32_t nb_tests = 0;  // ID lines
  int32_t nb_ok = 0;     // assertions that hold
  int32_t nb_ko = 0;     // assertions that fail or are not performed
};

// Command-line options, all set by analyser_ligne_de_commande before anything else runs;
// every field keeps its default when its option is not given.
struct t_options {
  std::string junit;         // --junit FICHIER: path of the JUnit XML report, empty for none
  std::string tap;           // --tap FICHIER: path of the TAP report, empty for none
  std::string html;          // --html FICHIER: path of the HTML report, empty for none
  bool code_retour = false;  // --code-retour: exit status 2 when a test fails
  bool verifier = false;     // --verifier: check the scenario, run nothing
  bool enregistrer = false;  // --enregistrer: rewrite the THEO lines of the KOs after the run
  int delai_requete = -1;    // --delai-requete N: seconds, over [config] delai_requete; -1: not given
  int delai_connexion = -1;  // --delai-connexion N: seconds, over [config] delai_connexion; -1: not given
  int parallele = 0;         // --parallele N, -j N: scenarios of a campaign at a time; 0: not given (1)
  int lot_k = 0, lot_n = 0;  // --lot K/N: the campaign keeps the K-th of every N scenarios; 0: not given
  bool recursif = false;     // --recursif: a campaign's folders give the .sce files of their subfolders too
};

// Character sets of the files the user writes: Windows-1252, or UTF-8 with [config]
// encodage=utf-8 (lire_config). A scenario that starts with a UTF-8 byte-order mark is read as
// UTF-8 whatever the key says (choisir_encodage_scenario). Without the key, the first line of
// each file that holds a byte above 0x7F decides: UTF-8 when it is valid UTF-8, which puts the
// log in UTF-8 too, as the key would.
struct t_encodages {
  bool scenario_utf8 = false;       // lire_config, choisir_encodage_scenario
  bool configuration_utf8 = false;  // lire_config
  bool log_utf8 = false;            // lire_config, choisir_encodage_scenario
  bool a_detecter = false;          // lire_config: no encodage key
  // The line whose UTF-8 decided, 0 when none did.
  long long ligne_utf8_configuration = 0;  // lire_config
  long long ligne_utf8_scenario = 0;       // choisir_encodage_scenario
};

struct t_run {
  t_options options;                    // analyser_ligne_de_commande
  // lire_delais: statements sent ahead of their turn on an engine that can (none with
  // [config] pipeline=0: each statement waits for the answer of the one before).
  bool pipeline = true;
  section_ini configuration;            // lire_config: the keys of [config], read once
  t_parametres parametres;              // lire_config; titre: the TITLE command
  t_delais delais;                      // lire_delais
  t_encodages encodages;                // lire_config, choisir_encodage_scenario
  fichier_ptr fichier_scenario;         // the run driver, which opens and closes it
  t_sortie sortie;                      // the output funnel (sortie.cpp): the log and its state
  t_etat_test etat_test;                // the commands ID, TXT, THEO, SQLI, SQLS, SQLX
  t_dernier_resultat dernier_resultat;  // debuter_scenario, the commands SQLI, SQLS, SQLSET, SQLT, ID
  t_table_test table_test;              // the commands ID, SQLT, LIGNE, TOLERANCE
  t_zones_table zones_table;            // ASSERT after a SQLT
  // Physical lines read from the scenario file so far, comments and continuation lines
  // included: executer_scenario sets it to the last line of each command; error lines cite it.
  // 64 bits (shown with %lld), so that a scenario of more than 2^31 lines never shows a
  // negative one.
  long long num_ligne = 0;
  t_compteurs compteurs;                // executer_commande (ID), rendre_verdict (ASSERT)
  t_variables variables;                // the commands SET and SQLSET
  // Areas of the identifier and of the value that the commands' lines show with their control
  // characters made visible: the commands.
  std::string zone_id, zone_valeur;
  t_identite identite;                  // connecter_bdd
  const moteur_bdd* moteur = nullptr;   // connecter_bdd, liberer_bdd: the engine, once it could start
  connexion_bdd* connexion = nullptr;   // connecter_bdd, liberer_bdd: the session, null when none
  // The observers of the run's events, in their order of registration: the run driver.
  std::vector<std::unique_ptr<observateur_run>> observateurs;
};


// The events, each handed to every observer in its order of registration. Written here, where
// the compiler sees them at each call: an event costs a few instructions per observer.
inline void emettre_debut_run(t_run& run, const std::string& chemin_scenario, const std::string& chemin_log) {
  for (auto& o : run.observateurs) o->debut_run(run, chemin_scenario, chemin_log);
}
inline void emettre_echec_connexion(t_run& run) {
  for (auto& o : run.observateurs) o->echec_connexion(run);
}
inline void emettre_debut_scenario(t_run& run, std::FILE* scenario) {
  for (auto& o : run.observateurs) o->debut_scenario(run, scenario);
}
inline void emettre_titre(t_run& run) {
  for (auto& o : run.observateurs) o->titre(run);
}
// What the console shows of the THEME line belongs to it, not to the test in progress.
inline void emettre_theme(t_run& run, const char* nom) {
  for (auto& o : run.observateurs) o->theme(run, nom);
  for (auto& o : run.observateurs) o->fin_theme(run);
}
inline void emettre_nouveau_test(t_run& run) {
  for (auto& o : run.observateurs) o->nouveau_test(run);
}
inline void emettre_theo(t_run& run, const commande_lue& theo) {
  for (auto& o : run.observateurs) o->theo(run, theo);
}
// A LIGNE line adds a row to the expected table of the current test.
inline void emettre_ligne_table(t_run& run, const commande_lue& ligne) {
  for (auto& o : run.observateurs) o->ligne_table(run, ligne);
}
inline void emettre_verdict(t_run& run, const t_verdict_vu& v) {
  for (auto& o : run.observateurs) o->verdict_rendu(run, v);
}
inline void emettre_echec_instruction(t_run& run, const t_echec_vu& e) {
  for (auto& o : run.observateurs) o->echec_instruction(run, e);
}
inline void emettre_console(t_run& run, std::string_view texte) {
  for (auto& o : run.observateurs) o->console(texte);
}
inline void emettre_attente(t_run& run) {
  for (auto& o : run.observateurs) o->attente();
}
// True when an observer saw a failure the exit status must tell.
inline bool emettre_fin_run(t_run& run) {
  bool echec = false;
  for (auto& o : run.observateurs) echec = o->fin_run(run) || echec;
  return echec;
}
