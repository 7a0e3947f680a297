// Conversions of database values into the integer and text outputs of a one-value query.
#include "bdd/valeurs.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool chiffre(char c) { return c >= '0' && c <= '9'; }

bool lire_reel(std::string_view texte, double& valeur) {
  auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  return erreur == std::errc() && fin == texte.data() + texte.size();
}

std::optional<int32_t> entier_depuis_entier(int64_t valeur) {
  if (valeur < std::numeric_limits<int32_t>::min() || valeur > std::numeric_limits<int32_t>::max()) return {};
  return static_cast<int32_t>(valeur);
}

std::optional<int32_t> entier_depuis_reel(double valeur) {
  if (std::isnan(valeur)) return 0;
  double tronque = std::trunc(valeur);
  if (!(tronque >= std::numeric_limits<int32_t>::min() && tronque <= std::numeric_limits<int32_t>::max())) return {};
  return static_cast<int32_t>(tronque);
}

std::optional<int32_t> entier_depuis_texte(std::string_view texte) {
  std::size_t i = 0, n = texte.size();
  while (i < n && blanc(texte[i])) ++i;
  bool negatif = i < n && texte[i] == '-';
  if (i < n && (texte[i] == '+' || texte[i] == '-')) ++i;
  // The integer part alone decides the truncated value: it is read exactly, digit by digit.
  std::size_t chiffres = 0;
  int64_t valeur = 0;
  bool trop_grand = false;
  for (; i < n && chiffre(texte[i]); ++i, ++chiffres) {
    valeur = valeur * 10 + (texte[i] - '0');
    if (valeur > int64_t{1} << 32) trop_grand = true, valeur = int64_t{1} << 32;
  }
  if (i < n && texte[i] == '.') {
    ++i;
    for (; i < n && chiffre(texte[i]); ++i) ++chiffres;
  }
  while (i < n && blanc(texte[i])) ++i;
  if (chiffres == 0 || i != n) return 0;
  if (trop_grand) return {};
  return entier_depuis_entier(negatif ? -valeur : valeur);
}

std::string texte_depuis_entier(int64_t valeur) { return std::to_string(valeur); }

std::string texte_depuis_reel(double valeur) {
  if (std::isnan(valeur)) return "NaN";
  if (std::isinf(valeur)) return valeur < 0 ? "-Inf" : "Inf";
  // The shortest digits that read back as the same value, then written out without exponent.
  char zone[64];
  auto [fin, erreur] = std::to_chars(zone, zone + sizeof zone, valeur, std::chars_format::scientific);
  if (erreur != std::errc()) return {};
  std::string_view ecrit(zone, static_cast<std::size_t>(fin - zone));
  std::size_t e = ecrit.find('e');
  std::string_view mantisse = ecrit.substr(0, e);
  int exposant = std::stoi(std::string(ecrit.substr(e + 1)));
  std::string texte;
  if (mantisse.front() == '-') {
    texte += '-';
    mantisse.remove_prefix(1);
  }
  std::string chiffres;
  for (char c : mantisse) {
    if (c != '.') chiffres += c;
  }
  // The value is 0.<chiffres> times ten to the power `point`.
  int point = exposant + 1;
  if (point <= 0) {
    texte += "0.";
    texte.append(static_cast<std::size_t>(-point), '0');
    texte += chiffres;
  } else if (static_cast<std::size_t>(point) >= chiffres.size()) {
    texte += chiffres;
    texte.append(static_cast<std::size_t>(point) - chiffres.size(), '0');
  } else {
    texte.append(chiffres, 0, static_cast<std::size_t>(point));
    texte += '.';
    texte.append(chiffres, static_cast<std::size_t>(point));
  }
  if (texte == "-0") return "0";
  return texte;
}

std::string texte_depuis_numeric(std::string_view texte) {
  std::size_t i = 0;
  bool negatif = !texte.empty() && texte[0] == '-';
  if (negatif) ++i;
  std::size_t point = texte.find('.', i);
  std::string entiere(texte.substr(i, point == std::string_view::npos ? std::string_view::npos : point - i));
  std::string decimales(point == std::string_view::npos ? std::string_view() : texte.substr(point + 1));
  for (char c : entiere + decimales) {
    if (!chiffre(c)) return std::string(texte);
  }
  if (entiere.empty()) return std::string(texte);
  constexpr std::size_t DECIMALES = 24;
  if (decimales.size() > DECIMALES) {
    bool arrondir = decimales[DECIMALES] >= '5';
    decimales.resize(DECIMALES);
    // Carry the rounding through the decimals, then the integer digits.
    for (std::size_t k = DECIMALES; arrondir && k > 0; --k) {
      arrondir = decimales[k - 1] == '9';
      decimales[k - 1] = arrondir ? '0' : static_cast<char>(decimales[k - 1] + 1);
    }
    for (std::size_t k = entiere.size(); arrondir && k > 0; --k) {
      arrondir = entiere[k - 1] == '9';
      entiere[k - 1] = arrondir ? '0' : static_cast<char>(entiere[k - 1] + 1);
    }
    if (arrondir) entiere.insert(entiere.begin(), '1');
  }
  while (!decimales.empty() && decimales.back() == '0') decimales.pop_back();
  bool nul = entiere.find_first_not_of('0') == std::string::npos && decimales.empty();
  std::string rendu = negatif && !nul ? "-" : "";
  rendu += entiere;
  if (!decimales.empty()) rendu.append(".").append(decimales);
  return rendu;
}
