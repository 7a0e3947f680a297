// The Oracle engine: every service name that no other engine claims.
// Until the Oracle client calls are in place it cannot initialise.
#include "bdd/moteur.h"

namespace {
bool reconnait(std::string_view) { return true; }
bool initialiser() { return false; }
void nettoyer() {}
session_moteur* ouvrir(const std::string&, const std::string&, const std::string&) { return nullptr; }
void fermer(session_moteur*) {}
bool requete_entier(session_moteur*, const char*, int32_t*) { return false; }
bool requete_texte(session_moteur*, const char*, std::string*) { return false; }
bool executer(session_moteur*, const char*) { return false; }
}  // namespace

extern const moteur_bdd MOTEUR_ORACLE = {
    "oracle", reconnait, initialiser, nettoyer, ouvrir, fermer, requete_entier, requete_texte, executer,
};
