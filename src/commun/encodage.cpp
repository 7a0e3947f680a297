// Windows-1252 <-> UTF-8: the 256 bytes of the tool's text and the code points they stand for,
// a strict UTF-8 decoder, and the UTF-8 line reader of the scenario.
#include "commun/encodage.h"

#include "commun/plateforme.h"

namespace {

// Unicode code points of Windows-1252 bytes 0x80 to 0x9F; the five undefined bytes keep their
// own number. Every other byte is its own code point.
constexpr char16_t CP1252_80_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t INVALIDE = 0xFFFFFFFF;

char32_t point_de(unsigned char octet) {
  return octet >= 0x80 && octet < 0xA0 ? CP1252_80_9F[octet - 0x80] : octet;
}

// The Windows-1252 byte of a code point, or CARACTERE_INCONVERTIBLE.
char octet_de(char32_t point) {
  if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) return static_cast<char>(point);
  for (int i = 0; i < 32; ++i) {
    if (CP1252_80_9F[i] == point) return static_cast<char>(0x80 + i);
  }
  return CARACTERE_INCONVERTIBLE;
}

void ajouter_utf8(std::string& sortie, char32_t point) {
  if (point < 0x80) {
    sortie += static_cast<char>(point);
  } else if (point < 0x800) {
    sortie += static_cast<char>(0xC0 | (point >> 6));
    sortie += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    sortie += static_cast<char>(0xE0 | (point >> 12));
    sortie += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// Decodes one character from `source`, which gives the next byte (regarder, -1 at the end)
// and passes it (avancer). A byte that cannot continue the sequence begun is not passed: it
// starts the next character. Returns INVALIDE for an invalid piece, which then counts as one.
template <class Source>
char32_t lire_point(Source& source) {
  int premier = source.regarder();
  source.avancer();
  if (premier < 0x80) return static_cast<char32_t>(premier);
  int suites;
  char32_t point;
  // Range allowed for the second byte: it rules out overlong forms, surrogates and code
  // points beyond U+10FFFF.
  int bas = 0x80, haut = 0xBF;
  if (premier >= 0xC2 && premier <= 0xDF) {
    suites = 1;
    point = premier & 0x1F;
  } else if (premier >= 0xE0 && premier <= 0xEF) {
    suites = 2;
    point = premier & 0x0F;
    if (premier == 0xE0) bas = 0xA0;
    if (premier == 0xED) haut = 0x9F;
  } else if (premier >= 0xF0 && premier <= 0xF4) {
    suites = 3;
    point = premier & 0x07;
    if (premier == 0xF0) bas = 0x90;
    if (premier == 0xF4) haut = 0x8F;
  } else {
    return INVALIDE;
  }
  for (int i = 0; i < suites; ++i) {
    int suite = source.regarder();
    if (suite < bas || suite > haut) return INVALIDE;
    source.avancer();
    point = (point << 6) | static_cast<char32_t>(suite & 0x3F);
    bas = 0x80;
    haut = 0xBF;
  }
  return point;
}

struct source_texte {
  std::string_view texte;
  std::size_t position = 0;
  int regarder() const {
    return position < texte.size() ? static_cast<unsigned char>(texte[position]) : -1;
  }
  void avancer() { ++position; }
};

// Bytes of a file with one byte looked ahead; the byte looked at and not passed goes back to
// the file when the source ends. The platform's end-of-text byte (Ctrl+Z on Windows) ends it.
struct source_fichier {
  std::FILE* fichier;
  int suivant = -2;  // -2: nothing looked ahead
  int regarder() {
    if (suivant == -2) suivant = std::getc(fichier);
    return suivant < 0 || suivant == OCTET_FIN_DE_TEXTE ? -1 : suivant;
  }
  void avancer() { suivant = -2; }
  ~source_fichier() {
    if (suivant >= 0) std::ungetc(suivant, fichier);
  }
};

bool tout_ascii(std::string_view texte) {
  for (unsigned char c : texte) {
    if (c >= 0x80) return false;
  }
  return true;
}

}  // namespace

void cp1252_vers_utf8(std::string_view texte, std::string& sortie) {
  sortie.clear();
  if (tout_ascii(texte)) {
    sortie.assign(texte);
    return;
  }
  sortie.reserve(texte.size() + texte.size() / 2);
  for (unsigned char c : texte) ajouter_utf8(sortie, point_de(c));
}

std::string cp1252_vers_utf8(std::string_view texte) {
  std::string sortie;
  cp1252_vers_utf8(texte, sortie);
  return sortie;
}

void utf8_vers_cp1252(std::string_view texte, std::string& sortie) {
  sortie.clear();
  if (tout_ascii(texte)) {
    sortie.assign(texte);
    return;
  }
  sortie.reserve(texte.size());
  source_texte source{texte};
  while (source.position < texte.size()) {
    char32_t point = lire_point(source);
    sortie += point == INVALIDE ? CARACTERE_INCONVERTIBLE : octet_de(point);
  }
}

std::string utf8_vers_cp1252(std::string_view texte) {
  std::string sortie;
  utf8_vers_cp1252(texte, sortie);
  return sortie;
}

std::size_t lire_ligne_utf8(std::FILE* fichier, char* zone, std::size_t capacite) {
  std::size_t lu = 0;
  {
    source_fichier source{fichier};
    while (lu + 1 < capacite) {
      if (source.regarder() < 0) break;
      char32_t point = lire_point(source);
      if (point == '\r') {
        // CR LF, or a CR alone, ends the line like LF.
        if (source.regarder() == '\n') source.avancer();
        point = '\n';
      }
      zone[lu++] = point == INVALIDE ? CARACTERE_INCONVERTIBLE : octet_de(point);
      if (point == '\n') break;
    }
  }
  zone[lu] = '\0';
  return lu;
}

std::size_t longueur_caractere_utf8(std::string_view texte) {
  source_texte source{texte};
  lire_point(source);
  return source.position;
}

bool passer_marque_utf8(std::FILE* fichier) {
  constexpr int MARQUE[3] = {0xEF, 0xBB, 0xBF};
  for (int i = 0; i < 3; ++i) {
    int c = std::getc(fichier);
    if (c == MARQUE[i]) continue;
    // Not a mark: back to the start, or at least the byte that differed goes back.
    if (i == 0 || std::fseek(fichier, 0, SEEK_SET) != 0) {
      if (c != EOF) std::ungetc(c, fichier);
    }
    return false;
  }
  return true;
}
