// Fuzz target of the scenario variables: a random table (SET and SQLSET stores) and a random
// text, expanded by substituer_variables and compared with the rules written out plainly (regles.h).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "regles.h"
#include "substitution/variables.h"
#include "verifier.h"

namespace {

// Names of at most two characters drawn from a few that matter to the expansion (a quote
// selects quote mode, braces end or open references). The table only ever holds these, so it
// stays small over millions of inputs, and each input first empties all of them.
std::vector<std::string> tous_les_noms() {
  const std::string lettres = "a'{} ";
  std::vector<std::string> noms{""};
  for (char premiere : lettres) {
    noms.emplace_back(1, premiere);
    for (char seconde : lettres) noms.push_back(std::string{premiere, seconde});
  }
  return noms;
}
const std::vector<std::string> NOMS = tous_les_noms();

std::string quotes_doublees(const std::string& texte) {
  std::string sortie;
  for (char c : texte) {
    sortie += c;
    if (c == '\'') sortie += '\'';
  }
  return sortie;
}

// The variables' rules: a name, or after a leading quote the rest of it, is looked up, the
// quotes of the value doubled in quote mode; an unknown name gives nothing.
std::string developper(const std::string& texte, const std::map<std::string, std::string>& table) {
  return *developper_selon_les_regles(texte, [&](const std::string& nom, std::string& sortie) {
    bool quote = !nom.empty() && nom[0] == '\'';
    auto trouve = table.find(quote ? nom.substr(1) : nom);
    if (trouve != table.end()) sortie += quote ? quotes_doublees(trouve->second) : trouve->second;
    return true;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  FuzzedDataProvider entree(donnees, taille);
  // One run's variables: a name stored once stays.
  static t_variables variables;
  std::map<std::string, std::string> table;
  for (const std::string& nom : NOMS) {
    affecter_variable(variables, nom, "");
    table[nom] = "";
  }
  int affectations = entree.ConsumeIntegralInRange(0, 12);
  for (int i = 0; i < affectations; ++i) {
    const std::string& nom = NOMS[entree.ConsumeIntegralInRange<std::size_t>(0, NOMS.size() - 1)];
    std::string valeur = entree.ConsumeRandomLengthString(400);
    affecter_variable(variables, nom, valeur);
    table[nom] = valeur;
  }
  verifier(nb_variables(variables) == static_cast<int32_t>(NOMS.size()), "un nom deja stocke n'ajoute aucune variable");
  std::string texte = entree.ConsumeRemainingBytesAsString();

  // An expansion beyond the bound of a value gives nothing at all.
  const std::string* obtenu = substituer_variables(variables, texte);
  std::string attendu = developper(texte, table);
  if (attendu.size() > LG_MAX_VALEUR) {
    verifier(obtenu == nullptr, "expansion au-dela de la borne refusee");
  } else {
    verifier(obtenu != nullptr && *obtenu == attendu, "expansion conforme aux regles");
  }
  for (const auto& [nom, valeur] : table) {
    // A name that begins with a quote is only reached in quote mode, by the rest of the name.
    const std::string* lue = valeur_variable(variables, nom);
    if (nom.empty() || nom[0] != '\'') verifier(lue != nullptr && *lue == valeur, "valeur stockee relue telle quelle");
    const std::string* quotee = valeur_variable(variables, "'" + nom);
    verifier(quotee != nullptr && *quotee == quotes_doublees(valeur), "valeur relue en mode quote");
  }
  return 0;
}
