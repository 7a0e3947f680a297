// Run-wide state of one varnok run: settings, open files, test state, last result, line count, tallies.
// One of each per process; the comment of each field names its writers.
#pragma once

#include <cstdint>
#include <string>

#include "commun/plateforme.h"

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
extern t_parametres parametres;

// Time limits of the run, in whole seconds, 0 for none: from the [config] keys delai_requete
// and delai_connexion (lire_delais), which the command-line options override. The session
// layer hands them to the engine; each engine applies them with its own client's means.
struct t_delais {
  int requete = 0;    // each statement, from the moment it is sent to its first row
  int connexion = 0;  // the opening of the session
};
extern t_delais delais;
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
extern t_etat_test etat_test;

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
extern t_dernier_resultat dernier_resultat;

// Value of reel_entier after a failed SQLI, and of reel_texte after a failed SQLS or SQLSET.
inline constexpr int32_t ECHEC_ENTIER = -907;
inline constexpr const char* ECHEC_TEXTE = "?";

// Physical lines read from the scenario file so far, comments and continuation lines included:
// counted by the scenario reader (executer_scenario sets it to the last line of each command),
// cited by error lines.
// 64 bits (shown with %lld), so that a scenario of more than 2^31 lines never shows a negative one.
extern long long num_ligne;

// Tallies: set to 0 by the run driver before the scenario, grown by ID and ASSERT.
struct t_compteurs {
  int32_t nb_tests = 0;  // ID lines
  int32_t nb_ok = 0;     // assertions that hold
  int32_t nb_ko = 0;     // assertions that fail or are not performed
};
extern t_compteurs compteurs;

// Command-line options, all set by analyser_ligne_de_commande before anything else runs;
// every field keeps its default when its option is not given.
struct t_options {
  std::string junit;         // --junit FICHIER: path of the JUnit XML report, empty for none
  std::string tap;           // --tap FICHIER: path of the TAP report, empty for none
  bool code_retour = false;  // --code-retour: exit status 2 when a test fails
  bool verifier = false;     // --verifier: check the scenario, run nothing
  bool enregistrer = false;  // --enregistrer: rewrite the THEO lines of the KOs after the run
  int delai_requete = -1;    // --delai-requete N: seconds, over [config] delai_requete; -1: not given
  int delai_connexion = -1;  // --delai-connexion N: seconds, over [config] delai_connexion; -1: not given
};
extern t_options options;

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
extern t_encodages encodages;

// Opened and closed by the run driver; read by the scenario reader, written by the commands.
extern fichier_ptr fichier_scenario;
extern fichier_ptr fichier_log;
