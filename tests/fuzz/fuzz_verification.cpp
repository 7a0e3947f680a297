// Fuzz target of the scenario check: random scenario bytes (keywords, continuation lines,
// references, identifiers), read by the reader and checked as --verifier checks them; each
// finding must name a line of the scenario and fit on one line of its own.
#include <cstdint>
#include <string>
#include <string_view>

#include "scenario/lecteur.h"
#include "scenario/verification.h"
#include "verifier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  long long lignes = 0;
  {
    lecteur_scenario compte{texte};
    commande_lue c;
    while (lire_commande(compte, c)) lignes = c.derniere_ligne;
  }

  // An alias is defined when its name begins with a letter, so that both answers occur.
  alias_connu alias = [](const std::string& nom) { return !nom.empty() && nom[0] >= 'a' && nom[0] <= 'z'; };
  lecteur_scenario lecteur{texte};
  long long precedente = 0;
  for (const constat& c : verifier_scenario(lecteur, alias)) {
    verifier(c.ligne >= 1 && c.ligne <= lignes, "un constat nomme une ligne du scenario");
    verifier(c.ligne >= precedente, "les constats suivent l'ordre des lignes");
    verifier(!c.message.empty() && c.message.find_first_of("\r\n") == std::string::npos,
             "un constat tient sur une ligne");
    precedente = c.ligne;
  }
  return 0;
}
