// Windows-1252 <-> UTF-8: the 256 bytes of the tool's text and the code points they stand for,
// a strict UTF-8 decoder, the line readers of the scenario, and the look at a file's bytes
// that tells UTF-16, or UTF-8 from Windows-1252.
#include "commun/encodage.h"

#include <cstdint>
#include <cstring>
#include <vector>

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

// The bytes read ahead first, then those of the file.
struct source_avancee {
  lecture_avancee& avance;
  source_fichier fichier;
  int regarder() {
    if (avance.position < avance.octets.size()) return static_cast<unsigned char>(avance.octets[avance.position]);
    return fichier.regarder();
  }
  void avancer() {
    if (avance.position < avance.octets.size()) {
      ++avance.position;
    } else {
      fichier.avancer();
    }
  }
};

// One line of UTF-8 read from `source` as Windows-1252 (lire_ligne_utf8).
template <class Source>
std::size_t lire_ligne_utf8_de(Source& source, char* zone, std::size_t capacite) {
  std::size_t lu = 0;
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
  zone[lu] = '\0';
  return lu;
}

// One line of bytes read from `source`, each byte a character (lire_ligne_octets).
template <class Source>
std::size_t lire_ligne_octets_de(Source& source, char* zone, std::size_t capacite) {
  std::size_t lu = 0;
  while (lu + 1 < capacite) {
    int c = source.regarder();
    if (c < 0) break;
    source.avancer();
    if (c == '\r') {
      if (source.regarder() == '\n') source.avancer();
      c = '\n';
    }
    zone[lu++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  zone[lu] = '\0';
  return lu;
}

// The bytes `debut`, then those of a file: read in blocks, or one at a time, each one read
// appended to `gardes`.
struct octets_cherches {
  std::string_view debut;
  std::FILE* fichier;
  std::string* gardes;
  std::size_t position = 0;
  std::string bloc;
  std::size_t dans_bloc = 0;
  // The bytes at hand, not passed yet; read from the file when there are none, empty at the end.
  std::string_view a_la_main() {
    if (position < debut.size()) return debut.substr(position);
    if (dans_bloc == bloc.size()) {
      dans_bloc = 0;
      if (gardes != nullptr) {
        int c = std::getc(fichier);
        bloc.assign(c == EOF ? 0 : 1, static_cast<char>(c));
        *gardes += bloc;
      } else {
        constexpr std::size_t TAILLE_BLOC = 1 << 16;
        bloc.resize(TAILLE_BLOC);
        bloc.resize(std::fread(bloc.data(), 1, TAILLE_BLOC, fichier));
      }
    }
    return std::string_view(bloc).substr(dans_bloc);
  }
  void passer(std::size_t n) {
    if (position < debut.size()) {
      position += n;
    } else {
      dans_bloc += n;
    }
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
  source_fichier source{fichier};
  return lire_ligne_utf8_de(source, zone, capacite);
}

std::size_t lire_ligne_utf8(lecture_avancee& avance, std::FILE* fichier, char* zone, std::size_t capacite) {
  source_avancee source{avance, {fichier}};
  return lire_ligne_utf8_de(source, zone, capacite);
}

std::size_t lire_ligne_octets(lecture_avancee& avance, std::FILE* fichier, char* zone, std::size_t capacite) {
  source_avancee source{avance, {fichier}};
  return lire_ligne_octets_de(source, zone, capacite);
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

bool ressemble_a_utf16(std::string_view debut) {
  if (debut.starts_with("\xFF\xFE") || debut.starts_with("\xFE\xFF")) return true;
  std::size_t paires = debut.size() / 2;
  if (paires < 2) return false;
  std::size_t nul_apres = 0, nul_avant = 0;
  for (std::size_t i = 0; i < paires; ++i) {
    bool premier_nul = debut[2 * i] == '\0', second_nul = debut[2 * i + 1] == '\0';
    if (second_nul && !premier_nul) ++nul_apres;
    if (premier_nul && !second_nul) ++nul_avant;
  }
  return nul_apres * 4 >= paires * 3 || nul_avant * 4 >= paires * 3;
}

bool utf8_valide(std::string_view texte) {
  source_texte source{texte};
  while (source.position < texte.size()) {
    if (lire_point(source) == INVALIDE) return false;
  }
  return true;
}

namespace {

// The search of chercher_ligne_non_ascii over `octets`, line by line.
ligne_non_ascii chercher_dans(octets_cherches& octets, std::size_t longueur_ligne) {
  // Lines read before the current one, the characters of the current one so far, and whether
  // the last byte was a CR (a LF right after it ends no other line).
  long long lues = 0;
  std::size_t longueur = 0;
  bool apres_cr = false;
  std::string_view morceau;
  std::size_t i = 0;
  // The ASCII lines, a whole block at a time.
  for (;;) {
    morceau = octets.a_la_main();
    if (morceau.empty()) return {};
    for (i = 0; i < morceau.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(morceau[i]);
      if (c >= 0x80) break;
      if (apres_cr) {
        apres_cr = false;
        if (c == '\n') continue;
      }
      if (c == '\n' || c == '\r') {
        lues += static_cast<long long>(longueur / longueur_ligne) + 1;
        longueur = 0;
        apres_cr = c == '\r';
      } else {
        ++longueur;
      }
    }
    if (i < morceau.size()) break;
    octets.passer(i);
  }
  ligne_non_ascii trouvee{lues + static_cast<long long>(longueur / longueur_ligne) + 1, false};
  // What comes before the byte is ASCII: the line is UTF-8 when the rest of it is, up to its
  // line end, which is left to the reader.
  std::string reste;
  for (;;) {
    std::size_t fin = morceau.find_first_of("\r\n", i);
    reste.append(morceau.substr(i, fin == std::string_view::npos ? std::string_view::npos : fin - i));
    if (fin != std::string_view::npos) {
      octets.passer(fin);
      break;
    }
    octets.passer(morceau.size());
    morceau = octets.a_la_main();
    i = 0;
    if (morceau.empty()) break;
  }
  trouvee.utf8 = utf8_valide(reste);
  return trouvee;
}

// True when no byte of the file, from where it stands, is above 0x7F: eight bytes at a time.
bool reste_ascii(std::FILE* fichier) {
  constexpr std::size_t TAILLE_BLOC = 1 << 16;
  std::vector<char> bloc(TAILLE_BLOC);
  while (std::size_t lus = std::fread(bloc.data(), 1, TAILLE_BLOC, fichier)) {
    std::size_t i = 0;
    for (; i + 8 <= lus; i += 8) {
      std::uint64_t huit;
      std::memcpy(&huit, bloc.data() + i, 8);
      if (huit & 0x8080808080808080u) return false;
    }
    for (; i < lus; ++i) {
      if (static_cast<unsigned char>(bloc[i]) >= 0x80) return false;
    }
  }
  return true;
}

}  // namespace

ligne_non_ascii chercher_ligne_non_ascii(std::FILE* fichier, std::size_t longueur_ligne) {
  // Most files are ASCII throughout, and are read once, a block at a time; the others are read
  // again, line by line up to the first byte above 0x7F.
  std::rewind(fichier);
  bool ascii = reste_ascii(fichier);
  std::rewind(fichier);
  if (ascii) return {};
  octets_cherches octets{{}, fichier, nullptr, 0, {}, 0};
  ligne_non_ascii trouvee = chercher_dans(octets, longueur_ligne);
  std::rewind(fichier);
  return trouvee;
}

ligne_non_ascii chercher_ligne_non_ascii(std::string_view debut, std::FILE* suite, std::size_t longueur_ligne,
                                         std::string& gardes) {
  octets_cherches octets{debut, suite, &gardes, 0, {}, 0};
  return chercher_dans(octets, longueur_ligne);
}
