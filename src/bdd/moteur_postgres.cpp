// The PostgreSQL engine: service names that are libpq connection URIs.
// Until libpq is wired in it cannot initialise.
#include "bdd/moteur.h"

namespace {
bool reconnait(std::string_view tns) { return tns.starts_with("postgresql://") || tns.starts_with("postgres://"); }
bool initialiser() { return false; }
void nettoyer() {}
session_moteur* ouvrir(const std::string&, const std::string&, const std::string&) { return nullptr; }
void fermer(session_moteur*) {}
bool requete_entier(session_moteur*, const char*, int32_t*) { return false; }
bool requete_texte(session_moteur*, const char*, std::string*) { return false; }
bool executer(session_moteur*, const char*) { return false; }
}  // namespace

extern const moteur_bdd MOTEUR_POSTGRES = {
    "postgres", reconnait, initialiser, nettoyer, ouvrir, fermer, requete_entier, requete_texte, executer,
};
