// The libpq client layer under the PostgreSQL engine (bdd/moteur_postgres.cpp, its only user):
// libpq loaded at run time, error reports, pipelines, connections and what of a URI may be shown.
#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bdd/moteur.h"

// libpq, loaded at run time when a PostgreSQL service is chosen, so that runs on the other
// engines do not load it and the libraries it brings. Its functions are those of libpq-fe.h,
// null until charger_libpq() succeeds.
struct fonctions_libpq {
  decltype(&::PQcancel) PQcancel = nullptr;
  decltype(&::PQclear) PQclear = nullptr;
  decltype(&::PQconninfoFree) PQconninfoFree = nullptr;
  decltype(&::PQconninfo) PQconninfo = nullptr;
  decltype(&::PQconninfoParse) PQconninfoParse = nullptr;
  decltype(&::PQsocket) PQsocket = nullptr;
  decltype(&::PQconnectPoll) PQconnectPoll = nullptr;
  decltype(&::PQconnectStartParams) PQconnectStartParams = nullptr;
  decltype(&::PQconsumeInput) PQconsumeInput = nullptr;
  decltype(&::PQcmdStatus) PQcmdStatus = nullptr;
  decltype(&::PQenterPipelineMode) PQenterPipelineMode = nullptr;
  decltype(&::PQerrorMessage) PQerrorMessage = nullptr;
  decltype(&::PQfinish) PQfinish = nullptr;
  decltype(&::PQfreeCancel) PQfreeCancel = nullptr;
  decltype(&::PQfreemem) PQfreemem = nullptr;
  decltype(&::PQftype) PQftype = nullptr;
  decltype(&::PQgetCancel) PQgetCancel = nullptr;
  decltype(&::PQgetCopyData) PQgetCopyData = nullptr;
  decltype(&::PQgetResult) PQgetResult = nullptr;
  decltype(&::PQgetisnull) PQgetisnull = nullptr;
  decltype(&::PQgetlength) PQgetlength = nullptr;
  decltype(&::PQgetvalue) PQgetvalue = nullptr;
  decltype(&::PQisBusy) PQisBusy = nullptr;
  decltype(&::PQnfields) PQnfields = nullptr;
  decltype(&::PQntuples) PQntuples = nullptr;
  decltype(&::PQparameterStatus) PQparameterStatus = nullptr;
  decltype(&::PQpipelineSync) PQpipelineSync = nullptr;
  decltype(&::PQputCopyEnd) PQputCopyEnd = nullptr;
  decltype(&::PQresultErrorField) PQresultErrorField = nullptr;
  decltype(&::PQresultErrorMessage) PQresultErrorMessage = nullptr;
  decltype(&::PQresultStatus) PQresultStatus = nullptr;
  decltype(&::PQsendPrepare) PQsendPrepare = nullptr;
  decltype(&::PQsendQueryParams) PQsendQueryParams = nullptr;
  decltype(&::PQsendQueryPrepared) PQsendQueryPrepared = nullptr;
  decltype(&::PQsetNoticeReceiver) PQsetNoticeReceiver = nullptr;
  decltype(&::PQsetSingleRowMode) PQsetSingleRowMode = nullptr;
  decltype(&::PQstatus) PQstatus = nullptr;
  decltype(&::PQtransactionStatus) PQtransactionStatus = nullptr;
};
extern fonctions_libpq pq;

// Loads libpq and every function of `pq`. None when it is loaded (already, or now); else why
// not, in the system's words: the library, or one of its functions (pipeline mode needs
// libpq 14), is missing.
std::optional<std::string> charger_libpq();
// Unloads libpq; every function of `pq` is null again.
void liberer_libpq();

// The server's warnings on a connection: while `ecoute` holds, the first WARNING is kept (the
// analogue of Oracle's success with information, which makes a statement fail after its work).
struct avis_pg {
  bool ecoute = false;
  bool averti = false;
  int code = 0;
  std::string message;
};

// ---------------------------------------------------------------------------------------------
// Pipelines: commands sent in one write, their results read back in order.

// Receives each row a command's result brings, in order: row `ligne` of `resultat`. False when
// it wants no more: the command's later rows are still read from the server, and dropped.
using receveur_pg = bool (*)(void* contexte, const PGresult* resultat, int ligne);

struct commande {
  std::string texte;
  bool de_l_utilisateur = false;  // the scenario's statement: its warnings count, rows one at a time
  // The name of the session's prepared statement of `texte`: with `preparer`, the statement is
  // prepared under that name (PQsendPrepare); without, the one prepared is run (its text is not
  // sent nor parsed again).
  const char* nom = nullptr;
  bool preparer = false;
  // When set, every row of the result goes to it (the bilan's first value is kept all the same).
  receveur_pg receveur = nullptr;
  void* contexte = nullptr;
};

enum class issue { REUSSIE, ECHOUEE, SAUTEE, VIDE };

// What one command gave: its outcome, its first row's first column, its error.
struct bilan {
  issue etat = issue::REUSSIE;
  bool requete = false;  // the command returned rows (possibly none): it is a query
  bool ligne = false;    // a first row with at least one column was read
  bool nulle = false;
  Oid type = 0;
  std::string valeur;
  std::string etiquette;  // the command tag (INSERT 0 1, COMMIT, ...)
  int code = 0;
  std::string message;
  // Failed by a cancel request (57014, "canceling statement due to user request"), not by the
  // session's statement_timeout nor by any other error.
  bool annulee_sur_demande = false;
};

// The SQLSTATE read as a number in base 36 (digits, then A = 10 to Z = 35), as the error record
// gives it: one distinct code per SQLSTATE, 42P01 gives 6844177. 0 when there is none.
int code_sqlstate(const char* sqlstate);
// The SQLSTATE of a cancelled statement (query_canceled): stopped by a cancel request (at the time
// limit, or by a stop) or by a statement_timeout.
extern const int CODE_ANNULEE;

// What envoyer_pipeline() sent: the commands handed to libpq (the first ones; a command that
// could not be sent stops the sending), and whether the end marker (a Sync) followed them.
struct envoi_pipeline {
  std::size_t envoyees = 0;
  bool synchronise = false;
};
// The two halves of executer_pipeline(), for pipelines sent one after the other and read back
// later, in the order they were sent: the sending of `commandes` followed by a Sync, and the
// reading of what they gave, up to that Sync. A stop signal held between the two (stops held
// by the caller) cancels on the server what runs there, then ends the run. With
// `annulation_envoyee`, it tells whether the time limit passed during the reading and the cancel
// request was sent (the server may have ended the command before it came, and then stops the
// next one it runs, sent behind).
envoi_pipeline envoyer_pipeline(PGconn* pg, const std::vector<commande>& commandes);
std::vector<bilan> lire_pipeline(PGconn* pg, avis_pg& avis, const std::vector<commande>& commandes,
                                 const envoi_pipeline& envoi, int delai_s = 0,
                                 std::optional<int64_t> debut_ms = std::nullopt, bool* annulation_envoyee = nullptr);

// Sends `commandes` in one pipeline on `pg`, then reads back what each gave, `avis` listening
// while the scenario's own statement runs. A command that could not be sent fails with libpq's
// reason; the commands after a failed one are skipped by the server.
// With `delai_s` (> 0, delai_requete), the results are waited for that long from `debut_ms` (the
// process clock when the statement began, for one fetched over several pipelines; none: the
// sending):
// past it, libpq's cancel request asks the server to stop, the command it stops fails with the
// server's answer followed by the limit, and the session stays usable. A server that has not
// answered either when the limit has passed again is given up: the connection is cut, and the
// command fails saying so.
std::vector<bilan> executer_pipeline(PGconn* pg, avis_pg& avis, const std::vector<commande>& commandes,
                                     int delai_s = 0, std::optional<int64_t> debut_ms = std::nullopt);

// ---------------------------------------------------------------------------------------------
// Connections.

// Opens a connection with PQconnectStartParams(cles, valeurs), without libpq's own wait loop, so
// that the notice receiver (`avis`) is in place before the server's first message: a WARNING
// sent while the connection opens would otherwise reach the error stream. The whole opening is
// bounded by `delai_s` seconds when it is > 0, else by the URI's connect_timeout. Null on
// failure, with the reason in `raison`, its passwords masked as sans_secrets() masks them.
PGconn* connecter_pg(const char* const* cles, const char* const* valeurs, int delai_s, avis_pg& avis,
                     const std::string& tns, const std::string& user, const std::string& pwd, raison_echec& raison);
// libpq's reason for a connection that failed or was lost, its passwords masked.
raison_echec raison_connexion(PGconn* pg, const std::string& tns, const std::string& user, const std::string& pwd);

// The URI as it may be shown: each password written in it (user:password@, password=) replaced
// by "***", nothing else changed. Needs no libpq.
std::string service_affichable_postgres(const std::string& tns);
// True when the host part, as libpq reads it, holds an '@': one written raw in a password or a
// user name. libpq would end the password at the first '@' and take the rest for a host name.
bool arobase_dans_hote(std::string_view uri);
// `message` with every password of the connection shown as "***" where it stands as a whole
// value (quoted, between blanks, or in the places of a URI), never inside another word; and
// the URI, where libpq quotes it, as service_affichable_postgres() shows it. The passwords are
// `pwd`, the one libpq reads from `tns` (PQconninfoParse: libpq must be loaded) and each one as
// written in `tns`; one equal to `user` or to the URI's user name is left as it is (the user
// name is shown anyway).
std::string sans_secrets(std::string message, const std::string& tns, const std::string& user, const std::string& pwd);
