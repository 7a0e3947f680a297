// The Oracle client's call interface (OCI) as varnok uses it: base types, handles, constants and
// the prototype of every entry point, written from the client's documented interface.
// The client is loaded at run time (bdd/ocilib.cpp reaches it only through pointers); the test
// client of tests/oracle defines these same functions, so the compiler checks both sides agree.
#pragma once

#include <cstddef>

// Base types (sizes on Linux x86-64 and Windows x64).
using ub1 = unsigned char;
using sb1 = signed char;
using ub2 = unsigned short;
using sb2 = short;
using ub4 = unsigned int;
using sb4 = int;
using sword = int;
using uword = unsigned int;
using oratext = unsigned char;
using OCIInd = sb2;

// Handles and descriptors: opaque to their users.
struct OCIEnv;
struct OCIError;
struct OCIServer;
struct OCISession;
struct OCISvcCtx;
struct OCIStmt;
struct OCIDefine;
struct OCIParam;
struct OCIDateTime;
struct OCISnapshot;

// A number in the client's own 22-byte form; only the client's conversions read it.
inline constexpr std::size_t OCI_NUMBER_SIZE = 22;
struct OCINumber {
  ub1 octets[OCI_NUMBER_SIZE];
};

// A date with its time of day, as the client fills it for SQLT_ODT.
struct OCIDate {
  sb2 annee;  // -4712 to 9999
  ub1 mois;   // 1 to 12
  ub1 jour;   // 1 to 31
  ub1 heure;
  ub1 minute;
  ub1 seconde;
};
static_assert(sizeof(OCIDate) == 8 && offsetof(OCIDate, mois) == 2 && offsetof(OCIDate, heure) == 4,
              "OCIDate must have the client's layout");

// Return codes.
inline constexpr sword OCI_SUCCESS = 0;
inline constexpr sword OCI_SUCCESS_WITH_INFO = 1;
inline constexpr sword OCI_NEED_DATA = 99;
inline constexpr sword OCI_NO_DATA = 100;
inline constexpr sword OCI_ERROR = -1;
inline constexpr sword OCI_INVALID_HANDLE = -2;

// Handle types.
inline constexpr ub4 OCI_HTYPE_ENV = 1;
inline constexpr ub4 OCI_HTYPE_ERROR = 2;
inline constexpr ub4 OCI_HTYPE_SVCCTX = 3;
inline constexpr ub4 OCI_HTYPE_STMT = 4;
inline constexpr ub4 OCI_HTYPE_DEFINE = 6;
inline constexpr ub4 OCI_HTYPE_SERVER = 8;
inline constexpr ub4 OCI_HTYPE_SESSION = 9;

// Descriptor types.
inline constexpr ub4 OCI_DTYPE_PARAM = 53;
inline constexpr ub4 OCI_DTYPE_TIMESTAMP = 68;
inline constexpr ub4 OCI_DTYPE_TIMESTAMP_TZ = 69;
inline constexpr ub4 OCI_DTYPE_TIMESTAMP_LTZ = 70;

// Attributes of handles.
inline constexpr ub4 OCI_ATTR_SERVER = 6;          // svcctx: OCIServer*
inline constexpr ub4 OCI_ATTR_SESSION = 7;         // svcctx: OCISession*
inline constexpr ub4 OCI_ATTR_ROW_COUNT = 9;       // stmt: ub4
inline constexpr ub4 OCI_ATTR_PREFETCH_ROWS = 11;  // stmt: ub4
inline constexpr ub4 OCI_ATTR_PARAM_COUNT = 18;    // stmt: ub4
inline constexpr ub4 OCI_ATTR_USERNAME = 22;       // session: text, byte length
inline constexpr ub4 OCI_ATTR_PASSWORD = 23;       // session: text, byte length
inline constexpr ub4 OCI_ATTR_STMT_TYPE = 24;      // stmt: ub2
inline constexpr ub4 OCI_ATTR_ROWS_FETCHED = 197;  // stmt: ub4
inline constexpr ub4 OCI_ATTR_CALL_TIMEOUT = 531;  // svcctx: ub4, milliseconds of each round trip (18c+)
// Attributes of parameter descriptors.
inline constexpr ub4 OCI_ATTR_DATA_SIZE = 1;  // ub2, bytes
inline constexpr ub4 OCI_ATTR_DATA_TYPE = 2;  // ub2, internal type code
inline constexpr ub4 OCI_ATTR_NAME = 4;       // text*, length through sizep

// Modes.
inline constexpr ub4 OCI_DEFAULT = 0x0;
inline constexpr ub4 OCI_THREADED = 0x1;  // environment: its handles may be used from several threads
inline constexpr ub4 OCI_CRED_RDBMS = 1;
inline constexpr ub4 OCI_CRED_EXT = 2;
inline constexpr ub4 OCI_NTV_SYNTAX = 1;
inline constexpr ub4 OCI_DESCRIBE_ONLY = 0x10;
inline constexpr ub4 OCI_COMMIT_ON_SUCCESS = 0x20;
inline constexpr ub2 OCI_FETCH_NEXT = 0x2;
inline constexpr uword OCI_NUMBER_UNSIGNED = 0;
inline constexpr uword OCI_NUMBER_SIGNED = 2;
inline constexpr ub4 OCI_ERROR_MAXMSG_SIZE = 1024;

// Character set ids (OCIEnvNlsCreate).
inline constexpr ub2 JEU_WE8MSWIN1252 = 178;  // Windows-1252
inline constexpr ub2 JEU_AL32UTF8 = 873;      // UTF-8
inline constexpr ub2 JEU_AL16UTF16 = 2000;    // UTF-16, the usual national character set

// Statement types (OCI_ATTR_STMT_TYPE).
inline constexpr ub2 OCI_STMT_UNKNOWN = 0;
inline constexpr ub2 OCI_STMT_SELECT = 1;
inline constexpr ub2 OCI_STMT_UPDATE = 2;
inline constexpr ub2 OCI_STMT_DELETE = 3;
inline constexpr ub2 OCI_STMT_INSERT = 4;
inline constexpr ub2 OCI_STMT_CREATE = 5;
inline constexpr ub2 OCI_STMT_DROP = 6;
inline constexpr ub2 OCI_STMT_ALTER = 7;
inline constexpr ub2 OCI_STMT_BEGIN = 8;
inline constexpr ub2 OCI_STMT_DECLARE = 9;
inline constexpr ub2 OCI_STMT_CALL = 10;
inline constexpr ub2 OCI_STMT_MERGE = 16;
inline constexpr ub2 OCI_STMT_ROLLBACK = 17;
inline constexpr ub2 OCI_STMT_COMMIT = 21;

// Internal type codes reported by describe (OCI_ATTR_DATA_TYPE).
inline constexpr ub2 SQLT_CHR = 1;  // VARCHAR2, NVARCHAR2
inline constexpr ub2 SQLT_NUM = 2;  // NUMBER, FLOAT
inline constexpr ub2 SQLT_LNG = 8;    // LONG
inline constexpr ub2 SQLT_CLOB = 112;  // CLOB, NCLOB
inline constexpr ub2 SQLT_RID = 11;   // ROWID
inline constexpr ub2 SQLT_DAT = 12;   // DATE
inline constexpr ub2 SQLT_AFC = 96;   // CHAR, NCHAR
inline constexpr ub2 SQLT_RDD = 104;  // UROWID, ROWID descriptor
inline constexpr ub2 SQLT_TIMESTAMP = 187;
inline constexpr ub2 SQLT_TIMESTAMP_TZ = 188;
inline constexpr ub2 SQLT_TIMESTAMP_LTZ = 232;
// External type codes asked for by a define.
inline constexpr ub2 SQLT_INT = 3;    // native signed integer
inline constexpr ub2 SQLT_STR = 5;    // zero-terminated string
inline constexpr ub2 SQLT_VNU = 6;    // OCINumber
inline constexpr ub2 SQLT_ODT = 156;  // OCIDate

// Entry points, with the client's parameter order. Each returns a status code (OCI_SUCCESS...).
extern "C" {
sword OCIEnvCreate(OCIEnv** envhpp, ub4 mode, void* ctxp, void* (*malocfp)(void*, std::size_t),
                   void* (*ralocfp)(void*, void*, std::size_t), void (*mfreefp)(void*, void*), std::size_t xtramem_sz,
                   void** usrmempp);
// The same, with the client character set of texts (`charset`) and of national texts
// (`ncharset`) given by id; 0 takes them from NLS_LANG.
sword OCIEnvNlsCreate(OCIEnv** envhpp, ub4 mode, void* ctxp, void* (*malocfp)(void*, std::size_t),
                      void* (*ralocfp)(void*, void*, std::size_t), void (*mfreefp)(void*, void*),
                      std::size_t xtramem_sz, void** usrmempp, ub2 charset, ub2 ncharset);
sword OCIHandleAlloc(const void* parenth, void** hndlpp, ub4 type, std::size_t xtramem_sz, void** usrmempp);
sword OCIHandleFree(void* hndlp, ub4 type);
sword OCIDescriptorAlloc(const void* parenth, void** descpp, ub4 type, std::size_t xtramem_sz, void** usrmempp);
sword OCIDescriptorFree(void* descp, ub4 type);
sword OCIAttrSet(void* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size, ub4 attrtype, OCIError* errhp);
sword OCIAttrGet(const void* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep, ub4 attrtype, OCIError* errhp);
sword OCIErrorGet(void* hndlp, ub4 recordno, oratext* sqlstate, sb4* errcodep, oratext* bufp, ub4 bufsiz, ub4 type);
// The client's own version (10.2 and later); it returns nothing.
void OCIClientVersion(sword* major_version, sword* minor_version, sword* update_num, sword* patch_num,
                      sword* port_update_num);

sword OCIServerAttach(OCIServer* srvhp, OCIError* errhp, const oratext* dblink, sb4 dblink_len, ub4 mode);
sword OCIServerDetach(OCIServer* srvhp, OCIError* errhp, ub4 mode);
sword OCISessionBegin(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 credt, ub4 mode);
sword OCISessionEnd(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 mode);
sword OCITransCommit(OCISvcCtx* svchp, OCIError* errhp, ub4 flags);
sword OCITransRollback(OCISvcCtx* svchp, OCIError* errhp, ub4 flags);
// Stops the call running on the service context (or server handle) `hndlp`, from a thread other
// than the one blocked in it: that call then fails with ORA-01013. In blocking mode nothing more
// is needed (OCIReset is for non-blocking calls only).
sword OCIBreak(void* hndlp, OCIError* errhp);

sword OCIStmtPrepare2(OCISvcCtx* svchp, OCIStmt** stmthp, OCIError* errhp, const oratext* stmttext, ub4 stmt_len,
                      const oratext* key, ub4 keylen, ub4 language, ub4 mode);
sword OCIStmtRelease(OCIStmt* stmthp, OCIError* errhp, const oratext* key, ub4 keylen, ub4 mode);
sword OCIStmtExecute(OCISvcCtx* svchp, OCIStmt* stmtp, OCIError* errhp, ub4 iters, ub4 rowoff,
                     const OCISnapshot* snap_in, OCISnapshot* snap_out, ub4 mode);
sword OCIStmtFetch2(OCIStmt* stmthp, OCIError* errhp, ub4 nrows, ub2 orientation, sb4 fetch_offset, ub4 mode);
sword OCIParamGet(const void* hndlp, ub4 htype, OCIError* errhp, void** parmdpp, ub4 pos);
sword OCIDefineByPos(OCIStmt* stmtp, OCIDefine** defnpp, OCIError* errhp, ub4 position, void* valuep, sb4 value_sz,
                     ub2 dty, void* indp, ub2* rlenp, ub2* rcodep, ub4 mode);

sword OCINumberToInt(OCIError* err, const OCINumber* number, uword rsl_length, uword rsl_flag, void* rsl);
sword OCINumberFromText(OCIError* err, const oratext* str, ub4 str_length, const oratext* fmt, ub4 fmt_length,
                        const oratext* nls_params, ub4 nls_p_length, OCINumber* number);
sword OCINumberToText(OCIError* err, const OCINumber* number, const oratext* fmt, ub4 fmt_length,
                      const oratext* nls_params, ub4 nls_p_length, ub4* buf_size, oratext* buf);
sword OCIDateToText(OCIError* err, const OCIDate* date, const oratext* fmt, ub1 fmt_length, const oratext* lang_name,
                    ub4 lang_length, ub4* buf_size, oratext* buf);
sword OCIDateTimeToText(void* hndl, OCIError* err, const OCIDateTime* date, const oratext* fmt, ub1 fmt_length,
                        ub1 fsprec, const oratext* lang_name, std::size_t lang_length, ub4* buf_size, oratext* buf);
}
