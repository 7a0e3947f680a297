// Scenario variables: the table filled by SET and SQLSET, and the expansion of {name} and
// {'name} references in scenario text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// Longest value a variable may hold, and longest text an expansion may give: 1 MiB. A few
// lines that double a variable would otherwise exhaust the machine's memory.
inline constexpr std::size_t LG_MAX_VALEUR = 1048576;

// Hashing of a name, so that a lookup by a part of a line builds no string.
struct hachage_nom {
  using is_transparent = void;
  std::size_t operator()(std::string_view nom) const { return std::hash<std::string_view>{}(nom); }
};

// The variables of a run, held by the run object (its field `variables`).
struct t_variables {
  // Name to value; a name is stored once, and a variable is never removed. A lookup costs the
  // same with 100 variables or 100,000.
  std::unordered_map<std::string, std::string, hachage_nom, std::equal_to<>> table;
  std::string zone_quotes;    // result of the latest quote doubling of a looked-up value
  std::string zone_resultat;  // result of the latest expansion
};

// Stores `valeur` under `nom`: replaces the value of a variable of that name, else adds one.
void affecter_variable(t_variables& variables, std::string_view nom, std::string_view valeur);

// The value of the variable `nom`, or null when none bears that name. A name that begins
// with a single quote looks up the rest of the name and gives the value with every single
// quote doubled. The text stays valid until the next lookup or store.
const std::string* valeur_variable(t_variables& variables, std::string_view nom);

// `texte` with each single quote written twice.
std::string doubler_quotes(std::string_view texte);

// `texte` with every reference expanded in one pass; an unknown name expands to nothing.
// Null when the result would hold more than LG_MAX_VALEUR characters: the expansion stops
// there, and the caller reports it. The result stays valid until the next call.
const std::string* substituer_variables(t_variables& variables, std::string_view texte);

// Number of variables stored so far.
int32_t nb_variables(const t_variables& variables);
