// The test stand-in for the Oracle client: built as libclntsh.so under the build tree, never
// installed and found only by the tests (LD_LIBRARY_PATH, or an explicit path), it exports the
// OCI entry points that varnok's library calls and answers them over SQLite the way the
// client's documentation describes. Values and their formats live in valeurs_double.cpp.
//
// Settings, environment variables read when they are needed:
//   DOUBLE_OCI_SERVICES             the mapping file of connect identifiers, read at each attach
//   DOUBLE_OCI_ALLERS_RETOURS       a file rewritten with the number of server round trips the
//                                   process has spent so far (a decimal number and a newline),
//                                   at each detach and when the library is unloaded
//   DOUBLE_OCI_ECHEC_ENVIRONNEMENT  when set and not empty, OCIEnvCreate and OCIEnvNlsCreate fail
//   DOUBLE_OCI_INTERRUPTIONS        a file to which each call stopped by OCIBreak adds, as it
//                                   returns, a line "ORA-01013 " and the statement's text
//   DOUBLE_OCI_COUPURE              a path: once a file exists there, the network link to the
//                                   server is cut (see below)
//   DOUBLE_OCI_VERSION              the client release it plays, "major.minor" (19.3 when unset):
//                                   OCIClientVersion gives it; before 18 there is no call
//                                   timeout, before 19 no easy-connect parameters
//   NLS_LANG                        FRENCH_... gives ORA-01017 in French, as the real client
//                                   would; its character set (.WE8MSWIN1252, else UTF-8) is the
//                                   client's when the environment is created without one
//
// Character sets: the environment's, given by id to OCIEnvNlsCreate (178 WE8MSWIN1252, 873
// AL32UTF8; 2000 AL16UTF16 as national set; 0 takes NLS_LANG's; any other id fails), is that of
// every text the client exchanges: statements are converted from it to SQLite's UTF-8, text
// values and messages back to it, with '\xBF' for a character Windows-1252 cannot hold and for
// invalid UTF-8 stored in the database, as the real client does for WE8MSWIN1252.
//
// Mapping file: one accepted logon per line, fields separated by blanks; '#' starts a comment.
//   IDENTIFIER  SQLITE_FILE  USER  PASSWORD  [expire|muet]
// - IDENTIFIER is the connect identifier as the attach receives it, compared whole (slashes,
//   colons and at signs included) without regard to case, once the easy-connect parameters
//   after a '?' are set aside; one found on no line gives ORA-12154;
// - SQLITE_FILE, relative to the mapping file's folder, must exist (else ORA-12541 at attach);
// - USER is compared without regard to case, PASSWORD exactly; wrong ones give ORA-01017;
//   USER and PASSWORD both "-" accept external credentials;
// - "expire" makes the logon succeed with the warning ORA-28002;
// - "muet" is a server that never answers: the attach waits for the parameter connect_timeout
//   of the identifier (seconds), or a minute without it, then fails with ORA-12170.
//
// The call timeout (OCI_ATTR_CALL_TIMEOUT on the service context) bounds each round trip: SQLite's
// work is stopped at its end, and the call fails with ORA-03156, the session still usable. A
// statement that writes, stopped so, takes the pending work with it (SQLite rolls the whole
// transaction back, where a server would undo that statement only). The PL/SQL block
// BEGIN DBMS_SESSION.SLEEP(seconds); END; takes the time it is told.
//
// OCIBreak, from another thread (the environment is then threaded: every handle lookup is
// guarded), stops the round trip under way on the server the same way, and the call fails with
// ORA-01013; a break that finds no round trip under way waits for the next one. OCIReset is not
// there: it only serves non-blocking calls.
//
// A cut link (DOUBLE_OCI_COUPURE) is found, as the real client finds it, by the next call that
// goes to the server, an execute, a commit or a rollback: that call fails with ORA-03113, the
// server has ended the session and undone its pending work, and every later call on the session
// fails with ORA-03114.
//
// Round trips are counted as the real client spends them: an attach that reaches the server, a
// session begin (accepted or refused), a session end, a commit, a rollback, an execute (which
// brings a query's first OCI_ATTR_PREFETCH_ROWS rows, 1 when unset), a fetch that needs rows
// beyond those brought while the end of the rows has not been seen, and a detach. Prepare,
// attributes, describe, defines, conversions and error reading cost none.
//
// SQL runs on SQLite as it is given, with Oracle's session rules around it:
// - a statement's type comes from its first word (WITH and SELECT are queries); it is parsed at
//   execute, where SQLite's errors come back as Oracle's (ORA-00942, ORA-00904, ORA-00933 or
//   ORA-00900 for bad syntax, ORA-00001, ORA-01400, ...); a final semicolon gives ORA-00933;
// - a column's type comes from its declared type (NUMBER, VARCHAR2, CHAR, DATE, TIMESTAMP), an
//   expression's from its first value (a number, else VARCHAR2); an empty text is NULL;
//   DATE and TIMESTAMP values are texts "YYYY-MM-DD[ HH:MM[:SS[.fraction]]]"; a CLOB or LONG
//   column is described as the server does (type 112 or 8, data size 4000 or 0) and its value
//   can be defined as a zero-terminated string, cut to its area with ORA-01406 like any text;
// - the session has a view dual, to_number(text[, format]) (ORA-01722 when the text is not a
//   number, raised when the row is fetched) and nvl(a, b); SQLite's arithmetic stays its own;
// - work is pending from the first change to a commit or rollback; CREATE, DROP and ALTER commit
//   before and after; CREATE of a procedure, function, package, type or trigger compiles nothing:
//   it records the unit INVALID in a table user_objects and returns ORA-24344 with success with
//   information; SAVEPOINT and ROLLBACK TO run on SQLite; PL/SQL blocks, CALL and other
//   statements give ORA-00900;
// - a session ended with work pending keeps none of it, and says so on the error stream, as do
//   the other misuses a caller must never make (handles left when the environment is freed).
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "bdd/client_oracle.h"
#include "commun/encodage.h"
#include "valeurs_double.h"

struct poignee {
  ub4 type = 0;  // OCI_HTYPE_* or OCI_DTYPE_*
  virtual ~poignee() = default;
};

struct OCIEnv : poignee {};

struct OCIError : poignee {
  std::optional<erreur_oracle> enregistrement;  // record 1, cleared at the start of each call
};

struct acces_accepte {
  std::string user;
  std::string pwd;
  bool externe = false;
  bool expire = false;
};

struct OCISession : poignee {
  std::string user;
  std::string pwd;
  bool ouverte = false;
  std::string schema;  // the user in capitals, for error texts
  bool travail_en_attente = false;
};

using horloge_double = std::chrono::steady_clock;

struct OCIServer : poignee {
  sqlite3* base = nullptr;  // open while attached
  std::vector<acces_accepte> acces;
  OCISession* session = nullptr;  // the session begun on this server, while open
  // The end of the round trip under way when a call timeout is set; SQLite's work stops there.
  std::optional<horloge_double::time_point> echeance;
  // OCIBreak asked for the round trip under way (or the next one) to stop; `interrompu` tells
  // that one stopped for it.
  std::atomic<bool> interruption{false};
  bool interrompu = false;
};

struct OCISvcCtx : poignee {
  OCIServer* serveur = nullptr;
  OCISession* session = nullptr;
  ub4 delai_appel_ms = 0;  // OCI_ATTR_CALL_TIMEOUT, 0 for none
};

struct OCIDateTime : poignee {
  instant valeur;
};

struct colonne_double {
  std::string nom;
  ub2 type = 0;  // 0 until deduced from the first value
  ub2 taille = 0;
  sb2 precision = 0;
  sb1 echelle = 0;
};

struct OCIParam : poignee {
  colonne_double colonne;
};

struct OCIStmt;

struct OCIDefine : poignee {
  void* valeurs = nullptr;
  sb4 taille = 0;  // of one element
  ub2 type_externe = 0;
  sb2* indicateurs = nullptr;
  ub2* longueurs = nullptr;
  ub2* codes = nullptr;
};

struct valeur_sqlite {
  int type = SQLITE_NULL;
  int64_t entier = 0;
  double reel = 0;
  std::string texte;
};
using ligne_sqlite = std::vector<valeur_sqlite>;

struct OCIStmt : poignee {
  OCISvcCtx* service = nullptr;
  std::string texte;
  ub2 type_instruction = OCI_STMT_UNKNOWN;
  ub4 prechargement = 1;
  sqlite3_stmt* requete = nullptr;
  bool executee = false;
  std::vector<colonne_double> colonnes;
  std::deque<ligne_sqlite> lignes_amenees;  // brought from the server, not yet fetched
  bool fin_vue = false;
  std::optional<erreur_oracle> erreur_en_attente;  // met while bringing rows, given at their fetch
  bool fin_rendue = false;
  ub4 nombre_lignes = 0;  // rows changed, or rows fetched so far
  ub4 lignes_dernier_fetch = 0;
  std::map<ub4, OCIDefine*> definitions;
  ~OCIStmt() override { sqlite3_finalize(requete); }
};

namespace {

// Every handle and descriptor alive, with its type: a call given anything else gets
// OCI_INVALID_HANDLE, as a misused real client would answer at best.
std::unordered_map<const void*, ub4> vivantes;
// OCIBreak looks its handle up from another thread than the one blocked in a call.
std::recursive_mutex verrou_vivantes;
long allers_retours = 0;

void signaler(const std::string& texte) { std::fprintf(stderr, "double OCI : %s\n", texte.c_str()); }

// The character set of the client's texts, set when an environment is created: UTF-8, or
// Windows-1252. Messages are made in UTF-8 and converted when they are read.
bool client_utf8 = true;

bool nls_lang_utf8() {
  const char* nls = std::getenv("NLS_LANG");
  return nls == nullptr || std::strstr(nls, ".WE8MSWIN1252") == nullptr;
}

bool jeu_connu(ub2 id, bool national) {
  return id == 0 || id == JEU_WE8MSWIN1252 || id == JEU_AL32UTF8 || (national && id == JEU_AL16UTF16);
}

// A text of the client in SQLite's UTF-8, and back.
std::string du_client(const std::string& texte) { return client_utf8 ? texte : cp1252_vers_utf8(texte); }
std::string vers_client(const std::string& texte) { return client_utf8 ? texte : utf8_vers_cp1252(texte); }

void ecrire_compteur() {
  const char* chemin = std::getenv("DOUBLE_OCI_ALLERS_RETOURS");
  if (chemin == nullptr || *chemin == '\0') return;
  if (std::FILE* f = std::fopen(chemin, "wb")) {
    std::fprintf(f, "%ld\n", allers_retours);
    std::fclose(f);
  }
}

struct ecriture_au_dechargement {
  ~ecriture_au_dechargement() { ecrire_compteur(); }
} ecriture_finale;

void aller_retour() { ++allers_retours; }

// A message in the language NLS_LANG names, as the client gives it: French for the few texts
// that have a French form here, English otherwise.
std::string selon_langue(const std::string& anglais, const char* francais_cp1252) {
  const char* nls = std::getenv("NLS_LANG");
  std::string langue = nls != nullptr ? nls : "";
  if (langue.rfind("FRENCH", 0) != 0 || francais_cp1252 == nullptr) return anglais;
  return cp1252_vers_utf8(francais_cp1252);
}

template <class H>
H* creer(ub4 type) {
  H* h = new H();
  h->type = type;
  std::lock_guard<std::recursive_mutex> verrou(verrou_vivantes);
  vivantes[static_cast<poignee*>(h)] = type;
  return h;
}

void detruire(poignee* h) {
  if (h == nullptr) return;
  std::lock_guard<std::recursive_mutex> verrou(verrou_vivantes);
  vivantes.erase(h);
  delete h;
}

template <class H>
H* valide(const void* p, ub4 type) {
  std::lock_guard<std::recursive_mutex> verrou(verrou_vivantes);
  auto trouvee = vivantes.find(p);
  if (p == nullptr || trouvee == vivantes.end() || trouvee->second != type) return nullptr;
  return static_cast<H*>(static_cast<poignee*>(const_cast<void*>(p)));
}

OCIDateTime* horodatage_valide(const void* p) {
  std::lock_guard<std::recursive_mutex> verrou(verrou_vivantes);
  auto trouvee = vivantes.find(p);
  if (p == nullptr || trouvee == vivantes.end()) return nullptr;
  ub4 t = trouvee->second;
  if (t != OCI_DTYPE_TIMESTAMP && t != OCI_DTYPE_TIMESTAMP_TZ && t != OCI_DTYPE_TIMESTAMP_LTZ) return nullptr;
  return static_cast<OCIDateTime*>(static_cast<poignee*>(const_cast<void*>(p)));
}

// An error handle given to a call: valid, and its record cleared for the call's own.
OCIError* erreur_du_fil(OCIError* errhp) {
  OCIError* e = valide<OCIError>(errhp, OCI_HTYPE_ERROR);
  if (e != nullptr) e->enregistrement.reset();
  return e;
}

sword echec(OCIError* e, erreur_oracle erreur) {
  e->enregistrement = std::move(erreur);
  return OCI_ERROR;
}

sword avertissement(OCIError* e, erreur_oracle erreur) {
  e->enregistrement = std::move(erreur);
  return OCI_SUCCESS_WITH_INFO;
}

std::string en_majuscules(std::string texte) {
  std::transform(texte.begin(), texte.end(), texte.begin(), [](unsigned char c) { return std::toupper(c); });
  return texte;
}

bool egaux_sans_casse(const std::string& a, const std::string& b) { return en_majuscules(a) == en_majuscules(b); }

std::string texte_de(const oratext* texte, std::size_t longueur) {
  return texte != nullptr ? std::string(reinterpret_cast<const char*>(texte), longueur) : std::string();
}

// Copies a text into a client buffer of `*taille` bytes, zero-terminated; the length written
// comes back in `*taille`. False when it does not fit.
bool copier_texte(const std::string& texte, ub4* taille, oratext* zone) {
  if (taille == nullptr || zone == nullptr || texte.size() + 1 > *taille) return false;
  std::memcpy(zone, texte.data(), texte.size());
  zone[texte.size()] = '\0';
  *taille = static_cast<ub4>(texte.size());
  return true;
}

// ---- Mapping file -------------------------------------------------------------------------

struct service_double {
  std::string fichier;
  std::vector<acces_accepte> acces;
  bool muet = false;
};

// The release given by DOUBLE_OCI_VERSION, as major * 100 + minor.
unsigned int version_client() {
  int majeure = 19, mineure = 3;
  const char* version = std::getenv("DOUBLE_OCI_VERSION");
  if (version != nullptr && *version != '\0') std::sscanf(version, "%d.%d", &majeure, &mineure);
  return static_cast<unsigned int>(majeure * 100 + mineure);
}

// Sets aside the easy-connect parameters after a '?' (release 19 on); the connect_timeout
// among them, in seconds, when there is one.
std::optional<int> parametres_easy_connect(std::string& identifiant) {
  auto question = identifiant.find('?');
  if (question == std::string::npos || version_client() < 1900) return std::nullopt;
  std::istringstream parametres(identifiant.substr(question + 1));
  identifiant.erase(question);
  std::optional<int> delai;
  std::string parametre;
  while (std::getline(parametres, parametre, '&')) {
    auto egal = parametre.find('=');
    if (egal != std::string::npos && egaux_sans_casse(parametre.substr(0, egal), "connect_timeout")) {
      delai = std::atoi(parametre.c_str() + egal + 1);
    }
  }
  return delai;
}

std::optional<service_double> resoudre_service(const std::string& identifiant) {
  const char* chemin = std::getenv("DOUBLE_OCI_SERVICES");
  if (chemin == nullptr || identifiant.empty()) return std::nullopt;
  std::ifstream fichier(chemin);
  std::string dossier = chemin;
  // Either separator ends the folder: the Windows build's tests give it paths in both forms.
  auto barre = dossier.find_last_of("/\\");
  dossier = barre == std::string::npos ? std::string() : dossier.substr(0, barre + 1);
  std::optional<service_double> service;
  std::string ligne;
  while (std::getline(fichier, ligne)) {
    std::istringstream champs(ligne);
    std::string id, base, user, pwd, option;
    if (!(champs >> id) || id[0] == '#' || !egaux_sans_casse(id, identifiant)) continue;
    if (!(champs >> base >> user >> pwd)) continue;
    champs >> option;
    if (!service) service = service_double{base[0] == '/' ? base : dossier + base, {}, option == "muet"};
    bool externe = user == "-" && pwd == "-";
    service->acces.push_back({externe ? "" : user, externe ? "" : pwd, externe, option == "expire"});
  }
  return service;
}

// ---- SQL over SQLite ----------------------------------------------------------------------

// The first `n` words of a statement in capitals, blanks, comments and parentheses skipped; a
// word holds letters, digits, '_', '$', '#' and '.', or is a quoted name.
std::vector<std::string> premiers_mots(std::string_view sql, std::size_t n) {
  std::vector<std::string> mots;
  std::size_t i = 0;
  auto lettre = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_$#.", c); };
  while (i < sql.size() && mots.size() < n) {
    char c = sql[i];
    if (std::isspace(static_cast<unsigned char>(c)) || c == '(') {
      ++i;
    } else if (sql.substr(i, 2) == "--") {
      i = sql.find('\n', i);
    } else if (sql.substr(i, 2) == "/*") {
      i = sql.find("*/", i);
      if (i != std::string_view::npos) i += 2;
    } else if (c == '"') {
      std::size_t fin = sql.find('"', i + 1);
      if (fin == std::string_view::npos) break;
      mots.emplace_back(sql.substr(i + 1, fin - i - 1));
      i = fin + 1;
    } else if (lettre(c)) {
      std::size_t debut = i;
      while (i < sql.size() && lettre(sql[i])) ++i;
      mots.push_back(en_majuscules(std::string(sql.substr(debut, i - debut))));
    } else {
      break;
    }
  }
  return mots;
}

ub2 type_instruction(const std::vector<std::string>& mots) {
  static const std::map<std::string, ub2> TYPES = {
      {"SELECT", OCI_STMT_SELECT},     {"WITH", OCI_STMT_SELECT},   {"UPDATE", OCI_STMT_UPDATE},
      {"DELETE", OCI_STMT_DELETE},     {"INSERT", OCI_STMT_INSERT}, {"CREATE", OCI_STMT_CREATE},
      {"DROP", OCI_STMT_DROP},         {"ALTER", OCI_STMT_ALTER},   {"BEGIN", OCI_STMT_BEGIN},
      {"DECLARE", OCI_STMT_DECLARE},   {"CALL", OCI_STMT_CALL},     {"MERGE", OCI_STMT_MERGE},
      {"ROLLBACK", OCI_STMT_ROLLBACK}, {"COMMIT", OCI_STMT_COMMIT}};
  if (mots.empty()) return OCI_STMT_UNKNOWN;
  auto trouve = TYPES.find(mots[0]);
  return trouve == TYPES.end() ? OCI_STMT_UNKNOWN : trouve->second;
}

// A PL/SQL unit that CREATE makes: its type and name, or nothing for any other CREATE.
std::optional<std::pair<std::string, std::string>> unite_plsql(const std::vector<std::string>& mots) {
  std::size_t i = 1;
  if (i + 1 < mots.size() && mots[i] == "OR" && mots[i + 1] == "REPLACE") i += 2;
  if (i < mots.size() && (mots[i] == "EDITIONABLE" || mots[i] == "NONEDITIONABLE")) ++i;
  if (i >= mots.size()) return std::nullopt;
  std::string genre = mots[i++];
  if (genre != "PROCEDURE" && genre != "FUNCTION" && genre != "PACKAGE" && genre != "TYPE" && genre != "TRIGGER") {
    return std::nullopt;
  }
  if ((genre == "PACKAGE" || genre == "TYPE") && i < mots.size() && mots[i] == "BODY") genre += " BODY", ++i;
  std::string nom = i < mots.size() ? mots[i] : std::string();
  auto point = nom.find_last_of('.');
  if (point != std::string::npos) nom.erase(0, point + 1);
  return std::pair{genre, nom};
}

// What follows the first ": " of a SQLite message, in capitals, for a constraint's name.
std::string objet_du_message(const std::string& message) {
  auto deux_points = message.find(": ");
  std::string objet = deux_points == std::string::npos ? message : message.substr(deux_points + 2);
  return en_majuscules(objet);
}

// SQLite's last error on `base`, as the Oracle server would report it.
erreur_oracle traduire(sqlite3* base, ub2 type, const std::string& schema) {
  std::string message = sqlite3_errmsg(base);
  if (message.rfind("ORA-", 0) == 0) return {std::atoi(message.c_str() + 4), message + "\n"};
  std::string objet = objet_du_message(message);
  switch (sqlite3_extended_errcode(base)) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: {
      std::string nom = objet;
      std::replace(nom.begin(), nom.end(), '.', '_');
      nom.erase(std::remove(nom.begin(), nom.end(), ' '), nom.end());
      std::replace(nom.begin(), nom.end(), ',', '_');
      return erreur_ora(1, "unique constraint (" + schema + "." + nom + ") violated");
    }
    case SQLITE_CONSTRAINT_NOTNULL: {
      auto point = objet.find('.');
      std::string table = objet.substr(0, point), colonne = point == std::string::npos ? "" : objet.substr(point + 1);
      return erreur_ora(1400, "cannot insert NULL into (\"" + schema + "\".\"" + table + "\".\"" + colonne + "\")");
    }
    case SQLITE_CONSTRAINT_CHECK: return erreur_ora(2290, "check constraint (" + schema + "." + objet + ") violated");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      return erreur_ora(2291, "integrity constraint (" + schema + ".FK) violated - parent key not found");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return erreur_ora(54, "resource busy and acquire with NOWAIT specified or timeout expired");
    // Only the call timeout interrupts SQLite here.
    case SQLITE_INTERRUPT: return erreur_ora(3156, "OCI call timed out");
    default: break;
  }
  if (message.find("no such table") != std::string::npos) return erreur_ora(942, "table or view does not exist");
  if (message.find("no such column") != std::string::npos || message.find("no such function") != std::string::npos) {
    return erreur_ora(904, "\"" + objet + "\": invalid identifier");
  }
  if (message.find("already exists") != std::string::npos) {
    return erreur_ora(955, "name is already used by an existing object");
  }
  if (message.find("syntax error") != std::string::npos || message.find("incomplete input") != std::string::npos ||
      message.find("unrecognized token") != std::string::npos) {
    return type == OCI_STMT_UNKNOWN ? erreur_ora(900, "invalid SQL statement")
                                    : erreur_ora(933, "SQL command not properly ended");
  }
  return erreur_ora(600, "internal error code, arguments: [sqlite], [" + message + "]");
}

bool executer_sql(sqlite3* base, const char* sql) {
  return sqlite3_exec(base, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLite's progress handler: stops the work at the end of the round trip.
// A break asked by OCIBreak stops it too.
int surveiller_appel(void* argument) {
  OCIServer* serveur = static_cast<OCIServer*>(argument);
  if (serveur->interruption.exchange(false)) {
    serveur->interrompu = true;
    return 1;
  }
  return serveur->echeance && horloge_double::now() >= *serveur->echeance ? 1 : 0;
}

// One round trip of a call on `service`, under its call timeout when one is set.
struct appel_limite {
  OCIServer* serveur;
  explicit appel_limite(const OCISvcCtx& service) : serveur(service.serveur) {
    serveur->echeance.reset();
    if (service.delai_appel_ms > 0) {
      serveur->echeance = horloge_double::now() + std::chrono::milliseconds(service.delai_appel_ms);
    }
  }
  appel_limite(const appel_limite&) = delete;
  appel_limite& operator=(const appel_limite&) = delete;
  ~appel_limite() { serveur->echeance.reset(); }
};

// After a round trip: one that a break stopped fails with ORA-01013, whatever SQLite said, and
// is written to DOUBLE_OCI_INTERRUPTIONS.
sword conclure_appel(OCIServer& serveur, OCIError* e, const std::string& texte, sword statut) {
  if (!serveur.interrompu) return statut;
  serveur.interrompu = false;
  const char* chemin = std::getenv("DOUBLE_OCI_INTERRUPTIONS");
  if (chemin != nullptr && *chemin != '\0') {
    if (std::FILE* f = std::fopen(chemin, "ab")) {
      std::fprintf(f, "ORA-01013 %s\n", texte.c_str());
      std::fclose(f);
    }
  }
  return echec(e, erreur_ora(1013, "user requested cancel of current operation"));
}

// BEGIN DBMS_SESSION.SLEEP(seconds); END; waits the time it is told, or until the call timeout
// or a break.
std::optional<erreur_oracle> dormir(OCIServer& serveur, const std::vector<std::string>& mots) {
  if (mots.size() < 3 || mots[1] != "DBMS_SESSION.SLEEP") return erreur_ora(900, "invalid SQL statement");
  auto fin = horloge_double::now() + std::chrono::duration_cast<horloge_double::duration>(
                                         std::chrono::duration<double>(std::strtod(mots[2].c_str(), nullptr)));
  while (horloge_double::now() < fin) {
    if (serveur.interruption.exchange(false)) {
      serveur.interrompu = true;
      return erreur_ora(1013, "user requested cancel of current operation");
    }
    if (serveur.echeance && horloge_double::now() >= *serveur.echeance) return erreur_ora(3156, "OCI call timed out");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

bool coupure_demandee() {
  const char* chemin = std::getenv("DOUBLE_OCI_COUPURE");
  return chemin != nullptr && *chemin != '\0' && std::ifstream(chemin).good();
}

// ORA-03113 when the link to the server has just been cut: the server is then gone, with the
// session's pending work, and the calls that check for it give ORA-03114.
std::optional<erreur_oracle> lien_coupe(OCIServer& serveur) {
  if (serveur.base == nullptr || !coupure_demandee()) return std::nullopt;
  // Closing SQLite with its transaction open rolls it back.
  if (serveur.session != nullptr && vivantes.count(serveur.session) != 0) {
    serveur.session->travail_en_attente = false;
    serveur.session->ouverte = false;
  }
  serveur.session = nullptr;
  sqlite3_close_v2(serveur.base);
  serveur.base = nullptr;
  return erreur_ora(3113, "end-of-file on communication channel");
}

// Ends the session's transaction and opens the next one.
bool terminer_transaction(OCISession& session, sqlite3* base, const char* fin) {
  bool fait = executer_sql(base, fin);
  executer_sql(base, "BEGIN");
  if (fait) session.travail_en_attente = false;
  return fait;
}

// to_number(text[, format]): ORA-01722 when the text is not a number.
void fonction_to_number(sqlite3_context* contexte, int n, sqlite3_value** arguments) {
  sqlite3_value* valeur = arguments[0];
  int type = sqlite3_value_type(valeur);
  if (type == SQLITE_NULL || type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
    sqlite3_result_value(contexte, valeur);
    return;
  }
  std::string texte(reinterpret_cast<const char*>(sqlite3_value_text(valeur)),
                    static_cast<std::size_t>(sqlite3_value_bytes(valeur)));
  decimal nombre;
  std::optional<decimal> lu;
  if (n > 1) {
    std::string format(reinterpret_cast<const char*>(sqlite3_value_text(arguments[1])));
    if (!texte_en_nombre(texte, format, nombre)) lu = nombre;
  } else {
    lu = decimal_depuis_litteral(texte);
  }
  if (!lu) {
    sqlite3_result_error(contexte, "ORA-01722: invalid number", -1);
    return;
  }
  int64_t entier = 0;
  bool entier_exact = lu->point >= static_cast<int>(lu->chiffres.size()) && !nombre_en_entier(*lu, 8, true, &entier);
  if (entier_exact) {
    sqlite3_result_int64(contexte, entier);
  } else {
    sqlite3_result_double(contexte, std::strtod(nombre_en_texte_defaut(*lu).c_str(), nullptr));
  }
}

void fonction_nvl(sqlite3_context* contexte, int, sqlite3_value** arguments) {
  sqlite3_result_value(contexte, sqlite3_value_type(arguments[0]) != SQLITE_NULL ? arguments[0] : arguments[1]);
}

// The session's setting on its SQLite connection: Oracle's dual and functions, foreign keys
// checked, and a transaction open from the start.
void preparer_session(sqlite3* base) {
  sqlite3_create_function_v2(base, "to_number", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fonction_to_number,
                             nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(base, "nvl", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fonction_nvl, nullptr,
                             nullptr, nullptr);
  executer_sql(base, "PRAGMA foreign_keys = ON");
  executer_sql(base, "CREATE TEMP VIEW IF NOT EXISTS dual AS SELECT 'X' AS dummy");
  executer_sql(base, "BEGIN");
}

// The column's Oracle type from its declared SQLite type; 0 for an expression.
colonne_double decrire_colonne(sqlite3_stmt* requete, int i) {
  colonne_double c;
  const char* nom = sqlite3_column_name(requete, i);
  c.nom = en_majuscules(nom != nullptr ? nom : "");
  const char* declare = sqlite3_column_decltype(requete, i);
  if (declare == nullptr) return c;
  std::string type = en_majuscules(declare);
  int taille = 0, echelle = 0;
  auto parenthese = type.find('(');
  if (parenthese != std::string::npos) std::sscanf(type.c_str() + parenthese + 1, "%d , %d", &taille, &echelle);
  auto commence = [&type](const char* prefixe) { return type.rfind(prefixe, 0) == 0; };
  if (commence("NUMBER") || commence("INT") || commence("SMALLINT") || commence("FLOAT") || commence("DECIMAL") ||
      commence("NUMERIC") || commence("REAL") || commence("DOUBLE")) {
    c.type = SQLT_NUM, c.taille = 22, c.precision = static_cast<sb2>(taille), c.echelle = static_cast<sb1>(echelle);
  } else if (commence("CLOB") || commence("NCLOB")) {
    c.type = SQLT_CLOB, c.taille = 4000;
  } else if (type == "LONG") {
    c.type = SQLT_LNG, c.taille = 0;
  } else if (commence("VARCHAR") || commence("NVARCHAR")) {
    c.type = SQLT_CHR, c.taille = static_cast<ub2>(taille > 0 ? taille : 4000);
  } else if (commence("CHAR") || commence("NCHAR") || commence("CHARACTER")) {
    c.type = SQLT_AFC, c.taille = static_cast<ub2>(taille > 0 ? taille : 1);
  } else if (type == "DATE") {
    c.type = SQLT_DAT, c.taille = 7;
  } else if (commence("TIMESTAMP")) {
    bool locale = type.find("LOCAL TIME ZONE") != std::string::npos;
    bool zone = type.find("TIME ZONE") != std::string::npos;
    c.type = locale ? SQLT_TIMESTAMP_LTZ : zone ? SQLT_TIMESTAMP_TZ : SQLT_TIMESTAMP;
    c.taille = zone && !locale ? 13 : 11;
  } else {
    c.type = SQLT_CHR, c.taille = 4000;
  }
  return c;
}

ligne_sqlite copier_ligne(sqlite3_stmt* requete) {
  ligne_sqlite ligne(static_cast<std::size_t>(sqlite3_column_count(requete)));
  for (int i = 0; i < static_cast<int>(ligne.size()); ++i) {
    valeur_sqlite& v = ligne[static_cast<std::size_t>(i)];
    v.type = sqlite3_column_type(requete, i);
    if (v.type == SQLITE_INTEGER) v.entier = sqlite3_column_int64(requete, i);
    if (v.type == SQLITE_FLOAT) v.reel = sqlite3_column_double(requete, i);
    if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
      const void* octets = sqlite3_column_blob(requete, i);
      v.texte.assign(octets != nullptr ? static_cast<const char*>(octets) : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(requete, i)));
    }
  }
  return ligne;
}

sqlite3* base_de(const OCIStmt& st) { return st.service->serveur->base; }
const std::string& schema_de(const OCIStmt& st) { return st.service->session->schema; }

// Brings up to `n` more rows from SQLite; an error stops it and waits for the fetch of its row.
void amener(OCIStmt& st, ub4 n) {
  for (ub4 i = 0; i < n && !st.fin_vue && !st.erreur_en_attente; ++i) {
    int resultat = sqlite3_step(st.requete);
    if (resultat == SQLITE_ROW) {
      st.lignes_amenees.push_back(copier_ligne(st.requete));
    } else if (resultat == SQLITE_DONE) {
      st.fin_vue = true;
    } else {
      st.erreur_en_attente = traduire(base_de(st), st.type_instruction, schema_de(st));
    }
  }
}

// An expression column takes its type from its first value: a number, or else a text.
void deduire_types(OCIStmt& st) {
  for (std::size_t i = 0; i < st.colonnes.size(); ++i) {
    colonne_double& c = st.colonnes[i];
    if (c.type != 0) continue;
    int type = st.lignes_amenees.empty() ? SQLITE_NULL : st.lignes_amenees.front()[i].type;
    bool nombre = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    c.type = nombre ? SQLT_NUM : SQLT_CHR;
    c.taille = nombre ? 22 : 4000;
  }
}

// A SQL statement sent with a final semicolon: the server refuses it.
bool finit_par_point_virgule(std::string_view texte) {
  while (!texte.empty() && std::isspace(static_cast<unsigned char>(texte.back()))) texte.remove_suffix(1);
  return !texte.empty() && texte.back() == ';';
}

// Parses the statement on SQLite: one statement, with no final semicolon.
std::optional<erreur_oracle> preparer_sqlite(OCIStmt& st) {
  sqlite3_finalize(st.requete);
  st.requete = nullptr;
  if (finit_par_point_virgule(st.texte)) return erreur_ora(933, "SQL command not properly ended");
  const char* reste = nullptr;
  if (sqlite3_prepare_v2(base_de(st), st.texte.c_str(), static_cast<int>(st.texte.size()), &st.requete, &reste) !=
      SQLITE_OK) {
    return traduire(base_de(st), st.type_instruction, schema_de(st));
  }
  if (st.requete == nullptr) return erreur_ora(900, "invalid SQL statement");
  while (reste != nullptr && *reste != '\0' && std::isspace(static_cast<unsigned char>(*reste))) ++reste;
  if (reste != nullptr && *reste != '\0') return erreur_ora(933, "SQL command not properly ended");
  return std::nullopt;
}

// Runs a statement that returns no row to its end; the rows it changed, or its error.
std::optional<erreur_oracle> executer_jusqu_au_bout(OCIStmt& st) {
  if (auto erreur = preparer_sqlite(st)) return erreur;
  int resultat;
  while ((resultat = sqlite3_step(st.requete)) == SQLITE_ROW) {
  }
  if (resultat != SQLITE_DONE) return traduire(base_de(st), st.type_instruction, schema_de(st));
  st.nombre_lignes = static_cast<ub4>(sqlite3_changes(base_de(st)));
  return std::nullopt;
}

// A PL/SQL unit: recorded invalid, as a unit that did not compile is kept by the server.
void enregistrer_unite(sqlite3* base, const std::string& genre, const std::string& nom) {
  executer_sql(base,
               "CREATE TABLE IF NOT EXISTS user_objects (object_name VARCHAR2(128), object_type VARCHAR2(23), "
               "status VARCHAR2(7), PRIMARY KEY (object_name, object_type))");
  sqlite3_stmt* insertion = nullptr;
  sqlite3_prepare_v2(base, "INSERT OR REPLACE INTO user_objects VALUES (?, ?, 'INVALID')", -1, &insertion, nullptr);
  sqlite3_bind_text(insertion, 1, nom.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(insertion, 2, genre.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(insertion);
  sqlite3_finalize(insertion);
}

// Any statement but a query, executed once.
sword executer_instruction(OCIStmt& st, OCIError* e) {
  OCISession& session = *st.service->session;
  sqlite3* base = base_de(st);
  std::vector<std::string> mots = premiers_mots(st.texte, 8);
  switch (st.type_instruction) {
    case OCI_STMT_COMMIT:
    case OCI_STMT_ROLLBACK: {
      if (finit_par_point_virgule(st.texte)) return echec(e, erreur_ora(933, "SQL command not properly ended"));
      // A rollback to a savepoint keeps the transaction: SQLite reads it as Oracle does.
      if (mots.size() > 1 && mots[1] == "TO") {
        auto erreur = executer_jusqu_au_bout(st);
        return erreur ? echec(e, *erreur) : OCI_SUCCESS;
      }
      bool valider = st.type_instruction == OCI_STMT_COMMIT;
      if (!terminer_transaction(session, base, valider ? "COMMIT" : "ROLLBACK")) {
        return echec(e, traduire(base, st.type_instruction, session.schema));
      }
      return OCI_SUCCESS;
    }
    case OCI_STMT_CREATE:
    case OCI_STMT_DROP:
    case OCI_STMT_ALTER: {
      // Data definition commits what was pending, then itself.
      terminer_transaction(session, base, "COMMIT");
      if (auto unite = unite_plsql(mots); unite && st.type_instruction == OCI_STMT_CREATE) {
        enregistrer_unite(base, unite->first, unite->second);
        terminer_transaction(session, base, "COMMIT");
        return avertissement(e, erreur_ora(24344, "success with compilation error"));
      }
      auto erreur = executer_jusqu_au_bout(st);
      terminer_transaction(session, base, "COMMIT");
      return erreur ? echec(e, *erreur) : OCI_SUCCESS;
    }
    case OCI_STMT_UPDATE:
    case OCI_STMT_DELETE:
    case OCI_STMT_INSERT: {
      if (auto erreur = executer_jusqu_au_bout(st)) return echec(e, *erreur);
      if (st.nombre_lignes > 0) session.travail_en_attente = true;
      return OCI_SUCCESS;
    }
    case OCI_STMT_BEGIN: {
      auto erreur = dormir(*st.service->serveur, mots);
      return erreur ? echec(e, *erreur) : OCI_SUCCESS;
    }
    default:
      if (!mots.empty() && mots[0] == "SAVEPOINT") {
        auto erreur = executer_jusqu_au_bout(st);
        return erreur ? echec(e, *erreur) : OCI_SUCCESS;
      }
      return echec(e, erreur_ora(900, "invalid SQL statement"));
  }
}

// ---- Values placed in the defines ----------------------------------------------------------

bool est_date(ub2 type) {
  return type == SQLT_DAT || type == SQLT_TIMESTAMP || type == SQLT_TIMESTAMP_TZ || type == SQLT_TIMESTAMP_LTZ;
}

const char* nom_type(ub2 type) {
  if (type == SQLT_NUM) return "NUMBER";
  if (type == SQLT_DAT) return "DATE";
  if (est_date(type)) return "TIMESTAMP";
  return "CHAR";
}

erreur_oracle types_incompatibles(const char* attendu, ub2 obtenu) {
  return erreur_ora(932, std::string("inconsistent datatypes: expected ") + attendu + " got " + nom_type(obtenu));
}

std::optional<erreur_oracle> lire_nombre(const colonne_double& c, const valeur_sqlite& v, decimal& sortie) {
  if (est_date(c.type) || v.type == SQLITE_BLOB) return types_incompatibles("NUMBER", c.type);
  if (v.type == SQLITE_INTEGER) {
    sortie = decimal_depuis_entier(v.entier);
    return std::nullopt;
  }
  std::optional<decimal> d = v.type == SQLITE_FLOAT ? decimal_depuis_reel(v.reel) : decimal_depuis_litteral(v.texte);
  if (!d) return erreur_ora(1722, "invalid number");
  sortie = *d;
  return std::nullopt;
}

std::optional<erreur_oracle> lire_instant(const colonne_double& c, const valeur_sqlite& v, instant& sortie) {
  if (c.type == SQLT_NUM) return types_incompatibles("DATE", c.type);
  std::optional<instant> lu = v.type == SQLITE_TEXT ? instant_depuis_texte(v.texte) : std::nullopt;
  if (!lu) return erreur_ora(1861, "literal does not match format string");
  sortie = *lu;
  if (c.type == SQLT_DAT) sortie.nanos = 0;
  return std::nullopt;
}

// The value as the client gives it in text: numbers in their plain form, dates in the
// session's default formats, CHAR columns padded with blanks to their size.
std::optional<erreur_oracle> lire_texte(const colonne_double& c, const valeur_sqlite& v, std::string& sortie) {
  if (c.type == SQLT_NUM || (v.type != SQLITE_TEXT && v.type != SQLITE_BLOB)) {
    decimal d;
    if (auto erreur = lire_nombre(c, v, d)) return erreur;
    sortie = nombre_en_texte_defaut(d);
  } else if (est_date(c.type)) {
    instant t;
    if (auto erreur = lire_instant(c, v, t)) return erreur;
    instant_en_texte(t, c.type == SQLT_DAT ? "DD-MON-YY" : "DD-MON-YY HH.MI.SS.FF6 AM", 6, sortie);
  } else {
    sortie = v.type == SQLITE_TEXT ? vers_client(v.texte) : v.texte;
  }
  if (c.type == SQLT_AFC && sortie.size() < c.taille) sortie.append(c.taille - sortie.size(), ' ');
  return std::nullopt;
}

// Places one value in row `rang` of a define; `tronque` tells that a text was cut.
std::optional<erreur_oracle> placer(const colonne_double& c, const valeur_sqlite& v, OCIDefine& d, ub4 rang,
                                    bool& tronque) {
  sb2* indicateur = d.indicateurs != nullptr ? d.indicateurs + rang : nullptr;
  ub2* longueur = d.longueurs != nullptr ? d.longueurs + rang : nullptr;
  ub2* code = d.codes != nullptr ? d.codes + rang : nullptr;
  char* zone = static_cast<char*>(d.valeurs) + static_cast<std::size_t>(rang) * static_cast<std::size_t>(d.taille);
  // An empty text is NULL, as it is for the server.
  if (v.type == SQLITE_NULL || ((v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) && v.texte.empty())) {
    if (indicateur == nullptr) return erreur_ora(1405, "fetched column value is NULL");
    *indicateur = -1;
    if (code != nullptr) *code = 1405;
    return std::nullopt;
  }
  if (indicateur != nullptr) *indicateur = 0;
  if (code != nullptr) *code = 0;
  switch (d.type_externe) {
    case SQLT_VNU: {
      decimal n;
      OCINumber nombre;
      if (auto erreur = lire_nombre(c, v, n)) return erreur;
      if (auto erreur = encoder(n, nombre)) return erreur;
      std::memcpy(zone, &nombre, std::min<std::size_t>(sizeof nombre, static_cast<std::size_t>(d.taille)));
      if (longueur != nullptr) *longueur = static_cast<ub2>(nombre.octets[0] + 1);
      return std::nullopt;
    }
    case SQLT_INT: {
      decimal n;
      if (auto erreur = lire_nombre(c, v, n)) return erreur;
      return nombre_en_entier(n, static_cast<uword>(d.taille), true, zone);
    }
    case SQLT_ODT: {
      instant t;
      if (auto erreur = lire_instant(c, v, t)) return erreur;
      OCIDate date{static_cast<sb2>(t.annee), static_cast<ub1>(t.mois),   static_cast<ub1>(t.jour),
                   static_cast<ub1>(t.heure), static_cast<ub1>(t.minute), static_cast<ub1>(t.seconde)};
      std::memcpy(zone, &date, sizeof date);
      if (longueur != nullptr) *longueur = sizeof date;
      return std::nullopt;
    }
    case SQLT_TIMESTAMP:
    case SQLT_TIMESTAMP_TZ:
    case SQLT_TIMESTAMP_LTZ: {
      OCIDateTime* horodatage = horodatage_valide(*reinterpret_cast<void**>(zone));
      if (horodatage == nullptr) return erreur_oci(21560, "argument 2 is null, invalid, or out of range");
      return lire_instant(c, v, horodatage->valeur);
    }
    default: {  // SQLT_STR
      std::string texte;
      if (auto erreur = lire_texte(c, v, texte)) return erreur;
      std::size_t place = d.taille > 0 ? static_cast<std::size_t>(d.taille) - 1 : 0;
      if (texte.size() > place) {
        tronque = true;
        if (indicateur != nullptr) *indicateur = static_cast<sb2>(std::min<std::size_t>(texte.size(), 32767));
        if (code != nullptr) *code = 1406;
        texte.resize(place);
      }
      if (d.taille > 0) {
        std::memcpy(zone, texte.data(), texte.size());
        zone[texte.size()] = '\0';
      }
      if (longueur != nullptr) *longueur = static_cast<ub2>(texte.size());
      return std::nullopt;
    }
  }
}

// Fills the defines with up to `n` rows; `voyage_permis` when rows may still be brought from the
// server in this call (one round trip at most).
sword remplir(OCIStmt& st, OCIError* e, ub4 n, bool voyage_permis) {
  ub4 placees = 0;
  bool tronque = false;
  while (placees < n) {
    if (st.lignes_amenees.empty()) {
      if (st.erreur_en_attente && placees == 0) {
        erreur_oracle erreur = *st.erreur_en_attente;
        st.erreur_en_attente.reset();
        st.fin_vue = true;
        st.lignes_dernier_fetch = 0;
        return echec(e, erreur);
      }
      if (st.erreur_en_attente || st.fin_vue || !voyage_permis) break;
      aller_retour();
      voyage_permis = false;
      amener(st, std::max(n - placees, st.prechargement));
      continue;
    }
    ligne_sqlite ligne = std::move(st.lignes_amenees.front());
    st.lignes_amenees.pop_front();
    for (auto& [position, definition] : st.definitions) {
      if (position > st.colonnes.size()) return echec(e, erreur_ora(1007, "variable not in select list"));
      if (auto erreur = placer(st.colonnes[position - 1], ligne[position - 1], *definition, placees, tronque)) {
        return echec(e, *erreur);
      }
    }
    ++placees;
  }
  st.lignes_dernier_fetch = placees;
  st.nombre_lignes += placees;
  if (placees < n && !st.erreur_en_attente) {
    st.fin_rendue = true;
    e->enregistrement = erreur_ora(1403, "no data found");
    return OCI_NO_DATA;
  }
  if (tronque) return avertissement(e, erreur_ora(24345, "A Truncation or null fetch error occurred"));
  return OCI_SUCCESS;
}

// A query: parsed, described, its first rows brought; with `iterations`, fetched into the defines.
sword executer_requete(OCIStmt& st, OCIError* e, ub4 iterations, ub4 mode) {
  if (auto erreur = preparer_sqlite(st)) return echec(e, *erreur);
  st.colonnes.clear();
  for (int i = 0; i < sqlite3_column_count(st.requete); ++i) st.colonnes.push_back(decrire_colonne(st.requete, i));
  if ((mode & OCI_DESCRIBE_ONLY) == 0) amener(st, std::max(st.prechargement, iterations));
  deduire_types(st);
  st.executee = true;
  if (iterations == 0 || (mode & OCI_DESCRIBE_ONLY) != 0) return OCI_SUCCESS;
  if (st.definitions.empty()) return echec(e, erreur_ora(24374, "define not done before fetch or execute and fetch"));
  sword statut = remplir(st, e, iterations, false);
  return statut == OCI_NO_DATA && st.lignes_dernier_fetch > 0 ? OCI_SUCCESS : statut;
}

void relacher_instruction(OCIStmt* st) {
  for (auto& [position, definition] : st->definitions) detruire(definition);
  detruire(st);
}

// After SQLite rolled the transaction back (a statement that writes, stopped by the call
// timeout), the session's next one is opened: it has no pending work any more.
void reprendre_transaction(const OCISvcCtx& service) {
  sqlite3* base = service.serveur->base;
  if (base == nullptr || service.session == nullptr || !sqlite3_get_autocommit(base)) return;
  executer_sql(base, "BEGIN");
  service.session->travail_en_attente = false;
}

// A session ends: pending work is never kept, and ending with some is the library's fault.
void fermer_session(OCISession& session, sqlite3* base) {
  if (session.travail_en_attente)
    signaler("session terminee avec du travail en attente, ni valide ni annule : il est perdu");
  executer_sql(base, "ROLLBACK");
  session.travail_en_attente = false;
  session.ouverte = false;
}

// The open session of a service context, or null; every handle on the way is checked alive.
OCISession* session_ouverte(OCISvcCtx* service) {
  if (valide<OCISvcCtx>(service, OCI_HTYPE_SVCCTX) == nullptr) return nullptr;
  OCIServer* serveur = valide<OCIServer>(service->serveur, OCI_HTYPE_SERVER);
  OCISession* session = valide<OCISession>(service->session, OCI_HTYPE_SESSION);
  return serveur != nullptr && serveur->base != nullptr && session != nullptr && session->ouverte ? session : nullptr;
}

sword terminer(OCISvcCtx* svchp, OCIError* errhp, const char* fin) {
  OCIError* e = erreur_du_fil(errhp);
  OCISvcCtx* service = valide<OCISvcCtx>(svchp, OCI_HTYPE_SVCCTX);
  if (e == nullptr || service == nullptr) return OCI_INVALID_HANDLE;
  OCISession* session = session_ouverte(service);
  if (session == nullptr) return echec(e, erreur_ora(3114, "not connected to ORACLE"));
  aller_retour();
  if (auto coupure = lien_coupe(*service->serveur)) return echec(e, *coupure);
  if (!terminer_transaction(*session, service->serveur->base, fin)) {
    return echec(e, traduire(service->serveur->base, OCI_STMT_UNKNOWN, session->schema));
  }
  return OCI_SUCCESS;
}

}  // namespace

// ---- Entry points ---------------------------------------------------------------------------

// Only the entry points are exported: the helpers above stay out of the tool's symbol space.
#pragma GCC visibility push(default)
extern "C" {

sword OCIEnvNlsCreate(OCIEnv** envhpp, ub4, void*, void* (*)(void*, std::size_t),
                      void* (*)(void*, void*, std::size_t), void (*)(void*, void*), std::size_t, void**, ub2 charset,
                      ub2 ncharset) {
  if (envhpp == nullptr) return OCI_INVALID_HANDLE;
  *envhpp = nullptr;
  if (!jeu_connu(charset, false) || !jeu_connu(ncharset, true)) {
    signaler("jeu de caracteres inconnu : " + std::to_string(charset) + ", " + std::to_string(ncharset));
    return OCI_ERROR;
  }
  const char* echec_voulu = std::getenv("DOUBLE_OCI_ECHEC_ENVIRONNEMENT");
  if (echec_voulu != nullptr && *echec_voulu != '\0') return OCI_ERROR;
  client_utf8 = charset == 0 ? nls_lang_utf8() : charset == JEU_AL32UTF8;
  *envhpp = creer<OCIEnv>(OCI_HTYPE_ENV);
  return OCI_SUCCESS;
}

sword OCIEnvCreate(OCIEnv** envhpp, ub4 mode, void* ctxp, void* (*malocfp)(void*, std::size_t),
                   void* (*ralocfp)(void*, void*, std::size_t), void (*mfreefp)(void*, void*), std::size_t xtramem_sz,
                   void** usrmempp) {
  return OCIEnvNlsCreate(envhpp, mode, ctxp, malocfp, ralocfp, mfreefp, xtramem_sz, usrmempp, 0, 0);
}

sword OCIHandleAlloc(const void* parenth, void** hndlpp, ub4 type, std::size_t, void**) {
  if (valide<OCIEnv>(parenth, OCI_HTYPE_ENV) == nullptr || hndlpp == nullptr) return OCI_INVALID_HANDLE;
  switch (type) {
    case OCI_HTYPE_ERROR: *hndlpp = static_cast<poignee*>(creer<OCIError>(type)); break;
    case OCI_HTYPE_SERVER: *hndlpp = static_cast<poignee*>(creer<OCIServer>(type)); break;
    case OCI_HTYPE_SVCCTX: *hndlpp = static_cast<poignee*>(creer<OCISvcCtx>(type)); break;
    case OCI_HTYPE_SESSION: *hndlpp = static_cast<poignee*>(creer<OCISession>(type)); break;
    default: return OCI_INVALID_HANDLE;
  }
  return OCI_SUCCESS;
}

sword OCIHandleFree(void* hndlp, ub4 type) {
  std::lock_guard<std::recursive_mutex> verrou(verrou_vivantes);
  auto trouvee = vivantes.find(hndlp);
  if (hndlp == nullptr || trouvee == vivantes.end() || trouvee->second != type) return OCI_INVALID_HANDLE;
  if (type == OCI_HTYPE_ENV) {
    // Freeing the environment frees what is left; the library must have freed it all before.
    std::vector<poignee*> restantes;
    for (auto& [p, t] : vivantes) {
      if (p != hndlp) restantes.push_back(static_cast<poignee*>(const_cast<void*>(p)));
    }
    if (!restantes.empty())
      signaler(std::to_string(restantes.size()) + " poignee(s) encore allouee(s) a la liberation de l'environnement");
    for (poignee* p : restantes) {
      if (p->type == OCI_HTYPE_SERVER) sqlite3_close_v2(static_cast<OCIServer*>(p)->base);
      if (vivantes.count(p) != 0) detruire(p);
    }
  }
  if (type == OCI_HTYPE_SERVER) {
    OCIServer* serveur = static_cast<OCIServer*>(static_cast<poignee*>(hndlp));
    if (serveur->base != nullptr) {
      signaler("serveur libere sans detachement");
      sqlite3_close_v2(serveur->base);
    }
  }
  detruire(static_cast<poignee*>(hndlp));
  return OCI_SUCCESS;
}

sword OCIDescriptorAlloc(const void* parenth, void** descpp, ub4 type, std::size_t, void**) {
  if (valide<OCIEnv>(parenth, OCI_HTYPE_ENV) == nullptr || descpp == nullptr) return OCI_INVALID_HANDLE;
  if (type != OCI_DTYPE_TIMESTAMP && type != OCI_DTYPE_TIMESTAMP_TZ && type != OCI_DTYPE_TIMESTAMP_LTZ) {
    return OCI_INVALID_HANDLE;
  }
  *descpp = static_cast<poignee*>(creer<OCIDateTime>(type));
  return OCI_SUCCESS;
}

sword OCIDescriptorFree(void* descp, ub4 type) {
  std::lock_guard<std::recursive_mutex> verrou(verrou_vivantes);
  auto trouvee = vivantes.find(descp);
  if (descp == nullptr || trouvee == vivantes.end() || trouvee->second != type) return OCI_INVALID_HANDLE;
  detruire(static_cast<poignee*>(descp));
  return OCI_SUCCESS;
}

sword OCIAttrSet(void* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size, ub4 attrtype, OCIError* errhp) {
  OCIError* e = erreur_du_fil(errhp);
  if (e == nullptr || attributep == nullptr) return OCI_INVALID_HANDLE;
  switch (trghndltyp) {
    case OCI_HTYPE_SVCCTX: {
      OCISvcCtx* service = valide<OCISvcCtx>(trgthndlp, trghndltyp);
      if (service == nullptr) return OCI_INVALID_HANDLE;
      // The handle itself is the attribute's value.
      if (attrtype == OCI_ATTR_SERVER) {
        service->serveur = valide<OCIServer>(attributep, OCI_HTYPE_SERVER);
        return service->serveur != nullptr ? OCI_SUCCESS : OCI_INVALID_HANDLE;
      }
      if (attrtype == OCI_ATTR_SESSION) {
        service->session = valide<OCISession>(attributep, OCI_HTYPE_SESSION);
        return service->session != nullptr ? OCI_SUCCESS : OCI_INVALID_HANDLE;
      }
      if (attrtype == OCI_ATTR_CALL_TIMEOUT && version_client() >= 1800) {
        service->delai_appel_ms = *static_cast<ub4*>(attributep);
        return OCI_SUCCESS;
      }
      break;
    }
    case OCI_HTYPE_SESSION: {
      OCISession* session = valide<OCISession>(trgthndlp, trghndltyp);
      if (session == nullptr) return OCI_INVALID_HANDLE;
      std::string valeur(static_cast<const char*>(attributep), size);
      if (attrtype == OCI_ATTR_USERNAME) return session->user = valeur, OCI_SUCCESS;
      if (attrtype == OCI_ATTR_PASSWORD) return session->pwd = valeur, OCI_SUCCESS;
      break;
    }
    case OCI_HTYPE_STMT: {
      OCIStmt* st = valide<OCIStmt>(trgthndlp, trghndltyp);
      if (st == nullptr) return OCI_INVALID_HANDLE;
      if (attrtype == OCI_ATTR_PREFETCH_ROWS) return st->prechargement = *static_cast<ub4*>(attributep), OCI_SUCCESS;
      break;
    }
    default: return OCI_INVALID_HANDLE;
  }
  return echec(e, erreur_ora(24315, "illegal attribute type"));
}

sword OCIAttrGet(const void* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep, ub4 attrtype, OCIError* errhp) {
  OCIError* e = erreur_du_fil(errhp);
  if (e == nullptr || attributep == nullptr) return OCI_INVALID_HANDLE;
  switch (trghndltyp) {
    case OCI_HTYPE_STMT: {
      OCIStmt* st = valide<OCIStmt>(trgthndlp, trghndltyp);
      if (st == nullptr) return OCI_INVALID_HANDLE;
      switch (attrtype) {
        case OCI_ATTR_STMT_TYPE: *static_cast<ub2*>(attributep) = st->type_instruction; return OCI_SUCCESS;
        case OCI_ATTR_ROW_COUNT: *static_cast<ub4*>(attributep) = st->nombre_lignes; return OCI_SUCCESS;
        case OCI_ATTR_ROWS_FETCHED: *static_cast<ub4*>(attributep) = st->lignes_dernier_fetch; return OCI_SUCCESS;
        case OCI_ATTR_PREFETCH_ROWS: *static_cast<ub4*>(attributep) = st->prechargement; return OCI_SUCCESS;
        case OCI_ATTR_PARAM_COUNT:
          if (!st->executee) return echec(e, erreur_ora(24338, "statement handle not executed"));
          *static_cast<ub4*>(attributep) = static_cast<ub4>(st->colonnes.size());
          return OCI_SUCCESS;
        default: break;
      }
      break;
    }
    case OCI_DTYPE_PARAM: {
      OCIParam* p = valide<OCIParam>(trgthndlp, trghndltyp);
      if (p == nullptr) return OCI_INVALID_HANDLE;
      switch (attrtype) {
        case OCI_ATTR_DATA_TYPE: *static_cast<ub2*>(attributep) = p->colonne.type; return OCI_SUCCESS;
        case OCI_ATTR_DATA_SIZE: *static_cast<ub2*>(attributep) = p->colonne.taille; return OCI_SUCCESS;
        case OCI_ATTR_NAME:
          // Points into the descriptor, not zero-terminated: the length comes through sizep.
          *static_cast<const oratext**>(attributep) = reinterpret_cast<const oratext*>(p->colonne.nom.data());
          if (sizep != nullptr) *sizep = static_cast<ub4>(p->colonne.nom.size());
          return OCI_SUCCESS;
        default: break;
      }
      break;
    }
    case OCI_HTYPE_SVCCTX: {
      OCISvcCtx* service = valide<OCISvcCtx>(trgthndlp, trghndltyp);
      if (service == nullptr) return OCI_INVALID_HANDLE;
      if (attrtype == OCI_ATTR_SERVER) return *static_cast<OCIServer**>(attributep) = service->serveur, OCI_SUCCESS;
      if (attrtype == OCI_ATTR_SESSION) return *static_cast<OCISession**>(attributep) = service->session, OCI_SUCCESS;
      break;
    }
    default: return OCI_INVALID_HANDLE;
  }
  return echec(e, erreur_ora(24315, "illegal attribute type"));
}

sword OCIErrorGet(void* hndlp, ub4 recordno, oratext*, sb4* errcodep, oratext* bufp, ub4 bufsiz, ub4 type) {
  if (type == OCI_HTYPE_ENV) return valide<OCIEnv>(hndlp, OCI_HTYPE_ENV) != nullptr ? OCI_NO_DATA : OCI_INVALID_HANDLE;
  OCIError* e = valide<OCIError>(hndlp, OCI_HTYPE_ERROR);
  if (e == nullptr || type != OCI_HTYPE_ERROR) return OCI_INVALID_HANDLE;
  if (recordno != 1 || !e->enregistrement) return OCI_NO_DATA;
  if (errcodep != nullptr) *errcodep = e->enregistrement->code;
  if (bufp != nullptr && bufsiz > 0) {
    std::string message = vers_client(e->enregistrement->message);
    std::size_t longueur = std::min<std::size_t>(message.size(), bufsiz - 1);
    std::memcpy(bufp, message.data(), longueur);
    bufp[longueur] = '\0';
  }
  return OCI_SUCCESS;
}

void OCIClientVersion(sword* major_version, sword* minor_version, sword* update_num, sword* patch_num,
                      sword* port_update_num) {
  unsigned int version = version_client();
  for (sword* champ : {major_version, minor_version, update_num, patch_num, port_update_num}) {
    if (champ != nullptr) *champ = 0;
  }
  if (major_version != nullptr) *major_version = static_cast<sword>(version / 100);
  if (minor_version != nullptr) *minor_version = static_cast<sword>(version % 100);
}

sword OCIServerAttach(OCIServer* srvhp, OCIError* errhp, const oratext* dblink, sb4 dblink_len, ub4) {
  OCIError* e = erreur_du_fil(errhp);
  OCIServer* serveur = valide<OCIServer>(srvhp, OCI_HTYPE_SERVER);
  if (e == nullptr || serveur == nullptr) return OCI_INVALID_HANDLE;
  if (serveur->base != nullptr) return echec(e, erreur_ora(24309, "already connected to a server"));
  std::string identifiant = texte_de(dblink, dblink_len > 0 ? static_cast<std::size_t>(dblink_len) : 0);
  if (identifiant.empty()) return echec(e, erreur_ora(12162, "TNS:net service name is incorrectly specified"));
  std::optional<int> delai_connexion = parametres_easy_connect(identifiant);
  std::optional<service_double> service = resoudre_service(identifiant);
  if (!service) return echec(e, erreur_ora(12154, "TNS:could not resolve the connect identifier specified"));
  if (service->muet) {
    std::this_thread::sleep_for(std::chrono::seconds(delai_connexion.value_or(60)));
    return echec(e, erreur_ora(12170, "TNS:Connect timeout occurred"));
  }
  if (sqlite3_open_v2(service->fichier.c_str(), &serveur->base, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(serveur->base);
    serveur->base = nullptr;
    return echec(e, erreur_ora(12541, "TNS:no listener"));
  }
  sqlite3_busy_timeout(serveur->base, 2000);
  sqlite3_progress_handler(serveur->base, 1000, surveiller_appel, serveur);
  serveur->acces = std::move(service->acces);
  aller_retour();
  return OCI_SUCCESS;
}

sword OCIServerDetach(OCIServer* srvhp, OCIError* errhp, ub4) {
  OCIError* e = erreur_du_fil(errhp);
  OCIServer* serveur = valide<OCIServer>(srvhp, OCI_HTYPE_SERVER);
  if (e == nullptr || serveur == nullptr) return OCI_INVALID_HANDLE;
  if (serveur->base == nullptr) return echec(e, erreur_ora(24324, "service handle not initialized"));
  if (serveur->session != nullptr && vivantes.count(serveur->session) != 0 && serveur->session->ouverte) {
    signaler("detachement avec une session encore ouverte");
    fermer_session(*serveur->session, serveur->base);
  }
  serveur->session = nullptr;
  sqlite3_close_v2(serveur->base);
  serveur->base = nullptr;
  aller_retour();
  ecrire_compteur();
  return OCI_SUCCESS;
}

sword OCISessionBegin(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 credt, ub4) {
  OCIError* e = erreur_du_fil(errhp);
  OCISvcCtx* service = valide<OCISvcCtx>(svchp, OCI_HTYPE_SVCCTX);
  OCISession* session = valide<OCISession>(usrhp, OCI_HTYPE_SESSION);
  if (e == nullptr || service == nullptr || session == nullptr) return OCI_INVALID_HANDLE;
  OCIServer* serveur = service->serveur;
  if (serveur == nullptr || serveur->base == nullptr) return echec(e, erreur_ora(3114, "not connected to ORACLE"));
  aller_retour();
  bool externe = credt == OCI_CRED_EXT;
  if (!externe && session->pwd.empty()) return echec(e, erreur_ora(1005, "null password given; logon denied"));
  auto accepte = std::find_if(serveur->acces.begin(), serveur->acces.end(), [&](const acces_accepte& a) {
    return externe ? a.externe : !a.externe && egaux_sans_casse(a.user, session->user) && a.pwd == session->pwd;
  });
  if (accepte == serveur->acces.end())
    return echec(e, erreur_ora(1017, selon_langue("invalid username/password; logon denied",
                                                  "nom utilisateur/mot de passe non valide ; connexion refus\xE9"
                                                  "e")));
  session->ouverte = true;
  session->schema = externe ? "OPS$EXTERNE" : en_majuscules(session->user);
  serveur->session = session;
  service->session = session;
  preparer_session(serveur->base);
  if (accepte->expire) return avertissement(e, erreur_ora(28002, "the password will expire within 7 days"));
  return OCI_SUCCESS;
}

sword OCISessionEnd(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4) {
  OCIError* e = erreur_du_fil(errhp);
  OCISvcCtx* service = valide<OCISvcCtx>(svchp, OCI_HTYPE_SVCCTX);
  OCISession* session = valide<OCISession>(usrhp, OCI_HTYPE_SESSION);
  if (e == nullptr || service == nullptr || session == nullptr) return OCI_INVALID_HANDLE;
  if (!session->ouverte || service->serveur == nullptr || service->serveur->base == nullptr) {
    return echec(e, erreur_ora(1012, "not logged on"));
  }
  aller_retour();
  fermer_session(*session, service->serveur->base);
  service->serveur->session = nullptr;
  return OCI_SUCCESS;
}

sword OCITransCommit(OCISvcCtx* svchp, OCIError* errhp, ub4) { return terminer(svchp, errhp, "COMMIT"); }

sword OCITransRollback(OCISvcCtx* svchp, OCIError* errhp, ub4) { return terminer(svchp, errhp, "ROLLBACK"); }

sword OCIBreak(void* hndlp, OCIError* errhp) {
  OCIError* e = erreur_du_fil(errhp);
  OCISvcCtx* service = valide<OCISvcCtx>(hndlp, OCI_HTYPE_SVCCTX);
  OCIServer* serveur = service != nullptr ? valide<OCIServer>(service->serveur, OCI_HTYPE_SERVER)
                                          : valide<OCIServer>(hndlp, OCI_HTYPE_SERVER);
  if (e == nullptr || serveur == nullptr) return OCI_INVALID_HANDLE;
  if (serveur->base == nullptr) return echec(e, erreur_ora(3114, "not connected to ORACLE"));
  serveur->interruption = true;
  return OCI_SUCCESS;
}

sword OCIStmtPrepare2(OCISvcCtx* svchp, OCIStmt** stmthp, OCIError* errhp, const oratext* stmttext, ub4 stmt_len,
                      const oratext*, ub4, ub4 language, ub4) {
  OCIError* e = erreur_du_fil(errhp);
  OCISvcCtx* service = valide<OCISvcCtx>(svchp, OCI_HTYPE_SVCCTX);
  if (e == nullptr || service == nullptr || stmthp == nullptr) return OCI_INVALID_HANDLE;
  if (language != OCI_NTV_SYNTAX) return echec(e, erreur_ora(1002, "unsupported syntax"));
  OCIStmt* st = creer<OCIStmt>(OCI_HTYPE_STMT);
  st->service = service;
  st->texte = du_client(texte_de(stmttext, stmt_len));
  st->type_instruction = type_instruction(premiers_mots(st->texte, 1));
  *stmthp = st;
  return OCI_SUCCESS;
}

sword OCIStmtRelease(OCIStmt* stmthp, OCIError* errhp, const oratext*, ub4, ub4) {
  OCIError* e = erreur_du_fil(errhp);
  OCIStmt* st = valide<OCIStmt>(stmthp, OCI_HTYPE_STMT);
  if (e == nullptr || st == nullptr) return OCI_INVALID_HANDLE;
  relacher_instruction(st);
  return OCI_SUCCESS;
}

sword OCIStmtExecute(OCISvcCtx* svchp, OCIStmt* stmtp, OCIError* errhp, ub4 iters, ub4 rowoff, const OCISnapshot*,
                     OCISnapshot*, ub4 mode) {
  OCIError* e = erreur_du_fil(errhp);
  OCISvcCtx* service = valide<OCISvcCtx>(svchp, OCI_HTYPE_SVCCTX);
  OCIStmt* st = valide<OCIStmt>(stmtp, OCI_HTYPE_STMT);
  if (e == nullptr || service == nullptr || st == nullptr) return OCI_INVALID_HANDLE;
  if (session_ouverte(service) == nullptr) return echec(e, erreur_ora(3114, "not connected to ORACLE"));
  st->service = service;
  st->executee = false;
  st->lignes_amenees.clear();
  st->fin_vue = st->fin_rendue = false;
  st->erreur_en_attente.reset();
  st->nombre_lignes = st->lignes_dernier_fetch = 0;
  if (st->type_instruction != OCI_STMT_SELECT && iters == 0) return echec(e, erreur_ora(24333, "zero iteration count"));
  aller_retour();
  if (auto coupure = lien_coupe(*service->serveur)) return echec(e, *coupure);
  sword statut = OCI_SUCCESS;
  {
    appel_limite appel(*service);
    if (st->type_instruction == OCI_STMT_SELECT) {
      statut = executer_requete(*st, e, iters, mode);
    } else {
      for (ub4 i = rowoff; i < iters && (statut == OCI_SUCCESS); ++i) statut = executer_instruction(*st, e);
    }
  }
  statut = conclure_appel(*service->serveur, e, st->texte, statut);
  reprendre_transaction(*service);
  if ((mode & OCI_COMMIT_ON_SUCCESS) != 0 && statut == OCI_SUCCESS) {
    terminer_transaction(*service->session, service->serveur->base, "COMMIT");
  }
  return statut;
}

#ifndef DOUBLE_SANS_FETCH
sword OCIStmtFetch2(OCIStmt* stmthp, OCIError* errhp, ub4 nrows, ub2 orientation, sb4, ub4) {
  OCIError* e = erreur_du_fil(errhp);
  OCIStmt* st = valide<OCIStmt>(stmthp, OCI_HTYPE_STMT);
  if (e == nullptr || st == nullptr) return OCI_INVALID_HANDLE;
  if (!st->executee) return echec(e, erreur_ora(24338, "statement handle not executed"));
  if (session_ouverte(st->service) == nullptr) return echec(e, erreur_ora(3114, "not connected to ORACLE"));
  if (orientation != OCI_FETCH_NEXT && orientation != OCI_DEFAULT)
    return echec(e, erreur_ora(24391, "invalid fetch operation"));
  if (st->type_instruction != OCI_STMT_SELECT || st->fin_rendue)
    return echec(e, erreur_ora(1002, "fetch out of sequence"));
  if (nrows == 0) {  // cancels the cursor
    st->lignes_amenees.clear();
    st->fin_vue = st->fin_rendue = true;
    return OCI_SUCCESS;
  }
  if (st->definitions.empty()) return echec(e, erreur_ora(24374, "define not done before fetch or execute and fetch"));
  sword statut;
  {
    appel_limite appel(*st->service);
    statut = remplir(*st, e, nrows, true);
  }
  statut = conclure_appel(*st->service->serveur, e, st->texte, statut);
  reprendre_transaction(*st->service);
  return statut;
}
#endif

sword OCIParamGet(const void* hndlp, ub4 htype, OCIError* errhp, void** parmdpp, ub4 pos) {
  OCIError* e = erreur_du_fil(errhp);
  OCIStmt* st = valide<OCIStmt>(hndlp, OCI_HTYPE_STMT);
  if (e == nullptr || st == nullptr || htype != OCI_HTYPE_STMT || parmdpp == nullptr) return OCI_INVALID_HANDLE;
  if (!st->executee) return echec(e, erreur_ora(24338, "statement handle not executed"));
  if (pos < 1 || pos > st->colonnes.size()) return echec(e, erreur_ora(24334, "no descriptor for this position"));
  OCIParam* p = creer<OCIParam>(OCI_DTYPE_PARAM);
  p->colonne = st->colonnes[pos - 1];
  *parmdpp = static_cast<poignee*>(p);
  return OCI_SUCCESS;
}

sword OCIDefineByPos(OCIStmt* stmtp, OCIDefine** defnpp, OCIError* errhp, ub4 position, void* valuep, sb4 value_sz,
                     ub2 dty, void* indp, ub2* rlenp, ub2* rcodep, ub4) {
  OCIError* e = erreur_du_fil(errhp);
  OCIStmt* st = valide<OCIStmt>(stmtp, OCI_HTYPE_STMT);
  if (e == nullptr || st == nullptr || defnpp == nullptr) return OCI_INVALID_HANDLE;
  if (position < 1 || valuep == nullptr) return echec(e, erreur_ora(24323, "value not allowed"));
  std::size_t taille_minimum = dty == SQLT_VNU ? sizeof(OCINumber) : dty == SQLT_ODT ? sizeof(OCIDate) : 1;
  bool connu = dty == SQLT_VNU || dty == SQLT_INT || dty == SQLT_STR || dty == SQLT_ODT || est_date(dty);
  if (!connu || dty == SQLT_DAT || value_sz < static_cast<sb4>(taille_minimum)) {
    return echec(e, erreur_ora(24323, "value not allowed"));
  }
  OCIDefine*& definition = st->definitions[position];
  if (definition == nullptr) definition = creer<OCIDefine>(OCI_HTYPE_DEFINE);
  definition->valeurs = valuep;
  definition->taille = value_sz;
  definition->type_externe = dty;
  definition->indicateurs = static_cast<sb2*>(indp);
  definition->longueurs = rlenp;
  definition->codes = rcodep;
  *defnpp = definition;
  return OCI_SUCCESS;
}

sword OCINumberToInt(OCIError* err, const OCINumber* number, uword rsl_length, uword rsl_flag, void* rsl) {
  OCIError* e = erreur_du_fil(err);
  if (e == nullptr) return OCI_INVALID_HANDLE;
  if (number == nullptr || rsl == nullptr)
    return echec(e, erreur_oci(22060, "argument [2] is an invalid or uninitialized number"));
  if (auto erreur = nombre_en_entier(decoder(*number), rsl_length, rsl_flag == OCI_NUMBER_SIGNED, rsl)) {
    return echec(e, *erreur);
  }
  return OCI_SUCCESS;
}

sword OCINumberFromText(OCIError* err, const oratext* str, ub4 str_length, const oratext* fmt, ub4 fmt_length,
                        const oratext*, ub4, OCINumber* number) {
  OCIError* e = erreur_du_fil(err);
  if (e == nullptr) return OCI_INVALID_HANDLE;
  if (str == nullptr || fmt == nullptr || number == nullptr)
    return echec(e, erreur_oci(22060, "argument [1] is an invalid or uninitialized number"));
  decimal nombre;
  if (auto erreur = texte_en_nombre(texte_de(str, str_length), texte_de(fmt, fmt_length), nombre))
    return echec(e, *erreur);
  if (auto erreur = encoder(nombre, *number)) return echec(e, *erreur);
  return OCI_SUCCESS;
}

sword OCINumberToText(OCIError* err, const OCINumber* number, const oratext* fmt, ub4 fmt_length, const oratext*, ub4,
                      ub4* buf_size, oratext* buf) {
  OCIError* e = erreur_du_fil(err);
  if (e == nullptr) return OCI_INVALID_HANDLE;
  if (number == nullptr || fmt == nullptr)
    return echec(e, erreur_oci(22060, "argument [2] is an invalid or uninitialized number"));
  std::string texte;
  if (auto erreur = nombre_en_texte(decoder(*number), texte_de(fmt, fmt_length), texte)) return echec(e, *erreur);
  if (!copier_texte(texte, buf_size, buf))
    return echec(e, erreur_oci(22065, "number to text translation for the given format causes overflow"));
  return OCI_SUCCESS;
}

sword OCIDateToText(OCIError* err, const OCIDate* date, const oratext* fmt, ub1 fmt_length, const oratext*, ub4,
                    ub4* buf_size, oratext* buf) {
  OCIError* e = erreur_du_fil(err);
  if (e == nullptr) return OCI_INVALID_HANDLE;
  if (date == nullptr) return echec(e, erreur_oci(21560, "argument 2 is null, invalid, or out of range"));
  instant v{date->annee, date->mois, date->jour, date->heure, date->minute, date->seconde, 0};
  std::string texte;
  std::string format = fmt != nullptr ? texte_de(fmt, fmt_length) : "DD-MON-YY";
  if (auto erreur = instant_en_texte(v, format, 0, texte)) return echec(e, *erreur);
  if (!copier_texte(texte, buf_size, buf)) return echec(e, erreur_ora(1877, "string is too long for internal buffer"));
  return OCI_SUCCESS;
}

sword OCIDateTimeToText(void* hndl, OCIError* err, const OCIDateTime* date, const oratext* fmt, ub1 fmt_length,
                        ub1 fsprec, const oratext*, std::size_t, ub4* buf_size, oratext* buf) {
  OCIError* e = erreur_du_fil(err);
  if (e == nullptr ||
      (valide<OCIEnv>(hndl, OCI_HTYPE_ENV) == nullptr && valide<OCISession>(hndl, OCI_HTYPE_SESSION) == nullptr)) {
    return OCI_INVALID_HANDLE;
  }
  OCIDateTime* horodatage = horodatage_valide(date);
  if (horodatage == nullptr) return echec(e, erreur_oci(21560, "argument 3 is null, invalid, or out of range"));
  std::string texte;
  std::string format = fmt != nullptr ? texte_de(fmt, fmt_length) : "DD-MON-YY HH.MI.SS.FF AM";
  if (auto erreur = instant_en_texte(horodatage->valeur, format, fsprec, texte)) return echec(e, *erreur);
  if (!copier_texte(texte, buf_size, buf)) return echec(e, erreur_ora(1877, "string is too long for internal buffer"));
  return OCI_SUCCESS;
}

}  // extern "C"
#pragma GCC visibility pop
