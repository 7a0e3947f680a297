// The Oracle engine: every service name that no other engine claims, served through the
// client layer of bdd/ocilib.h over the Oracle client the user installed.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "bdd/moteur.h"
#include "bdd/ocilib.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"

namespace {

// The engine's session holds the client layer's connection.
struct session_oracle : session_moteur {
  connexion_oci* connexion = nullptr;
  int delai_s = 0;  // delai_requete, 0 for none
};

// The client's error for a call it stopped at the call timeout.
constexpr int ORA_APPEL_EXPIRE = 3156;
// The client's errors for a session the server no longer has: killed (ORA-00028), not logged on
// (ORA-01012), its instance gone (ORA-01092), ended after its idle time (ORA-02396), the network
// link lost at a call (ORA-03113, ORA-03135), and every call after that (ORA-03114).
constexpr int ORA_CONNEXION_PERDUE[] = {28, 1012, 1092, 2396, 3113, 3114, 3135};
// Client versions (major * 100 + minor) from which each limit can be applied.
constexpr unsigned int VERSION_DELAI_APPEL = 1800;
constexpr unsigned int VERSION_DELAI_CONNEXION = 1900;

session_oracle* de(session_moteur* session) { return static_cast<session_oracle*>(session); }

connexion_oci* connexion_de(session_moteur* session) { return de(session)->connexion; }

// Passes the client layer's reason for a statement that failed, when it gave one: a failure
// with no reason of its own (no row, not a query) leaves the record with code 0 and no message.
// A call stopped at the call timeout keeps the client's message, followed by the limit.
void noter_raison(const session_oracle* session, raison_echec raison) {
  if (raison.code == 0 && raison.message.empty()) return;
  if (raison.code == ORA_APPEL_EXPIRE && session->delai_s > 0) {
    bool fin_de_ligne = !raison.message.empty() && raison.message.back() == '\n';
    if (fin_de_ligne) raison.message.pop_back();
    std::string limite;
    formater(limite, textes::DELAI_DEPASSE_APRES, session->delai_s);
    raison.message += limite;
    if (fin_de_ligne) raison.message += '\n';
  }
  bdd_noter_erreur(raison);
}

// An easy-connect name (host:port/service, //host/service): neither a TNS alias, which has no
// '/' nor ':', nor a connect descriptor, which has parentheses.
bool est_easy_connect(const std::string& tns) {
  return tns.find_first_of("/:") != std::string::npos && tns.find_first_of("() \t") == std::string::npos;
}

bool nomme_connect_timeout(std::string tns) {
  for (char& c : tns) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tns.find("connect_timeout") != std::string::npos;
}

// The connect identifier handed to the client: under delai_connexion (`secondes` > 0), an
// easy-connect name gains the parameter connect_timeout of the client's easy-connect syntax,
// unless it already sets it.
std::string identifiant_connexion(const std::string& tns, int secondes) {
  if (secondes == 0 || nomme_connect_timeout(tns)) return tns;
  char separateur = tns.find('?') == std::string::npos ? '?' : '&';
  return tns + separateur + "connect_timeout=" + std::to_string(secondes);
}

bool reconnait(std::string_view) { return true; }

std::optional<std::string> initialiser() { return oci_charger(); }

void nettoyer() { oci_decharger(); }

// The client's call timeout (release 18 on), set once on the session.
const char* limiter_requetes(session_oracle* session, int secondes) {
  if (oci_version() < VERSION_DELAI_APPEL) return textes::ORACLE_SANS_DELAI_REQUETE;
  raison_echec raison;
  if (!oci_limiter_appels(session->connexion, static_cast<unsigned int>(secondes) * 1000u, raison)) {
    return textes::ORACLE_DELAI_REFUSE;
  }
  session->delai_s = secondes;
  return nullptr;
}

ouverture_session ouvrir(const std::string& tns, const std::string& user, const std::string& pwd,
                         const delais_session& delais) {
  ouverture_session ouverture;
  connexion_oci* connexion = oci_connecter(identifiant_connexion(tns, delais.connexion), user, pwd, ouverture.raison);
  if (connexion == nullptr) return ouverture;
  auto* session = new session_oracle;
  session->connexion = connexion;
  if (delais.requete > 0) ouverture.requete_sans_delai = limiter_requetes(session, delais.requete);
  ouverture.session = session;
  return ouverture;
}

void fermer(session_moteur* session) {
  if (session == nullptr) return;
  raison_echec raison;
  oci_deconnecter(connexion_de(session), raison);
  delete de(session);
}

std::string avertissement_ouverture(session_moteur* session) {
  const raison_echec* avertissement = oci_avertissement(connexion_de(session));
  return avertissement != nullptr ? avertissement->message : "";
}

void interrompre(void* connexion) { oci_interrompre(static_cast<connexion_oci*>(connexion)); }

// While a statement runs on the server, a stop signal (Ctrl+C, SIGTERM) waits: it has the client
// break the call on the server (OCIBreak, from the platform's watching thread), the call returns
// with ORA-01013, and the run then ends by that signal. The server thus never goes on alone with
// a statement that holds its locks.
struct arrets_retenus {
  explicit arrets_retenus(session_moteur* session) {
    retenir_arrets(true);
    veiller_arret(interrompre, connexion_de(session));
  }
  arrets_retenus(const arrets_retenus&) = delete;
  arrets_retenus& operator=(const arrets_retenus&) = delete;
  ~arrets_retenus() {
    veiller_arret(nullptr, nullptr);
    retenir_arrets(false);
  }
};

// One statement of the session under the stop watch; its reason, when it fails, recorded.
template <class Appel>
bool appeler(session_moteur* session, Appel appel) {
  raison_echec raison;
  bool reussi;
  {
    arrets_retenus pendant_l_appel(session);
    reussi = appel(connexion_de(session), raison);
  }
  if (!reussi) noter_raison(de(session), std::move(raison));
  return reussi;
}

bool requete_entier(session_moteur* session, const char* texte, int32_t* entier) {
  return appeler(session, [&](connexion_oci* c, raison_echec& r) { return oci_requete_entier(c, texte, *entier, r); });
}

bool requete_texte(session_moteur* session, const char* texte, std::string* texte_sortie) {
  return appeler(session,
                 [&](connexion_oci* c, raison_echec& r) { return oci_requete_texte(c, texte, *texte_sortie, r); });
}

bool requete_lignes(session_moteur* session, const char* texte, receveur_lignes recevoir, void* contexte) {
  return appeler(session, [&](connexion_oci* c, raison_echec& r) {
    return oci_requete_lignes(c, texte, recevoir, contexte, r);
  });
}

bool executer(session_moteur* session, const char* texte) {
  return appeler(session, [&](connexion_oci* c, raison_echec& r) { return oci_executer(c, texte, r); });
}

// The client has no limit of its own for the opening of a session; its easy-connect syntax has
// one from release 19 on, which a TNS alias or a connect descriptor cannot take from here.
const char* delai_connexion_refuse(const std::string& tns, int) {
  if (oci_version() < VERSION_DELAI_CONNEXION || !est_easy_connect(tns)) return textes::ORACLE_SANS_DELAI_CONNEXION;
  return nullptr;
}

bool connexion_perdue(session_moteur*, int code) {
  return std::find(std::begin(ORA_CONNEXION_PERDUE), std::end(ORA_CONNEXION_PERDUE), code) !=
         std::end(ORA_CONNEXION_PERDUE);
}

}  // namespace

extern const moteur_bdd MOTEUR_ORACLE = {
    .message_initialisation = textes::ERREUR_INITIALISATION,
    .reconnait = reconnait,
    .service_affichable = service_tel_quel,
    .initialiser = initialiser,
    .nettoyer = nettoyer,
    .delai_connexion_refuse = delai_connexion_refuse,
    .ouvrir = ouvrir,
    .fermer = fermer,
    .requete_entier = requete_entier,
    .requete_texte = requete_texte,
    .requete_lignes = requete_lignes,
    .executer = executer,
    .connexion_perdue = connexion_perdue,
    .avertissement_ouverture = avertissement_ouverture,
};
