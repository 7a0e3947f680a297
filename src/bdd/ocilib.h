// A small library in the manner of OCILIB over the Oracle client loaded at run time: set-up and
// release, sessions, one error record per thread, one-value queries and plain statements.
// The Oracle engine (bdd/moteur_oracle.cpp) is its only user; the client calls live in ocilib.cpp.
//
// Rules every call keeps, in context mode (OCI_ENV_CONTEXT):
// - each thread has its own error record; a call on the library starts with that record empty
//   (code 0, no message) and ends by marking whether it failed;
// - OCI_GetLastError gives the record only while that mark says the thread's last call failed,
//   so a failure that recorded no reason (a query with no row) shows code 0 and an empty message;
// - automatic commit is off: nothing is committed but by a statement of the caller's, and
//   OCI_ConnectionFree rolls back whatever is pending before it ends the session;
// - a statement counts as executed only on the client's plain success: a success with
//   information (a PL/SQL unit created with compilation errors) is a failure with that warning;
// - no error handler is ever needed; one given to OCI_Initialize is called on each recorded error.
#pragma once

struct OCI_Connection;
struct OCI_Statement;
struct OCI_Error;

using POCI_ERROR = void (*)(OCI_Error* erreur);

// Modes of OCI_Initialize. The library is not thread-safe: it has no threaded mode; only
// OCI_Break may be called from another thread.
inline constexpr unsigned int OCI_ENV_DEFAULT = 0;
inline constexpr unsigned int OCI_ENV_CONTEXT = 2;
// Mode of OCI_ConnectionCreate, passed to the client's session begin as it is.
inline constexpr unsigned int OCI_SESSION_DEFAULT = 0;
// Output types of OCI_Immediate: OCI_ARG_INT takes an int*, OCI_ARG_TEXT a std::string*
// (the text is stored whole, so no area can be overrun).
inline constexpr int OCI_ARG_INT = 3;
inline constexpr int OCI_ARG_TEXT = 9;
// The code of a record that holds no Oracle error.
inline constexpr int OCI_UNKNOWN = 0;
// Kind of limit of OCI_SetTimeout: each round trip of a call to the server.
inline constexpr unsigned int OCI_NTO_CALL = 3;
// Bytes of a LONG or CLOB value that a one-value query reads as text: 1 MiB, the longest value a
// scenario can hold. A longer value is never cut: the query fails with the client's truncation
// warning (ORA-24345), as does any text the client reports cut to its area.
inline constexpr unsigned int OCI_SIZE_LONG = 1048576;

// Loads the Oracle client (libclntsh.so, oci.dll on Windows: from `lib_path` when it is given and
// not empty, else through the system's library search), checks every entry point the library
// needs and creates the client's environment. True when all of it worked or the library was
// already loaded; false otherwise, with the reason recorded (code 0). `mode` is a sum of OCI_ENV_*.
bool OCI_Initialize(POCI_ERROR handler, const char* lib_path, unsigned int mode);
// Frees every connection still open (as OCI_ConnectionFree does), the environment, then unloads
// the client. False when connections were still open; the library can be initialised again.
bool OCI_Cleanup();

// The loaded client's version as major * 100 + minor (1903 for 19.3); 0 when no client is
// loaded, or when it is older than 10.2 and cannot tell.
unsigned int OCI_GetVersionRuntime();

// Attaches to the server `db` names and begins a session with `user` and `pwd` as database
// credentials, or with external credentials when both are empty (a null text counts as empty).
// A warning at logon does not make it fail. Null on failure, with the client's error recorded.
OCI_Connection* OCI_ConnectionCreate(const char* db, const char* user, const char* pwd, unsigned int mode);
// Frees the connection's statements, rolls back pending work, ends the session, detaches from
// the server and frees the connection. False when one of these steps failed (reason recorded).
bool OCI_ConnectionFree(OCI_Connection* con);
// The warning the client gave when the session began (ORA-28002, a password about to expire),
// or null when it gave none; valid while the connection is. Never changes the thread's record.
OCI_Error* OCI_ConnectionGetWarning(OCI_Connection* con);
// Stops the call that another thread runs on the connection: the client breaks it on the
// server, and that call fails with ORA-01013. Safe from any thread while `con` is open; it
// touches nothing of the connection but the client's break, and never the thread's record of
// the other thread. False when no connection is given or the client refused the break.
bool OCI_Break(OCI_Connection* con);

// Sets a limit of `value` milliseconds (0: none) on the connection. OCI_NTO_CALL is the client's
// call timeout (18c and later): a round trip to the server that takes longer is stopped by the
// client, which reports ORA-03156 and keeps the session usable. False when the client is older
// than 18 or the type is unknown (reason recorded, code 0), or when the client refused it.
bool OCI_SetTimeout(OCI_Connection* con, unsigned int type, unsigned int value);

// The calling thread's error record while its last call failed, null otherwise (always null
// outside context mode once the library is loaded).
OCI_Error* OCI_GetLastError();
// The record's message, null when given no record. Never changes the record.
const char* OCI_ErrorGetString(OCI_Error* err);
// The record's Oracle error number, 0 when given no record. Never changes the record.
int OCI_ErrorGetOCICode(OCI_Error* err);

// One-value query: executes `sql`, then reads one output type and one destination from the
// arguments (OCI_ARG_INT, int*; or OCI_ARG_TEXT, std::string*). True only when `sql` is a query
// that yields a row: its first column (further columns are ignored) is then stored, converted
// with the library's default formats; a value that cannot be converted stores 0 or an empty
// text and records the client's error without making the call fail, except a number (or a
// text that reads as one) too large for an OCI_ARG_INT, which fails with the client's overflow
// error. False otherwise, the destination untouched: the client's error is recorded when the
// statement was rejected, the row could not be fetched or its number did not fit; nothing is
// recorded for a statement that is not a query (executed all the same) or a query with no row.
bool OCI_Immediate(OCI_Connection* con, const char* sql, ...);

// A statement object on the connection (no client call); null when `con` is null.
OCI_Statement* OCI_StatementCreate(OCI_Connection* con);
// Prepares and executes `sql` (a query runs without fetching any row). False on failure, with
// the client's error recorded.
bool OCI_ExecuteStmt(OCI_Statement* stmt, const char* sql);
// Releases the statement. A call that succeeds: report a failed execution before freeing.
bool OCI_StatementFree(OCI_Statement* stmt);
