// The Oracle client layer: loading the client and checking its entry points, sessions,
// statements, the conversion of one value, and the reason of each failure.
// The rules it keeps are stated in ocilib.h; what the client does with each call is the client's.
#include "bdd/ocilib.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bdd/bibliotheques.h"
#include "bdd/client_oracle.h"
#include "commun/plateforme.h"

struct connexion_oci {
  OCIError* err = nullptr;
  OCIError* err_interruption = nullptr;  // oci_interrompre's, so that it never shares the running call's
  raison_echec avertissement;            // the client's warning at logon, when averti
  bool averti = false;
  OCIServer* serveur = nullptr;
  OCISvcCtx* service = nullptr;
  OCISession* session = nullptr;
  bool attachee = false;
  bool session_ouverte = false;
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

// The client's entry points, resolved by oci_charger.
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

// What oci_charger set up, until oci_decharger.
struct etat_client {
  bool charge = false;
  void* bibliotheque = nullptr;
  OCIEnv* env = nullptr;
  unsigned int version = 0;  // major * 100 + minor, 0 when the client does not tell
  std::vector<std::unique_ptr<connexion_oci>> connexions;
};

etat_client client;
entrees_client oci;

// A statement on a connection, for one call: its client handle is given back when it goes.
struct instruction_oci {
  connexion_oci& connexion;
  OCIStmt* stmt = nullptr;  // from the client's prepare
  ub2 type = OCI_STMT_UNKNOWN;
};

// A failure found by the layer itself (code 0). Returns false, for the caller to return.
bool echec_couche(raison_echec& raison, std::string message) {
  raison = {0, std::move(message)};
  return false;
}

// Record 1 of the client's error handle, copied as it is into `sortie`; false when there is none.
bool lire_enregistrement(OCIError* err, raison_echec& sortie) {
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

// Why a client call returned `statut` instead of plain success: record 1 of the client's error
// handle. Returns false.
bool echec_client(sword statut, OCIError* err, raison_echec& raison) {
  if (statut == OCI_INVALID_HANDLE || err == nullptr) {
    return echec_couche(raison, "invalid handle given to the Oracle client");
  }
  if (!lire_enregistrement(err, raison)) {
    return echec_couche(raison,
                        "the Oracle client failed with status " + std::to_string(statut) + " and gave no reason");
  }
  return false;
}

// True when a client call returned plain success; otherwise gives why and returns false.
bool reussi(sword statut, OCIError* err, raison_echec& raison) {
  return statut == OCI_SUCCESS || echec_client(statut, err, raison);
}

// The end of a public call: a success leaves no reason behind (a conversion may have noted one).
bool conclure(bool reussite, raison_echec& raison) {
  if (reussite) raison = {};
  return reussite;
}

const oratext* octets(const char* texte) { return reinterpret_cast<const oratext*>(texte); }

template <class H>
bool allouer(H*& poignee, ub4 type, raison_echec& raison) {
  void* nouvelle = nullptr;
  if (oci.OCIHandleAlloc(client.env, &nouvelle, type, 0, nullptr) != OCI_SUCCESS) {
    return echec_couche(raison, "cannot allocate a handle of the Oracle client");
  }
  poignee = static_cast<H*>(nouvelle);
  return true;
}

template <class H>
void liberer(H*& poignee, ub4 type) {
  if (poignee != nullptr) oci.OCIHandleFree(poignee, type);
  poignee = nullptr;
}

bool connexion_connue(const connexion_oci* con) {
  return con != nullptr && std::any_of(client.connexions.begin(), client.connexions.end(),
                                       [con](const auto& c) { return c.get() == con; });
}

// Gives the statement's client handle back; true when there was none or the client took it.
bool relacher(instruction_oci& st, raison_echec& raison) {
  bool rendu = true;
  if (st.stmt != nullptr) {
    OCIError* err = st.connexion.err;
    rendu = reussi(oci.OCIStmtRelease(st.stmt, err, nullptr, 0, OCI_DEFAULT), err, raison);
  }
  st.stmt = nullptr;
  st.type = OCI_STMT_UNKNOWN;
  return rendu;
}

// Attaches and logs on, in the client's order. False at the first step that fails, with its
// reason; what was opened stays for fermer().
bool ouvrir(connexion_oci& c, const std::string& base, const std::string& user, const std::string& pwd,
            raison_echec& raison) {
  if (!allouer(c.err, OCI_HTYPE_ERROR, raison) || !allouer(c.err_interruption, OCI_HTYPE_ERROR, raison) ||
      !allouer(c.serveur, OCI_HTYPE_SERVER, raison)) {
    return false;
  }
  if (!reussi(oci.OCIServerAttach(c.serveur, c.err, octets(base.c_str()), static_cast<sb4>(base.size()), OCI_DEFAULT),
              c.err, raison)) {
    return false;
  }
  c.attachee = true;
  if (!allouer(c.service, OCI_HTYPE_SVCCTX, raison) || !allouer(c.session, OCI_HTYPE_SESSION, raison)) return false;
  if (!reussi(oci.OCIAttrSet(c.service, OCI_HTYPE_SVCCTX, c.serveur, 0, OCI_ATTR_SERVER, c.err), c.err, raison)) {
    return false;
  }
  for (auto [valeur, attribut] : {std::pair{&user, OCI_ATTR_USERNAME}, std::pair{&pwd, OCI_ATTR_PASSWORD}}) {
    if (valeur->empty()) continue;
    void* octets_valeur = const_cast<char*>(valeur->data());
    if (!reussi(oci.OCIAttrSet(c.session, OCI_HTYPE_SESSION, octets_valeur, static_cast<ub4>(valeur->size()), attribut,
                               c.err),
                c.err, raison)) {
      return false;
    }
  }
  // With neither user nor password the client supplies external credentials (OS, wallet).
  ub4 credit = user.empty() && pwd.empty() ? OCI_CRED_EXT : OCI_CRED_RDBMS;
  sword statut = oci.OCISessionBegin(c.service, c.err, c.session, credit, OCI_DEFAULT);
  // A warning at logon (a password about to expire) leaves a usable session; it is kept for
  // oci_avertissement.
  if (statut != OCI_SUCCESS && statut != OCI_SUCCESS_WITH_INFO) return echec_client(statut, c.err, raison);
  c.session_ouverte = true;
  if (statut == OCI_SUCCESS_WITH_INFO) c.averti = lire_enregistrement(c.err, c.avertissement);
  return reussi(oci.OCIAttrSet(c.service, OCI_HTYPE_SVCCTX, c.session, 0, OCI_ATTR_SESSION, c.err), c.err, raison);
}

// Ends what ouvrir() opened, in the client's order: rollback, session end, detach, handles.
// Every step is taken; false when one failed, with the last failure's reason.
bool fermer(connexion_oci& c, raison_echec& raison) {
  bool tout_reussi = true;
  if (c.session_ouverte) {
    // Ending a session may commit what is pending: the rollback comes first, explicitly.
    tout_reussi = reussi(oci.OCITransRollback(c.service, c.err, OCI_DEFAULT), c.err, raison) && tout_reussi;
    tout_reussi = reussi(oci.OCISessionEnd(c.service, c.err, c.session, OCI_DEFAULT), c.err, raison) && tout_reussi;
    c.session_ouverte = false;
  }
  if (c.attachee) {
    tout_reussi = reussi(oci.OCIServerDetach(c.serveur, c.err, OCI_DEFAULT), c.err, raison) && tout_reussi;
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
bool executer(instruction_oci& st, const char* sql, ub4 prechargees, raison_echec& raison) {
  connexion_oci& c = st.connexion;
  if (!reussi(oci.OCIStmtPrepare2(c.service, &st.stmt, c.err, octets(sql), static_cast<ub4>(std::strlen(sql)), nullptr,
                                  0, OCI_NTV_SYNTAX, OCI_DEFAULT),
              c.err, raison)) {
    return false;
  }
  if (!reussi(oci.OCIAttrGet(st.stmt, OCI_HTYPE_STMT, &st.type, nullptr, OCI_ATTR_STMT_TYPE, c.err), c.err, raison) ||
      !reussi(oci.OCIAttrSet(st.stmt, OCI_HTYPE_STMT, &prechargees, sizeof prechargees, OCI_ATTR_PREFETCH_ROWS, c.err),
              c.err, raison)) {
    return false;
  }
  ub4 iterations = st.type == OCI_STMT_SELECT ? 0 : 1;
  // A success with information carries a warning (a PL/SQL unit that does not compile):
  // reussi() gives it as the reason and the execution counts as failed.
  return reussi(oci.OCIStmtExecute(c.service, st.stmt, c.err, iterations, 0, nullptr, nullptr, OCI_DEFAULT), c.err,
                raison);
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

// Column `position` (from 1) described into `col`.
bool decrire(instruction_oci& st, colonne_lue& col, raison_echec& raison, ub4 position = 1) {
  OCIError* err = st.connexion.err;
  void* parametre = nullptr;
  if (!reussi(oci.OCIParamGet(st.stmt, OCI_HTYPE_STMT, err, &parametre, position), err, raison)) return false;
  bool decrite =
      reussi(oci.OCIAttrGet(parametre, OCI_DTYPE_PARAM, &col.type, nullptr, OCI_ATTR_DATA_TYPE, err), err, raison) &&
      reussi(oci.OCIAttrGet(parametre, OCI_DTYPE_PARAM, &col.taille, nullptr, OCI_ATTR_DATA_SIZE, err), err, raison);
  oci.OCIDescriptorFree(parametre, OCI_DTYPE_PARAM);
  col.genre = genre_de(col.type);
  return decrite;
}

// Column `position` (from 1) defined into `col`, by its type.
bool definir(instruction_oci& st, colonne_lue& col, raison_echec& raison, ub4 position = 1) {
  OCIError* err = st.connexion.err;
  void* valeur = nullptr;
  sb4 taille = 0;
  ub2 type_externe = SQLT_STR;
  switch (col.genre) {
    case genre_colonne::nombre: valeur = &col.nombre, taille = sizeof col.nombre, type_externe = SQLT_VNU; break;
    case genre_colonne::date: valeur = &col.date, taille = sizeof col.date, type_externe = SQLT_ODT; break;
    case genre_colonne::horodatage: {
      void* descripteur = nullptr;
      if (oci.OCIDescriptorAlloc(client.env, &descripteur, descripteur_horodatage(col.type), 0, nullptr) != OCI_SUCCESS) {
        return echec_couche(raison, "cannot allocate a timestamp descriptor of the Oracle client");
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
                               : long_texte                      ? OCI_TAILLE_LONG
                                                                 : std::max<ub4>(col.taille, TAILLE_TEXTE_AUTRE);
      // The client's texts are Windows-1252: one byte a character.
      col.texte.assign(caracteres + 1, '\0');
      valeur = col.texte.data(), taille = static_cast<sb4>(col.texte.size());
      break;
    }
  }
  OCIDefine* definition = nullptr;
  return reussi(oci.OCIDefineByPos(st.stmt, &definition, err, position, valeur, taille, type_externe, &col.indicateur,
                                   &col.longueur, &col.code_retour, OCI_DEFAULT),
                err, raison);
}

// The client's return code of a column value cut to its area (ORA-01406).
constexpr ub2 CODE_VALEUR_TRONQUEE = 1406;

// Fetches the next row into the `nombre` columns `cols`. False when there is none (no reason
// recorded) or the fetch failed. A warning while fetching still delivers the row, unless a value
// was cut to its area: the query then fails with the client's warning (ORA-24345), never with
// part of the value.
bool lire_ligne(instruction_oci& st, const colonne_lue* cols, std::size_t nombre, raison_echec& raison) {
  OCIError* err = st.connexion.err;
  sword statut = oci.OCIStmtFetch2(st.stmt, err, 1, OCI_FETCH_NEXT, 0, OCI_DEFAULT);
  if (statut == OCI_NO_DATA) return false;
  if (statut == OCI_SUCCESS_WITH_INFO) {
    // The indicator holds the whole length of a value that was cut (-2 when it is too long to say).
    bool tronquee = std::any_of(cols, cols + nombre, [](const colonne_lue& col) {
      return col.code_retour == CODE_VALEUR_TRONQUEE || col.indicateur > 0 || col.indicateur == -2;
    });
    return !tronquee || echec_client(statut, err, raison);
  }
  return statut == OCI_SUCCESS || echec_client(statut, err, raison);
}

// A number as a 32-bit integer in `valeur`. False, with the client's error (OCI-22053), when it
// does not fit.
bool entier_du_nombre(OCIError* err, const OCINumber& nombre, int32_t& valeur, raison_echec& raison) {
  return reussi(oci.OCINumberToInt(err, &nombre, sizeof valeur, OCI_NUMBER_SIGNED, &valeur), err, raison);
}

// The column as a 32-bit integer in `valeur`: 0 for NULL, for a text that is not a number (the
// conversion's failure is no failure of the query) and for the types that have no integer form.
// False when it is a number that does not fit: a 0 there would pass for the value.
bool en_entier(OCIError* err, const colonne_lue& col, int32_t& valeur, raison_echec& raison) {
  valeur = 0;
  if (col.indicateur == -1) return true;
  switch (col.genre) {
    case genre_colonne::nombre: return entier_du_nombre(err, col.nombre, valeur, raison);
    case genre_colonne::texte: {
      std::string_view texte = col.texte_lu();
      OCINumber nombre{};
      if (!reussi(
              oci.OCINumberFromText(err, octets(texte.data()), static_cast<ub4>(texte.size()), octets(FORMAT_NOMBRE),
                                    static_cast<ub4>(std::strlen(FORMAT_NOMBRE)), nullptr, 0, &nombre),
              err, raison)) {
        return true;
      }
      return entier_du_nombre(err, nombre, valeur, raison);
    }
    default: return true;  // a date, a timestamp or another type has no integer form
  }
}

// A value the client cannot turn into text gives an empty text.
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
      statut = oci.OCIDateTimeToText(client.env, err, col.horodatage, octets(FORMAT_DATE), longueur_format_date, 0,
                                     nullptr, 0, &taille, zone);
      break;
    case genre_colonne::texte:
    case genre_colonne::autre: return std::string(col.texte_lu());
  }
  if (statut != OCI_SUCCESS) return {};
  std::string texte(reinterpret_cast<const char*>(zone),
                    strnlen(reinterpret_cast<const char*>(zone), std::min<std::size_t>(taille, sizeof zone)));
  // The numeric format leaves a decimal separator after an integer: 12 gives "12." then "12".
  if (col.genre == genre_colonne::nombre && !texte.empty() && (texte.back() == '.' || texte.back() == ',')) {
    texte.pop_back();
  }
  return texte;
}

// One-value query: the statement executed, then its first row read into `colonne`. Only the
// first row is read: one row comes with the execution, and the fetch takes it there.
bool premiere_ligne(instruction_oci& st, const char* sql, colonne_lue& colonne, raison_echec& raison) {
  return executer(st, sql, 1, raison) && st.type == OCI_STMT_SELECT && decrire(st, colonne, raison) &&
         definir(st, colonne, raison) && lire_ligne(st, &colonne, 1, raison);
}

// Whole-result query: the statement executed with OCI_LIGNES_PRECHARGEES rows brought ahead, every
// column described and defined, then its rows fetched one at a time, each brought by the
// client's prefetch, and handed to `recevoir`. Once it wants no more, the cursor is cancelled (a
// fetch of no row), so that the client asks the server for nothing more.
bool toutes_les_lignes(instruction_oci& st, const char* sql, receveur_lignes recevoir, void* contexte,
                       raison_echec& raison) {
  OCIError* err = st.connexion.err;
  if (!executer(st, sql, OCI_LIGNES_PRECHARGEES, raison) || st.type != OCI_STMT_SELECT) return false;
  ub4 nombre = 0;
  if (!reussi(oci.OCIAttrGet(st.stmt, OCI_HTYPE_STMT, &nombre, nullptr, OCI_ATTR_PARAM_COUNT, err), err, raison)) {
    return false;
  }
  // The defines point into the columns: the statement is released before they go.
  auto colonnes = std::make_unique<colonne_lue[]>(nombre);
  struct relache_avant_les_colonnes {
    instruction_oci& st;
    ~relache_avant_les_colonnes() {
      raison_echec rendu;
      relacher(st, rendu);
    }
  } garde{st};
  for (ub4 position = 1; position <= nombre; ++position) {
    colonne_lue& col = colonnes[position - 1];
    if (!decrire(st, col, raison, position) || !definir(st, col, raison, position)) return false;
  }
  ligne_resultat ligne;
  while (lire_ligne(st, colonnes.get(), nombre, raison)) {
    ligne.resize(nombre);
    for (ub4 i = 0; i < nombre; ++i) ligne[i] = en_texte(err, colonnes[i]);
    if (!recevoir(contexte, ligne)) {
      oci.OCIStmtFetch2(st.stmt, err, 0, OCI_FETCH_NEXT, 0, OCI_DEFAULT);
      return true;
    }
  }
  // The end of the rows, or a fetch that failed with its reason.
  return raison.code == 0 && raison.message.empty();
}

// The checks of every call on a statement of the connection, then the call, given the statement
// and the first column; its outcome returned.
template <class Appel>
bool sur_connexion(connexion_oci* con, const char* sql, raison_echec& raison, Appel appel) {
  raison = {};
  if (!connexion_connue(con)) return echec_couche(raison, "no connection given");
  if (sql == nullptr) return echec_couche(raison, "no SQL text given");
  // The column outlives the statement, whose define points into it.
  colonne_lue colonne;
  instruction_oci st{*con};
  bool reussite = appel(st, colonne);
  // The statement's handle goes back to the client; the call's own reason stays the one given.
  raison_echec rendu;
  relacher(st, rendu);
  return conclure(reussite, raison);
}

}  // namespace

std::optional<std::string> oci_charger(const char* dossier) {
  if (client.charge) return std::nullopt;
  std::string chemin = nom_client_oracle();
  if (dossier != nullptr && *dossier != '\0') chemin = dossier + (SEPARATEUR_CHEMIN + chemin);
  entrees_client entrees;
  echec_chargement echec;
  void* bibliotheque = charger_bibliotheque(chemin.c_str(), table_des_entrees(entrees), echec);
  if (bibliotheque == nullptr) return echec.raison;
  // Texts travel in the tool's character set whatever NLS_LANG names: the client converts
  // statements on their way to the server and values and messages on their way back, with
  // '\xBF' for a character that Windows-1252 cannot hold. NLS_LANG still chooses the language.
  OCIEnv* env = nullptr;
  // Threaded, as oci_interrompre calls the client from another thread than the one blocked in a
  // call.
  if (entrees.OCIEnvNlsCreate(&env, OCI_THREADED, nullptr, nullptr, nullptr, nullptr, 0, nullptr, JEU_WE8MSWIN1252,
                              JEU_WE8MSWIN1252) != OCI_SUCCESS) {
    if (env != nullptr) entrees.OCIHandleFree(env, OCI_HTYPE_ENV);
    liberer_bibliotheque(bibliotheque);
    return "cannot create the Oracle client environment";
  }
  oci = entrees;
  if (oci.OCIClientVersion != nullptr) {
    sword majeure = 0, mineure = 0, mise_a_jour = 0, correctif = 0, portage = 0;
    oci.OCIClientVersion(&majeure, &mineure, &mise_a_jour, &correctif, &portage);
    client.version = static_cast<unsigned int>(std::max(majeure, 0) * 100 + std::clamp(mineure, 0, 99));
  }
  client.bibliotheque = bibliotheque;
  client.env = env;
  client.charge = true;
  return std::nullopt;
}

bool oci_decharger() {
  if (!client.charge) return true;
  bool aucune_ouverte = client.connexions.empty();
  raison_echec raison;
  for (auto& c : client.connexions) fermer(*c, raison);
  client.connexions.clear();
  oci.OCIHandleFree(client.env, OCI_HTYPE_ENV);
  liberer_bibliotheque(client.bibliotheque);
  client = etat_client{};
  oci = entrees_client{};
  return aucune_ouverte;
}

unsigned int oci_version() { return client.charge ? client.version : 0; }

connexion_oci* oci_connecter(const std::string& base, const std::string& user, const std::string& pwd,
                             raison_echec& raison) {
  raison = {};
  if (!client.charge) {
    echec_couche(raison, "the Oracle client is not loaded");
    return nullptr;
  }
  auto c = std::make_unique<connexion_oci>();
  if (!ouvrir(*c, base, user, pwd, raison)) {
    // Undoing what was opened must not replace the reason of the failure.
    raison_echec defaite;
    fermer(*c, defaite);
    return nullptr;
  }
  client.connexions.push_back(std::move(c));
  return client.connexions.back().get();
}

bool oci_deconnecter(connexion_oci* con, raison_echec& raison) {
  raison = {};
  auto trouvee = std::find_if(client.connexions.begin(), client.connexions.end(),
                              [con](const auto& c) { return c.get() == con; });
  if (con == nullptr || trouvee == client.connexions.end()) return echec_couche(raison, "no connection given");
  bool fermee = fermer(**trouvee, raison);
  client.connexions.erase(trouvee);
  return conclure(fermee, raison);
}

bool oci_limiter_appels(connexion_oci* con, unsigned int millisecondes, raison_echec& raison) {
  raison = {};
  if (!connexion_connue(con)) return echec_couche(raison, "no connection given");
  if (client.version < 1800) return echec_couche(raison, "the call timeout needs an Oracle client 18 or later");
  ub4 valeur = millisecondes;
  sword statut = oci.OCIAttrSet(con->service, OCI_HTYPE_SVCCTX, &valeur, sizeof valeur, OCI_ATTR_CALL_TIMEOUT, con->err);
  return conclure(reussi(statut, con->err, raison), raison);
}

const raison_echec* oci_avertissement(const connexion_oci* con) {
  return connexion_connue(con) && con->averti ? &con->avertissement : nullptr;
}

bool oci_interrompre(connexion_oci* con) {
  // Nothing here touches the call the run's thread makes, nor its error handle.
  if (!connexion_connue(con) || con->service == nullptr) return false;
  raison_echec raison;
  return reussi(oci.OCIBreak(con->service, con->err_interruption), con->err_interruption, raison);
}

bool oci_requete_entier(connexion_oci* con, const char* sql, int32_t& entier, raison_echec& raison) {
  return sur_connexion(con, sql, raison, [&](instruction_oci& st, colonne_lue& colonne) {
    int32_t valeur = 0;
    if (!premiere_ligne(st, sql, colonne, raison) || !en_entier(con->err, colonne, valeur, raison)) return false;
    entier = valeur;
    return true;
  });
}

bool oci_requete_texte(connexion_oci* con, const char* sql, std::string& texte, raison_echec& raison) {
  return sur_connexion(con, sql, raison, [&](instruction_oci& st, colonne_lue& colonne) {
    if (!premiere_ligne(st, sql, colonne, raison)) return false;
    texte = en_texte(con->err, colonne);
    return true;
  });
}

bool oci_requete_lignes(connexion_oci* con, const char* sql, receveur_lignes recevoir, void* contexte,
                        raison_echec& raison) {
  return sur_connexion(con, sql, raison, [&](instruction_oci& st, colonne_lue&) {
    return toutes_les_lignes(st, sql, recevoir, contexte, raison);
  });
}

bool oci_executer(connexion_oci* con, const char* sql, raison_echec& raison) {
  // The rows of a query are not read, so none is brought ahead.
  return sur_connexion(con, sql, raison, [&](instruction_oci& st, colonne_lue&) {
    return executer(st, sql, 0, raison);
  });
}
