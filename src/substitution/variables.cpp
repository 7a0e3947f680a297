// The variable table and the one-pass expansion of {name} and {'name} references.
#include "substitution/variables.h"

#include <functional>
#include <unordered_map>

#include "substitution/references.h"


int32_t nb_variables(const t_variables& variables) { return static_cast<int32_t>(variables.table.size()); }

void affecter_variable(t_variables& variables, std::string_view nom, std::string_view valeur) {
  auto trouvee = variables.table.find(nom);
  if (trouvee != variables.table.end()) {
    trouvee->second.assign(valeur);
    return;
  }
  variables.table.emplace(std::string(nom), std::string(valeur));
}

std::string doubler_quotes(std::string_view texte) {
  std::string double_;
  double_.reserve(texte.size() + 8);
  for (char c : texte) {
    double_ += c;
    if (c == '\'') double_ += '\'';
  }
  return double_;
}

const std::string* valeur_variable(t_variables& variables, std::string_view nom) {
  bool mode_quote = !nom.empty() && nom.front() == '\'';
  if (mode_quote) nom.remove_prefix(1);
  auto trouvee = variables.table.find(nom);
  if (trouvee == variables.table.end()) return nullptr;
  if (!mode_quote) return &trouvee->second;
  variables.zone_quotes = doubler_quotes(trouvee->second);
  return &variables.zone_quotes;
}

const std::string* substituer_variables(t_variables& variables, std::string_view texte) {
  std::string& resultat = variables.zone_resultat;
  resultat.clear();
  bool dans_la_borne = developper_references(texte, resultat, [&](std::string_view nom, std::string& sortie) {
    // A name that no variable bears expands to nothing.
    const std::string* valeur = valeur_variable(variables, nom);
    if (valeur == nullptr) return true;
    // Checked before the value is appended: a text built by doubling never grows past the bound.
    if (sortie.size() > LG_MAX_VALEUR || valeur->size() > LG_MAX_VALEUR - sortie.size()) return false;
    sortie.append(*valeur);
    return true;
  });
  if (!dans_la_borne || resultat.size() > LG_MAX_VALEUR) return nullptr;
  return &resultat;
}
