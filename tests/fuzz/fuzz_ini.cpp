// Fuzz target of the INI reader: a random file, section, key, default and capacity given to
// lire_profil, whose answer must fit the capacity and be either the default or text of the file;
// then a plain section after the same bytes, which must be found.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commun/ini.h"
#include "verifier.h"

namespace {

std::string chemin;

std::string coupe(const std::string& texte, std::size_t capacite) {
  return capacite == 0 ? std::string() : texte.substr(0, capacite - 1);
}

// `texte` reduced to letters and digits, never empty.
std::string simple(const std::string& texte) {
  std::string sortie;
  for (char c : texte) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) sortie += c;
  }
  return sortie.empty() ? "k" : sortie;
}

void ecrire(const std::string& contenu) {
  std::FILE* fichier = std::fopen(chemin.c_str(), "wb");
  verifier(fichier != nullptr, "fichier temporaire ecrit");
  std::fwrite(contenu.data(), 1, contenu.size(), fichier);
  std::fclose(fichier);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char modele[] = "/tmp/varnok-fuzz-ini-XXXXXX";
  int descripteur = mkstemp(modele);
  verifier(descripteur >= 0, "fichier temporaire cree");
  close(descripteur);
  chemin = modele;
  std::atexit([] { std::remove(chemin.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  FuzzedDataProvider entree(donnees, taille);
  std::string section = entree.ConsumeRandomLengthString(24);
  std::string cle = entree.ConsumeRandomLengthString(24);
  std::string defaut = entree.ConsumeRandomLengthString(24);
  std::size_t capacite = entree.ConsumeIntegralInRange<std::size_t>(0, 320);
  std::string contenu = entree.ConsumeRemainingBytesAsString();
  ecrire(contenu);
  std::string valeur = lire_profil(section.c_str(), cle.c_str(), defaut.c_str(), capacite, chemin);
  verifier(capacite == 0 ? valeur.empty() : valeur.size() < capacite, "la valeur tient dans sa zone");
  if (valeur != coupe(defaut.c_str(), capacite)) {
    verifier(contenu.find(valeur) != std::string::npos, "une valeur lue est un texte du fichier");
    verifier(contenu.find('[') != std::string::npos, "une valeur lue vient d'une section");
  }

  // The same bytes with no '[' left open no section: a plain section written after them is
  // found whole, whatever they hold (zero bytes, CRs, quotes, unended lines).
  std::string avant = contenu;
  for (char& c : avant) {
    if (c == '[') c = '(';
  }
  const std::string s = simple(section), k = simple(cle), v = simple(defaut) + "v";
  ecrire(avant + "\n[" + s + "]\n" + k + "=" + v + "\n");
  verifier(lire_profil(s.c_str(), k.c_str(), "", 250, chemin) == v, "une section entiere est trouvee apres des lignes quelconques");
  return 0;
}
