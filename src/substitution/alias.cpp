// Expansion of {name} references from the [alias] section of the configuration file.
#include "substitution/alias.h"

#include "commun/configuration.h"
#include "commun/ini.h"
#include "commun/sortie.h"
#include "commun/textes.h"

namespace {
std::string zone_resultat;
}

const std::string* substituer_alias(std::string_view texte) {
  zone_resultat.clear();
  std::size_t position = 0;
  while (position < texte.size()) {
    std::size_t accolade = texte.find('{', position);
    if (accolade == std::string_view::npos) break;
    std::size_t fin = texte.find('}', accolade + 1);
    // A '{' that no '}' follows: the rest of the text is kept as it stands.
    if (fin == std::string_view::npos) break;
    zone_resultat.append(texte.substr(position, accolade - position));
    std::string nom(texte.substr(accolade + 1, fin - accolade - 1));
    // One read of the configuration file per reference, as the aliases may change between lines.
    std::string valeur = lire_profil("alias", nom.c_str(), "*", LG_VAL_ALIAS, chemin_ini());
    if (!valeur.empty() && valeur.front() == '*') {
      ecrire_console(textes::ALIAS_NON_DEFINI, nom.c_str());
      return nullptr;
    }
    zone_resultat.append(valeur);
    position = fin + 1;
  }
  if (position < texte.size()) zone_resultat.append(texte.substr(position));
  return &zone_resultat;
}
