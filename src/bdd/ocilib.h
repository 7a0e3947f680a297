// The Oracle client layer under the Oracle engine (bdd/moteur_oracle.cpp, its only user): the
// client loaded at run time, sessions, one-value queries and plain statements, each call typed
// and giving the reason of its own failure. The client calls live in ocilib.cpp.
//
// Rules every call keeps:
// - a call that fails gives why in its `raison`: the client's error as the client words it
//   (code and message, its final newline included, at most 511 characters), or the layer's own
//   (code 0); a failure with no reason of its own (a query with no row, a statement that is
//   not a query) leaves `raison` empty (code 0, no message), never an earlier reason; a call
//   that succeeds leaves it empty too;
// - automatic commit is off: nothing is committed but by a statement of the caller's, and
//   oci_deconnecter rolls back whatever is pending before it ends the session;
// - a statement counts as executed only on the client's plain success: a success with
//   information (a PL/SQL unit created with compilation errors) is a failure with that warning;
// - the run's one thread makes every call, except oci_interrompre, made from the thread that
//   watches for a stop while the run's thread waits in a call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bdd/moteur.h"

// A session on a server: attached, logged on, with its own error handles.
struct connexion_oci;

// Bytes of a LONG or CLOB value that a one-value query reads as text: 1 MiB, the longest value a
// scenario can hold. A longer value is never cut: the query fails with the client's truncation
// warning (ORA-24345), as does any text the client reports cut to its area.
inline constexpr unsigned int OCI_TAILLE_LONG = 1048576;

// Loads the Oracle client (libclntsh.so, oci.dll on Windows: from the folder `dossier` when it is
// given and not empty, else through the system's library search), checks every entry point the
// layer needs and creates the client's environment. None when all of it worked or the client was
// already loaded; else why not: the system's words when the library or one of its entry points
// is missing, the layer's own when the environment cannot be created.
std::optional<std::string> oci_charger(const char* dossier = nullptr);
// Closes every connection still open (as oci_deconnecter does), frees the environment, then
// unloads the client. False when connections were still open; the client can be loaded again.
bool oci_decharger();

// The loaded client's version as major * 100 + minor (1903 for 19.3); 0 when no client is
// loaded, or when it is older than 10.2 and cannot tell.
unsigned int oci_version();

// Attaches to the server `base` names and begins a session with `user` and `pwd` as database
// credentials, or with external credentials when both are empty. A warning at logon does not
// make it fail. Null on failure.
connexion_oci* oci_connecter(const std::string& base, const std::string& user, const std::string& pwd,
                             raison_echec& raison);
// Rolls back pending work, ends the session, detaches from the server and frees the connection.
// Every step is taken; false when one of them failed (the last failure's reason given).
bool oci_deconnecter(connexion_oci* connexion, raison_echec& raison);
// The warning the client gave when the session began (ORA-28002, a password about to expire),
// or null when it gave none; valid while the connection is.
const raison_echec* oci_avertissement(const connexion_oci* connexion);
// Stops the call that the run's thread makes on the connection: the client breaks it on the
// server, and that call fails with ORA-01013. It touches nothing of the connection but the
// client's break. False when no open connection is given or the client refused the break.
bool oci_interrompre(connexion_oci* connexion);

// The client's call timeout (18c and later): a round trip to the server that takes longer than
// `millisecondes` (0: none) is stopped by the client, which reports ORA-03156 and keeps the
// session usable. False when the client is older than 18 (code 0), or when it refused it.
bool oci_limiter_appels(connexion_oci* connexion, unsigned int millisecondes, raison_echec& raison);

// One-value query: executes `sql`; true only when it is a query that yields a row, whose first
// column (further columns are ignored) is then stored, converted with the layer's default
// formats. A value that cannot be converted stores 0 or an empty text without making the call
// fail, except a number (or a text that reads as one) too large for 32 bits, which fails with
// the client's overflow error (OCI-22053). False otherwise, the output untouched: with the
// client's error when the statement was rejected or the row could not be fetched; with no
// reason for a statement that is not a query (executed all the same) or a query with no row.
bool oci_requete_entier(connexion_oci* connexion, const char* sql, int32_t& entier, raison_echec& raison);
bool oci_requete_texte(connexion_oci* connexion, const char* sql, std::string& texte, raison_echec& raison);

// Rows each round trip of a whole-result query brings from the server (the client's prefetch).
inline constexpr unsigned int OCI_LIGNES_PRECHARGEES = 100;

// Whole-result query: executes `sql`, then fetches its rows one at a time, each column converted
// as oci_requete_texte converts its first one (a NULL as an empty text), and hands each row to
// `recevoir` (with `contexte`) until the last one, or until it returns false: the cursor is then
// cancelled and nothing more is fetched. Each round trip brings OCI_LIGNES_PRECHARGEES rows. True
// when the query ran to that point, with no row at all too; false with the client's error when the
// statement was rejected or a row could not be fetched (even after rows were handed), with no
// reason for a statement that is not a query (executed all the same).
bool oci_requete_lignes(connexion_oci* connexion, const char* sql, receveur_lignes recevoir, void* contexte,
                        raison_echec& raison);

// Plain statement: prepares and executes `sql` (a query runs without fetching any row).
bool oci_executer(connexion_oci* connexion, const char* sql, raison_echec& raison);
