// Fuzz target of the Windows-1252 <-> UTF-8 conversions: any bytes, as a database or a UTF-8
// scenario may hold them, must convert without overrun, and the scenario reader, in UTF-8, must
// give line after line what the whole conversion gives.
#include <cstdint>
#include <cstdio>
#include <string>

#include "commun/encodage.h"
#include "scenario/lecteur.h"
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

  // A small capacity, taken from the first byte, cuts long lines between characters; the reader
  // gets the text from a file, a few bytes at a time. In lower case, no line is a keyword's,
  // each physical line then coming as one of its own.
  for (char& c : texte) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::size_t capacite = taille > 0 ? 2 + donnees[0] % 16 : 2;
  std::FILE* fichier = fmemopen(texte.data(), texte.size(), "r");
  if (fichier == nullptr) return 0;
  std::string lu;
  {
    lecteur_scenario lecteur(fichier);
    lecteur.utf8 = true;
    lecteur.capacite = capacite;
    lecteur.morceau.resize(1 + taille % 7);
    commande_lue c;
    std::uint64_t fin = 0;
    while (lire_commande(lecteur, c)) {
      verifier(c.debut == fin && c.fin_texte <= c.fin && c.fin <= texte.size(), "les lignes se suivent");
      std::string ligne = utf8_vers_cp1252(std::string_view(texte).substr(c.debut, c.fin_texte - c.debut));
      verifier(ligne.size() < capacite, "une ligne tient dans sa capacite");
      verifier(ligne.find_first_of("\r\n") == std::string::npos, "une fin de ligne termine la ligne");
      verifier(std::string_view(ligne).substr(0, ligne.find('\0')) == c.ligne, "le texte de la ligne est converti");
      lu += ligne;
      if (c.fin > c.fin_texte) lu += '\n';
      fin = c.fin;
    }
  }
  std::fclose(fichier);
  verifier(lu == utf8_vers_cp1252(fins_normalisees(texte)), "les lignes lues sont le texte converti");
  return 0;
}
