// The libpq client layer: libpq's function table and its loading, error reports, pipelines,
// connections, and the passwords of a URI. What each call does is libpq's; bdd/libpq.h states it.
#include "bdd/libpq.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "bdd/bibliotheques.h"
#include "bdd/moteur.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"

fonctions_libpq pq;

namespace {

void* bibliotheque_libpq = nullptr;

// libpq's own words for an opening that connect_timeout cuts short: the wait loop is ours, the
// message stays the one libpq gives.
constexpr const char* DELAI_EXPIRE = "timeout expired";

// The server's words when a cancel request stopped a statement (a statement_timeout gives the
// same SQLSTATE with other words).
constexpr const char* ANNULEE_SUR_DEMANDE = "canceling statement due to user request";

// What the loader fills: each field of `f`, under the name of its symbol.
auto table_des_fonctions(fonctions_libpq& f) {
  return std::array{
      ENTREE_BIBLIOTHEQUE(f, PQcancel),
      ENTREE_BIBLIOTHEQUE(f, PQclear),
      ENTREE_BIBLIOTHEQUE(f, PQconninfoFree),
      ENTREE_BIBLIOTHEQUE(f, PQconninfo),
      ENTREE_BIBLIOTHEQUE(f, PQconninfoParse),
      ENTREE_BIBLIOTHEQUE(f, PQsocket),
      ENTREE_BIBLIOTHEQUE(f, PQconnectPoll),
      ENTREE_BIBLIOTHEQUE(f, PQconnectStartParams),
      ENTREE_BIBLIOTHEQUE(f, PQconsumeInput),
      ENTREE_BIBLIOTHEQUE(f, PQcmdStatus),
      ENTREE_BIBLIOTHEQUE(f, PQenterPipelineMode),
      ENTREE_BIBLIOTHEQUE(f, PQerrorMessage),
      ENTREE_BIBLIOTHEQUE(f, PQfinish),
      ENTREE_BIBLIOTHEQUE(f, PQfreeCancel),
      ENTREE_BIBLIOTHEQUE(f, PQfreemem),
      ENTREE_BIBLIOTHEQUE(f, PQftype),
      ENTREE_BIBLIOTHEQUE(f, PQgetCancel),
      ENTREE_BIBLIOTHEQUE(f, PQgetCopyData),
      ENTREE_BIBLIOTHEQUE(f, PQgetResult),
      ENTREE_BIBLIOTHEQUE(f, PQgetisnull),
      ENTREE_BIBLIOTHEQUE(f, PQgetlength),
      ENTREE_BIBLIOTHEQUE(f, PQgetvalue),
      ENTREE_BIBLIOTHEQUE(f, PQisBusy),
      ENTREE_BIBLIOTHEQUE(f, PQnfields),
      ENTREE_BIBLIOTHEQUE(f, PQntuples),
      ENTREE_BIBLIOTHEQUE(f, PQparameterStatus),
      ENTREE_BIBLIOTHEQUE(f, PQpipelineSync),
      ENTREE_BIBLIOTHEQUE(f, PQputCopyEnd),
      ENTREE_BIBLIOTHEQUE(f, PQresultErrorField),
      ENTREE_BIBLIOTHEQUE(f, PQresultErrorMessage),
      ENTREE_BIBLIOTHEQUE(f, PQresultStatus),
      ENTREE_BIBLIOTHEQUE(f, PQsendPrepare),
      ENTREE_BIBLIOTHEQUE(f, PQsendQueryParams),
      ENTREE_BIBLIOTHEQUE(f, PQsendQueryPrepared),
      ENTREE_BIBLIOTHEQUE(f, PQsetNoticeReceiver),
      ENTREE_BIBLIOTHEQUE(f, PQsetSingleRowMode),
      ENTREE_BIBLIOTHEQUE(f, PQstatus),
      ENTREE_BIBLIOTHEQUE(f, PQtransactionStatus),
  };
}

// ---------------------------------------------------------------------------------------------
// Error record.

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

// The notice receiver of a connection: keeps the first WARNING while `avis` listens.
void recevoir_avis(void* argument, const PGresult* resultat) {
  auto* avis = static_cast<avis_pg*>(argument);
  if (!avis->ecoute || avis->averti) return;
  const char* gravite = pq.PQresultErrorField(resultat, PG_DIAG_SEVERITY_NONLOCALIZED);
  if (gravite == nullptr || std::strcmp(gravite, "WARNING") != 0) return;
  avis->averti = composer_rapport(resultat, avis->code, avis->message);
}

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
    return;
  }
  const char* principal = pq.PQresultErrorField(resultat, PG_DIAG_MESSAGE_PRIMARY);
  b.annulee_sur_demande = b.code == CODE_ANNULEE && std::strcmp(principal, ANNULEE_SUR_DEMANDE) == 0;
}

// The wait of a pipeline under delai_requete.
struct attente_pg {
  int delai_s = 0;  // 0: results are waited for without limit
  int64_t echeance_ms = 0;  // on the process clock; 64 bits, as a limit of DELAI_MAX fills 31
  bool annulee = false;     // the cancel request was sent
  bool abandonnee = false;  // the server stayed silent after it too: the connection was cut
  bool dite = false;        // a command's failure already names the limit
};

// Asks the server to stop the statement it is running. libpq's cancel request opens a
// connection of its own to the server and waits for the server to take it.
void demander_annulation(PGconn* pg) {
  PGcancel* annulation = pq.PQgetCancel(pg);
  if (annulation == nullptr) return;
  char raison[256] = {};
  pq.PQcancel(annulation, raison, sizeof raison);
  pq.PQfreeCancel(annulation);
}

// The next result of the pipeline, as PQgetResult gives it, waiting no longer than the limit:
// past it the statement is cancelled and its answer waited for as long again; past that too,
// the connection is cut, so that libpq gives what it has and reports the connection closed.
// A stop signal (Ctrl+C, SIGTERM) that comes during the wait cancels the statement on the
// server too, then ends the run by that signal: the server must not go on with it alone.
PGresult* resultat_suivant(PGconn* pg, attente_pg& attente) {
  while (!attente.abandonnee && pq.PQisBusy(pg)) {
    int attente_ms = -1;
    if (attente.delai_s > 0) {
      int64_t reste_ms = attente.echeance_ms - horloge_ms();
      if (reste_ms <= 0) {
        if (attente.annulee) {
          attente.abandonnee = true;
          couper_descripteur(pq.PQsocket(pg));
          break;
        }
        demander_annulation(pg);
        attente.annulee = true;
        attente.echeance_ms = horloge_ms() + attente.delai_s * int64_t{1000};
        continue;
      }
      attente_ms = static_cast<int>(std::min<int64_t>(reste_ms, std::numeric_limits<int>::max()));
    }
    int pret = attendre_descripteur(pq.PQsocket(pg), false, attente_ms);
    if (pret < 0) {
      demander_annulation(pg);
      retenir_arrets(false);
    }
    if (pret == 1 && pq.PQconsumeInput(pg) == 0) break;
  }
  return pq.PQgetResult(pg);
}

// After a command failed: the first failure that follows the cancel request names the limit.
void nommer_delai(bilan& b, attente_pg& attente) {
  if (b.etat != issue::ECHOUEE || !attente.annulee || attente.dite) return;
  attente.dite = true;
  std::string limite;
  if (attente.abandonnee) {
    b.code = 0;
    formater(b.message, textes::DELAI_DEPASSE_SERVEUR_MUET, attente.delai_s);
    return;
  }
  formater(limite, textes::DELAI_DEPASSE_APRES, attente.delai_s);
  b.message += limite;
}

// Reads every result of the next command `c`, up to the end marker libpq gives after it. Rows
// come one at a time for the scenario's statement: only the first is kept, and each goes to the
// command's receiver while it wants them; the others are dropped.
bilan lire_commande(PGconn* pg, const commande& c, attente_pg& attente) {
  if (c.de_l_utilisateur) pq.PQsetSingleRowMode(pg);
  bilan b;
  bool recu = false;
  bool recevoir = c.receveur != nullptr;
  while (PGresult* brut = resultat_suivant(pg, attente)) {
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
          try {
            b.valeur.assign(pq.PQgetvalue(brut, 0, 0), static_cast<std::size_t>(pq.PQgetlength(brut, 0, 0)));
          } catch (const std::bad_alloc&) {
            // A value too large for the memory left fails its command; the pipeline is still
            // read to its end, so the session stays usable.
            b.etat = issue::ECHOUEE;
            b.code = 0;
            b.message = textes::MEMOIRE_INSUFFISANTE;
          }
        }
        for (int ligne = 0; recevoir && ligne < pq.PQntuples(brut); ++ligne) {
          recevoir = c.receveur(c.contexte, brut, ligne);
        }
        if (pq.PQresultStatus(brut) == PGRES_TUPLES_OK) b.etiquette = pq.PQcmdStatus(brut);
        break;
      case PGRES_COMMAND_OK: b.etiquette = pq.PQcmdStatus(brut); break;
      case PGRES_EMPTY_QUERY: b.etat = issue::VIDE; break;
      case PGRES_PIPELINE_ABORTED: b.etat = issue::SAUTEE; break;
      case PGRES_COPY_IN:
        // COPY from the client has no data to read here: ending it makes the server fail it.
        pq.PQputCopyEnd(pg, textes::COPY_NON_PRIS_EN_CHARGE);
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
  nommer_delai(b, attente);
  return b;
}

// ---------------------------------------------------------------------------------------------
// Connection URIs: where libpq reads their passwords.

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

// A parameter name of a URI's query as libpq reads it, its %XX forms decoded ("pass%77ord" is
// "password").
std::string nom_decode(std::string_view nom) {
  std::string decode;
  for (std::size_t i = 0; i < nom.size(); ++i) {
    auto chiffre_hexa = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (nom[i] == '%' && i + 2 < nom.size() && chiffre_hexa(nom[i + 1]) && chiffre_hexa(nom[i + 2])) {
      decode += static_cast<char>(std::stoi(std::string(nom.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      decode += nom[i];
    }
  }
  return decode;
}

// The places of the passwords written in the URI, in the order of the text: after the ':' of
// user:password@, and the value of each password= query parameter, its name written plain or
// percent-encoded. None is empty.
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
  for (std::size_t debut = requete + 1; debut < uri.size();) {
    std::size_t fin = std::min(uri.find('&', debut), uri.size());
    std::size_t egal = uri.find('=', debut);
    if (egal < fin && egal + 1 < fin && nom_decode(uri.substr(debut, egal - debut)) == "password") {
      places.push_back({egal + 1, fin - egal - 1});
    }
    debut = fin + 1;
  }
  return places;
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

// The wait that bounds the opening, in milliseconds, or -1 for no limit: `delai_s` when it is
// set (> 0), else the connect_timeout of the URI (at least two seconds, as libpq counts it).
int delai_connexion(PGconn* pg, int delai_s) {
  if (delai_s > 0) return delai_s * 1000;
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
  return std::clamp(secondes, 2, std::numeric_limits<int>::max() / 1000) * 1000;
}

}  // namespace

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

const int CODE_ANNULEE = code_sqlstate("57014");

void liberer_libpq() {
  liberer_bibliotheque(bibliotheque_libpq);
  bibliotheque_libpq = nullptr;
  pq = {};
}

std::optional<std::string> charger_libpq() {
  if (bibliotheque_libpq != nullptr) return std::nullopt;
  echec_chargement echec;
  bibliotheque_libpq = charger_bibliotheque(nom_client_postgres(), table_des_fonctions(pq), echec);
  if (bibliotheque_libpq == nullptr) return echec.raison;
  return std::nullopt;
}

envoi_pipeline envoyer_pipeline(PGconn* pg, const std::vector<commande>& commandes) {
  envoi_pipeline envoi;
  auto envoyer = [pg](const commande& c) {
    if (c.nom == nullptr) return pq.PQsendQueryParams(pg, c.texte.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (c.preparer) return pq.PQsendPrepare(pg, c.nom, c.texte.c_str(), 0, nullptr);
    return pq.PQsendQueryPrepared(pg, c.nom, 0, nullptr, nullptr, nullptr, 0);
  };
  while (envoi.envoyees < commandes.size() && envoyer(commandes[envoi.envoyees]) == 1) ++envoi.envoyees;
  envoi.synchronise = pq.PQpipelineSync(pg) == 1;
  return envoi;
}

std::vector<bilan> lire_pipeline(PGconn* pg, avis_pg& avis, const std::vector<commande>& commandes,
                                 const envoi_pipeline& envoi, int delai_s, std::optional<int64_t> debut_ms,
                                 bool* annulation_envoyee) {
  // A stop signal held since the last wait (while later pipelines waited their turn) cancels
  // on the server what runs there, then ends the run, as one that comes during the wait does.
  if (arret_retenu_numero() != 0) {
    demander_annulation(pg);
    retenir_arrets(false);
  }
  attente_pg attente;
  attente.delai_s = delai_s;
  attente.echeance_ms = debut_ms.value_or(horloge_ms()) + delai_s * int64_t{1000};
  std::vector<bilan> bilans(commandes.size());
  for (std::size_t i = 0; i < commandes.size(); ++i) {
    if (i >= envoi.envoyees) {
      noter_echec(bilans[i], pg, nullptr);
      continue;
    }
    avis.ecoute = commandes[i].de_l_utilisateur;
    bilans[i] = lire_commande(pg, commandes[i], attente);
    avis.ecoute = false;
  }
  if (envoi.synchronise) {
    while (PGresult* brut = resultat_suivant(pg, attente)) {
      resultat_pg resultat(brut);
      if (pq.PQresultStatus(brut) == PGRES_PIPELINE_SYNC) break;
    }
  }
  if (annulation_envoyee != nullptr) *annulation_envoyee = attente.annulee && !attente.abandonnee;
  return bilans;
}

std::vector<bilan> executer_pipeline(PGconn* pg, avis_pg& avis, const std::vector<commande>& commandes,
                                     int delai_s, std::optional<int64_t> debut_ms) {
  // From the first command sent to the last result, a stop signal waits for the statement to
  // be cancelled on the server.
  struct arrets_retenus {
    arrets_retenus() { retenir_arrets(true); }
    ~arrets_retenus() { retenir_arrets(false); }
  } pendant_le_pipeline;
  envoi_pipeline envoi = envoyer_pipeline(pg, commandes);
  return lire_pipeline(pg, avis, commandes, envoi, delai_s, debut_ms);
}

std::string service_affichable_postgres(const std::string& tns) {
  std::string affiche = tns;
  std::vector<place> places = places_des_mots_de_passe(tns);
  for (auto p = places.rbegin(); p != places.rend(); ++p) affiche.replace(p->debut, p->longueur, "***");
  return affiche;
}

bool arobase_dans_hote(std::string_view uri) {
  lecture_uri l = lire_uri(uri);
  return l.arobase != std::string_view::npos &&
         uri.substr(l.debut_hote, l.fin_hote - l.debut_hote).find('@') != std::string_view::npos;
}

std::string sans_secrets(std::string message, const std::string& tns, const std::string& user,
                        const std::string& pwd) {
  std::string affiche = service_affichable_postgres(tns);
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

raison_echec raison_connexion(PGconn* pg, const std::string& tns, const std::string& user, const std::string& pwd) {
  return {0, sans_secrets(sur_une_ligne(pq.PQerrorMessage(pg)), tns, user, pwd)};
}

PGconn* connecter_pg(const char* const* cles, const char* const* valeurs, int delai_s, avis_pg& avis,
                     const std::string& tns, const std::string& user, const std::string& pwd, raison_echec& raison) {
  PGconn* pg = pq.PQconnectStartParams(cles, valeurs, 1);
  if (pg == nullptr) {
    raison = {0, textes::LIBPQ_SANS_MEMOIRE};
    return nullptr;
  }
  pq.PQsetNoticeReceiver(pg, recevoir_avis, &avis);
  // The limit bounds the whole opening, not each of its steps.
  int delai_ms = delai_connexion(pg, delai_s);
  int64_t echeance = int64_t{horloge_ms()} + delai_ms;
  // Until the first poll, libpq waits for the socket to be writable.
  PostgresPollingStatusType etat = PGRES_POLLING_WRITING;
  bool expire = false;
  while (pq.PQstatus(pg) != CONNECTION_BAD && etat != PGRES_POLLING_OK && etat != PGRES_POLLING_FAILED) {
    int reste_ms = delai_ms < 0 ? -1 : static_cast<int>(std::max<int64_t>(0, echeance - horloge_ms()));
    if (attendre_descripteur(pq.PQsocket(pg), etat == PGRES_POLLING_WRITING, reste_ms) == 0) {
      expire = true;
      break;
    }
    etat = pq.PQconnectPoll(pg);
  }
  if (!expire && pq.PQstatus(pg) == CONNECTION_OK) return pg;
  raison = expire ? raison_echec{0, DELAI_EXPIRE} : raison_connexion(pg, tns, user, pwd);
  pq.PQfinish(pg);
  return nullptr;
}
