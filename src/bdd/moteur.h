// The database engine interface: each engine (SQLite, Oracle, PostgreSQL) is one file that
// fills one `moteur_bdd` table. The session and statement layers above know no engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why a call failed: the engine's code (0 when it has none) and its message, as its client
// words it.
struct raison_echec {
  int code = 0;
  std::string message;
};

// What every engine's session object derives from: each engine defines its own, in its own
// file, and is the only one to look inside it. Here, the reason of the session's most recent
// failure: the engine records it (bdd_noter_erreur) before its call returns false, the session
// layer reads it once the call has returned.
struct session_moteur {
  raison_echec raison;
  bool raison_notee = false;  // a reason was recorded since the call began
};

// The time limits a session opens with, in seconds (0: none).
struct delais_session {
  // The opening: one that takes longer fails. Given only when delai_connexion_refuse() said
  // the engine can apply it.
  int connexion = 0;
  // Each statement: one that runs longer is stopped and fails with a reason that says so; the
  // session stays usable.
  int requete = 0;
};

// What ouvrir() gives back.
struct ouverture_session {
  session_moteur* session = nullptr;  // null when the opening failed
  raison_echec raison;                // why it failed
  // The session opened, but without the statement limit it was given: why (a text of
  // textes.h, which the session layer shows as a warning before the run goes on); null when
  // the limit applies or none was given.
  const char* requete_sans_delai = nullptr;
};

// One row of a query's result: its cells as texts, one a column, each as the one-value text
// query renders that column's value (a NULL as an empty cell). The same type as the rows of an
// expected table (scenario/tables.h), so that a row goes to the comparison without a copy.
using ligne_resultat = std::vector<std::string>;

// What a whole-result query hands each row to, in the result's order: `ligne` may be moved from.
// False when it needs no more rows: the engine then fetches none and closes the cursor. It never
// throws (the session layer's receiver turns a failed allocation into a stop and a reason).
using receveur_lignes = bool (*)(void* contexte, ligne_resultat& ligne);

// A statement the interpreter will hand the engine later, known now: how it will be called
// (a one-value query, requete_entier or requete_texte; or executer) and its text, exactly as it
// will be given then.
enum class appel_annonce { VALEUR, EXECUTION };
struct instruction_annoncee {
  appel_annonce appel;
  std::string texte;
};

// The session rules, those of an Oracle session, which every engine keeps whatever its own
// defaults (tests/contrat runs one table of cases on each engine to check them):
// - no automatic commit: a transaction is open from the opening on; nothing is committed but
//   by a statement of the scenario (COMMIT), after which the next transaction opens;
// - statement-level rollback: a statement that fails undoes its own work and nothing else;
//   what the statements before it did stays pending, and the session goes on;
// - rollback at the end: fermer() rolls back whatever is pending before it ends the session;
// - a one-value query reads its first row and no row past it: what a later row would do (an
//   error, a value out of range) never happens;
// - a one-value query given a statement that is not a query executes it all the same.
// Reasons: a call that fails records its reason with bdd_noter_erreur() before returning false;
// a failure with no reason of its own (a query with no row, a statement that is not a query)
// returns false without recording anything. Engines print nothing.
struct moteur_bdd {
  // The engine's name, as the HTML report's title block shows it.
  const char* nom;
  // What the console shows when initialiser() fails, followed by the reason.
  const char* message_initialisation;
  // True when the service name (the text after '@') belongs to this engine.
  bool (*reconnait)(std::string_view tns);
  // The service name as the title block and the messages may show it, with whatever secret
  // the engine's syntax lets it carry masked. Needs no initialiser().
  std::string (*service_affichable)(const std::string& tns);
  // Loads what the engine needs. None when the engine can run on this machine; else why it
  // cannot, in the system's own words when a library would not load.
  std::optional<std::string> (*initialiser)();
  // Releases what initialiser() loaded.
  void (*nettoyer)();
  // Asked before ouvrir() when the run has a limit of the opening: why the engine cannot bound
  // the opening of `tns` (a text of textes.h, which the session layer shows as a warning before
  // the run goes on without that limit), null when it can. An engine that never can leaves its
  // entry null.
  const char* (*delai_connexion_refuse)(const std::string& tns, int secondes);
  // Opens a session under the session rules, with the time limits `delais`.
  ouverture_session (*ouvrir)(const std::string& tns, const std::string& user, const std::string& pwd,
                              const delais_session& delais);
  // Rolls back pending work, then ends and frees the session.
  void (*fermer)(session_moteur* session);
  // One-value query: executes `texte`; true when it is a query that yields a row, whose
  // first column is then stored in `entier` or `texte_sortie` (left untouched otherwise).
  bool (*requete_entier)(session_moteur* session, const char* texte, int32_t* entier);
  bool (*requete_texte)(session_moteur* session, const char* texte, std::string* texte_sortie);
  // Whole-result query: executes `texte` and hands its rows, one at a time, to `recevoir`
  // (with `contexte`), until the last one or until `recevoir` returns false. Rows are fetched as
  // they are needed, a batch at a time on a server: what the query makes past the batch of the
  // row that stopped it is never made. True when the query ran to that point (with no row at
  // all, too); false on a failure, even after rows were handed, and for a statement that is not
  // a query, executed all the same, with no reason. The statement's time limit bounds it whole,
  // or on Oracle each of its round trips as every statement's.
  bool (*requete_lignes)(session_moteur* session, const char* texte, receveur_lignes recevoir, void* contexte);
  // Plain statement: prepares and executes `texte`; a query runs without its rows being read.
  bool (*executer)(session_moteur* session, const char* texte);
  // True when the failure just reported, of code `code`, shows the session's connection to the
  // server gone: the server has undone the pending work, and every later call fails. Null for
  // an engine whose sessions have no connection to lose.
  bool (*connexion_perdue)(session_moteur* session, int code);

  // The warning the server gave when the session opened (an Oracle password about to expire),
  // as its client words it; empty when there was none. An engine that never has one leaves
  // its entry null.
  std::string (*avertissement_ouverture)(session_moteur* session);

  // The file of this machine that the database named by `tns` lives in, in UTF-8; empty when it
  // has none (a database in memory). Needs no initialiser(). Null for the engines of a server.
  std::string (*fichier_base)(const std::string& tns) = nullptr;

  // Pipelining, for an engine that can send statements before the answers of those before it.
  // How many of the statements that follow the next call the engine would take now (0: none,
  // the statements it holds are not all answered yet); then the list of them, in the order the
  // calls will come, each replacing the list given before. The engine may send them ahead of
  // their calls; each later call whose text and kind are those of the next statement sent takes
  // its answer instead of sending it again. What every call gives stays what it gives without
  // them, byte for byte. Null for an engine that sends one statement at a time.
  std::size_t (*annonces_voulues)(session_moteur* session) = nullptr;
  void (*annoncer)(session_moteur* session, std::vector<instruction_annoncee>&& suivantes) = nullptr;
};

// Records on `session` the reason of the failure its call is about to report (code and message).
inline void bdd_noter_erreur(session_moteur* session, int code, std::string_view message) {
  session->raison.code = code;
  session->raison.message.assign(message);
  session->raison_notee = true;
}
inline void bdd_noter_erreur(session_moteur* session, const raison_echec& raison) {
  bdd_noter_erreur(session, raison.code, raison.message);
}

// The service name as it is: for the engines whose service names carry no secret.
std::string service_tel_quel(const std::string& tns);

// The engines, tried in order; the last one (Oracle) takes every service name.
extern const moteur_bdd MOTEUR_SQLITE;
extern const moteur_bdd MOTEUR_POSTGRES;
extern const moteur_bdd MOTEUR_ORACLE;
const moteur_bdd& moteur_pour(std::string_view tns);
