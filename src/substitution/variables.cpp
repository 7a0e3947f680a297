// The variable table and the one-pass expansion of {name} and {'name} references.
#include "substitution/variables.h"

#include <functional>
#include <unordered_map>

#include "substitution/references.h"

namespace {

// Hashing of a name, so that a lookup by a part of a line builds no string.
struct hachage_nom {
  using is_transparent = void;
  std::size_t operator()(std::string_view nom) const { return std::hash<std::string_view>{}(nom); }
};

// Name to value; a name is stored once, and a variable is never removed. A lookup costs the
// same with 100 variables or 100,000.
std::unordered_map<std::string, std::string, hachage_nom, std::equal_to<>> table_variables;
// Result of the latest quote doubling of a looked-up value.
std::string zone_quotes;
// Result of the latest expansion.
std::string zone_resultat;

}  // namespace

int32_t nb_variables() { return static_cast<int32_t>(table_variables.size()); }

void vider_variables() { table_variables.clear(); }

void affecter_variable(std::string_view nom, std::string_view valeur) {
  auto trouvee = table_variables.find(nom);
  if (trouvee != table_variables.end()) {
    trouvee->second.assign(valeur);
    return;
  }
  table_variables.emplace(std::string(nom), std::string(valeur));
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
  auto trouvee = table_variables.find(nom);
  if (trouvee == table_variables.end()) return nullptr;
  if (!mode_quote) return &trouvee->second;
  zone_quotes = doubler_quotes(trouvee->second);
  return &zone_quotes;
}

const std::string* substituer_variables(std::string_view texte) {
  zone_resultat.clear();
  bool dans_la_borne = developper_references(texte, zone_resultat, [](std::string_view nom, std::string& sortie) {
    // A name that no variable bears expands to nothing.
    const std::string* valeur = valeur_variable(nom);
    if (valeur == nullptr) return true;
    // Checked before the value is appended: a text built by doubling never grows past the bound.
    if (sortie.size() > LG_MAX_VALEUR || valeur->size() > LG_MAX_VALEUR - sortie.size()) return false;
    sortie.append(*valeur);
    return true;
  });
  if (!dans_la_borne || zone_resultat.size() > LG_MAX_VALEUR) return nullptr;
  return &zone_resultat;
}
