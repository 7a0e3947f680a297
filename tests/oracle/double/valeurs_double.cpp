// Values of the test Oracle client: decimal numbers, their 22-byte form, number formats and
// date formats. Pure functions: the entry points of client_double.cpp record what they return.
#include "valeurs_double.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace {

// Converts numbers between integers, doubles, literals, formatted text and the base-100 bytes,
// with `decimal` as the common middle form, and reads and writes dates through `instant`. Number
// inputs are brought to one normal form by `normaliser`, so the later steps can index digits from
// `point` and test zero by an empty string. Rounding goes through `arrondir`, before the range
// check in `encoder` and before the width check in `nombre_en_texte`, because a carry can add a
// digit. An empty optional means success where the element type is `erreur_oracle`, but failure
// where it is a value. No state is kept between calls.
bool chiffre(char c) { return c >= '0' && c <= '9'; }

// Pads with zeros to five digits, so 942 gives "00942"; a longer number is kept whole.
std::string code_sur_5(sb4 code) {
  std::string texte = std::to_string(code);
  return std::string(texte.size() < 5 ? 5 - texte.size() : 0, '0') + texte;
}

// Leading zeros move the point, trailing zeros go; zero has no digits and no sign.
void normaliser(decimal& d) {
  // Example: "0050" with point 4 loses two leading zeros and becomes "50" with point 2, then "5"
  // with point 2, which is 0.5 x 10^2 = 50.
  std::size_t debut = d.chiffres.find_first_not_of('0');
  if (debut == std::string::npos) {
    // Resetting the whole value also clears the sign and the point, so "-0.00" becomes the same
    // zero as "0".
    d = decimal{};
    return;
  }
  d.chiffres.erase(0, debut);
  d.point -= static_cast<int>(debut);
  d.chiffres.erase(d.chiffres.find_last_not_of('0') + 1);
}

// Keeps the first `rang` digits of the number, rounded half away from zero.
decimal arrondir(decimal d, int rang) {
  // This test comes first so that the digit read at `rang` below exists.
  if (rang >= static_cast<int>(d.chiffres.size())) return d;
  // A negative rank puts the first digit at least two places below the rounding unit, so the
  // number is under a tenth of that unit and rounds to zero. Rank 0 is different: 0.6 rounded to
  // units still gives 1.
  if (rang < 0) return decimal{};
  bool au_dessus = d.chiffres[static_cast<std::size_t>(rang)] >= '5';
  d.chiffres.resize(static_cast<std::size_t>(rang));
  if (au_dessus) {
    // The carry runs left over the nines. With 999 kept to two digits, "99" turns into "00", a '1'
    // goes in front and the point moves from 3 to 4: 0.100 x 10^4 = 1000.
    int i = rang - 1;
    while (i >= 0 && d.chiffres[static_cast<std::size_t>(i)] == '9') d.chiffres[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.chiffres[static_cast<std::size_t>(i)];
    } else {
      d.chiffres.insert(d.chiffres.begin(), '1');
      ++d.point;
    }
  }
  // The carry leaves trailing zeros, and rounding down at rank 0 leaves no digits; both must
  // return to the normal form.
  normaliser(d);
  return d;
}

// A number format: FM, digit positions before and after the separator, and how many of them
// must be shown (from the first '0' before it, up to the last '0' after it).
struct format_nombre {
  bool fm = false;
  bool separateur = false;
  int entiers = 0, entiers_minimum = 0;
  int decimales = 0, decimales_minimum = 0;
  std::size_t longueur = 0;  // without FM
};

// Counts the positions on each side of the separator and gives nothing for a second separator or
// an unknown character. FM is recognised only at the start, in either case. An empty format is
// accepted, with no positions at all.
std::optional<format_nombre> lire_format(std::string_view texte) {
  format_nombre f;
  if (texte.size() >= 2 && std::toupper(static_cast<unsigned char>(texte[0])) == 'F' &&
      std::toupper(static_cast<unsigned char>(texte[1])) == 'M') {
    f.fm = true;
    texte.remove_prefix(2);
  }
  f.longueur = texte.size();
  int premier_zero = -1;
  for (char c : texte) {
    if (c == '.' || c == 'D' || c == 'd') {
      if (f.separateur) return std::nullopt;
      f.separateur = true;
    } else if (c == '9' || c == '0') {
      if (!f.separateur) {
        // Only the first '0' before the separator matters, since each position from there on must
        // be shown: "9099" has its first zero at index 1, hence a minimum of 4 - 1 = 3 digits.
        if (c == '0' && premier_zero < 0) premier_zero = f.entiers;
        ++f.entiers;
      } else {
        ++f.decimales;
        // The last '0' wins here, the reverse of the integer side: after the separator, "909"
        // gives a minimum of 2.
        if (c == '0') f.decimales_minimum = f.decimales;
      }
    } else {
      return std::nullopt;
    }
  }
  f.entiers_minimum = premier_zero < 0 ? 0 : f.entiers - premier_zero;
  return f;
}

erreur_oracle format_invalide(std::string_view format) {
  return erreur_oci(22061, "invalid format text [" + std::string(format) + "]");
}

// Digits of the integer part and of the fraction of a number.
std::string partie_entiere(const decimal& d) {
  // Zero and numbers below 1 have an empty integer part, not "0"; callers that need a digit add it
  // themselves.
  if (d.point <= 0) return {};
  std::string entiers = d.chiffres.substr(0, static_cast<std::size_t>(d.point));
  // `substr` stops at the end of the digits, so the missing places are filled here: "12" with
  // point 4 gives "1200".
  entiers.append(static_cast<std::size_t>(d.point) - entiers.size(), '0');
  return entiers;
}

std::string partie_decimale(const decimal& d) {
  if (d.point >= static_cast<int>(d.chiffres.size())) return {};
  // A negative point stands for zeros right after the separator: "5" with point -2 is 0.005, so
  // the fraction is "005".
  if (d.point < 0) return std::string(static_cast<std::size_t>(-d.point), '0') + d.chiffres;
  return d.chiffres.substr(static_cast<std::size_t>(d.point));
}

// `mois` must already be within 1 to 12, as it indexes the table. Century years are leap only when
// divisible by 400: 2000 is, 1900 is not.
int jours_du_mois(int annee, int mois) {
  static constexpr int JOURS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
  return mois == 2 && bissextile ? 29 : JOURS[mois - 1];
}

// Reads exactly `n` digits at `position`.
std::optional<int> lire_nombre(std::string_view texte, std::size_t& position, std::size_t n) {
  // `position` moves only on success. Signs and blanks are refused like other non-digits.
  if (position + n > texte.size()) return std::nullopt;
  int valeur = 0;
  for (std::size_t i = 0; i < n; ++i) {
    char c = texte[position + i];
    if (!chiffre(c)) return std::nullopt;
    valeur = valeur * 10 + (c - '0');
  }
  position += n;
  return valeur;
}

// Pads but never cuts: a value with more than `n` digits comes out whole.
std::string sur_n_chiffres(long valeur, std::size_t n) {
  std::string texte = std::to_string(valeur);
  return texte.size() < n ? std::string(n - texte.size(), '0') + texte : texte;
}

// Only `texte` is put in upper case, so `prefixe` must be given in upper case.
bool commence_par(std::string_view texte, std::string_view prefixe) {
  if (texte.size() < prefixe.size()) return false;
  for (std::size_t i = 0; i < prefixe.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(texte[i])) != prefixe[i]) return false;
  }
  return true;
}

// A word of the output in the case the format element was written in: MON, Mon or mon.
std::string selon_casse(std::string mot, std::string_view element) {
  // The first letter of the element sets the case of the first letter of the word, and the second
  // letter sets the case of the rest. `element` is the remaining format, so it may run past the
  // word, but it must not be empty.
  bool premiere = std::isupper(static_cast<unsigned char>(element[0])) != 0;
  bool deuxieme = element.size() > 1 && std::isupper(static_cast<unsigned char>(element[1])) != 0;
  for (std::size_t i = 0; i < mot.size(); ++i) {
    bool majuscule = i == 0 ? premiere : deuxieme;
    mot[i] = static_cast<char>(majuscule ? std::toupper(static_cast<unsigned char>(mot[i]))
                                         : std::tolower(static_cast<unsigned char>(mot[i])));
  }
  return mot;
}

}  // namespace

erreur_oracle erreur_ora(sb4 code, std::string_view texte) {
  return {code, "ORA-" + code_sur_5(code) + ": " + std::string(texte) + "\n"};
}

erreur_oracle erreur_oci(sb4 code, std::string_view texte) {
  return {code, "OCI-" + code_sur_5(code) + ": " + std::string(texte) + "\n"};
}

decimal decimal_depuis_entier(int64_t valeur) {
  decimal d;
  d.negatif = valeur < 0;
  // Negating in unsigned arithmetic gives the right magnitude even for the smallest int64_t, whose
  // opposite does not fit in int64_t.
  uint64_t absolu = d.negatif ? 0 - static_cast<uint64_t>(valeur) : static_cast<uint64_t>(valeur);
  d.chiffres = std::to_string(absolu);
  d.point = static_cast<int>(d.chiffres.size());
  normaliser(d);
  return d;
}

std::optional<decimal> decimal_depuis_reel(double valeur) {
  char zone[64];
  auto [fin, erreur] = std::to_chars(zone, zone + sizeof zone, valeur);
  if (erreur != std::errc()) return std::nullopt;
  // `to_chars` may choose an exponent form, which the literal reader accepts. It writes NaN and
  // infinities as letters, which the reader refuses for want of a digit.
  return decimal_depuis_litteral(std::string_view(zone, static_cast<std::size_t>(fin - zone)));
}

std::optional<decimal> decimal_depuis_litteral(std::string_view texte) {
  auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!texte.empty() && blanc(texte.front())) texte.remove_prefix(1);
  while (!texte.empty() && blanc(texte.back())) texte.remove_suffix(1);
  // `point` counts the digits before the '.', and digits after it are appended without moving it:
  // "12.50" gives "1250" with point 2, then "125" once normalised.
  decimal d;
  std::size_t i = 0;
  if (i < texte.size() && (texte[i] == '-' || texte[i] == '+')) d.negatif = texte[i++] == '-';
  bool un_chiffre = false;
  while (i < texte.size() && chiffre(texte[i])) d.chiffres += texte[i++], ++d.point, un_chiffre = true;
  if (i < texte.size() && texte[i] == '.') {
    ++i;
    while (i < texte.size() && chiffre(texte[i])) d.chiffres += texte[i++], un_chiffre = true;
  }
  // One digit on either side is enough, so "5." and ".5" pass while "." and "-" do not.
  if (!un_chiffre) return std::nullopt;
  if (i < texte.size() && (texte[i] == 'e' || texte[i] == 'E')) {
    ++i;
    int exposant = 0;
    // `from_chars` reads a minus sign but not a plus sign, so a '+' is stepped over first.
    auto [fin, erreur] = std::from_chars(texte.data() + i + (i < texte.size() && texte[i] == '+'),
                                         texte.data() + texte.size(), exposant);
    if (erreur != std::errc()) return std::nullopt;
    i = static_cast<std::size_t>(fin - texte.data());
    // The exponent just shifts the point: "1.5e3" has digits "15" and point 1 + 3 = 4, which is
    // 1500.
    d.point += exposant;
  }
  // The whole text must have been read, so "12abc" is refused.
  if (i != texte.size()) return std::nullopt;
  normaliser(d);
  return d;
}

std::optional<erreur_oracle> encoder(const decimal& nombre, OCINumber& sortie) {
  // Bytes after the digits stay zero. On overflow the whole output stays zero, which `decoder`
  // reads as the number zero.
  std::memset(sortie.octets, 0, sizeof sortie.octets);
  // Rounding comes before the range check because a carry can raise the exponent. It also bounds
  // the digits: 38, plus a padding zero at each end, make 20 pairs at most, which fit after the
  // two head bytes.
  decimal d = arrondir(nombre, 38);
  if (d.zero()) {
    sortie.octets[0] = 1;
    sortie.octets[1] = 0x80;
    return std::nullopt;
  }
  // Base-100 digits: the point must fall between two pairs of decimal digits.
  std::string chiffres = d.chiffres;
  int point = d.point;
  // Example: 123.45 is "12345" with point 3; it becomes "012345" with point 4, so the pairs are
  // 01, 23, 45 and the exponent is 4 / 2 - 1 = 1.
  if (point % 2 != 0) chiffres.insert(chiffres.begin(), '0'), ++point;
  if (chiffres.size() % 2 != 0) chiffres += '0';
  int exposant = point / 2 - 1;
  // Exponents from -65 to 62 give bytes 128 to 255 for positive numbers and 127 down to 0 for
  // negative ones. The bounds thus keep the exponent in one byte and its high bit free to tell the
  // sign.
  if (exposant > 62) return erreur_ora(1426, "numeric overflow");
  if (exposant < -65) {  // below the smallest NUMBER: zero
    sortie.octets[0] = 1;
    sortie.octets[1] = 0x80;
    return std::nullopt;
  }
  std::size_t paires = chiffres.size() / 2;
  ub1* octet = sortie.octets + 2;
  for (std::size_t i = 0; i < paires; ++i) {
    int paire = (chiffres[2 * i] - '0') * 10 + (chiffres[2 * i + 1] - '0');
    *octet++ = static_cast<ub1>(d.negatif ? 101 - paire : paire + 1);
  }
  // Negative numbers end with 102, a value no complemented pair takes (they run from 2 to 101),
  // unless the 20 pairs already fill the area. For -5 the bytes are 3, 62, 96, 102.
  if (d.negatif && paires < 20) *octet++ = 102;
  sortie.octets[1] = static_cast<ub1>(d.negatif ? 62 - exposant : 193 + exposant);
  // The length counts the exponent byte and what follows, but not itself: 123.45 is stored as 4,
  // 194, 2, 24, 46.
  sortie.octets[0] = static_cast<ub1>(octet - sortie.octets - 1);
  return std::nullopt;
}

decimal decoder(const OCINumber& nombre) {
  decimal d;
  // The cap keeps the loop inside the array whatever the length byte says.
  std::size_t longueur = std::min<std::size_t>(nombre.octets[0], OCI_NUMBER_SIZE - 1);
  // A length below 2 has no digit bytes; this covers the form `encoder` gives to zero.
  if (longueur < 2) return d;
  ub1 exposant = nombre.octets[1];
  d.negatif = (exposant & 0x80) == 0;
  int puissance = d.negatif ? 62 - exposant : exposant - 193;
  for (std::size_t i = 2; i <= longueur; ++i) {
    int octet = nombre.octets[i];
    // The end mark must be caught before the subtraction, which would turn it into -1.
    if (d.negatif && octet == 102) break;
    int paire = d.negatif ? 101 - octet : octet - 1;
    d.chiffres += static_cast<char>('0' + paire / 10);
    d.chiffres += static_cast<char>('0' + paire % 10);
  }
  // Undoes the exponent formula of `encoder`; `normaliser` then removes the padding zeros of the
  // pairs. Bytes 4, 194, 2, 24, 46 give "012345" with point 4, then "12345" with point 3.
  d.point = (puissance + 1) * 2;
  normaliser(d);
  return d;
}

std::optional<erreur_oracle> nombre_en_texte(const decimal& nombre, std::string_view format, std::string& sortie) {
  std::optional<format_nombre> f = lire_format(format);
  if (!f) return format_invalide(format);
  // The digits to keep are those before the point plus the decimals of the format: 2.345 in "9D99"
  // keeps 1 + 2 = 3 digits and gives 2.35.
  decimal d = arrondir(nombre, nombre.point + f->decimales);
  std::string entiers = partie_entiere(d);
  // Too many integer digits give a row of '#', not an error. The test uses the rounded number:
  // 9.99 in "9D9" becomes 10, which has two digits for one position, so the output is "####".
  if (static_cast<int>(entiers.size()) > f->entiers) {
    sortie.assign(f->longueur + 1, '#');
    return std::nullopt;
  }
  if (static_cast<int>(entiers.size()) < f->entiers_minimum) {
    entiers.insert(0, static_cast<std::size_t>(f->entiers_minimum) - entiers.size(), '0');
  }
  std::string decimales = partie_decimale(d);
  // After rounding the fraction has no more digits than the format, so this only adds zeros.
  decimales.resize(static_cast<std::size_t>(f->decimales), '0');
  if (f->fm) {
    // When the fraction is all zeros the search gives npos, and npos + 1 wraps to 0. With
    // "FM90D099", 2 has the fraction "000", cut to its minimum of one digit: "2.0".
    std::size_t garder = decimales.find_last_not_of('0') + 1;
    decimales.resize(std::max<std::size_t>(garder, static_cast<std::size_t>(f->decimales_minimum)));
  }
  // The sign is taken from the rounded number, so -0.4 in format "0" shows no minus.
  sortie = (d.negatif ? "-" : "") + entiers;
  if (f->separateur) sortie += "." + decimales;
  if (!f->fm) {
    // One place is kept for the sign, so a positive number starts with a blank: -3.5 in "99D9"
    // fills 2 + 1 + 2 = 5 places as " -3.5".
    std::size_t largeur = static_cast<std::size_t>(f->entiers) + 1 + (f->separateur ? f->decimales + 1u : 0u);
    if (sortie.size() < largeur) sortie.insert(0, largeur - sortie.size(), ' ');
  }
  return std::nullopt;
}

std::optional<erreur_oracle> texte_en_nombre(std::string_view texte, std::string_view format, decimal& sortie) {
  std::optional<format_nombre> f = lire_format(format);
  if (!f) return format_invalide(format);
  erreur_oracle invalide = erreur_ora(1722, "invalid number");
  std::size_t i = 0;
  if (!f->fm) {
    while (i < texte.size() && texte[i] == ' ') ++i;
  }
  // Kept before the sign, so that the literal reader below sees the minus too.
  std::size_t debut = i;
  if (i < texte.size() && texte[i] == '-') ++i;
  int entiers = 0, decimales = 0;
  while (i < texte.size() && chiffre(texte[i])) ++i, ++entiers;
  // The text must use '.' even when the format says 'D', and may not use it when the format has no
  // separator.
  if (i < texte.size() && texte[i] == '.' && f->separateur) {
    ++i;
    while (i < texte.size() && chiffre(texte[i])) ++i, ++decimales;
  }
  // This scan is stricter than the literal reader: it refuses a plus sign, an exponent and
  // trailing blanks. Fewer digits than the format allows are accepted. `sortie` is left untouched
  // on failure.
  if (i != texte.size() || entiers + decimales == 0 || entiers > f->entiers || decimales > f->decimales) {
    return invalide;
  }
  std::optional<decimal> d = decimal_depuis_litteral(texte.substr(debut));
  if (!d) return invalide;
  sortie = *d;
  return std::nullopt;
}

std::string nombre_en_texte_defaut(const decimal& nombre) {
  // Zero has neither integer nor fraction digits, so without this case the text would be empty.
  if (nombre.zero()) return "0";
  std::string texte = (nombre.negatif ? "-" : "") + partie_entiere(nombre);
  std::string decimales = partie_decimale(nombre);
  if (!decimales.empty()) texte += "." + decimales;
  return texte;
}

std::optional<erreur_oracle> nombre_en_entier(const decimal& nombre, uword octets, bool signe, void* sortie) {
  if (octets != 1 && octets != 2 && octets != 4 && octets != 8) return erreur_oci(22057, "bad integer length");
  // The fraction is dropped: the integer part, toward zero.
  std::string entiers = partie_entiere(nombre);
  // The largest 64-bit integer has 20 digits: a longer part cannot fit, and 20 digits cannot
  // overflow the 128-bit sum.
  if (entiers.size() > 20) return erreur_oci(22053, "overflow error");
  unsigned __int128 absolu = 0;
  for (char c : entiers) absolu = absolu * 10 + static_cast<unsigned>(c - '0');
  unsigned bits = octets * 8;
  // 128 bits are needed because the unsigned 8-byte case shifts by 64.
  unsigned __int128 maximum =
      signe ? (static_cast<unsigned __int128>(1) << (bits - 1)) - 1 : (static_cast<unsigned __int128>(1) << bits) - 1;
  // Out of the integer's range on either side is the client's overflow error; its underflow
  // error is for numbers too close to zero for a NUMBER, which an integer part never is.
  if (nombre.negatif && absolu != 0) {
    // A signed integer reaches one further below zero: one byte takes -128 but stops at 127. A
    // number such as -0.5 does not come here, as its integer part is 0, and it gives 0 even for an
    // unsigned output.
    if (!signe || absolu > maximum + 1) return erreur_oci(22053, "overflow error");
  } else if (absolu > maximum) {
    return erreur_oci(22053, "overflow error");
  }
  __int128 valeur = nombre.negatif ? -static_cast<__int128>(absolu) : static_cast<__int128>(absolu);
  // The signed types serve unsigned outputs too, since the narrowing keeps the low bits: 200 in
  // one byte is stored as 0xC8. `memcpy` asks no alignment of `sortie`, which must have room for
  // `octets` bytes.
  switch (octets) {
    case 1: {
      int8_t v = static_cast<int8_t>(valeur);
      std::memcpy(sortie, &v, 1);
      break;
    }
    case 2: {
      int16_t v = static_cast<int16_t>(valeur);
      std::memcpy(sortie, &v, 2);
      break;
    }
    case 4: {
      int32_t v = static_cast<int32_t>(valeur);
      std::memcpy(sortie, &v, 4);
      break;
    }
    default: {
      int64_t v = static_cast<int64_t>(valeur);
      std::memcpy(sortie, &v, 8);
      break;
    }
  }
  return std::nullopt;
}

std::optional<instant> instant_depuis_texte(std::string_view texte) {
  while (!texte.empty() && texte.back() == ' ') texte.remove_suffix(1);
  instant v;
  std::size_t i = 0;
  auto annee = lire_nombre(texte, i, 4);
  // `i++` inside the test steps over the separator while checking it, after the bound check has
  // shown that it exists.
  if (!annee || i >= texte.size() || texte[i++] != '-') return std::nullopt;
  auto mois = lire_nombre(texte, i, 2);
  if (!mois || i >= texte.size() || texte[i++] != '-') return std::nullopt;
  auto jour = lire_nombre(texte, i, 2);
  if (!jour) return std::nullopt;
  v.annee = *annee, v.mois = *mois, v.jour = *jour;
  if (i < texte.size()) {
    if (texte[i] != ' ' && texte[i] != 'T') return std::nullopt;
    ++i;
    auto heure = lire_nombre(texte, i, 2);
    if (!heure || i >= texte.size() || texte[i++] != ':') return std::nullopt;
    auto minute = lire_nombre(texte, i, 2);
    if (!minute) return std::nullopt;
    v.heure = *heure, v.minute = *minute;
    if (i < texte.size() && texte[i] == ':') {
      ++i;
      auto seconde = lire_nombre(texte, i, 2);
      if (!seconde) return std::nullopt;
      v.seconde = *seconde;
      if (i < texte.size() && texte[i] == '.') {
        // At most nine digits are taken; a tenth stays unread and makes the final length check
        // refuse the text.
        std::size_t debut = ++i;
        while (i < texte.size() && chiffre(texte[i]) && i - debut < 9) ++i;
        if (i == debut) return std::nullopt;
        std::string fraction(texte.substr(debut, i - debut));
        // Zeros are added on the right because the digits are a fraction: ".5" becomes 500000000
        // nanoseconds.
        fraction.resize(9, '0');
        v.nanos = std::stol(fraction);
      }
    }
  }
  // The month is checked before `jours_du_mois` is called, which needs it within 1 to 12.
  if (i != texte.size() || v.mois < 1 || v.mois > 12 || v.jour < 1 || v.jour > jours_du_mois(v.annee, v.mois) ||
      v.heure > 23 || v.minute > 59 || v.seconde > 59) {
    return std::nullopt;
  }
  return v;
}

std::optional<erreur_oracle> instant_en_texte(const instant& v, std::string_view format, int precision,
                                              std::string& sortie) {
  static constexpr const char* MOIS[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // Text is added as the format is read, so after an error `sortie` holds the part already
  // written.
  sortie.clear();
  std::size_t i = 0;
  while (i < format.size()) {
    std::string_view reste = format.substr(i);
    char c = reste[0];
    if (std::strchr("-/,.;: ", c) != nullptr) {
      sortie += c, ++i;
    } else if (c == '"') {
      std::size_t fin = reste.find('"', 1);
      if (fin == std::string_view::npos) return erreur_ora(1821, "date format not recognized");
      sortie.append(reste.substr(1, fin - 1)), i += fin + 1;
    } else if (commence_par(reste, "YYYY")) {
      sortie += sur_n_chiffres(v.annee, 4), i += 4;
    } else if (commence_par(reste, "YY") || commence_par(reste, "RR")) {
      sortie += sur_n_chiffres(v.annee % 100, 2), i += 2;
    } else if (commence_par(reste, "MON")) {
      sortie += selon_casse(MOIS[v.mois - 1], reste), i += 3;
    } else if (commence_par(reste, "MM")) {
      sortie += sur_n_chiffres(v.mois, 2), i += 2;
    } else if (commence_par(reste, "MI")) {
      sortie += sur_n_chiffres(v.minute, 2), i += 2;
    } else if (commence_par(reste, "DD")) {
      sortie += sur_n_chiffres(v.jour, 2), i += 2;
    } else if (commence_par(reste, "HH24")) {
      sortie += sur_n_chiffres(v.heure, 2), i += 4;
    } else if (commence_par(reste, "HH")) {
      // On the 12-hour clock, 0 and 12 both show as 12, and 13 shows as 01.
      int heure = v.heure % 12 == 0 ? 12 : v.heure % 12;
      sortie += sur_n_chiffres(heure, 2), i += commence_par(reste, "HH12") ? 4 : 2;
    } else if (commence_par(reste, "SS")) {
      sortie += sur_n_chiffres(v.seconde, 2), i += 2;
    } else if (commence_par(reste, "FF")) {
      // A digit after FF takes precedence over `precision`, and six digits are used when neither
      // gives a count.
      int chiffres = precision > 0 ? precision : 6;
      i += 2;
      if (i < format.size() && format[i] >= '1' && format[i] <= '9') chiffres = format[i++] - '0';
      // The nine-digit text is cut, not rounded: 123456789 in FF3 gives "123". The leading zeros
      // matter, as 5000000 nanoseconds must give "005".
      sortie += sur_n_chiffres(v.nanos, 9).substr(0, static_cast<std::size_t>(chiffres));
    } else if (commence_par(reste, "AM") || commence_par(reste, "PM")) {
      // AM and PM are interchangeable in the format; the hour decides which one is written.
      sortie += v.heure < 12 ? "AM" : "PM", i += 2;
    } else {
      return erreur_ora(1821, "date format not recognized");
    }
  }
  return std::nullopt;
}
