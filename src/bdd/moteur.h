// The database engine interface: each engine (SQLite, Oracle, PostgreSQL) is one file that
// fills one `moteur_bdd` table. The session and statement layers above know no engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What every engine's session object derives from: each engine defines its own, in its own
// file, and is the only one to look inside it.
struct session_moteur {};

// Contract shared by every entry: a call that fails records its reason with
// bdd_noter_erreur() before returning false; a failure with no reason of its own (a query
// with no row, a statement that is not a query) returns false without recording anything.
// Engines print nothing.
struct moteur_bdd {
  // What the console shows when initialiser() fails.
  const char* message_initialisation;
  // True when the service name (the text after '@') belongs to this engine.
  bool (*reconnait)(std::string_view tns);
  // The service name as the title block and the messages may show it, with whatever secret
  // the engine's syntax lets it carry masked. Needs no initialiser().
  std::string (*service_affichable)(const std::string& tns);
  // Loads what the engine needs; false when it cannot run on this machine.
  bool (*initialiser)();
  // Releases what initialiser() loaded.
  void (*nettoyer)();
  // Opens a session, automatic commit off; null on failure.
  session_moteur* (*ouvrir)(const std::string& tns, const std::string& user, const std::string& pwd);
  // Rolls back pending work, then ends and frees the session.
  void (*fermer)(session_moteur* session);
  // One-value query: executes `texte`; true when it is a query that yields a row, whose
  // first column is then stored in `entier` or `texte_sortie` (left untouched otherwise).
  bool (*requete_entier)(session_moteur* session, const char* texte, int32_t* entier);
  bool (*requete_texte)(session_moteur* session, const char* texte, std::string* texte_sortie);
  // Plain statement: prepares and executes `texte`; a query runs without its rows being read.
  bool (*executer)(session_moteur* session, const char* texte);
  // Time limits in seconds (> 0), set only when the run has one. Each returns null when the
  // engine applies the limit, else why it cannot (a text of textes.h, which the session layer
  // shows as a warning before the run goes on without that limit). An engine that has no way
  // to apply one leaves its entry null.
  // The limit of the next ouvrir() on `tns`: an opening that takes longer fails.
  const char* (*limiter_connexion)(const std::string& tns, int secondes);
  // The limit of each statement of an open session: one that runs longer is stopped and fails
  // with a reason that says so; the session stays usable.
  const char* (*limiter_requetes)(session_moteur* session, int secondes);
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
};

// Records the reason of the failure being reported (code and message) for the error report.
void bdd_noter_erreur(int code, std::string_view message);

// The service name as it is: for the engines whose service names carry no secret.
std::string service_tel_quel(const std::string& tns);

// The engines, tried in order; the last one (Oracle) takes every service name.
extern const moteur_bdd MOTEUR_SQLITE;
extern const moteur_bdd MOTEUR_POSTGRES;
extern const moteur_bdd MOTEUR_ORACLE;
const moteur_bdd& moteur_pour(std::string_view tns);
