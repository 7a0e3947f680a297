// Windows-1252 <-> UTF-8: the 256 bytes of the tool's text and the code points they stand for,
// a strict UTF-8 decoder, the one line-end rule of the user's files, and the look at a file's
// bytes that tells UTF-16, or UTF-8 from Windows-1252.
#include "commun/encodage.h"

#include <algorithm>
#include <bit>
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

}  // namespace

// Eight bytes at a time: every text the run converts (statements, console lines) goes through it.
bool tout_ascii(std::string_view texte) {
  const char* p = texte.data();
  const std::size_t n = texte.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t huit;
    std::memcpy(&huit, p + i, 8);
    if (huit & 0x8080808080808080u) return false;
  }
  for (; i < n; ++i) {
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  }
  return true;
}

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

// The search of chercher_ligne_non_ascii over `octets`, cut into lines by couper_ligne.
ligne_non_ascii chercher_dans(octets_cherches& octets, std::size_t longueur_ligne) {
  const std::size_t capacite = longueur_ligne == static_cast<std::size_t>(-1) ? longueur_ligne : longueur_ligne + 1;
  // The bytes of the lines not yet cut, from `debut` on, and where couper_ligne stopped.
  std::string lignes;
  std::size_t debut = 0;
  ligne_en_cours en_cours;
  bool fin = false;
  long long lues = 0;
  ligne_non_ascii trouvee;
  std::string texte_trouve;  // the text of the line found, with the lines it goes on over
  for (;;) {
    ligne_coupee coupe = couper_ligne(std::string_view(lignes).substr(debut), capacite, false, fin, en_cours);
    std::string_view texte = std::string_view(lignes).substr(debut, coupe.texte);
    if (coupe.comment == fin_de_ligne::A_SUIVRE) {
      // A CR ends the text of its line: a FIFO is not read past it for the line found.
      if (lignes.size() > debut + coupe.texte && (trouvee.numero != 0 || !tout_ascii(texte))) {
        if (trouvee.numero == 0) trouvee.numero = lues + 1;
        texte_trouve.append(texte);
        break;
      }
      std::string_view morceau = octets.a_la_main();
      if (morceau.empty()) {
        fin = true;
        continue;
      }
      if (debut > 0) lignes.erase(0, debut);
      debut = 0;
      lignes.append(morceau);
      octets.passer(morceau.size());
      continue;
    }
    if (coupe.comment == fin_de_ligne::FIN_DU_TEXTE && coupe.texte == 0 && trouvee.numero == 0) return {};
    ++lues;
    debut += coupe.fin;
    en_cours = {};
    if (trouvee.numero == 0) {
      if (tout_ascii(texte)) {
        if (coupe.comment == fin_de_ligne::FIN_DU_TEXTE) return {};
        continue;
      }
      trouvee.numero = lues;
    }
    texte_trouve.append(texte);
    if (coupe.comment != fin_de_ligne::PLEINE) break;
  }
  trouvee.utf8 = utf8_valide(texte_trouve);
  return trouvee;
}

// True when no byte of the file, from where it stands, is above 0x7F: eight bytes at a time.
bool reste_ascii(std::FILE* fichier) {
  constexpr std::size_t TAILLE_BLOC = 1 << 16;
  std::vector<char> bloc(TAILLE_BLOC);
  while (std::size_t lus = std::fread(bloc.data(), 1, TAILLE_BLOC, fichier)) {
    if (!tout_ascii(std::string_view(bloc.data(), lus))) return false;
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
