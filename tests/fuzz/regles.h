// The {name} expansion rules written out plainly, character by character: the oracle that the
// variables and aliases fuzz targets compare the tool's expansions with.
#pragma once

#include <optional>
#include <string>

// One pass over `texte`: a '{' opens a reference that ends at the next '}', and
// `remplacer(nom, sortie)` appends its value to `sortie`, or returns false to stop with no text
// at all; a '}' outside a reference is an ordinary character; a '{' with no '}' after it stays
// with the rest of the text as written. Values are not read again.
template <class Remplacement>
std::optional<std::string> developper_selon_les_regles(const std::string& texte, Remplacement remplacer) {
  std::string sortie;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] != '{') {
      sortie += texte[i];
      continue;
    }
    std::size_t fin = texte.find('}', i + 1);
    if (fin == std::string::npos) return sortie + texte.substr(i);
    if (!remplacer(texte.substr(i + 1, fin - i - 1), sortie)) return std::nullopt;
    i = fin;
  }
  return sortie;
}
