// The PostgreSQL engine: service names that are libpq connection URIs (postgresql://...,
// postgres://...), run with the session rules of an Oracle session through libpq's pipeline mode.
#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bdd/moteur.h"
#include "commun/textes.h"
#include "bdd/valeurs.h"
#include "commun/plateforme.h"

// Statement-level rollback. PostgreSQL aborts the whole transaction at the first error, Oracle
// undoes only the failing statement. Each statement of the scenario therefore runs just after a
// savepoint of ours, sent in the same pipeline (one network write, one round trip): on success
// the savepoint is released at the head of the next pipeline, on failure the next pipeline
// starts by rolling back to it, so a failure costs no round trip of its own either. The
// statement goes alone through the extended protocol, so its text, its error positions and
// its results are its own; it is never glued to other SQL text. After a statement that ends
// the transaction or handles savepoints itself (COMMIT, ROLLBACK, SAVEPOINT, RELEASE) ours is
// left alone: releasing it would release the scenario's own savepoints too.
enum class etat_point {
  AUCUN,        // no savepoint of ours to settle
  A_LIBERER,    // ours holds the last statement's work, which succeeded: release it
  A_ANNULER,    // the last statement failed after ours: roll back to it (it then stays set)
  A_ABANDONNER  // the transaction failed without a savepoint of ours: roll it back whole
};

struct session_pg : session_moteur {
  PGconn* pg = nullptr;
  etat_point point = etat_point::AUCUN;
  // A WARNING sent while the scenario's statement runs: the analogue of Oracle's success with
  // information, which makes the statement fail after having done its work.
  bool ecoute = false;
  bool averti = false;
  int code_avertissement = 0;
  std::string message_avertissement;
};

namespace {

// libpq, loaded at run time when a PostgreSQL service is chosen, so that runs on the other
// engines do not load it and the libraries it brings. Its functions are those of libpq-fe.h.
struct fonctions_libpq {
  decltype(&::PQclear) PQclear = nullptr;
  decltype(&::PQconninfoFree) PQconninfoFree = nullptr;
  decltype(&::PQconninfo) PQconninfo = nullptr;
  decltype(&::PQconninfoParse) PQconninfoParse = nullptr;
  decltype(&::PQsocket) PQsocket = nullptr;
  decltype(&::PQconnectPoll) PQconnectPoll = nullptr;
  decltype(&::PQconnectStartParams) PQconnectStartParams = nullptr;
  decltype(&::PQcmdStatus) PQcmdStatus = nullptr;
  decltype(&::PQenterPipelineMode) PQenterPipelineMode = nullptr;
  decltype(&::PQerrorMessage) PQerrorMessage = nullptr;
  decltype(&::PQfinish) PQfinish = nullptr;
  decltype(&::PQfreemem) PQfreemem = nullptr;
  decltype(&::PQftype) PQftype = nullptr;
  decltype(&::PQgetCopyData) PQgetCopyData = nullptr;
  decltype(&::PQgetResult) PQgetResult = nullptr;
  decltype(&::PQgetisnull) PQgetisnull = nullptr;
  decltype(&::PQgetlength) PQgetlength = nullptr;
  decltype(&::PQgetvalue) PQgetvalue = nullptr;
  decltype(&::PQnfields) PQnfields = nullptr;
  decltype(&::PQntuples) PQntuples = nullptr;
  decltype(&::PQparameterStatus) PQparameterStatus = nullptr;
  decltype(&::PQpipelineSync) PQpipelineSync = nullptr;
  decltype(&::PQputCopyEnd) PQputCopyEnd = nullptr;
  decltype(&::PQresultErrorField) PQresultErrorField = nullptr;
  decltype(&::PQresultErrorMessage) PQresultErrorMessage = nullptr;
  decltype(&::PQresultStatus) PQresultStatus = nullptr;
  decltype(&::PQsendQueryParams) PQsendQueryParams = nullptr;
  decltype(&::PQsetNoticeReceiver) PQsetNoticeReceiver = nullptr;
  decltype(&::PQsetSingleRowMode) PQsetSingleRowMode = nullptr;
  decltype(&::PQstatus) PQstatus = nullptr;
  decltype(&::PQtransactionStatus) PQtransactionStatus = nullptr;
};
// What the loader fills: each field of `f`, under the name of its symbol.
auto table_des_fonctions(fonctions_libpq& f) {
  return std::array{
      ENTREE_BIBLIOTHEQUE(f, PQclear),
      ENTREE_BIBLIOTHEQUE(f, PQconninfoFree),
      ENTREE_BIBLIOTHEQUE(f, PQconninfo),
      ENTREE_BIBLIOTHEQUE(f, PQconninfoParse),
      ENTREE_BIBLIOTHEQUE(f, PQsocket),
      ENTREE_BIBLIOTHEQUE(f, PQconnectPoll),
      ENTREE_BIBLIOTHEQUE(f, PQconnectStartParams),
      ENTREE_BIBLIOTHEQUE(f, PQcmdStatus),
      ENTREE_BIBLIOTHEQUE(f, PQenterPipelineMode),
      ENTREE_BIBLIOTHEQUE(f, PQerrorMessage),
      ENTREE_BIBLIOTHEQUE(f, PQfinish),
      ENTREE_BIBLIOTHEQUE(f, PQfreemem),
      ENTREE_BIBLIOTHEQUE(f, PQftype),
      ENTREE_BIBLIOTHEQUE(f, PQgetCopyData),
      ENTREE_BIBLIOTHEQUE(f, PQgetResult),
      ENTREE_BIBLIOTHEQUE(f, PQgetisnull),
      ENTREE_BIBLIOTHEQUE(f, PQgetlength),
      ENTREE_BIBLIOTHEQUE(f, PQgetvalue),
      ENTREE_BIBLIOTHEQUE(f, PQnfields),
      ENTREE_BIBLIOTHEQUE(f, PQntuples),
      ENTREE_BIBLIOTHEQUE(f, PQparameterStatus),
      ENTREE_BIBLIOTHEQUE(f, PQpipelineSync),
      ENTREE_BIBLIOTHEQUE(f, PQputCopyEnd),
      ENTREE_BIBLIOTHEQUE(f, PQresultErrorField),
      ENTREE_BIBLIOTHEQUE(f, PQresultErrorMessage),
      ENTREE_BIBLIOTHEQUE(f, PQresultStatus),
      ENTREE_BIBLIOTHEQUE(f, PQsendQueryParams),
      ENTREE_BIBLIOTHEQUE(f, PQsetNoticeReceiver),
      ENTREE_BIBLIOTHEQUE(f, PQsetSingleRowMode),
      ENTREE_BIBLIOTHEQUE(f, PQstatus),
      ENTREE_BIBLIOTHEQUE(f, PQtransactionStatus),
  };
}
fonctions_libpq pq;
void* bibliotheque_libpq = nullptr;


constexpr const char* CREER_DUAL = "CREATE TEMP VIEW dual AS SELECT 'X'::varchar(1) AS dummy";
constexpr const char* POINT = "SAVEPOINT varnok_instruction";
constexpr const char* LIBERER_POINT = "RELEASE SAVEPOINT varnok_instruction";
constexpr const char* ANNULER_POINT = "ROLLBACK TO SAVEPOINT varnok_instruction";
// A one-value query is read through a cursor, so the server makes its first row and no more.
constexpr const char* OUVRIR_CURSEUR = "DECLARE varnok_curseur NO SCROLL CURSOR FOR ";
constexpr const char* LIRE_CURSEUR = "FETCH FORWARD 1 FROM varnok_curseur";
constexpr const char* FERMER_CURSEUR = "CLOSE varnok_curseur";

// Type identifiers of the server's built-in types, as the row description gives them
// (a domain is described by its base type).
enum : Oid {
  TYPE_BOOL = 16, TYPE_CHAR = 18, TYPE_NAME = 19, TYPE_INT8 = 20, TYPE_INT2 = 21, TYPE_INT4 = 23,
  TYPE_TEXT = 25, TYPE_OID = 26, TYPE_FLOAT4 = 700, TYPE_FLOAT8 = 701, TYPE_UNKNOWN = 705,
  TYPE_BPCHAR = 1042, TYPE_VARCHAR = 1043, TYPE_DATE = 1082, TYPE_TIMESTAMP = 1114,
  TYPE_TIMESTAMPTZ = 1184, TYPE_NUMERIC = 1700,
};

enum class famille { ENTIER, DECIMAL, REEL, TEXTE, DATE, AUTRE };

famille famille_de(Oid type) {
  switch (type) {
    case TYPE_INT2: case TYPE_INT4: case TYPE_INT8: case TYPE_OID: return famille::ENTIER;
    case TYPE_NUMERIC: return famille::DECIMAL;
    case TYPE_FLOAT4: case TYPE_FLOAT8: return famille::REEL;
    case TYPE_TEXT: case TYPE_VARCHAR: case TYPE_BPCHAR: case TYPE_NAME: case TYPE_CHAR:
    case TYPE_UNKNOWN: return famille::TEXTE;
    case TYPE_DATE: case TYPE_TIMESTAMP: case TYPE_TIMESTAMPTZ: return famille::DATE;
    default: return famille::AUTRE;
  }
}

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// ---------------------------------------------------------------------------------------------
// Error record.

// The SQLSTATE read as a number in base 36 (digits, then A = 10 to Z = 35): one distinct
// code per SQLSTATE, 42P01 gives 6844177. 0 when there is none.
int code_sqlstate(const char* sqlstate) {
  if (sqlstate == nullptr || std::strlen(sqlstate) != 5) return 0;
  int code = 0;
  for (const char* c = sqlstate; *c != '\0'; ++c) {
    int chiffre36;
    if (*c >= '0' && *c <= '9') chiffre36 = *c - '0';
    else if (*c >= 'A' && *c <= 'Z') chiffre36 = *c - 'A' + 10;
    else return 0;
    code = code * 36 + chiffre36;
  }
  return code;
}

// One line out of a message of several: each run of blanks holding a line break becomes one
// blank, and the text ends at its last visible character.
std::string sur_une_ligne(std::string_view message) {
  std::string ligne;
  ligne.reserve(message.size());
  for (std::size_t i = 0; i < message.size();) {
    if (message[i] == '\n' || message[i] == '\r') {
      while (!ligne.empty() && (ligne.back() == ' ' || ligne.back() == '\t')) ligne.pop_back();
      while (i < message.size() && std::strchr("\n\r\t ", message[i]) != nullptr) ++i;
      ligne += ' ';
      continue;
    }
    ligne += message[i++];
  }
  while (!ligne.empty() && (ligne.back() == ' ' || ligne.back() == '\t')) ligne.pop_back();
  return ligne;
}

// The server's report as psql's verbose form gives its first lines: "ERROR:  42P01: relation
// "t" does not exist", then the detail when there is one. False when the result carries no
// SQLSTATE (an error of libpq itself).
bool composer_rapport(const PGresult* resultat, int& code, std::string& message) {
  const char* sqlstate = pq.PQresultErrorField(resultat, PG_DIAG_SQLSTATE);
  const char* principal = pq.PQresultErrorField(resultat, PG_DIAG_MESSAGE_PRIMARY);
  if (sqlstate == nullptr || principal == nullptr) return false;
  const char* gravite = pq.PQresultErrorField(resultat, PG_DIAG_SEVERITY);
  const char* detail = pq.PQresultErrorField(resultat, PG_DIAG_MESSAGE_DETAIL);
  message.assign(gravite != nullptr ? gravite : "ERROR").append(":  ").append(sqlstate).append(": ");
  message += principal;
  if (detail != nullptr) message.append(" DETAIL:  ").append(detail);
  message = sur_une_ligne(message);
  code = code_sqlstate(sqlstate);
  return true;
}


void recevoir_avis(void* argument, const PGresult* avis) {
  auto* session = static_cast<session_pg*>(argument);
  if (!session->ecoute || session->averti) return;
  const char* gravite = pq.PQresultErrorField(avis, PG_DIAG_SEVERITY_NONLOCALIZED);
  if (gravite == nullptr || std::strcmp(gravite, "WARNING") != 0) return;
  session->averti = composer_rapport(avis, session->code_avertissement, session->message_avertissement);
}

// ---------------------------------------------------------------------------------------------
// Pipelines: commands sent in one write, their results read back in order.

struct commande {
  std::string texte;
  bool de_l_utilisateur = false;  // the scenario's statement: its warnings count, rows one at a time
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
};

struct resultat_pg {
  PGresult* r;
  explicit resultat_pg(PGresult* resultat) : r(resultat) {}
  resultat_pg(const resultat_pg&) = delete;
  resultat_pg& operator=(const resultat_pg&) = delete;
  ~resultat_pg() { pq.PQclear(r); }
};

void noter_echec(bilan& b, PGconn* pg, const PGresult* resultat) {
  if (b.etat == issue::ECHOUEE) return;  // the first error is the reason
  b.etat = issue::ECHOUEE;
  if (resultat == nullptr || !composer_rapport(resultat, b.code, b.message)) {
    const char* message = resultat != nullptr ? pq.PQresultErrorMessage(resultat) : "";
    b.code = 0;
    b.message = sur_une_ligne(*message != '\0' ? message : pq.PQerrorMessage(pg));
  }
}

// Reads every result of the next command, up to the end marker libpq gives after it. Rows come
// one at a time when `ligne_a_ligne` holds: only the first is kept, the others are dropped.
bilan lire_commande(PGconn* pg, bool ligne_a_ligne) {
  if (ligne_a_ligne) pq.PQsetSingleRowMode(pg);
  bilan b;
  bool recu = false;
  while (PGresult* brut = pq.PQgetResult(pg)) {
    resultat_pg resultat(brut);
    recu = true;
    switch (pq.PQresultStatus(brut)) {
      case PGRES_SINGLE_TUPLE:
      case PGRES_TUPLES_OK:
        b.requete = true;
        if (!b.ligne && pq.PQntuples(brut) > 0 && pq.PQnfields(brut) > 0) {
          b.ligne = true;
          b.nulle = pq.PQgetisnull(brut, 0, 0) != 0;
          b.type = pq.PQftype(brut, 0);
          b.valeur.assign(pq.PQgetvalue(brut, 0, 0), static_cast<std::size_t>(pq.PQgetlength(brut, 0, 0)));
        }
        if (pq.PQresultStatus(brut) == PGRES_TUPLES_OK) b.etiquette = pq.PQcmdStatus(brut);
        break;
      case PGRES_COMMAND_OK: b.etiquette = pq.PQcmdStatus(brut); break;
      case PGRES_EMPTY_QUERY: b.etat = issue::VIDE; break;
      case PGRES_PIPELINE_ABORTED: b.etat = issue::SAUTEE; break;
      case PGRES_COPY_IN:
        // COPY from the client has no data to read here: ending it makes the server fail it.
        pq.PQputCopyEnd(pg, "COPY FROM STDIN n'est pas pris en charge");
        break;
      case PGRES_COPY_OUT: {
        char* tampon = nullptr;
        while (pq.PQgetCopyData(pg, &tampon, 0) > 0) pq.PQfreemem(tampon);
        break;
      }
      default: noter_echec(b, pg, brut); break;
    }
  }
  if (!recu) noter_echec(b, pg, nullptr);  // nothing came back: the connection is lost
  return b;
}

// Sends `commandes` in one pipeline, then reads back what each gave. A command that could not
// be sent fails with libpq's reason; the commands after a failed one are skipped by the server.
std::vector<bilan> executer_pipeline(session_pg* session, const std::vector<commande>& commandes) {
  PGconn* pg = session->pg;
  std::vector<bilan> bilans(commandes.size());
  std::size_t envoyees = 0;
  while (envoyees < commandes.size() &&
         pq.PQsendQueryParams(pg, commandes[envoyees].texte.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1) {
    ++envoyees;
  }
  bool synchronise = pq.PQpipelineSync(pg) == 1;
  for (std::size_t i = 0; i < commandes.size(); ++i) {
    if (i >= envoyees) {
      noter_echec(bilans[i], pg, nullptr);
      continue;
    }
    session->ecoute = commandes[i].de_l_utilisateur;
    bilans[i] = lire_commande(pg, commandes[i].de_l_utilisateur);
    session->ecoute = false;
  }
  if (synchronise) {
    while (PGresult* brut = pq.PQgetResult(pg)) {
      resultat_pg resultat(brut);
      if (pq.PQresultStatus(brut) == PGRES_PIPELINE_SYNC) break;
    }
  }
  return bilans;
}

// ---------------------------------------------------------------------------------------------
// Statement-level rollback around each statement of the scenario.

// The commands that settle the previous statement and set a savepoint for the next one.
void ajouter_protection(session_pg* session, std::vector<commande>& commandes) {
  switch (session->point) {
    case etat_point::A_LIBERER:
      commandes.push_back({LIBERER_POINT});
      commandes.push_back({POINT});
      return;
    case etat_point::A_ANNULER: commandes.push_back({ANNULER_POINT}); return;
    case etat_point::A_ABANDONNER:
      commandes.push_back({"ROLLBACK"});
      commandes.push_back({"BEGIN"});
      commandes.push_back({POINT});
      return;
    case etat_point::AUCUN:
      // Automatic commit is off: a transaction is open before any statement of the scenario.
      if (pq.PQtransactionStatus(session->pg) == PQTRANS_IDLE) commandes.push_back({"BEGIN"});
      commandes.push_back({POINT});
      return;
  }
}

// True when the commands of the protection all succeeded; else the first failure is recorded.
bool protection_reussie(const std::vector<bilan>& bilans, std::size_t nombre) {
  for (std::size_t i = 0; i < nombre; ++i) {
    if (bilans[i].etat != issue::REUSSIE) {
      bdd_noter_erreur(bilans[i].code, bilans[i].message);
      return false;
    }
  }
  return true;
}

// True when the statement of this command tag left the savepoints as they were: not one that
// ends the transaction or handles savepoints itself.
bool laisse_les_points(const std::string& etiquette) {
  for (const char* debut : {"SAVEPOINT", "RELEASE", "ROLLBACK", "COMMIT", "PREPARE TRANSACTION"}) {
    if (etiquette.rfind(debut, 0) == 0) return false;
  }
  return true;
}

// What the next statement must settle, once the scenario's statement has run.
void noter_point(session_pg* session, bool protege, const bilan& instruction) {
  switch (pq.PQtransactionStatus(session->pg)) {
    case PQTRANS_INERROR:
      session->point = protege ? etat_point::A_ANNULER : etat_point::A_ABANDONNER;
      return;
    case PQTRANS_INTRANS:
      session->point = protege && instruction.etat == issue::REUSSIE && laisse_les_points(instruction.etiquette)
                           ? etat_point::A_LIBERER
                           : etat_point::AUCUN;
      return;
    default: session->point = etat_point::AUCUN; return;  // no transaction, or no connection
  }
}

void commencer_ecoute(session_pg* session) {
  session->averti = false;
  session->code_avertissement = 0;
  session->message_avertissement.clear();
}

// The outcome of a statement that ran: its error, or the warning it raised, is recorded.
bool resultat_instruction(session_pg* session, const bilan& instruction) {
  switch (instruction.etat) {
    case issue::REUSSIE: break;
    case issue::VIDE: bdd_noter_erreur(0, "instruction SQL vide"); return false;
    case issue::ECHOUEE:
    case issue::SAUTEE: bdd_noter_erreur(instruction.code, instruction.message); return false;
  }
  if (!session->averti) return true;
  bdd_noter_erreur(session->code_avertissement, session->message_avertissement);
  return false;
}

// Runs the scenario's statement `texte` alone, rows read one at a time (the first one kept in
// `instruction`). False when the protection failed (reason recorded, statement not run).
bool executer_protege(session_pg* session, const char* texte, bilan& instruction) {
  std::vector<commande> commandes;
  ajouter_protection(session, commandes);
  std::size_t protection = commandes.size();
  commandes.push_back({texte, true});
  commencer_ecoute(session);
  std::vector<bilan> bilans = executer_pipeline(session, commandes);
  bool protege = protection_reussie(bilans, protection);
  instruction = bilans[protection];
  noter_point(session, protege, instruction);
  return protege;
}

// ---------------------------------------------------------------------------------------------
// Values: the canonical rendering of the engines.

// A numeric's text as Oracle's numeric format gives it: rounded to 24 decimals (half away from
// zero), no trailing zeros after the point, no trailing point, no exponent. NaN and the
// infinities keep the server's text.
std::string texte_depuis_numeric(std::string_view texte) {
  std::size_t i = 0;
  bool negatif = !texte.empty() && texte[0] == '-';
  if (negatif) ++i;
  std::size_t point = texte.find('.', i);
  std::string entiere(texte.substr(i, point == std::string_view::npos ? std::string_view::npos : point - i));
  std::string decimales(point == std::string_view::npos ? std::string_view() : texte.substr(point + 1));
  for (char c : entiere + decimales) {
    if (!chiffre(c)) return std::string(texte);
  }
  if (entiere.empty()) return std::string(texte);
  constexpr std::size_t DECIMALES = 24;
  if (decimales.size() > DECIMALES) {
    bool arrondir = decimales[DECIMALES] >= '5';
    decimales.resize(DECIMALES);
    // Carry the rounding through the decimals, then the integer digits.
    for (std::size_t k = DECIMALES; arrondir && k > 0; --k) {
      arrondir = decimales[k - 1] == '9';
      decimales[k - 1] = arrondir ? '0' : static_cast<char>(decimales[k - 1] + 1);
    }
    for (std::size_t k = entiere.size(); arrondir && k > 0; --k) {
      arrondir = entiere[k - 1] == '9';
      entiere[k - 1] = arrondir ? '0' : static_cast<char>(entiere[k - 1] + 1);
    }
    if (arrondir) entiere.insert(entiere.begin(), '1');
  }
  while (!decimales.empty() && decimales.back() == '0') decimales.pop_back();
  bool nul = entiere.find_first_not_of('0') == std::string::npos && decimales.empty();
  std::string rendu = negatif && !nul ? "-" : "";
  rendu += entiere;
  if (!decimales.empty()) rendu.append(".").append(decimales);
  return rendu;
}

bool lire_reel(std::string_view texte, double& valeur) {
  auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  return erreur == std::errc() && fin == texte.data() + texte.size();
}

// The digits of a day, a month or a year, or empty when `texte` holds something else.
std::string_view nombre(std::string_view texte) {
  if (texte.empty()) return {};
  for (char c : texte) {
    if (!chiffre(c)) return {};
  }
  return texte;
}

std::vector<std::string_view> couper(std::string_view texte, char separateur) {
  std::vector<std::string_view> morceaux;
  for (std::size_t debut = 0;;) {
    std::size_t fin = texte.find(separateur, debut);
    morceaux.push_back(texte.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
    if (fin == std::string_view::npos) return morceaux;
    debut = fin + 1;
  }
}

std::string_view mois_en_chiffres(std::string_view nom) {
  static constexpr std::array<const char*, 12> NOMS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr std::array<const char*, 12> CHIFFRES = {"01", "02", "03", "04", "05", "06",
                                                           "07", "08", "09", "10", "11", "12"};
  for (std::size_t i = 0; i < NOMS.size(); ++i) {
    if (nom == NOMS[i]) return CHIFFRES[i];
  }
  return {};
}

// A date or timestamp's text as YYYY-MM-DD, from the server's text in the session's DateStyle
// (ISO, SQL, Postgres or German, day or month first); dates before Christ keep their " BC".
// The server's text as it is when it is not a date (infinity).
std::string texte_depuis_date(std::string_view texte, std::string_view style) {
  bool avant_jc = texte.size() > 3 && texte.substr(texte.size() - 3) == " BC";
  bool jour_d_abord = style.find("DMY") != std::string_view::npos;
  std::string_view premier = texte.substr(0, texte.find(' '));
  std::string_view annee, mois, jour;
  auto ordonner = [&](std::string_view a, std::string_view b) {
    jour = jour_d_abord ? a : b;
    mois = jour_d_abord ? b : a;
  };
  if (style.rfind("ISO", 0) == 0) {
    auto parties = couper(premier, '-');
    if (parties.size() == 3) annee = parties[0], mois = parties[1], jour = parties[2];
  } else if (style.rfind("German", 0) == 0) {
    auto parties = couper(premier, '.');
    if (parties.size() == 3) jour = parties[0], mois = parties[1], annee = parties[2];
  } else if (style.rfind("SQL", 0) == 0) {
    auto parties = couper(premier, '/');
    if (parties.size() == 3) ordonner(parties[0], parties[1]), annee = parties[2];
  } else if (premier.find('-') != std::string_view::npos) {  // Postgres style, a date
    auto parties = couper(premier, '-');
    if (parties.size() == 3) ordonner(parties[0], parties[1]), annee = parties[2];
  } else {  // Postgres style, a timestamp: "Tue Mar 05 10:00:00 2024 UTC" or "Tue 05 Mar ..."
    auto mots = couper(texte, ' ');
    if (mots.size() >= 5) {
      jour = jour_d_abord ? mots[1] : mots[2];
      mois = mois_en_chiffres(jour_d_abord ? mots[2] : mots[1]);
      annee = mots[4];
    }
  }
  if (nombre(annee).empty() || nombre(mois).size() != 2 || nombre(jour).size() != 2) return std::string(texte);
  std::string rendu;
  rendu.append(annee).append("-").append(mois).append("-").append(jour);
  if (avant_jc) rendu += " BC";
  return rendu;
}

int32_t entier_de(const bilan& valeur) {
  if (valeur.nulle) return 0;
  switch (famille_de(valeur.type)) {
    case famille::ENTIER: {
      int64_t entier = 0;
      const char* fin = valeur.valeur.data() + valeur.valeur.size();
      auto [ptr, erreur] = std::from_chars(valeur.valeur.data(), fin, entier);
      return erreur == std::errc() && ptr == fin ? entier_depuis_entier(entier) : 0;
    }
    case famille::REEL: {
      double reel = 0;
      return lire_reel(valeur.valeur, reel) ? entier_depuis_reel(reel) : 0;
    }
    case famille::DECIMAL:
    case famille::TEXTE: return entier_depuis_texte(valeur.valeur);
    case famille::DATE:
    case famille::AUTRE: return 0;
  }
  return 0;
}

std::string texte_de(session_pg* session, const bilan& valeur) {
  if (valeur.nulle) return {};
  switch (famille_de(valeur.type)) {
    case famille::DECIMAL: return texte_depuis_numeric(valeur.valeur);
    case famille::REEL: {
      double reel = 0;
      if (lire_reel(valeur.valeur, reel) && std::isfinite(reel)) return texte_depuis_reel(reel);
      return valeur.valeur;
    }
    case famille::DATE: {
      const char* style = pq.PQparameterStatus(session->pg, "DateStyle");
      return texte_depuis_date(valeur.valeur, style != nullptr ? style : "ISO, MDY");
    }
    case famille::ENTIER:
    case famille::TEXTE:
    case famille::AUTRE: return valeur.valeur;
  }
  return valeur.valeur;
}

// ---------------------------------------------------------------------------------------------
// Connection URIs: where their passwords are written, and what of them may be shown.

// How libpq reads the start of a URI: the user information runs from the "://" to the first
// '@' that no '/' comes before, and the host part from there to the first '/' or '?'.
struct lecture_uri {
  std::size_t debut = 0;                         // just after "://"
  std::size_t arobase = std::string_view::npos;  // the '@' that ends the user information
  std::size_t debut_hote = 0;
  std::size_t fin_hote = 0;                      // the first '/' or '?' after it, or the end
};

lecture_uri lire_uri(std::string_view uri) {
  lecture_uri l;
  std::size_t schema = uri.find("://");
  l.debut = schema == std::string_view::npos ? uri.size() : schema + 3;
  std::size_t arobase = uri.find('@', l.debut);
  if (arobase != std::string_view::npos && uri.substr(l.debut, arobase - l.debut).find('/') == std::string_view::npos) {
    l.arobase = arobase;
  }
  l.debut_hote = l.arobase == std::string_view::npos ? l.debut : l.arobase + 1;
  l.fin_hote = std::min(uri.find_first_of("/?", l.debut_hote), uri.size());
  return l;
}

struct place {
  std::size_t debut;
  std::size_t longueur;
};

// The places of the passwords written in the URI, in the order of the text: after the ':' of
// user:password@, and the value of each password= query parameter. None is empty.
std::vector<place> places_des_mots_de_passe(std::string_view uri) {
  std::vector<place> places;
  lecture_uri l = lire_uri(uri);
  if (l.arobase != std::string_view::npos) {
    std::size_t deux_points = uri.substr(0, l.arobase).find(':', l.debut);
    if (deux_points != std::string_view::npos && deux_points + 1 < l.arobase) {
      places.push_back({deux_points + 1, l.arobase - deux_points - 1});
    }
  }
  std::size_t requete = uri.find('?', l.debut_hote);
  if (requete == std::string_view::npos) return places;
  constexpr std::string_view CLE = "password=";
  for (std::size_t debut = requete + 1; debut < uri.size();) {
    std::size_t fin = std::min(uri.find('&', debut), uri.size());
    if (uri.substr(debut, fin - debut).starts_with(CLE) && fin > debut + CLE.size()) {
      places.push_back({debut + CLE.size(), fin - debut - CLE.size()});
    }
    debut = fin + 1;
  }
  return places;
}

std::string service_affichable(const std::string& tns) {
  std::string affiche = tns;
  std::vector<place> places = places_des_mots_de_passe(tns);
  for (auto p = places.rbegin(); p != places.rend(); ++p) affiche.replace(p->debut, p->longueur, "***");
  return affiche;
}

// True when the host part, as libpq reads it, holds an '@': one written in a password or a user
// name. libpq would end the password at the first '@' and take the rest for a host name.
bool arobase_dans_hote(std::string_view uri) {
  lecture_uri l = lire_uri(uri);
  return l.arobase != std::string_view::npos &&
         uri.substr(l.debut_hote, l.fin_hote - l.debut_hote).find('@') != std::string_view::npos;
}

// Every text a password of the connection may be written as: the password of the connection
// string, the password libpq reads from the URI (decoded, as the connection uses it) and each
// one as written in the URI. Longest first, without repeats. A password equal to a user name of
// the connection is left out: the user name is shown anyway, and messages that name the user
// stay readable.
std::vector<std::string> secrets_de(const std::string& tns, const std::string& user, const std::string& pwd) {
  std::vector<std::string> secrets;
  std::vector<std::string> noms{user};
  auto ajouter = [&secrets](std::string_view secret) {
    if (!secret.empty() && std::find(secrets.begin(), secrets.end(), secret) == secrets.end()) {
      secrets.emplace_back(secret);
    }
  };
  ajouter(pwd);
  char* erreur = nullptr;
  if (PQconninfoOption* options = pq.PQconninfoParse(tns.c_str(), &erreur)) {
    for (PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
      if (option->val == nullptr) continue;
      if (std::strcmp(option->keyword, "password") == 0) ajouter(option->val);
      if (std::strcmp(option->keyword, "user") == 0) noms.emplace_back(option->val);
    }
    pq.PQconninfoFree(options);
  }
  if (erreur != nullptr) pq.PQfreemem(erreur);
  for (place p : places_des_mots_de_passe(tns)) ajouter(std::string_view(tns).substr(p.debut, p.longueur));
  std::erase_if(secrets, [&noms](const std::string& secret) {
    return std::find(noms.begin(), noms.end(), secret) != noms.end();
  });
  std::stable_sort(secrets.begin(), secrets.end(), [](const std::string& a, const std::string& b) {
    return a.size() > b.size();
  });
  return secrets;
}

// Whether the characters around an occurrence make it a whole value: quoted, between blanks or
// punctuation, or in the places of a URI (":password@", "password=value&"), never inside a word.
bool borne_avant(char c) { return std::string_view(" \t\"'(:=").find(c) != std::string_view::npos; }
bool borne_apres(char c) { return std::string_view(" \t\"'),.;:@&").find(c) != std::string_view::npos; }

// `message` with every password of the connection masked where it stands as a whole value, and
// the URI, when libpq quotes it, shown as service_affichable() shows it.
std::string sans_secrets(std::string message, const std::string& tns, const std::string& user,
                        const std::string& pwd) {
  std::string affiche = service_affichable(tns);
  for (std::size_t position = message.find(tns); !tns.empty() && position != std::string::npos;
       position = message.find(tns, position + affiche.size())) {
    message.replace(position, tns.size(), affiche);
  }
  for (const std::string& secret : secrets_de(tns, user, pwd)) {
    for (std::size_t position = message.find(secret); position != std::string::npos;
         position = message.find(secret, position + 1)) {
      std::size_t fin = position + secret.size();
      if ((position > 0 && !borne_avant(message[position - 1])) || (fin < message.size() && !borne_apres(message[fin]))) {
        continue;
      }
      message.replace(position, secret.size(), "***");
    }
  }
  return message;
}

// libpq's reason for a connection that failed or was lost, with the passwords masked out.
void noter_erreur_connexion(PGconn* pg, const std::string& tns, const std::string& user, const std::string& pwd) {
  bdd_noter_erreur(0, sans_secrets(sur_une_ligne(pq.PQerrorMessage(pg)), tns, user, pwd));
}

// ---------------------------------------------------------------------------------------------
// The engine's entries.

bool reconnait(std::string_view tns) { return tns.starts_with("postgresql://") || tns.starts_with("postgres://"); }

void nettoyer() {
  liberer_bibliotheque(bibliotheque_libpq);
  bibliotheque_libpq = nullptr;
  pq = {};
}

// Loads libpq and every function the engine calls; false when the library or one of them
// (pipeline mode needs libpq 14) is missing.
bool initialiser() {
  if (bibliotheque_libpq != nullptr) return true;
  std::string manquant;
  bibliotheque_libpq = charger_bibliotheque(nom_client_postgres(), table_des_fonctions(pq), manquant);
  return bibliotheque_libpq != nullptr;
}

// delai_connexion, for the next opening; 0 for none.
int delai_ouverture_s = 0;

// The wait that bounds the opening, in milliseconds, or -1 for no limit: delai_connexion when
// the run sets it, else the connect_timeout of the URI (at least two seconds, as libpq counts it).
int delai_connexion(PGconn* pg) {
  if (delai_ouverture_s > 0) return delai_ouverture_s * 1000;
  int secondes = 0;
  if (PQconninfoOption* options = pq.PQconninfo(pg)) {
    for (PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
      if (std::strcmp(option->keyword, "connect_timeout") == 0 && option->val != nullptr) {
        secondes = std::atoi(option->val);
      }
    }
    pq.PQconninfoFree(options);
  }
  if (secondes <= 0) return -1;
  return (secondes < 2 ? 2 : secondes) * 1000;
}

// Opens the connection without libpq's own wait loop, so that the session's notice receiver
// is in place before the server's first message: a WARNING sent while the connection opens
// would otherwise reach the error stream. Null on failure, with the reason recorded.
PGconn* connecter(const char* const* cles, const char* const* valeurs, session_pg* session,
                  const std::string& tns, const std::string& user, const std::string& pwd) {
  PGconn* pg = pq.PQconnectStartParams(cles, valeurs, 1);
  if (pg == nullptr) {
    bdd_noter_erreur(0, "libpq : plus de memoire");
    return nullptr;
  }
  pq.PQsetNoticeReceiver(pg, recevoir_avis, session);
  // connect_timeout bounds the whole opening, not each of its steps.
  int delai_ms = delai_connexion(pg);
  int32_t echeance = horloge_ms() + delai_ms;
  // Until the first poll, libpq waits for the socket to be writable.
  PostgresPollingStatusType etat = PGRES_POLLING_WRITING;
  bool expire = false;
  while (pq.PQstatus(pg) != CONNECTION_BAD && etat != PGRES_POLLING_OK && etat != PGRES_POLLING_FAILED) {
    int reste_ms = delai_ms < 0 ? -1 : std::max(0, static_cast<int>(echeance - horloge_ms()));
    if (attendre_descripteur(pq.PQsocket(pg), etat == PGRES_POLLING_WRITING, reste_ms) == 0) {
      expire = true;
      break;
    }
    etat = pq.PQconnectPoll(pg);
  }
  if (!expire && pq.PQstatus(pg) == CONNECTION_OK) return pg;
  if (expire) {
    bdd_noter_erreur(0, "timeout expired");
  } else {
    noter_erreur_connexion(pg, tns, user, pwd);
  }
  pq.PQfinish(pg);
  return nullptr;
}

session_moteur* ouvrir(const std::string& tns, const std::string& user, const std::string& pwd) {
  if (arobase_dans_hote(tns)) {
    bdd_noter_erreur(0, textes::URI_AROBASE_DANS_HOTE);
    return nullptr;
  }
  // Entries after the URI win over what it says; empty ones leave libpq's defaults (its
  // environment, its password file). The texts of the tool are Windows-1252, so is the
  // client encoding unless the URI asks for another.
  const char* cles[] = {"client_encoding", "fallback_application_name", "dbname", "user", "password", nullptr};
  const char* valeurs[] = {"WIN1252", "varnok", tns.c_str(), user.c_str(), pwd.c_str(), nullptr};
  auto* session = new session_pg();
  // Notices are the server's; they are not printed (a WARNING is kept while a statement runs).
  PGconn* pg = connecter(cles, valeurs, session, tns, user, pwd);
  if (pg == nullptr) {
    delete session;
    return nullptr;
  }
  session->pg = pg;
  if (pq.PQenterPipelineMode(pg) != 1) {
    noter_erreur_connexion(pg, tns, user, pwd);
    pq.PQfinish(pg);
    delete session;
    return nullptr;
  }
  // Oracle's one-row table, for this session only, outside the scenario's transaction so that
  // a ROLLBACK keeps it; a server that refuses it (a read-only standby) goes without.
  executer_pipeline(session, {{CREER_DUAL}});
  if (pq.PQstatus(pg) != CONNECTION_OK) {
    noter_erreur_connexion(pg, tns, user, pwd);
    pq.PQfinish(pg);
    delete session;
    return nullptr;
  }
  return session;
}

void fermer(session_moteur* moteur) {
  session_pg* session = static_cast<session_pg*>(moteur);
  if (session == nullptr) return;
  PGTransactionStatusType transaction = pq.PQtransactionStatus(session->pg);
  if (transaction == PQTRANS_INTRANS || transaction == PQTRANS_INERROR) executer_pipeline(session, {{"ROLLBACK"}});
  pq.PQfinish(session->pg);
  delete session;
}

// One-value query: the first row of a cursor on `texte`. A text the cursor refuses (not a
// query, or in error) is run again as it stands, once rolled back to the savepoint: that run
// gives the statement's own outcome (its error, or its changes when it is not a query).
bool premiere_ligne(session_pg* session, const char* texte, bilan& ligne) {
  std::vector<commande> commandes;
  ajouter_protection(session, commandes);
  std::size_t protection = commandes.size();
  commandes.push_back({std::string(OUVRIR_CURSEUR) + texte, true});
  commandes.push_back({LIRE_CURSEUR, true});
  commandes.push_back({FERMER_CURSEUR});
  commencer_ecoute(session);
  std::vector<bilan> bilans = executer_pipeline(session, commandes);
  bool protege = protection_reussie(bilans, protection);
  const bilan& ouverture = bilans[protection];
  if (!protege || ouverture.etat == issue::REUSSIE) {
    ligne = bilans[protection + 1];
    noter_point(session, protege, ligne);
    if (!protege) return false;
    if (!resultat_instruction(session, ligne)) return false;
    return ligne.ligne;
  }
  noter_point(session, protege, ouverture);
  if (ouverture.etat != issue::ECHOUEE || pq.PQstatus(session->pg) != CONNECTION_OK) {
    return resultat_instruction(session, ouverture);
  }
  if (!executer_protege(session, texte, ligne)) return false;
  if (!resultat_instruction(session, ligne)) return false;
  return ligne.requete && ligne.ligne;
}

bool requete_entier(session_moteur* moteur, const char* texte, int32_t* entier) {
  session_pg* session = static_cast<session_pg*>(moteur);
  bilan ligne;
  if (!premiere_ligne(session, texte, ligne)) return false;
  *entier = entier_de(ligne);
  return true;
}

bool requete_texte(session_moteur* moteur, const char* texte, std::string* zone) {
  session_pg* session = static_cast<session_pg*>(moteur);
  bilan ligne;
  if (!premiere_ligne(session, texte, ligne)) return false;
  *zone = texte_de(session, ligne);
  return true;
}

bool executer(session_moteur* moteur, const char* texte) {
  session_pg* session = static_cast<session_pg*>(moteur);
  bilan instruction;
  if (!executer_protege(session, texte, instruction)) return false;
  return resultat_instruction(session, instruction);
}

const char* limiter_connexion(const std::string&, int secondes) {
  delai_ouverture_s = secondes;
  return nullptr;
}

}  // namespace

extern const moteur_bdd MOTEUR_POSTGRES = {
    .message_initialisation = textes::ERREUR_INITIALISATION_POSTGRES,
    .reconnait = reconnait,
    .service_affichable = service_affichable,
    .initialiser = initialiser,
    .nettoyer = nettoyer,
    .ouvrir = ouvrir,
    .fermer = fermer,
    .requete_entier = requete_entier,
    .requete_texte = requete_texte,
    .executer = executer,
    .limiter_connexion = limiter_connexion,
    .limiter_requetes = nullptr,
};
