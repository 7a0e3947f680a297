// The OCILIB-like library over the Oracle client: loading the client and checking its entry
// points, the per-thread error record, sessions, statements and the conversion of one value.
// The rules it keeps are stated in ocilib.h; what the client does with each call is the client's.
#include "bdd/ocilib.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bdd/client_oracle.h"
#include "commun/plateforme.h"

struct OCI_Error {
  int code = 0;         // Oracle error number, 0 for the library's own errors
  std::string message;  // as the client gave it (newline included), at most 511 characters
  bool leve = false;    // the thread's last call failed
};

struct OCI_Statement {
  OCI_Connection* connexion = nullptr;
  OCIStmt* stmt = nullptr;  // from the client's prepare; given back by relacher()
  ub2 type = OCI_STMT_UNKNOWN;
};

struct OCI_Connection {
  OCIError* err = nullptr;
  OCIError* err_interruption = nullptr;  // OCI_Break's, so that it never shares the running call's
  OCI_Error avertissement;               // the client's warning at logon, when averti
  bool averti = false;
  OCIServer* serveur = nullptr;
  OCISvcCtx* service = nullptr;
  OCISession* session = nullptr;
  bool attachee = false;
  bool session_ouverte = false;
  std::vector<std::unique_ptr<OCI_Statement>> instructions;
};

namespace {

// Capacity of a message, and of the text of a converted value.
constexpr std::size_t TAILLE_MESSAGE = 512;
constexpr std::size_t TAILLE_VALEUR = 512;
// Default formats of the conversions: numbers from and into text, dates and timestamps into text.
constexpr const char* FORMAT_NOMBRE = "FM99999999999999999999999999999999999990.999999999999999999999999";
constexpr const char* FORMAT_DATE = "YYYY-MM-DD";
// Room given to a value the client turns into text for a type that has no character size.
constexpr ub4 TAILLE_TEXTE_AUTRE = 4000;

// The client's entry points, resolved by OCI_Initialize.
struct entrees_client {
  decltype(&::OCIEnvNlsCreate) OCIEnvNlsCreate = nullptr;
  decltype(&::OCIHandleAlloc) OCIHandleAlloc = nullptr;
  decltype(&::OCIHandleFree) OCIHandleFree = nullptr;
  decltype(&::OCIDescriptorAlloc) OCIDescriptorAlloc = nullptr;
  decltype(&::OCIDescriptorFree) OCIDescriptorFree = nullptr;
  decltype(&::OCIAttrSet) OCIAttrSet = nullptr;
  decltype(&::OCIAttrGet) OCIAttrGet = nullptr;
  decltype(&::OCIErrorGet) OCIErrorGet = nullptr;
  decltype(&::OCIServerAttach) OCIServerAttach = nullptr;
  decltype(&::OCIServerDetach) OCIServerDetach = nullptr;
  decltype(&::OCISessionBegin) OCISessionBegin = nullptr;
  decltype(&::OCISessionEnd) OCISessionEnd = nullptr;
  decltype(&::OCITransRollback) OCITransRollback = nullptr;
  decltype(&::OCIBreak) OCIBreak = nullptr;
  decltype(&::OCIStmtPrepare2) OCIStmtPrepare2 = nullptr;
  decltype(&::OCIStmtRelease) OCIStmtRelease = nullptr;
  decltype(&::OCIStmtExecute) OCIStmtExecute = nullptr;
  decltype(&::OCIStmtFetch2) OCIStmtFetch2 = nullptr;
  decltype(&::OCIParamGet) OCIParamGet = nullptr;
  decltype(&::OCIDefineByPos) OCIDefineByPos = nullptr;
  decltype(&::OCINumberToInt) OCINumberToInt = nullptr;
  decltype(&::OCINumberFromText) OCINumberFromText = nullptr;
  decltype(&::OCINumberToText) OCINumberToText = nullptr;
  decltype(&::OCIDateToText) OCIDateToText = nullptr;
  decltype(&::OCIDateTimeToText) OCIDateTimeToText = nullptr;
  // Optional: clients older than 10.2 do not have it.
  decltype(&::OCIClientVersion) OCIClientVersion = nullptr;
};

// What the loader fills: each field of `e`, under the name of its symbol.
auto table_des_entrees(entrees_client& e) {
  return std::array{
      ENTREE_BIBLIOTHEQUE(e, OCIEnvNlsCreate),
      ENTREE_BIBLIOTHEQUE(e, OCIHandleAlloc),
      ENTREE_BIBLIOTHEQUE(e, OCIHandleFree),
      ENTREE_BIBLIOTHEQUE(e, OCIDescriptorAlloc),
      ENTREE_BIBLIOTHEQUE(e, OCIDescriptorFree),
      ENTREE_BIBLIOTHEQUE(e, OCIAttrSet),
      ENTREE_BIBLIOTHEQUE(e, OCIAttrGet),
      ENTREE_BIBLIOTHEQUE(e, OCIErrorGet),
      ENTREE_BIBLIOTHEQUE(e, OCIServerAttach),
      ENTREE_BIBLIOTHEQUE(e, OCIServerDetach),
      ENTREE_BIBLIOTHEQUE(e, OCISessionBegin),
      ENTREE_BIBLIOTHEQUE(e, OCISessionEnd),
      ENTREE_BIBLIOTHEQUE(e, OCITransRollback),
      ENTREE_BIBLIOTHEQUE(e, OCIBreak),
      ENTREE_BIBLIOTHEQUE(e, OCIStmtPrepare2),
      ENTREE_BIBLIOTHEQUE(e, OCIStmtRelease),
      ENTREE_BIBLIOTHEQUE(e, OCIStmtExecute),
      ENTREE_BIBLIOTHEQUE(e, OCIStmtFetch2),
      ENTREE_BIBLIOTHEQUE(e, OCIParamGet),
      ENTREE_BIBLIOTHEQUE(e, OCIDefineByPos),
      ENTREE_BIBLIOTHEQUE(e, OCINumberToInt),
      ENTREE_BIBLIOTHEQUE(e, OCINumberFromText),
      ENTREE_BIBLIOTHEQUE(e, OCINumberToText),
      ENTREE_BIBLIOTHEQUE(e, OCIDateToText),
      ENTREE_BIBLIOTHEQUE(e, OCIDateTimeToText),
      ENTREE_FACULTATIVE(e, OCIClientVersion),
  };
}

// What OCI_Initialize set up, until OCI_Cleanup.
struct etat_bibliotheque {
  bool chargee = false;
  bool contexte = false;  // OCI_ENV_CONTEXT: OCI_GetLastError answers
  POCI_ERROR gestionnaire = nullptr;
  void* client = nullptr;
  OCIEnv* env = nullptr;
  unsigned int version = 0;  // major * 100 + minor, 0 when the client does not tell
  std::vector<std::unique_ptr<OCI_Connection>> connexions;
};

etat_bibliotheque bib;
entrees_client oci;
thread_local OCI_Error erreur_du_fil;

// Every public call begins with an empty record and ends by marking its outcome, returned.
void debut_appel() { erreur_du_fil = OCI_Error{}; }

bool fin_appel(bool reussite) {
  erreur_du_fil.leve = !reussite;
  return reussite;
}

void noter(int code, std::string message) {
  if (message.size() > TAILLE_MESSAGE - 1) message.resize(TAILLE_MESSAGE - 1);
  erreur_du_fil.code = code;
  erreur_du_fil.message = std::move(message);
  if (bib.gestionnaire != nullptr) bib.gestionnaire(&erreur_du_fil);
}

// Records an error found by the library itself (code 0). Returns false, for the caller to return.
bool echec_bibliotheque(std::string message) {
  noter(0, std::move(message));
  return false;
}

// Record 1 of the client's error handle, copied as it is into `sortie`; false when there is none.
bool lire_enregistrement(OCIError* err, OCI_Error& sortie) {
  sb4 code = 0;
  oratext message[TAILLE_MESSAGE] = {};
  if (err == nullptr ||
      oci.OCIErrorGet(err, 1, nullptr, &code, message, sizeof message, OCI_HTYPE_ERROR) != OCI_SUCCESS) {
    return false;
  }
  message[sizeof message - 1] = '\0';
  sortie.code = code;
  sortie.message = reinterpret_cast<const char*>(message);
  return true;
}

// Records why a client call returned `statut` instead of plain success: record 1 of the
// client's error handle. Returns false.
bool echec_client(sword statut, OCIError* err) {
  if (statut == OCI_INVALID_HANDLE || err == nullptr) {
    return echec_bibliotheque("invalid handle given to the Oracle client");
  }
  OCI_Error lue;
  if (!lire_enregistrement(err, lue)) {
    return echec_bibliotheque("the Oracle client failed with status " + std::to_string(statut) + " and gave no reason");
  }
  noter(lue.code, std::move(lue.message));
  return false;
}

// True when a client call returned plain success; otherwise records why and returns false.
bool reussi(sword statut, OCIError* err) { return statut == OCI_SUCCESS || echec_client(statut, err); }

const oratext* octets(const char* texte) { return reinterpret_cast<const oratext*>(texte); }

template <class H>
bool allouer(H*& poignee, ub4 type) {
  void* nouvelle = nullptr;
  if (oci.OCIHandleAlloc(bib.env, &nouvelle, type, 0, nullptr) != OCI_SUCCESS) {
    return echec_bibliotheque("cannot allocate a handle of the Oracle client");
  }
  poignee = static_cast<H*>(nouvelle);
  return true;
}

template <class H>
void liberer(H*& poignee, ub4 type) {
  if (poignee != nullptr) oci.OCIHandleFree(poignee, type);
  poignee = nullptr;
}

bool connexion_connue(const OCI_Connection* con) {
  return con != nullptr &&
         std::any_of(bib.connexions.begin(), bib.connexions.end(), [con](const auto& c) { return c.get() == con; });
}

// Gives the statement's client handle back; true when there was none or the client took it.
bool relacher(OCI_Statement& st) {
  bool rendu = true;
  if (st.stmt != nullptr) {
    OCIError* err = st.connexion->err;
    rendu = reussi(oci.OCIStmtRelease(st.stmt, err, nullptr, 0, OCI_DEFAULT), err);
  }
  st.stmt = nullptr;
  st.type = OCI_STMT_UNKNOWN;
  return rendu;
}

// Attaches and logs on, in the client's order. False at the first step that fails, its reason
// recorded; what was opened stays for fermer().
bool ouvrir(OCI_Connection& c, const std::string& base, const std::string& user, const std::string& pwd, ub4 mode) {
  if (!allouer(c.err, OCI_HTYPE_ERROR) || !allouer(c.err_interruption, OCI_HTYPE_ERROR) ||
      !allouer(c.serveur, OCI_HTYPE_SERVER)) {
    return false;
  }
  if (!reussi(oci.OCIServerAttach(c.serveur, c.err, octets(base.c_str()), static_cast<sb4>(base.size()), OCI_DEFAULT),
              c.err)) {
    return false;
  }
  c.attachee = true;
  if (!allouer(c.service, OCI_HTYPE_SVCCTX) || !allouer(c.session, OCI_HTYPE_SESSION)) return false;
  if (!reussi(oci.OCIAttrSet(c.service, OCI_HTYPE_SVCCTX, c.serveur, 0, OCI_ATTR_SERVER, c.err), c.err)) return false;
  for (auto [valeur, attribut] : {std::pair{&user, OCI_ATTR_USERNAME}, std::pair{&pwd, OCI_ATTR_PASSWORD}}) {
    if (valeur->empty()) continue;
    void* octets_valeur = const_cast<char*>(valeur->data());
    if (!reussi(oci.OCIAttrSet(c.session, OCI_HTYPE_SESSION, octets_valeur, static_cast<ub4>(valeur->size()), attribut,
                               c.err),
                c.err)) {
      return false;
    }
  }
  // With neither user nor password the client supplies external credentials (OS, wallet).
  ub4 credit = user.empty() && pwd.empty() ? OCI_CRED_EXT : OCI_CRED_RDBMS;
  sword statut = oci.OCISessionBegin(c.service, c.err, c.session, credit, mode);
  // A warning at logon (a password about to expire) leaves a usable session; it is kept for
  // OCI_ConnectionGetWarning.
  if (statut != OCI_SUCCESS && statut != OCI_SUCCESS_WITH_INFO) return echec_client(statut, c.err);
  c.session_ouverte = true;
  if (statut == OCI_SUCCESS_WITH_INFO) c.averti = lire_enregistrement(c.err, c.avertissement);
  return reussi(oci.OCIAttrSet(c.service, OCI_HTYPE_SVCCTX, c.session, 0, OCI_ATTR_SESSION, c.err), c.err);
}

// Ends what ouvrir() opened, in the client's order: statements, rollback, session end, detach,
// handles. Every step is taken; false when one failed, the last failure's reason recorded.
bool fermer(OCI_Connection& c) {
  bool tout_reussi = true;
  for (auto& st : c.instructions) tout_reussi = relacher(*st) && tout_reussi;
  c.instructions.clear();
  if (c.session_ouverte) {
    // Ending a session may commit what is pending: the rollback comes first, explicitly.
    tout_reussi = reussi(oci.OCITransRollback(c.service, c.err, OCI_DEFAULT), c.err) && tout_reussi;
    tout_reussi = reussi(oci.OCISessionEnd(c.service, c.err, c.session, OCI_DEFAULT), c.err) && tout_reussi;
    c.session_ouverte = false;
  }
  if (c.attachee) {
    tout_reussi = reussi(oci.OCIServerDetach(c.serveur, c.err, OCI_DEFAULT), c.err) && tout_reussi;
    c.attachee = false;
  }
  liberer(c.session, OCI_HTYPE_SESSION);
  liberer(c.service, OCI_HTYPE_SVCCTX);
  liberer(c.serveur, OCI_HTYPE_SERVER);
  liberer(c.err_interruption, OCI_HTYPE_ERROR);
  liberer(c.err, OCI_HTYPE_ERROR);
  return tout_reussi;
}

// Prepares `sql` in the client's native syntax and executes it: a query with no iteration (its
// first `prechargees` rows come back with the execution, so reading them costs no further trip
// to the server), any other statement once. True only on the client's plain success.
bool executer(OCI_Statement& st, const char* sql, ub4 prechargees) {
  OCI_Connection& c = *st.connexion;
  relacher(st);
  if (!reussi(oci.OCIStmtPrepare2(c.service, &st.stmt, c.err, octets(sql), static_cast<ub4>(std::strlen(sql)), nullptr,
                                  0, OCI_NTV_SYNTAX, OCI_DEFAULT),
              c.err)) {
    return false;
  }
  if (!reussi(oci.OCIAttrGet(st.stmt, OCI_HTYPE_STMT, &st.type, nullptr, OCI_ATTR_STMT_TYPE, c.err), c.err) ||
      !reussi(oci.OCIAttrSet(st.stmt, OCI_HTYPE_STMT, &prechargees, sizeof prechargees, OCI_ATTR_PREFETCH_ROWS, c.err),
              c.err)) {
    return false;
  }
  ub4 iterations = st.type == OCI_STMT_SELECT ? 0 : 1;
  // A success with information carries a warning (a PL/SQL unit that does not compile):
  // reussi() records it and the execution counts as failed.
  return reussi(oci.OCIStmtExecute(c.service, st.stmt, c.err, iterations, 0, nullptr, nullptr, OCI_DEFAULT), c.err);
}

// How a column is read, from its type code.
enum class genre_colonne { nombre, date, horodatage, texte, autre };

genre_colonne genre_de(ub2 type) {
  switch (type) {
    case SQLT_NUM: return genre_colonne::nombre;
    case SQLT_DAT: return genre_colonne::date;
    case SQLT_TIMESTAMP:
    case SQLT_TIMESTAMP_TZ:
    case SQLT_TIMESTAMP_LTZ: return genre_colonne::horodatage;
    case SQLT_CHR:
    case SQLT_AFC:
    case SQLT_RID:
    case SQLT_RDD: return genre_colonne::texte;
    default: return genre_colonne::autre;
  }
}

ub4 descripteur_horodatage(ub2 type) {
  switch (type) {
    case SQLT_TIMESTAMP_TZ: return OCI_DTYPE_TIMESTAMP_TZ;
    case SQLT_TIMESTAMP_LTZ: return OCI_DTYPE_TIMESTAMP_LTZ;
    default: return OCI_DTYPE_TIMESTAMP;
  }
}

// The first column of a query, described, defined by its type and filled by the fetch.
struct colonne_lue {
  ub2 type = 0;
  ub2 taille = 0;  // bytes, as described
  genre_colonne genre = genre_colonne::autre;
  OCINumber nombre{};
  OCIDate date{};
  OCIDateTime* horodatage = nullptr;  // a descriptor, freed with the column
  std::vector<char> texte;            // zero-terminated by the client
  OCIInd indicateur = 0;              // -1: NULL
  ub2 longueur = 0;
  ub2 code_retour = 0;

  colonne_lue() = default;
  colonne_lue(const colonne_lue&) = delete;
  colonne_lue& operator=(const colonne_lue&) = delete;
  ~colonne_lue() {
    if (horodatage != nullptr) oci.OCIDescriptorFree(horodatage, descripteur_horodatage(type));
  }
  std::string_view texte_lu() const { return {texte.data(), strnlen(texte.data(), texte.size())}; }
};

bool decrire(OCI_Statement& st, colonne_lue& col) {
  OCIError* err = st.connexion->err;
  void* parametre = nullptr;
  if (!reussi(oci.OCIParamGet(st.stmt, OCI_HTYPE_STMT, err, &parametre, 1), err)) return false;
  bool decrite = reussi(oci.OCIAttrGet(parametre, OCI_DTYPE_PARAM, &col.type, nullptr, OCI_ATTR_DATA_TYPE, err), err) &&
                 reussi(oci.OCIAttrGet(parametre, OCI_DTYPE_PARAM, &col.taille, nullptr, OCI_ATTR_DATA_SIZE, err), err);
  oci.OCIDescriptorFree(parametre, OCI_DTYPE_PARAM);
  col.genre = genre_de(col.type);
  return decrite;
}

bool definir(OCI_Statement& st, colonne_lue& col) {
  OCIError* err = st.connexion->err;
  void* valeur = nullptr;
  sb4 taille = 0;
  ub2 type_externe = SQLT_STR;
  switch (col.genre) {
    case genre_colonne::nombre: valeur = &col.nombre, taille = sizeof col.nombre, type_externe = SQLT_VNU; break;
    case genre_colonne::date: valeur = &col.date, taille = sizeof col.date, type_externe = SQLT_ODT; break;
    case genre_colonne::horodatage: {
      void* descripteur = nullptr;
      if (oci.OCIDescriptorAlloc(bib.env, &descripteur, descripteur_horodatage(col.type), 0, nullptr) != OCI_SUCCESS) {
        return echec_bibliotheque("cannot allocate a timestamp descriptor of the Oracle client");
      }
      col.horodatage = static_cast<OCIDateTime*>(descripteur);
      valeur = &col.horodatage, taille = sizeof col.horodatage, type_externe = col.type;
      break;
    }
    case genre_colonne::texte:
    case genre_colonne::autre: {
      // A LONG or a CLOB has no size of its own that bounds its values: it gets the longest
      // value a scenario can hold.
      bool long_texte = col.type == SQLT_LNG || col.type == SQLT_CLOB;
      std::size_t caracteres = col.genre == genre_colonne::texte ? col.taille
                               : long_texte                      ? OCI_SIZE_LONG
                                                                 : std::max<ub4>(col.taille, TAILLE_TEXTE_AUTRE);
      // The client's texts are Windows-1252: one byte a character.
      col.texte.assign(caracteres + 1, '\0');
      valeur = col.texte.data(), taille = static_cast<sb4>(col.texte.size());
      break;
    }
  }
  OCIDefine* definition = nullptr;
  return reussi(oci.OCIDefineByPos(st.stmt, &definition, err, 1, valeur, taille, type_externe, &col.indicateur,
                                   &col.longueur, &col.code_retour, OCI_DEFAULT),
                err);
}

// The client's return code of a column value cut to its area (ORA-01406).
constexpr ub2 CODE_VALEUR_TRONQUEE = 1406;

// Fetches the first row into `col`. False when there is none (no reason recorded) or the fetch
// failed. A warning while fetching still delivers the row, unless the value was cut to its area:
// the query then fails with the client's warning (ORA-24345), never with part of the value.
bool lire_premiere_ligne(OCI_Statement& st, const colonne_lue& col) {
  OCIError* err = st.connexion->err;
  sword statut = oci.OCIStmtFetch2(st.stmt, err, 1, OCI_FETCH_NEXT, 0, OCI_DEFAULT);
  if (statut == OCI_NO_DATA) return false;
  if (statut == OCI_SUCCESS_WITH_INFO) {
    // The indicator holds the whole length of a value that was cut (-2 when it is too long to say).
    bool tronquee = col.code_retour == CODE_VALEUR_TRONQUEE || col.indicateur > 0 || col.indicateur == -2;
    return !tronquee || echec_client(statut, err);
  }
  return statut == OCI_SUCCESS || echec_client(statut, err);
}

// A number as a 32-bit integer in `valeur`. False, the client's error recorded (OCI-22053),
// when it does not fit.
bool entier_du_nombre(OCIError* err, const OCINumber& nombre, int& valeur) {
  return reussi(oci.OCINumberToInt(err, &nombre, sizeof valeur, OCI_NUMBER_SIGNED, &valeur), err);
}

// The column as a 32-bit integer in `valeur`: 0 for NULL, for a text that is not a number (the
// client's error recorded) and for the types that have no integer form. False when it is a
// number that does not fit: a 0 there would pass for the value.
bool en_entier(OCIError* err, const colonne_lue& col, int& valeur) {
  valeur = 0;
  if (col.indicateur == -1) return true;
  switch (col.genre) {
    case genre_colonne::nombre: return entier_du_nombre(err, col.nombre, valeur);
    case genre_colonne::texte: {
      std::string_view texte = col.texte_lu();
      OCINumber nombre{};
      if (!reussi(
              oci.OCINumberFromText(err, octets(texte.data()), static_cast<ub4>(texte.size()), octets(FORMAT_NOMBRE),
                                    static_cast<ub4>(std::strlen(FORMAT_NOMBRE)), nullptr, 0, &nombre),
              err)) {
        return true;
      }
      return entier_du_nombre(err, nombre, valeur);
    }
    default: return true;  // a date, a timestamp or another type has no integer form
  }
}

std::string en_texte(OCIError* err, const colonne_lue& col) {
  if (col.indicateur == -1) return {};
  oratext zone[TAILLE_VALEUR] = {};
  ub4 taille = sizeof zone;
  sword statut = OCI_SUCCESS;
  ub1 longueur_format_date = static_cast<ub1>(std::strlen(FORMAT_DATE));
  switch (col.genre) {
    case genre_colonne::nombre:
      statut = oci.OCINumberToText(err, &col.nombre, octets(FORMAT_NOMBRE),
                                   static_cast<ub4>(std::strlen(FORMAT_NOMBRE)), nullptr, 0, &taille, zone);
      break;
    case genre_colonne::date:
      statut = oci.OCIDateToText(err, &col.date, octets(FORMAT_DATE), longueur_format_date, nullptr, 0, &taille, zone);
      break;
    case genre_colonne::horodatage:
      statut = oci.OCIDateTimeToText(bib.env, err, col.horodatage, octets(FORMAT_DATE), longueur_format_date, 0,
                                     nullptr, 0, &taille, zone);
      break;
    case genre_colonne::texte:
    case genre_colonne::autre: return std::string(col.texte_lu());
  }
  if (!reussi(statut, err)) return {};
  std::string texte(reinterpret_cast<const char*>(zone),
                    strnlen(reinterpret_cast<const char*>(zone), std::min<std::size_t>(taille, sizeof zone)));
  // The numeric format leaves a decimal separator after an integer: 12 gives "12." then "12".
  if (col.genre == genre_colonne::nombre && !texte.empty() && (texte.back() == '.' || texte.back() == ',')) {
    texte.pop_back();
  }
  return texte;
}

std::string texte_ou_vide(const char* texte) { return texte != nullptr ? texte : ""; }

}  // namespace

bool OCI_Initialize(POCI_ERROR handler, const char* lib_path, unsigned int mode) {
  if (bib.chargee) return true;
  debut_appel();
  bib.contexte = (mode & OCI_ENV_CONTEXT) != 0;
  bib.gestionnaire = handler;
  std::string chemin = nom_client_oracle();
  if (lib_path != nullptr && *lib_path != '\0') chemin = lib_path + (SEPARATEUR_CHEMIN + chemin);
  entrees_client entrees;
  std::string manquante;
  void* client = charger_bibliotheque(chemin.c_str(), table_des_entrees(entrees), manquante);
  if (client == nullptr && manquante.empty()) {
    return fin_appel(echec_bibliotheque("cannot load the Oracle client library " + chemin));
  }
  if (client == nullptr) {
    return fin_appel(echec_bibliotheque("entry point " + manquante + " missing from the Oracle client library"));
  }
  // Texts travel in the tool's character set whatever NLS_LANG names: the client converts
  // statements on their way to the server and values and messages on their way back, with
  // '\xBF' for a character that Windows-1252 cannot hold. NLS_LANG still chooses the language.
  OCIEnv* env = nullptr;
  // Threaded, as OCI_Break calls the client from another thread than the one blocked in a call.
  if (entrees.OCIEnvNlsCreate(&env, OCI_THREADED, nullptr, nullptr, nullptr, nullptr, 0, nullptr, JEU_WE8MSWIN1252,
                              JEU_WE8MSWIN1252) != OCI_SUCCESS) {
    if (env != nullptr) entrees.OCIHandleFree(env, OCI_HTYPE_ENV);
    liberer_bibliotheque(client);
    return fin_appel(echec_bibliotheque("cannot create the Oracle client environment"));
  }
  oci = entrees;
  if (oci.OCIClientVersion != nullptr) {
    sword majeure = 0, mineure = 0, mise_a_jour = 0, correctif = 0, portage = 0;
    oci.OCIClientVersion(&majeure, &mineure, &mise_a_jour, &correctif, &portage);
    bib.version = static_cast<unsigned int>(std::max(majeure, 0) * 100 + std::clamp(mineure, 0, 99));
  }
  bib.client = client;
  bib.env = env;
  bib.chargee = true;
  return fin_appel(true);
}

bool OCI_Cleanup() {
  if (!bib.chargee) return true;
  debut_appel();
  bool aucune_ouverte = bib.connexions.empty();
  for (auto& c : bib.connexions) fermer(*c);
  bib.connexions.clear();
  oci.OCIHandleFree(bib.env, OCI_HTYPE_ENV);
  liberer_bibliotheque(bib.client);
  bib = etat_bibliotheque{};
  oci = entrees_client{};
  if (!aucune_ouverte) echec_bibliotheque("connections still open were closed by the cleanup");
  return fin_appel(aucune_ouverte);
}

unsigned int OCI_GetVersionRuntime() { return bib.chargee ? bib.version : 0; }

OCI_Connection* OCI_ConnectionCreate(const char* db, const char* user, const char* pwd, unsigned int mode) {
  debut_appel();
  if (!bib.chargee) {
    fin_appel(echec_bibliotheque("the library is not initialised"));
    return nullptr;
  }
  auto c = std::make_unique<OCI_Connection>();
  if (!ouvrir(*c, texte_ou_vide(db), texte_ou_vide(user), texte_ou_vide(pwd), mode)) {
    // Undoing what was opened must not replace the reason of the failure.
    OCI_Error raison = erreur_du_fil;
    fermer(*c);
    erreur_du_fil = raison;
    fin_appel(false);
    return nullptr;
  }
  bib.connexions.push_back(std::move(c));
  fin_appel(true);
  return bib.connexions.back().get();
}

bool OCI_ConnectionFree(OCI_Connection* con) {
  debut_appel();
  auto trouvee =
      std::find_if(bib.connexions.begin(), bib.connexions.end(), [con](const auto& c) { return c.get() == con; });
  if (con == nullptr || trouvee == bib.connexions.end()) return fin_appel(echec_bibliotheque("no connection given"));
  bool fermee = fermer(**trouvee);
  bib.connexions.erase(trouvee);
  return fin_appel(fermee);
}

bool OCI_SetTimeout(OCI_Connection* con, unsigned int type, unsigned int value) {
  debut_appel();
  if (!connexion_connue(con)) return fin_appel(echec_bibliotheque("no connection given"));
  if (type != OCI_NTO_CALL) return fin_appel(echec_bibliotheque("unknown timeout type " + std::to_string(type)));
  if (bib.version < 1800) return fin_appel(echec_bibliotheque("the call timeout needs an Oracle client 18 or later"));
  ub4 millisecondes = value;
  sword statut =
      oci.OCIAttrSet(con->service, OCI_HTYPE_SVCCTX, &millisecondes, sizeof millisecondes, OCI_ATTR_CALL_TIMEOUT, con->err);
  return fin_appel(reussi(statut, con->err));
}

OCI_Error* OCI_ConnectionGetWarning(OCI_Connection* con) {
  return connexion_connue(con) && con->averti ? &con->avertissement : nullptr;
}

bool OCI_Break(OCI_Connection* con) {
  // Nothing here touches the record of the thread blocked in the call, nor its error handle.
  debut_appel();
  if (!connexion_connue(con) || con->service == nullptr) return fin_appel(echec_bibliotheque("no connection given"));
  return fin_appel(reussi(oci.OCIBreak(con->service, con->err_interruption), con->err_interruption));
}

OCI_Error* OCI_GetLastError() {
  if (bib.chargee && !bib.contexte) return nullptr;
  return erreur_du_fil.leve ? &erreur_du_fil : nullptr;
}

const char* OCI_ErrorGetString(OCI_Error* err) { return err != nullptr ? err->message.c_str() : nullptr; }

int OCI_ErrorGetOCICode(OCI_Error* err) { return err != nullptr ? err->code : OCI_UNKNOWN; }

bool OCI_Immediate(OCI_Connection* con, const char* sql, ...) {
  debut_appel();
  // Exactly one output: its type, then its destination.
  std::va_list arguments;
  va_start(arguments, sql);
  int type_sortie = va_arg(arguments, int);
  int* entier = type_sortie == OCI_ARG_INT ? va_arg(arguments, int*) : nullptr;
  std::string* texte = type_sortie == OCI_ARG_TEXT ? va_arg(arguments, std::string*) : nullptr;
  va_end(arguments);
  if (!connexion_connue(con)) return fin_appel(echec_bibliotheque("no connection given"));
  if (sql == nullptr) return fin_appel(echec_bibliotheque("no SQL text given"));
  if (entier == nullptr && texte == nullptr) {
    return fin_appel(echec_bibliotheque("unknown output type " + std::to_string(type_sortie) + " or no destination"));
  }

  colonne_lue colonne;
  OCI_Statement st;
  st.connexion = con;
  // Only the first row is read: one row comes with the execution, and the fetch takes it there.
  bool lue = executer(st, sql, 1) && st.type == OCI_STMT_SELECT && decrire(st, colonne) && definir(st, colonne) &&
             lire_premiere_ligne(st, colonne);
  if (lue && entier != nullptr) {
    int valeur = 0;
    lue = en_entier(con->err, colonne, valeur);
    if (lue) *entier = valeur;
  }
  if (lue && texte != nullptr) *texte = en_texte(con->err, colonne);
  relacher(st);
  return fin_appel(lue);
}

OCI_Statement* OCI_StatementCreate(OCI_Connection* con) {
  debut_appel();
  if (!connexion_connue(con)) {
    fin_appel(echec_bibliotheque("no connection given"));
    return nullptr;
  }
  con->instructions.push_back(std::make_unique<OCI_Statement>());
  OCI_Statement* st = con->instructions.back().get();
  st->connexion = con;
  fin_appel(true);
  return st;
}

bool OCI_ExecuteStmt(OCI_Statement* stmt, const char* sql) {
  debut_appel();
  if (stmt == nullptr) return fin_appel(echec_bibliotheque("no statement given"));
  if (sql == nullptr) return fin_appel(echec_bibliotheque("no SQL text given"));
  // The rows of a query are not read, so none is brought ahead.
  return fin_appel(executer(*stmt, sql, 0));
}

bool OCI_StatementFree(OCI_Statement* stmt) {
  debut_appel();
  if (stmt == nullptr) return fin_appel(echec_bibliotheque("no statement given"));
  auto& instructions = stmt->connexion->instructions;
  auto trouvee =
      std::find_if(instructions.begin(), instructions.end(), [stmt](const auto& st) { return st.get() == stmt; });
  if (trouvee == instructions.end()) return fin_appel(echec_bibliotheque("unknown statement"));
  bool rendue = relacher(*stmt);
  instructions.erase(trouvee);
  return fin_appel(rendue);
}
