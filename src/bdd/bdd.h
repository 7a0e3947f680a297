// The database session of a run and the statements run on it, over the engine interface:
// connection string, connection, error report, release, one-value and whole-result queries,
// plain statements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bdd/moteur.h"

struct connexion_bdd;
struct t_run;

// The parts of the connection string user/pwd@TNS; only `user` and `tns` are ever shown.
struct t_identite {
  std::string user;
  std::string pwd;
  std::string tns;
};

// Splits `chaine` at its first '/' and the first '@' after it. Returns 1 when both are
// found, 0 when the string is malformed (the parts then hold what the split had reached).
int decouper_connexion(const std::string& chaine, std::string& user, std::string& pwd, std::string& tns);

// Opens the run's session from `chaine`, its parts in the run's `identite`. Returns 0 when the
// run's `connexion` is open (null until then, valid until liberer_bdd), 1 on any failure
// after printing its own message (malformed string, engine not available, connection refused).
int connecter_bdd(t_run& run, const std::string& chaine);

// The service name as it may be shown: the engine that serves it masks whatever secret its
// syntax lets it carry (for PostgreSQL, the passwords written in the URI become "***").
std::string service_affichable(const std::string& tns);
// The name of the engine that serves `tns`: SQLite, PostgreSQL, Oracle.
const char* nom_du_moteur(const std::string& tns);

// Prints, once the connection line is shown, the warning the server gave when the session
// opened (an Oracle password about to expire): "Attention : " and the client's message.
// Prints nothing when there was none.
void afficher_avertissement_connexion(t_run& run);

// The file of this machine that holds the database of the connection string `chaine`, in
// UTF-8, as the engine opens it; empty when there is none (a server, a database in memory, a
// malformed string). Nothing is opened.
std::string fichier_de_la_base(const std::string& chaine);

// Prints "ERREUR ORACLE >> CODE %d, MSG %s" from the last error record; after the first one
// that shows the session's connection lost, a line that says so, on the console and in the log.
void afficher_erreur_oracle(t_run& run);

// The release at the end of a run: rollback of pending work, end of the session, engine freed.
void liberer_bdd(t_run& run);

// The error record of the session: given only while its most recent call failed, else null
// (and null for no session).
using erreur_bdd = raison_echec;
const erreur_bdd* bdd_derniere_erreur(const connexion_bdd* session);
int bdd_erreur_code(const erreur_bdd* erreur);             // 0 when given no record
const char* bdd_erreur_message(const erreur_bdd* erreur);  // "" when given no record

// The statements that follow the next call, known now, for an engine that sends statements ahead
// of their turn (moteur_bdd::annoncer): how many it would take now (0 with none to take, or with
// [config] pipeline=0), then the list of them, in the order of their calls, each text exactly as
// its call will give it. Nothing the calls give changes.
std::size_t bdd_annonces_voulues(connexion_bdd* session);
void bdd_annoncer(connexion_bdd* session, std::vector<instruction_annoncee>&& suivantes);

// One-value query: true when `texte` ran as a query and yielded a row; its first column is
// then in the output. On false the output is untouched and the error record tells why.
bool bdd_requete_entier(connexion_bdd* session, const std::string& texte, int32_t& entier);
bool bdd_requete_texte(connexion_bdd* session, const std::string& texte, std::string& zone_texte);

// Whole-result query: `texte` run as a query whose rows go, one at a time and in the result's
// order, to `recevoir` (with `contexte`; it may move from the row, and returns false when it needs
// no more rows, after which none is fetched and the cursor is closed). Each cell is rendered as
// bdd_requete_texte renders that column's value, a NULL as an empty cell. True when the query ran
// (with no row at all, too); on false, the error record tells why: the engine's reason, one of a
// statement that holds a zero byte or of a row that the memory left cannot hold, or none for a
// statement that is not a query (executed all the same). Rows handed before a failure count for
// nothing. A failure undoes the statement alone, and the session goes on.
bool bdd_requete_lignes(connexion_bdd* session, const std::string& texte, receveur_lignes recevoir, void* contexte);

// Plain statement, a value of the command that runs it: create, execute, then report a failure,
// and only then free (the free is a call that succeeds and so clears the error record). A
// statement freed, or never created, fails with no reason.
struct instruction_bdd {
  connexion_bdd* connexion = nullptr;
};
instruction_bdd bdd_instruction_creer(connexion_bdd* session);
bool bdd_instruction_executer(const instruction_bdd& instruction, const std::string& texte);
void bdd_instruction_liberer(instruction_bdd& instruction);
