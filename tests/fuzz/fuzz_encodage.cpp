// Fuzz target of the Windows-1252 <-> UTF-8 conversions: any bytes, as a database or a UTF-8
// scenario may hold them, must convert without overrun, and the UTF-8 line reader must give,
// line after line, what the whole conversion gives.
#include <cstdint>
#include <cstdio>
#include <string>

#include "commun/encodage.h"
#include "verifier.h"

namespace {

// `texte` with CR LF and a CR alone written as LF, as the line reader stores them.
std::string fins_normalisees(const std::string& texte) {
  std::string sortie;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] != '\r') {
      sortie += texte[i];
      continue;
    }
    if (i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    sortie += '\n';
  }
  return sortie;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  std::string texte(reinterpret_cast<const char*>(donnees), taille);
  std::string cp1252 = utf8_vers_cp1252(texte);
  verifier(cp1252.size() <= texte.size(), "un caractere converti ne prend jamais plus de place");
  verifier(utf8_vers_cp1252(cp1252_vers_utf8(texte)) == texte, "chaque octet revient inchange");

  // A small area, its size taken from the first byte, cuts long lines between characters.
  std::size_t capacite = taille > 0 ? 2 + donnees[0] % 16 : 2;
  std::FILE* fichier = fmemopen(texte.data(), texte.size(), "r");
  if (fichier == nullptr) return 0;
  std::string lu;
  char zone[32];
  while (std::size_t n = lire_ligne_utf8(fichier, zone, capacite)) {
    verifier(n < capacite && zone[n] == '\0', "une ligne tient dans sa zone");
    for (std::size_t i = 0; i + 1 < n; ++i) verifier(zone[i] != '\n', "une fin de ligne termine la ligne");
    lu.append(zone, n);
  }
  std::fclose(fichier);
  verifier(lu == utf8_vers_cp1252(fins_normalisees(texte)), "les lignes lues sont le texte converti");
  return 0;
}
