// Conversions of database values into the integer and text outputs of a one-value query, and
// the rendering of PostgreSQL's values by their type.
#include "bdd/valeurs.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The blanks C's isspace accepts in its default locale, tested without a locale and without
// passing a negative char to a library call.
bool blanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Type identifiers of the server's built-in types, as the row description gives them
// (a domain is described by its base type).
enum : uint32_t {
  TYPE_BOOL = 16, TYPE_CHAR = 18, TYPE_NAME = 19, TYPE_INT8 = 20, TYPE_INT2 = 21, TYPE_INT4 = 23,
  TYPE_TEXT = 25, TYPE_OID = 26, TYPE_FLOAT4 = 700, TYPE_FLOAT8 = 701, TYPE_UNKNOWN = 705,
  TYPE_BPCHAR = 1042, TYPE_VARCHAR = 1043, TYPE_DATE = 1082, TYPE_TIMESTAMP = 1114,
  TYPE_TIMESTAMPTZ = 1184, TYPE_NUMERIC = 1700,
};

enum class famille { ENTIER, DECIMAL, REEL, TEXTE, DATE, AUTRE };

// A type not listed here, TYPE_BOOL included, falls into AUTRE: its integer is 0 and its text
// stays as received.
famille famille_de(uint32_t type) {
  switch (type) {
    case TYPE_INT2: case TYPE_INT4: case TYPE_INT8: case TYPE_OID: return famille::ENTIER;
    case TYPE_NUMERIC: return famille::DECIMAL;
    case TYPE_FLOAT4: case TYPE_FLOAT8: return famille::REEL;
    case TYPE_TEXT: case TYPE_VARCHAR: case TYPE_BPCHAR: case TYPE_NAME: case TYPE_CHAR:
    case TYPE_UNKNOWN: return famille::TEXTE;
    case TYPE_DATE: case TYPE_TIMESTAMP: case TYPE_TIMESTAMPTZ: return famille::DATE;
    default: return famille::AUTRE;
  }
}

// The digits of a day, a month or a year, or empty when `texte` holds something else.
std::string_view nombre(std::string_view texte) {
  if (texte.empty()) return {};
  for (char c : texte) {
    if (!chiffre(c)) return {};
  }
  return texte;
}

// The pieces are views into `texte` and live no longer than its storage. Empty pieces are kept, so
// n separators give n + 1 pieces and an empty text gives one empty piece; callers rely on that
// count to recognise a layout.
std::vector<std::string_view> couper(std::string_view texte, char separateur) {
  std::vector<std::string_view> morceaux;
  for (std::size_t debut = 0;;) {
    std::size_t fin = texte.find(separateur, debut);
    morceaux.push_back(texte.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
    if (fin == std::string_view::npos) return morceaux;
    debut = fin + 1;
  }
}

// The match is exact, case included. An unknown name gives an empty view, which the two-digit
// check in texte_depuis_date_postgres then rejects.
std::string_view mois_en_chiffres(std::string_view nom) {
  static constexpr std::array<const char*, 12> NOMS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr std::array<const char*, 12> CHIFFRES = {"01", "02", "03", "04", "05", "06",
                                                           "07", "08", "09", "10", "11", "12"};
  for (std::size_t i = 0; i < NOMS.size(); ++i) {
    if (nom == NOMS[i]) return CHIFFRES[i];
  }
  return {};
}


}  // namespace

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// True only when the whole text is one number that a double can hold: a leading blank, a leading
// '+' or trailing characters make it false. `valeur` counts only on true, since "12abc" stores 12
// and still returns false.
bool lire_reel(std::string_view texte, double& valeur) {
  auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  return erreur == std::errc() && fin == texte.data() + texte.size();
}

// An empty result means a number too large for 32 bits; callers keep it distinct from 0, which
// stands for a value that cannot be converted.
std::optional<int32_t> entier_depuis_entier(int64_t valeur) {
  if (valeur < std::numeric_limits<int32_t>::min() || valeur > std::numeric_limits<int32_t>::max()) return {};
  return static_cast<int32_t>(valeur);
}

std::optional<int32_t> entier_depuis_reel(double valeur) {
  if (std::isnan(valeur)) return 0;
  double tronque = std::trunc(valeur);
  // The bounds apply to the truncated value, so 2147483647.9 is accepted as 2147483647. Infinities
  // fail the test as well, which matters because casting an out-of-range double to an integer is
  // undefined behaviour.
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
    // Capping at 2^32 keeps the next multiplication by ten far inside 64 bits however many digits
    // follow, while the flag remembers the overflow. The scan goes on because the rest of the text
    // may still prove it is not a number.
    if (valeur > int64_t{1} << 32) trop_grand = true, valeur = int64_t{1} << 32;
  }
  if (i < n && texte[i] == '.') {
    ++i;
    for (; i < n && chiffre(texte[i]); ++i) ++chiffres;
  }
  while (i < n && blanc(texte[i])) ++i;
  // The form is judged before the size: "99999999999x" is not a number and gives 0, while
  // "99999999999" gives an empty result.
  if (chiffres == 0 || i != n) return 0;
  if (trop_grand) return {};
  // The sign is applied before the range check, so -2147483648 passes although 2147483648 does
  // not.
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
  // With 0.00125, written "1.25e-03", the digits are 125 and `point` is -2: "0." + "00" + "125".
  // With 1250, `point` is 4 and one zero is appended. With 12.5, `point` is 2 and falls inside the
  // digits.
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
  // Negative zero is written "-0e+00" and would otherwise keep its sign.
  if (texte == "-0") return "0";
  return texte;
}

// Works on the digits as text, so no precision is lost to a double. Keeps at most 24 decimals,
// drops trailing zeros, and returns unchanged whatever is not plain digits, such as "NaN".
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
    // The first dropped digit alone decides, and the sign is set apart, so halves round away from
    // zero.
    bool arrondir = decimales[DECIMALES] >= '5';
    decimales.resize(DECIMALES);
    // Carry the rounding through the decimals, then the integer digits.
    for (std::size_t k = DECIMALES; arrondir && k > 0; --k) {
      // The carry is read before the digit is overwritten: a 9 becomes 0 and passes it on, any
      // other digit absorbs it and ends the loop.
      arrondir = decimales[k - 1] == '9';
      decimales[k - 1] = arrondir ? '0' : static_cast<char>(decimales[k - 1] + 1);
    }
    for (std::size_t k = entiere.size(); arrondir && k > 0; --k) {
      arrondir = entiere[k - 1] == '9';
      entiere[k - 1] = arrondir ? '0' : static_cast<char>(entiere[k - 1] + 1);
    }
    // A carry still pending means every integer digit was 9: "9." followed by 25 nines becomes
    // "10".
    if (arrondir) entiere.insert(entiere.begin(), '1');
  }
  while (!decimales.empty() && decimales.back() == '0') decimales.pop_back();
  // Tested after rounding and trimming, so "-0.00", or a negative value rounded down to nothing,
  // loses its sign.
  bool nul = entiere.find_first_not_of('0') == std::string::npos && decimales.empty();
  std::string rendu = negatif && !nul ? "-" : "";
  rendu += entiere;
  if (!decimales.empty()) rendu.append(".").append(decimales);
  return rendu;
}

// Rewrites a date as year-month-day and drops any time of day. The start of `style` selects the
// layout and "DMY" the order of day and month: "05/03/2024 10:00:00" under "SQL, DMY" gives
// "2024-03-05".
std::string texte_depuis_date_postgres(std::string_view texte, std::string_view style) {
  // The era ends the whole text, after any time, so it is looked for before the first word is
  // isolated.
  bool avant_jc = texte.size() > 3 && texte.substr(texte.size() - 3) == " BC";
  bool jour_d_abord = style.find("DMY") != std::string_view::npos;
  std::string_view premier = texte.substr(0, texte.find(' '));
  std::string_view annee, mois, jour;
  auto ordonner = [&](std::string_view a, std::string_view b) {
    jour = jour_d_abord ? a : b;
    mois = jour_d_abord ? b : a;
  };
  if (style.rfind("ISO", 0) == 0) {
    auto parties = couper(premier, '-');
    if (parties.size() == 3) annee = parties[0], mois = parties[1], jour = parties[2];
  } else if (style.rfind("German", 0) == 0) {
    auto parties = couper(premier, '.');
    if (parties.size() == 3) jour = parties[0], mois = parties[1], annee = parties[2];
  } else if (style.rfind("SQL", 0) == 0) {
    auto parties = couper(premier, '/');
    if (parties.size() == 3) ordonner(parties[0], parties[1]), annee = parties[2];
  } else if (premier.find('-') != std::string_view::npos) {  // Postgres style, a date
    auto parties = couper(premier, '-');
    if (parties.size() == 3) ordonner(parties[0], parties[1]), annee = parties[2];
  } else {  // Postgres style, a timestamp: "Tue Mar 05 10:00:00 2024 UTC" or "Tue 05 Mar ..."
    auto mots = couper(texte, ' ');
    // Weekday, month and day in either order, time, then year make five words; a zone may follow.
    if (mots.size() >= 5) {
      jour = jour_d_abord ? mots[1] : mots[2];
      mois = mois_en_chiffres(jour_d_abord ? mots[2] : mots[1]);
      annee = mots[4];
    }
  }
  // A layout that did not match leaves its parts empty, so "infinity" and the like come back as
  // received. The year may have any number of digits.
  if (nombre(annee).empty() || nombre(mois).size() != 2 || nombre(jour).size() != 2) return std::string(texte);
  std::string rendu;
  rendu.append(annee).append("-").append(mois).append("-").append(jour);
  if (avant_jc) rendu += " BC";
  return rendu;
}

bool type_date_postgres(uint32_t type) { return famille_de(type) == famille::DATE; }

std::optional<int32_t> entier_depuis_postgres(uint32_t type, std::string_view texte) {
  switch (famille_de(type)) {
    case famille::ENTIER: {
      int64_t entier = 0;
      const char* fin = texte.data() + texte.size();
      auto [ptr, erreur] = std::from_chars(texte.data(), fin, entier);
      // Unreadable text gives 0, but a readable int8 such as 3000000000 gives an empty result.
      return erreur == std::errc() && ptr == fin ? entier_depuis_entier(entier) : 0;
    }
    case famille::REEL: {
      double reel = 0;
      // "NaN" reads as a double and becomes 0, whereas "Infinity" reads as one and gives an empty
      // result.
      return lire_reel(texte, reel) ? entier_depuis_reel(reel) : 0;
    }
    case famille::DECIMAL:
      // numeric has infinities too (release 14 on): numbers that fit no integer, as float8's do.
      if (texte == "Infinity" || texte == "-Infinity") return {};
      return entier_depuis_texte(texte);
    case famille::TEXTE: return entier_depuis_texte(texte);
    case famille::DATE:
    case famille::AUTRE: return 0;
  }
  return 0;
}

std::string texte_depuis_postgres(uint32_t type, std::string_view texte, std::string_view style_dates) {
  switch (famille_de(type)) {
    case famille::DECIMAL: return texte_depuis_numeric(texte);
    case famille::REEL: {
      double reel = 0;
      // Rewriting removes exponents: "1e+20" becomes a 1 and twenty zeros. Infinities and NaN skip
      // it and keep the server's spelling, not the "Inf" of texte_depuis_reel.
      if (lire_reel(texte, reel) && std::isfinite(reel)) return texte_depuis_reel(reel);
      return std::string(texte);
    }
    case famille::DATE: return texte_depuis_date_postgres(texte, style_dates);
    case famille::ENTIER:
    case famille::TEXTE:
    case famille::AUTRE: return std::string(texte);
  }
  return std::string(texte);
}
