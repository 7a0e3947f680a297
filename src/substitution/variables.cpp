// The variable table and the one-pass expansion of {name} and {'name} references.
#include "substitution/variables.h"

#include <vector>

#include "substitution/references.h"

namespace {

// In the order in which their names were first stored; a record is never removed or moved.
std::vector<t_variable> table_variables;
// Result of the latest quote doubling of a looked-up value.
std::string zone_quotes;
// Result of the latest expansion.
std::string zone_resultat;

}  // namespace

int32_t nb_variables() { return static_cast<int32_t>(table_variables.size()); }

void affecter_variable(std::string_view nom, std::string_view valeur) {
  for (t_variable& variable : table_variables) {
    if (variable.nom == nom) {
      variable.valeur.assign(valeur);
      return;
    }
  }
  table_variables.push_back({std::string(nom), std::string(valeur)});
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

const std::string* valeur_variable(std::string_view nom) {
  bool mode_quote = !nom.empty() && nom.front() == '\'';
  if (mode_quote) nom.remove_prefix(1);
  for (const t_variable& variable : table_variables) {
    if (variable.nom != nom) continue;
    if (!mode_quote) return &variable.valeur;
    zone_quotes = doubler_quotes(variable.valeur);
    return &zone_quotes;
  }
  return nullptr;
}

const std::string& substituer_variables(std::string_view texte) {
  zone_resultat.clear();
  developper_references(texte, zone_resultat, [](std::string_view nom, std::string& sortie) {
    // A name that no variable bears expands to nothing.
    if (const std::string* valeur = valeur_variable(nom)) sortie.append(*valeur);
    return true;
  });
  return zone_resultat;
}
