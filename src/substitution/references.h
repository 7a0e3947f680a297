// The one-pass scan of {name} references shared by variables and aliases.
#pragma once

#include <string>
#include <string_view>

// Appends `texte` to `sortie` with each {name} replaced by what `remplacer(nom, sortie)`
// appends. A '}' outside a reference is an ordinary character, a '{' inside one belongs to the
// name, and a '{' that no '}' follows is kept with the rest of the text as written. Returns
// false as soon as `remplacer` does (the rest of the text is then not read).
template <class Remplacement>
bool developper_references(std::string_view texte, std::string& sortie, Remplacement remplacer) {
  std::size_t position = 0;
  while (position < texte.size()) {
    std::size_t accolade = texte.find('{', position);
    if (accolade == std::string_view::npos) break;
    std::size_t fin = texte.find('}', accolade + 1);
    if (fin == std::string_view::npos) break;
    sortie.append(texte.substr(position, accolade - position));
    if (!remplacer(texte.substr(accolade + 1, fin - accolade - 1), sortie)) return false;
    position = fin + 1;
  }
  if (position < texte.size()) sortie.append(texte.substr(position));
  return true;
}
