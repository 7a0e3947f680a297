// The one loader of the client libraries, written once over the platform's primitives
// (open, symbol, close, the system's words for a failure).
#include "bdd/bibliotheques.h"

#include <cstring>
#include <string>
#include <vector>

#include "commun/plateforme.h"

namespace {

static_assert(sizeof(void*) == sizeof(void (*)()), "a symbol's address is stored as a function pointer");

void remplir(std::span<const entree_bibliotheque> entrees, void* const* adresses) {
  for (std::size_t i = 0; i < entrees.size(); ++i) {
    void* adresse = adresses != nullptr ? adresses[i] : nullptr;
    std::memcpy(entrees[i].emplacement, &adresse, sizeof adresse);
  }
}

// The system's words for a library or a symbol it did not find, with its name in front when
// they do not say it (Windows names neither).
std::string nommer(const char* nom, std::string raison) {
  if (raison.find(nom) != std::string::npos) return raison;
  return raison.empty() ? std::string(nom) : std::string(nom) + ": " + raison;
}

}  // namespace

void* charger_bibliotheque(const char* nom, std::span<const entree_bibliotheque> entrees, echec_chargement& echec) {
  echec = {};
  remplir(entrees, nullptr);
  void* bibliotheque = ouvrir_bibliotheque(nom);
  if (bibliotheque == nullptr) {
    echec.raison = nommer(nom, erreur_de_bibliotheque());
    return nullptr;
  }
  // The addresses are kept apart until every symbol is found: the table is filled whole or
  // stays null.
  std::vector<void*> adresses(entrees.size());
  for (std::size_t i = 0; i < entrees.size(); ++i) {
    adresses[i] = symbole_de_bibliotheque(bibliotheque, entrees[i].nom);
    if (adresses[i] != nullptr || entrees[i].facultative) continue;
    echec.manquant = entrees[i].nom;
    echec.raison = nommer(entrees[i].nom, erreur_de_bibliotheque());
    fermer_bibliotheque(bibliotheque);
    return nullptr;
  }
  remplir(entrees, adresses.data());
  return bibliotheque;
}

void liberer_bibliotheque(void* bibliotheque) { fermer_bibliotheque(bibliotheque); }
