// The one loader of the client libraries, written once over the platform's primitives
// (open, symbol, close, the system's words for a failure).
#include "bdd/bibliotheques.h"

#include <cstring>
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

}  // namespace

void* charger_bibliotheque(const char* nom, std::span<const entree_bibliotheque> entrees, echec_chargement& echec) {
  echec = {};
  remplir(entrees, nullptr);
  void* bibliotheque = ouvrir_bibliotheque(nom);
  if (bibliotheque == nullptr) {
    echec.raison = erreur_de_bibliotheque();
    if (echec.raison.empty()) echec.raison = nom;
    return nullptr;
  }
  // The addresses are kept apart until every symbol is found: the table is filled whole or
  // stays null.
  std::vector<void*> adresses(entrees.size());
  for (std::size_t i = 0; i < entrees.size(); ++i) {
    adresses[i] = symbole_de_bibliotheque(bibliotheque, entrees[i].nom);
    if (adresses[i] != nullptr || entrees[i].facultative) continue;
    echec.manquant = entrees[i].nom;
    echec.raison = erreur_de_bibliotheque();
    // Not every system names the symbol it did not find.
    if (echec.raison.find(echec.manquant) == std::string::npos) {
      echec.raison = echec.raison.empty() ? echec.manquant : echec.manquant + ": " + echec.raison;
    }
    fermer_bibliotheque(bibliotheque);
    return nullptr;
  }
  remplir(entrees, adresses.data());
  return bibliotheque;
}

void liberer_bibliotheque(void* bibliotheque) { fermer_bibliotheque(bibliotheque); }
