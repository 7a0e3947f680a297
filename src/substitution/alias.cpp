// Expansion of {name} references from the [alias] section of the configuration file.
#include "substitution/alias.h"

#include "commun/configuration.h"
#include "commun/run.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "substitution/references.h"

bool lire_alias(const t_encodages& encodages, std::string_view nom, std::string& valeur) {
  // One read of the configuration file per reference, as the aliases may change between lines.
  valeur = lire_valeur_config(encodages, "alias", std::string(nom).c_str(), "*", LG_VAL_ALIAS);
  return valeur.empty() || valeur.front() != '*';
}

const std::string* substituer_alias(t_run& run, std::string_view texte, std::string& resultat) {
  resultat.clear();
  bool definis = developper_references(texte, resultat, [&](std::string_view nom, std::string& sortie) {
    std::string valeur;
    if (!lire_alias(run.encodages, nom, valeur)) {
      ecrire_console(run, textes::ALIAS_NON_DEFINI, std::string(nom).c_str());
      return false;
    }
    sortie.append(valeur);
    return true;
  });
  return definis ? &resultat : nullptr;
}
