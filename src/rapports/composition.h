// The composition area of the report writers and the escapes of each format: texts of the run
// (Windows-1252) written in UTF-8 into XML, YAML or a TAP line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The share of the tests that a tally is, in percent, as the log's summary computes it (in long
// double, so that the text it shows is that of every platform).
inline double part_des_tests(int32_t n, int32_t nb_tests) {
  return static_cast<double>(static_cast<long double>(n) * 100 / nb_tests);
}

// The decimal digits of the numbers 0 to 99, two by two: a number is written two digits a turn.
struct t_paires_de_chiffres {
  char chiffres[200] = {};
  constexpr t_paires_de_chiffres() {
    for (int i = 0; i < 100; ++i) {
      chiffres[2 * i] = static_cast<char>('0' + i / 10);
      chiffres[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr t_paires_de_chiffres PAIRES_DE_CHIFFRES;

inline std::size_t nombre_de_chiffres(unsigned long long valeur) {
  std::size_t n = 1;
  for (; valeur >= 100; valeur /= 100) n += 2;
  return valeur >= 10 ? n + 1 : n;
}

// Writes the decimal digits of `valeur` so that they end just before `fin`; returns their start.
inline char* chiffres_avant(char* fin, unsigned long long valeur) {
  const char* paires = PAIRES_DE_CHIFFRES.chiffres;
  for (; valeur >= 100; valeur /= 100) {
    fin -= 2;
    std::memcpy(fin, paires + 2 * (valeur % 100), 2);
  }
  if (valeur >= 10) {
    fin -= 2;
    std::memcpy(fin, paires + 2 * valeur, 2);
  } else {
    *--fin = static_cast<char>('0' + valeur);
  }
  return fin;
}

// A composition area, reused from one record to the next: once it has grown, appending a
// piece is a plain copy, and a literal's copy needs no call.
struct t_tampon {
  std::vector<char> octets = std::vector<char>(1 << 12);
  char* debut = octets.data();
  std::size_t capacite = octets.size();
  std::size_t taille = 0;

  t_tampon() = default;
  t_tampon(const t_tampon&) = delete;  // `debut` points into its own `octets`
  t_tampon& operator=(const t_tampon&) = delete;

  // Room for `n` more bytes; returns where they go. Growing is out of line, so that this stays
  // a test and an addition wherever it is used.
  char* place(std::size_t n) {
    if (taille + n > capacite) grandir(n);
    char* ici = debut + taille;
    taille += n;
    return ici;
  }
  [[gnu::noinline]] void grandir(std::size_t n) {
    octets.resize(std::max(capacite * 2, taille + n));
    debut = octets.data();
    capacite = octets.size();
  }
  void ajouter(std::string_view texte) {
    if (!texte.empty()) std::memcpy(place(texte.size()), texte.data(), texte.size());
  }
  template <std::size_t N>
  void ajouter(const char (&litteral)[N]) {
    std::memcpy(place(N - 1), litteral, N - 1);
  }
  void ajouter(char c) { *place(1) = c; }
  // An integer in decimal digits, written in place.
  void ajouter_entier(long long valeur) {
    unsigned long long reste = valeur < 0 ? 0ULL - static_cast<unsigned long long>(valeur) : valeur;
    std::size_t signe = valeur < 0 ? 1 : 0, n = nombre_de_chiffres(reste);
    char* ici = place(signe + n);
    if (signe) *ici = '-';
    chiffres_avant(ici + signe + n, reste);
  }
  void ajouter(std::size_t n, char c) { std::memset(place(n), c, n); }
  // The std::string spellings, so composing reads the same on either.
  template <typename... T>
  t_tampon& append(T&&... morceau) {
    ajouter(std::forward<T>(morceau)...);
    return *this;
  }
  template <typename T>
  t_tampon& operator+=(T&& morceau) {
    ajouter(std::forward<T>(morceau));
    return *this;
  }
  void vider() { taille = 0; }
  // The text being escaped, converted from Windows-1252 (ajouter_echappe's own area).
  std::string conversion;
  bool vide() const { return taille == 0; }
  std::string_view texte() const { return std::string_view(debut, taille); }
  const char* data() const { return debut; }
  std::size_t size() const { return taille; }
};

enum class format_texte { XML_TEXTE, XML_ATTRIBUT, YAML, TAP };

// The length of the start of `texte` that every format copies as it is: a text that goes into
// several reports is scanned once, and each format goes on from there.
std::size_t debut_commun(std::string_view texte);

// The escape of what follows the first `deja_vu` bytes of `texte`, when some bytes do; and of
// one ASCII byte alone.
void ajouter_echappe_suite(t_tampon& sortie, std::string_view texte, format_texte format, std::size_t deja_vu);
void ajouter_octet_echappe(t_tampon& sortie, char c, format_texte format);

// How `format` writes a line feed: the last byte of most console texts, escaped without a call.
inline void ajouter_fin_de_ligne(t_tampon& sortie, format_texte format) {
  switch (format) {
    case format_texte::XML_TEXTE: sortie += '\n'; return;
    case format_texte::XML_ATTRIBUT: sortie += "&#10;"; return;
    case format_texte::YAML: sortie += "\\n"; return;
    case format_texte::TAP: sortie += "\xEF\xBF\xBD"; return;  // U+FFFD: a TAP line carries no control character
  }
}

// Appends `texte` (Windows-1252) to `sortie` in UTF-8, escaped for `format`. The plain ASCII
// start of the text, most often all of it, is copied in one piece; its first `deja_vu` bytes
// are known to need nothing. A text known clean, or clean but for its last byte (a console
// text's line end), is not scanned again.
inline void ajouter_echappe(t_tampon& sortie, std::string_view texte, format_texte format, std::size_t deja_vu = 0) {
  if (deja_vu >= texte.size()) {
    sortie.ajouter(texte);
  } else if (deja_vu + 1 == texte.size() && texte.back() == '\n') {
    sortie.ajouter(texte.substr(0, deja_vu));
    ajouter_fin_de_ligne(sortie, format);
  } else if (deja_vu + 1 == texte.size() && static_cast<unsigned char>(texte.back()) < 0x80) {
    sortie.ajouter(texte.substr(0, deja_vu));
    ajouter_octet_echappe(sortie, texte.back(), format);
  } else {
    ajouter_echappe_suite(sortie, texte, format, deja_vu);
  }
}

// A duration in milliseconds as seconds with three decimals ("12.345"), as JUnit writes them.
void ajouter_secondes(t_tampon& sortie, int32_t ms);

// The counts of a JUnit opening element, ` tests="…" failures="…" errors="…"`, and ` skipped="…"`
// when `sautes` is not negative; its time is the caller's.
void ajouter_comptes_junit(t_tampon& sortie, long long tests, long long echecs, long long erreurs,
                           long long sautes = -1);

// XML text, or an attribute's value.
inline void ajouter_xml(t_tampon& sortie, std::string_view texte, bool attribut, std::size_t deja_vu = 0) {
  ajouter_echappe(sortie, texte, attribut ? format_texte::XML_ATTRIBUT : format_texte::XML_TEXTE, deja_vu);
}

// `texte` without the line ends and blanks that close it.
std::string_view sans_fin_de_ligne(std::string_view texte);
