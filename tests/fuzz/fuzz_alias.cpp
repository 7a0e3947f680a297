// Fuzz target of the aliases: a random configuration file and a random PAUSE or SYSTEM text,
// expanded by substituer_alias and compared with the rules written out plainly (regles.h), each
// alias read from section [alias] by the INI reader.
#include <fuzzer/FuzzedDataProvider.h>

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "commun/configuration.h"
#include "commun/ini.h"
#include "regles.h"
#include "commun/run.h"
#include "substitution/alias.h"
#include "verifier.h"

namespace {

// The configuration file is the one the tool finds for this executable: the input's INI is
// written there before each expansion. Instances of this target running at the same time (a
// replay beside a fuzzing run) share that file, so each input holds a lock on it meanwhile.
int verrou = -1;

// Takes or gives back the lock. libFuzzer's own SIGALRM can interrupt the wait for another
// instance's lock: the call is then made again, and any other failure stops the target.
void verrouiller(int operation) {
  int resultat;
  while ((resultat = flock(verrou, operation)) != 0 && errno == EINTR) {
  }
  verifier(resultat == 0, "verrou du fichier de configuration pris ou rendu");
}

void ecrire_configuration(const std::string& contenu) {
  std::FILE* fichier = std::fopen(chemin_ini().c_str(), "wb");
  verifier(fichier != nullptr, "le fichier de configuration peut etre ecrit");
  std::fwrite(contenu.data(), 1, contenu.size(), fichier);
  std::fclose(fichier);
}

// The aliases' rules: each name is read from section [alias] (at most 249 characters, default
// "*"); a value that begins with '*' is undefined and leaves no text at all.
std::optional<std::string> developper(const std::string& texte) {
  return developper_selon_les_regles(texte, [](const std::string& nom, std::string& sortie) {
    std::string valeur = lire_profil("alias", nom.c_str(), "*", LG_VAL_ALIAS, chemin_ini());
    if (!valeur.empty() && valeur[0] == '*') return false;
    sortie += valeur;
    return true;
  });
}

}  // namespace

// The "Alias ... non defini" messages go to standard output, which the fuzzer does not need.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  verifier(std::freopen("/dev/null", "w", stdout) != nullptr, "sortie standard vers /dev/null");
  verrou = open((chemin_ini() + ".verrou").c_str(), O_RDWR | O_CREAT, 0644);
  verifier(verrou >= 0, "verrou du fichier de configuration ouvert");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  FuzzedDataProvider entree(donnees, taille);
  verrouiller(LOCK_EX);
  ecrire_configuration(entree.ConsumeRandomLengthString(3000));
  std::string texte = entree.ConsumeRemainingBytesAsString();
  t_run run;
  std::string zone;
  const std::string* obtenu = substituer_alias(run, texte, zone);
  std::optional<std::string> attendu = developper(texte);
  verifier((obtenu != nullptr) == attendu.has_value(), "alias non defini si et seulement si une reference l'est");
  if (obtenu != nullptr) verifier(*obtenu == *attendu, "expansion conforme aux regles");
  if (texte.find('{') == std::string::npos) verifier(obtenu != nullptr && *obtenu == texte, "texte sans accolade inchange");
  verrouiller(LOCK_UN);
  return 0;
}
