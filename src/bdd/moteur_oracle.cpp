// The Oracle engine: every service name that no other engine claims, served through the
// OCILIB-like calls of bdd/ocilib.h over the Oracle client the user installed.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "bdd/moteur.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "bdd/ocilib.h"

namespace {

static_assert(sizeof(int) == sizeof(int32_t), "OCI_ARG_INT fills an int, the engine hands an int32_t");

// The engine's session holds the library's connection.
struct session_oracle : session_moteur {
  OCI_Connection* connexion = nullptr;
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

// delai_connexion for the next opening, 0 for none.
int delai_ouverture_s = 0;

session_oracle* de(session_moteur* session) { return static_cast<session_oracle*>(session); }

OCI_Connection* connexion_de(session_moteur* session) { return de(session)->connexion; }

// Passes the library's reason for the failure just reported on, when it recorded one: a failure
// with no reason of its own (no row, not a query) leaves the record with code 0 and no message.
// A call stopped at the call timeout keeps the client's message, followed by the limit.
void noter_derniere_erreur(const session_oracle* session = nullptr) {
  OCI_Error* erreur = OCI_GetLastError();
  const char* texte = OCI_ErrorGetString(erreur);
  int code = OCI_ErrorGetOCICode(erreur);
  if (code == 0 && (texte == nullptr || *texte == '\0')) return;
  std::string message = texte != nullptr ? texte : "";
  if (code == ORA_APPEL_EXPIRE && session != nullptr && session->delai_s > 0) {
    bool fin_de_ligne = !message.empty() && message.back() == '\n';
    if (fin_de_ligne) message.pop_back();
    std::string limite;
    formater(limite, textes::DELAI_DEPASSE_APRES, session->delai_s);
    message += limite;
    if (fin_de_ligne) message += '\n';
  }
  bdd_noter_erreur(code, message);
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

// The connect identifier handed to the client: under delai_connexion, an easy-connect name gains
// the parameter connect_timeout of the client's easy-connect syntax, unless it already sets it.
std::string identifiant_connexion(const std::string& tns) {
  if (delai_ouverture_s == 0 || nomme_connect_timeout(tns)) return tns;
  char separateur = tns.find('?') == std::string::npos ? '?' : '&';
  return tns + separateur + "connect_timeout=" + std::to_string(delai_ouverture_s);
}

bool reconnait(std::string_view) { return true; }

bool initialiser() { return OCI_Initialize(nullptr, nullptr, OCI_ENV_CONTEXT); }

void nettoyer() { OCI_Cleanup(); }

session_moteur* ouvrir(const std::string& tns, const std::string& user, const std::string& pwd) {
  OCI_Connection* connexion =
      OCI_ConnectionCreate(identifiant_connexion(tns).c_str(), user.c_str(), pwd.c_str(), OCI_SESSION_DEFAULT);
  if (connexion == nullptr) {
    noter_derniere_erreur();
    return nullptr;
  }
  auto* session = new session_oracle;
  session->connexion = connexion;
  return session;
}

void fermer(session_moteur* session) {
  if (session == nullptr) return;
  OCI_ConnectionFree(connexion_de(session));
  delete de(session);
}

std::string avertissement_ouverture(session_moteur* session) {
  const char* texte = OCI_ErrorGetString(OCI_ConnectionGetWarning(connexion_de(session)));
  return texte != nullptr ? texte : "";
}

void interrompre(void* connexion) { OCI_Break(static_cast<OCI_Connection*>(connexion)); }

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

bool requete_entier(session_moteur* session, const char* texte, int32_t* entier) {
  arrets_retenus pendant_la_requete(session);
  bool reussi = OCI_Immediate(connexion_de(session), texte, OCI_ARG_INT, entier);
  if (!reussi) noter_derniere_erreur(de(session));
  return reussi;
}

bool requete_texte(session_moteur* session, const char* texte, std::string* texte_sortie) {
  arrets_retenus pendant_la_requete(session);
  bool reussi = OCI_Immediate(connexion_de(session), texte, OCI_ARG_TEXT, texte_sortie);
  if (!reussi) noter_derniere_erreur(de(session));
  return reussi;
}

bool executer(session_moteur* session, const char* texte) {
  OCI_Statement* instruction = OCI_StatementCreate(connexion_de(session));
  if (instruction == nullptr) {
    noter_derniere_erreur();
    return false;
  }
  bool reussi;
  {
    arrets_retenus pendant_l_instruction(session);
    reussi = OCI_ExecuteStmt(instruction, texte);
  }
  // The reason is taken before the free, which succeeds and so clears the mark of the failure.
  if (!reussi) noter_derniere_erreur(de(session));
  OCI_StatementFree(instruction);
  return reussi;
}

// The client has no limit of its own for the opening of a session; its easy-connect syntax has
// one from release 19 on, which a TNS alias or a connect descriptor cannot take from here.
const char* limiter_connexion(const std::string& tns, int secondes) {
  if (OCI_GetVersionRuntime() < VERSION_DELAI_CONNEXION || !est_easy_connect(tns)) {
    return textes::ORACLE_SANS_DELAI_CONNEXION;
  }
  delai_ouverture_s = secondes;
  return nullptr;
}

bool connexion_perdue(session_moteur*, int code) {
  return std::find(std::begin(ORA_CONNEXION_PERDUE), std::end(ORA_CONNEXION_PERDUE), code) !=
         std::end(ORA_CONNEXION_PERDUE);
}

// The client's call timeout (release 18 on), set once on the session.
const char* limiter_requetes(session_moteur* session, int secondes) {
  if (OCI_GetVersionRuntime() < VERSION_DELAI_APPEL) return textes::ORACLE_SANS_DELAI_REQUETE;
  if (!OCI_SetTimeout(connexion_de(session), OCI_NTO_CALL, static_cast<unsigned int>(secondes) * 1000u)) {
    return textes::ORACLE_DELAI_REFUSE;
  }
  de(session)->delai_s = secondes;
  return nullptr;
}

}  // namespace

extern const moteur_bdd MOTEUR_ORACLE = {
    .message_initialisation = textes::ERREUR_INITIALISATION,
    .reconnait = reconnait,
    .service_affichable = service_tel_quel,
    .initialiser = initialiser,
    .nettoyer = nettoyer,
    .ouvrir = ouvrir,
    .fermer = fermer,
    .requete_entier = requete_entier,
    .requete_texte = requete_texte,
    .executer = executer,
    .limiter_connexion = limiter_connexion,
    .limiter_requetes = limiter_requetes,
    .connexion_perdue = connexion_perdue,
    .avertissement_ouverture = avertissement_ouverture,
};
