// Fuzz target of the aliases: a random configuration file and a random PAUSE or SYSTEM text,
// expanded by substituer_alias and compared with the rules written out plainly here, each
// alias read from section [alias] by the INI reader.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "commun/configuration.h"
#include "commun/ini.h"
#include "substitution/alias.h"
#include "verifier.h"

namespace {

// The configuration file is the one the tool finds for this executable: the input's INI is
// written there before each expansion.
void ecrire_configuration(const std::string& contenu) {
  std::FILE* fichier = std::fopen(chemin_ini().c_str(), "wb");
  verifier(fichier != nullptr, "le fichier de configuration peut etre ecrit");
  std::fwrite(contenu.data(), 1, contenu.size(), fichier);
  std::fclose(fichier);
}

// One pass: each {name} is replaced by the alias value (at most 249 characters, default "*");
// a value that begins with '*' is undefined and gives no text at all; a '{' with no '}' after
// it stays with the rest of the text as written.
std::optional<std::string> developper(const std::string& texte) {
  std::string sortie;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] != '{') {
      sortie += texte[i];
      continue;
    }
    std::size_t fin = texte.find('}', i + 1);
    if (fin == std::string::npos) return sortie + texte.substr(i);
    std::string nom = texte.substr(i + 1, fin - i - 1);
    std::string valeur = lire_profil("alias", nom.c_str(), "*", LG_VAL_ALIAS, chemin_ini());
    if (!valeur.empty() && valeur[0] == '*') return std::nullopt;
    sortie += valeur;
    i = fin;
  }
  return sortie;
}

}  // namespace

// The "Alias ... non defini" messages go to standard output, which the fuzzer does not need.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  verifier(std::freopen("/dev/null", "w", stdout) != nullptr, "sortie standard vers /dev/null");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  FuzzedDataProvider entree(donnees, taille);
  ecrire_configuration(entree.ConsumeRandomLengthString(3000));
  std::string texte = entree.ConsumeRemainingBytesAsString();
  const std::string* obtenu = substituer_alias(texte);
  std::optional<std::string> attendu = developper(texte);
  verifier((obtenu != nullptr) == attendu.has_value(), "alias non defini si et seulement si une reference l'est");
  if (obtenu != nullptr) verifier(*obtenu == *attendu, "expansion conforme aux regles");
  if (texte.find('{') == std::string::npos) verifier(obtenu != nullptr && *obtenu == texte, "texte sans accolade inchange");
  return 0;
}
