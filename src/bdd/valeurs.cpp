// Conversions of database values into the integer and text outputs of a one-value query.
#include "bdd/valeurs.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool chiffre(char c) { return c >= '0' && c <= '9'; }

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

int32_t entier_depuis_entier(int64_t valeur) {
  if (valeur < std::numeric_limits<int32_t>::min() || valeur > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(valeur);
}

int32_t entier_depuis_reel(double valeur) {
  if (!std::isfinite(valeur)) return 0;
  double tronque = std::trunc(valeur);
  if (tronque < std::numeric_limits<int32_t>::min() || tronque > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(tronque);
}

int32_t entier_depuis_texte(std::string_view texte) {
  std::size_t i = 0, n = texte.size();
  while (i < n && blanc(texte[i])) ++i;
  std::size_t debut = i;
  if (i < n && (texte[i] == '+' || texte[i] == '-')) ++i;
  std::size_t chiffres = 0;
  while (i < n && chiffre(texte[i])) ++i, ++chiffres;
  if (i < n && texte[i] == '.') {
    ++i;
    while (i < n && chiffre(texte[i])) ++i, ++chiffres;
  }
  std::size_t fin = i;
  while (i < n && blanc(texte[i])) ++i;
  if (chiffres == 0 || i != n) return 0;
  std::string nombre(texte.substr(debut, fin - debut));
  if (nombre.front() == '+') nombre.erase(0, 1);
  double valeur = 0;
  auto [ptr, erreur] = std::from_chars(nombre.data(), nombre.data() + nombre.size(), valeur);
  if (erreur != std::errc()) return 0;
  return entier_depuis_reel(valeur);
}

std::string texte_depuis_entier(int64_t valeur) { return std::to_string(valeur); }

std::string texte_depuis_reel(double valeur) {
  char zone[400];
  auto [fin, erreur] = std::to_chars(zone, zone + sizeof zone, valeur, std::chars_format::fixed);
  if (erreur != std::errc()) return {};
  return std::string(zone, fin);
}
