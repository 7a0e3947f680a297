// The Oracle engine: every service name that no other engine claims, served through the
// OCILIB-like calls of bdd/ocilib.h over the Oracle client the user installed.
#include <cstdint>

#include "bdd/moteur.h"
#include "commun/textes.h"
#include "bdd/ocilib.h"

namespace {

static_assert(sizeof(int) == sizeof(int32_t), "OCI_ARG_INT fills an int, the engine hands an int32_t");

// The engine's session holds the library's connection.
struct session_oracle : session_moteur {
  OCI_Connection* connexion = nullptr;
};

OCI_Connection* connexion_de(session_moteur* session) { return static_cast<session_oracle*>(session)->connexion; }

// Passes the library's reason for the failure just reported on, when it recorded one: a failure
// with no reason of its own (no row, not a query) leaves the record with code 0 and no message.
void noter_derniere_erreur() {
  OCI_Error* erreur = OCI_GetLastError();
  const char* message = OCI_ErrorGetString(erreur);
  int code = OCI_ErrorGetOCICode(erreur);
  if (code == 0 && (message == nullptr || *message == '\0')) return;
  bdd_noter_erreur(code, message != nullptr ? message : "");
}

bool reconnait(std::string_view) { return true; }

bool initialiser() { return OCI_Initialize(nullptr, nullptr, OCI_ENV_CONTEXT); }

void nettoyer() { OCI_Cleanup(); }

session_moteur* ouvrir(const std::string& tns, const std::string& user, const std::string& pwd) {
  OCI_Connection* connexion = OCI_ConnectionCreate(tns.c_str(), user.c_str(), pwd.c_str(), OCI_SESSION_DEFAULT);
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
  delete static_cast<session_oracle*>(session);
}

bool requete_entier(session_moteur* session, const char* texte, int32_t* entier) {
  bool reussi = OCI_Immediate(connexion_de(session), texte, OCI_ARG_INT, entier);
  if (!reussi) noter_derniere_erreur();
  return reussi;
}

bool requete_texte(session_moteur* session, const char* texte, std::string* texte_sortie) {
  bool reussi = OCI_Immediate(connexion_de(session), texte, OCI_ARG_TEXT, texte_sortie);
  if (!reussi) noter_derniere_erreur();
  return reussi;
}

bool executer(session_moteur* session, const char* texte) {
  OCI_Statement* instruction = OCI_StatementCreate(connexion_de(session));
  if (instruction == nullptr) {
    noter_derniere_erreur();
    return false;
  }
  bool reussi = OCI_ExecuteStmt(instruction, texte);
  // The reason is taken before the free, which succeeds and so clears the mark of the failure.
  if (!reussi) noter_derniere_erreur();
  OCI_StatementFree(instruction);
  return reussi;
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
};
