// Escapes of the report formats: runs of bytes that need no escape, the most of every text, are
// copied whole; the rest is converted from Windows-1252 and escaped byte by byte.
#include "rapports/composition.h"

#include <bit>

#include "commun/encodage.h"

namespace {

// U+FFFD in UTF-8, for a byte a format cannot carry.
constexpr std::string_view REMPLACEMENT = "\xEF\xBF\xBD";
// For each format, the bytes that are not copied as they are: those it escapes, and the bytes
// beyond ASCII, which are converted from Windows-1252 first.
struct t_a_echapper {
  bool octet[4][256] = {};
  constexpr t_a_echapper() {
    for (auto& table : octet) {
      for (int c = 0; c < 0x20; ++c) table[c] = true;
      for (int c = 0x7F; c < 0x100; ++c) table[c] = true;
    }
    octet[0][0x0A] = octet[0][0x09] = octet[0][0x7F] = false;  // LF, tab, DEL
    octet[1][0x7F] = false;
    for (unsigned char c : {'&', '<', '>', '"', '\''}) octet[0][c] = octet[1][c] = true;
    for (unsigned char c : {'"', '\\'}) octet[2][c] = true;
    for (unsigned char c : {'#', '\\'}) octet[3][c] = true;
    for (int c = 0; c < 256; ++c) partout[c] = octet[0][c] || octet[1][c] || octet[2][c] || octet[3][c];
  }
  bool partout[256] = {};  // the bytes some format does not copy as they are
};
constexpr t_a_echapper A_ECHAPPER;

// The escape of one byte that the table of `format` marks.
void echapper(t_tampon& sortie, unsigned char c, format_texte format) {
  static const char HEXA[] = "0123456789ABCDEF";
  switch (format) {
    case format_texte::XML_TEXTE:
    case format_texte::XML_ATTRIBUT:
      // XML 1.0 cannot carry control characters other than tab, line feed and carriage return:
      // each becomes U+FFFD. In an attribute the three are references, so they survive.
      switch (c) {
        case '&': sortie += "&amp;"; return;
        case '<': sortie += "&lt;"; return;
        case '>': sortie += "&gt;"; return;
        case '"': sortie += "&quot;"; return;
        case '\'': sortie += "&apos;"; return;
        case '\r': sortie += "&#13;"; return;
        case '\n': sortie += "&#10;"; return;
        case '\t': sortie += "&#9;"; return;
        default: sortie += REMPLACEMENT; return;
      }
    case format_texte::YAML:
      // A double-quoted scalar: every control character is escaped, nothing is lost.
      if (c == '"' || c == '\\') {
        sortie += '\\';
        sortie += static_cast<char>(c);
      } else if (c == '\n') {
        sortie += "\\n";
      } else if (c == '\t') {
        sortie += "\\t";
      } else {
        sortie += "\\x";
        sortie += HEXA[c >> 4];
        sortie += HEXA[c & 0xF];
      }
      return;
    case format_texte::TAP:
      // A test line: '#' would start a directive and '\' escapes; no control character.
      if (c == '#' || c == '\\') {
        sortie += '\\';
        sortie += static_cast<char>(c);
      } else {
        sortie += REMPLACEMENT;
      }
      return;
  }
}

// True when the UTF-8 text `texte` holds at `i` a C1 control character (U+0080 to U+009F),
// which YAML does not count as printable and a TAP line must not carry. Converted from
// Windows-1252, these are its five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D); every other
// character a Windows-1252 text gives is printable.
bool controle_c1(std::string_view texte, std::size_t i) {
  return static_cast<unsigned char>(texte[i]) == 0xC2 && i + 1 < texte.size() &&
         static_cast<unsigned char>(texte[i + 1]) < 0xA0;
}

// The escape of the C1 control character whose second UTF-8 byte is `c`.
void echapper_c1(t_tampon& sortie, unsigned char c, format_texte format) {
  static const char HEXA[] = "0123456789ABCDEF";
  if (format == format_texte::YAML) {
    sortie += "\\x";
    sortie += HEXA[c >> 4];
    sortie += HEXA[c & 0xF];
  } else {
    sortie += REMPLACEMENT;
  }
}

// The length of the start of `texte` in which `table` marks no byte.
std::size_t debut_sans_echappement(std::string_view texte, const bool* table, std::size_t i = 0) {
  const unsigned char* octets = reinterpret_cast<const unsigned char*>(texte.data());
  std::size_t n = texte.size();
  // Eight bytes a turn while none of them needs care, then one by one.
  while (i + 8 <= n && !(table[octets[i]] | table[octets[i + 1]] | table[octets[i + 2]] | table[octets[i + 3]] |
                         table[octets[i + 4]] | table[octets[i + 5]] | table[octets[i + 6]] | table[octets[i + 7]])) {
    i += 8;
  }
  while (i < n && !table[octets[i]]) ++i;
  return i;
}

// Sixteen bytes compared at once (the compiler's vectors: SSE2 on x86-64, NEON on ARM).
typedef signed char t_seize __attribute__((vector_size(16)));
typedef unsigned char t_seize_non_signes __attribute__((vector_size(16)));  // for additions that wrap

// The place among the sixteen bytes at `p` of the first one that some format does not copy as
// it is (a control character, DEL, a byte beyond ASCII, negative as a signed byte, or one of
// the characters a format escapes); 16 when there is none.
std::size_t premier_a_voir(const unsigned char* p) {
  t_seize v;
  std::memcpy(&v, p, sizeof v);
  // The printable ASCII bytes 0x20 to 0x7E, plus 0x60 modulo 256, are the signed bytes -128 to
  // -34: one addition and one comparison rule out control characters, DEL and every byte beyond
  // ASCII.
  // '"', '#', '&' and '\'' (0x22, 0x23, 0x26, 0x27) differ only in bits 0 and 2, '<' and '>'
  // (0x3C, 0x3E) only in bit 1: one comparison under a mask finds each group.
  t_seize hors_ascii = reinterpret_cast<t_seize>(reinterpret_cast<t_seize_non_signes>(v) + 0x60) > -34;
  t_seize vu = hors_ascii | ((v & static_cast<signed char>(0xFA)) == 0x22) |
               ((v & static_cast<signed char>(0xFD)) == 0x3C) | (v == '\\');
  // Each byte of `vu` is 0 or 0xFF: most blocks have none, which one test of both halves tells;
  // else the first one set is found in its half, from the end that comes first in memory.
  std::uint64_t moities[2];
  std::memcpy(moities, &vu, sizeof moities);
  if ((moities[0] | moities[1]) == 0) return 16;
  int m = moities[0] != 0 ? 0 : 1;
  int bits = std::endian::native == std::endian::little ? __builtin_ctzll(moities[m]) : __builtin_clzll(moities[m]);
  return static_cast<std::size_t>(8 * m + bits / 8);
}

}  // namespace

// Sixteen bytes a turn; the last ones in the sixteen that end the text, the bytes before them
// being known clean already. A text shorter than sixteen bytes is seen byte by byte.
std::size_t debut_commun(std::string_view texte) {
  const unsigned char* octets = reinterpret_cast<const unsigned char*>(texte.data());
  const std::size_t n = texte.size();
  if (n < 16) return debut_sans_echappement(texte, A_ECHAPPER.partout);
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    std::size_t k = premier_a_voir(octets + i);
    if (k < 16) return i + k;
  }
  if (i == n) return n;
  return n - 16 + premier_a_voir(octets + n - 16);
}

namespace {

// The rest of a text from its first byte beyond ASCII: converted from Windows-1252, then escaped.
void ajouter_converti(t_tampon& sortie, std::string_view reste, format_texte format, const bool* table) {
  cp1252_vers_utf8(reste, sortie.conversion);
  reste = sortie.conversion;
  // XML 1.0 carries the C1 controls; YAML and a TAP line do not.
  bool sans_c1 = format == format_texte::YAML || format == format_texte::TAP;
  std::size_t debut = 0;
  for (std::size_t j = 0; j < reste.size(); ++j) {
    unsigned char c = static_cast<unsigned char>(reste[j]);
    if (c >= 0x80) {
      if (!sans_c1 || !controle_c1(reste, j)) continue;
      sortie.ajouter(reste.substr(debut, j - debut));
      echapper_c1(sortie, static_cast<unsigned char>(reste[++j]), format);
      debut = j + 1;
      continue;
    }
    if (!table[c]) continue;
    sortie.ajouter(reste.substr(debut, j - debut));
    echapper(sortie, c, format);
    debut = j + 1;
  }
  sortie.ajouter(reste.substr(debut));
}

}  // namespace

void ajouter_octet_echappe(t_tampon& sortie, char c, format_texte format) {
  if (A_ECHAPPER.octet[static_cast<int>(format)][static_cast<unsigned char>(c)]) {
    echapper(sortie, static_cast<unsigned char>(c), format);
  } else {
    sortie.ajouter(c);
  }
}

void ajouter_echappe_suite(t_tampon& sortie, std::string_view texte, format_texte format, std::size_t deja_vu) {
  const bool* table = A_ECHAPPER.octet[static_cast<int>(format)];
  std::size_t i = debut_sans_echappement(texte, table, deja_vu);
  const std::size_t n = texte.size();
  // ASCII bytes are escaped one by one as the table says (most often a line end, last); the
  // conversion, which leaves ASCII as it is, starts at the first byte beyond it.
  std::size_t debut = 0;
  for (; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(texte[i]);
    if (c >= 0x80) {
      sortie.ajouter(texte.substr(debut, i - debut));
      ajouter_converti(sortie, texte.substr(i), format, table);
      return;
    }
    if (!table[c]) continue;
    sortie.ajouter(texte.substr(debut, i - debut));
    echapper(sortie, c, format);
    debut = i + 1;
  }
  sortie.ajouter(texte.substr(debut));
}

// Written in place: the three decimals, the point, then the whole seconds before them.
void ajouter_secondes(t_tampon& sortie, int32_t ms) {
  uint32_t reste = ms < 0 ? 0 : static_cast<uint32_t>(ms);
  uint32_t secondes = reste / 1000, millis = reste % 1000;
  std::size_t n = nombre_de_chiffres(secondes);
  char* ici = sortie.place(n + 4);
  chiffres_avant(ici + n, secondes);
  ici[n] = '.';
  ici[n + 1] = static_cast<char>('0' + millis / 100);
  std::memcpy(ici + n + 2, PAIRES_DE_CHIFFRES.chiffres + 2 * (millis % 100), 2);
}

void ajouter_comptes_junit(t_tampon& sortie, long long tests, long long echecs, long long erreurs, long long sautes) {
  sortie += " tests=\"";
  sortie.ajouter_entier(tests);
  sortie += "\" failures=\"";
  sortie.ajouter_entier(echecs);
  sortie += "\" errors=\"";
  sortie.ajouter_entier(erreurs);
  if (sautes >= 0) {
    sortie += "\" skipped=\"";
    sortie.ajouter_entier(sautes);
  }
  sortie += '"';
}

std::string_view sans_fin_de_ligne(std::string_view texte) {
  while (!texte.empty() && (texte.back() == '\n' || texte.back() == '\r' || texte.back() == ' ')) {
    texte.remove_suffix(1);
  }
  return texte;
}
