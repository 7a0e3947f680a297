// Conversions between the tool's text, Windows-1252 (one byte a character), and UTF-8: for the
// SQLite engine, the console, and the scenario, configuration and log files in UTF-8; and what
// a file's bytes tell of its character set (UTF-16, or the first line that is not ASCII).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "commun/plateforme.h"

// What stands for a character that Windows-1252 cannot hold, and for each invalid piece of
// UTF-8: the inverted question mark, as in Oracle's own conversions to WE8MSWIN1252.
inline constexpr char CARACTERE_INCONVERTIBLE = '\xBF';

// True when every byte of `texte` is ASCII (below 0x80): a text that every conversion leaves as it is.
bool tout_ascii(std::string_view texte);

// `texte` (Windows-1252) in UTF-8, in `sortie` (its capacity is reused). The five bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters
// of the same number, so that every byte comes back unchanged from utf8_vers_cp1252.
void cp1252_vers_utf8(std::string_view texte, std::string& sortie);
std::string cp1252_vers_utf8(std::string_view texte);

// `texte` (UTF-8) in Windows-1252, in `sortie`. A character that Windows-1252 cannot hold
// becomes CARACTERE_INCONVERTIBLE, and so does each invalid piece of UTF-8 (a stray byte, a
// sequence cut short, an overlong form, a surrogate, a code point beyond U+10FFFF): each
// maximal piece that cannot begin a valid sequence counts as one character.
void utf8_vers_cp1252(std::string_view texte, std::string& sortie);
std::string utf8_vers_cp1252(std::string_view texte);

// The bytes the decoder takes as the one character that begins `texte` (not empty): a valid
// sequence whole, an invalid piece as far as the decoder goes before it fails.
std::size_t longueur_caractere_utf8(std::string_view texte);

// True when `fichier`, at its start, begins with the UTF-8 byte-order mark, which is then
// passed; otherwise the file is left at its start (a file that cannot go back, such as a pipe,
// loses at most the first bytes of a mark that was not one, never a line end).
bool passer_marque_utf8(std::FILE* fichier);

// The one line-end rule of the files the user writes (scenario and configuration), on every
// system: LF, CR LF and a CR alone each end a line; the byte OCTET_FIN_DE_TEXTE (Ctrl+Z on
// Windows) ends the text, nothing after it being read; a line takes at most `capacite` - 1
// characters, its line end counted as one, and a longer one goes on as the next line. In UTF-8
// (`utf8`) a character is what longueur_caractere_utf8 takes as one, a line end never part of one.
enum class fin_de_ligne {
  SAUT,          // a line end: LF, CR LF or a CR alone
  PLEINE,        // the line took all it can hold; the rest of its text is the next line
  FIN_DU_TEXTE,  // the text ends with this line (the end of the file, or Ctrl+Z); it may be empty
  A_SUIVRE,      // the bytes at hand end before the line does: more are needed to tell
};
struct ligne_coupee {
  std::size_t texte = 0;  // bytes of its text (for A_SUIVRE, those looked at so far)
  std::size_t fin = 0;    // bytes of the line, its line end included
  std::size_t vue = 0;    // bytes of its text before its first zero byte (`texte` when it has none)
  fin_de_ligne comment = fin_de_ligne::A_SUIVRE;
};
// Where a call on a line left off, for the next call on the same line: the bytes looked at, and
// the first zero byte among them.
struct ligne_en_cours {
  std::size_t vus = 0;
  std::size_t nul = static_cast<std::size_t>(-1);
};
// Where the line that begins `octets` ends. `fin_fichier`: no byte follows `octets`. Each call on
// the same line, the bytes at hand grown, takes `en_cours` on from where the last one left it,
// so that a line read in pieces is looked at once.
inline ligne_coupee couper_ligne(std::string_view octets, std::size_t capacite, bool utf8, bool fin_fichier,
                                 ligne_en_cours& en_cours);

// True when the first bytes of a file are those of UTF-16 text: a byte-order mark (FF FE or
// FE FF), or, over at least two pairs of bytes, three pairs in four made of a zero byte and
// another on the same side, as ASCII and Latin letters are in UTF-16.
bool ressemble_a_utf16(std::string_view debut);

// True when `texte` is valid UTF-8 throughout.
bool utf8_valide(std::string_view texte);

// The first line of a file that holds a byte above 0x7F: its number, counted as the line
// reader counts (a line of more than `longueur_ligne` characters counts as several, the line
// end as one character: couper_ligne's lines), or 0 when every byte is ASCII; and whether that
// line is valid UTF-8.
struct ligne_non_ascii {
  long long numero = 0;
  bool utf8 = false;
};

// Looks for that line in `fichier`, read from its start, and leaves the file at its start.
ligne_non_ascii chercher_ligne_non_ascii(std::FILE* fichier, std::size_t longueur_ligne);

// The same for a file that cannot go back: in the bytes `debut`, read from it already, then in
// `suite` from where it stands, each byte taken from it appended to `gardes`. The search ends
// after the first byte of the line end of the line found (the LF of a CR LF is left in the
// file), or at the end of the file.
ligne_non_ascii chercher_ligne_non_ascii(std::string_view debut, std::FILE* suite, std::size_t longueur_ligne,
                                         std::string& gardes);

// The line cutter is defined here, where the readers that call it for every line see it whole
// (a call of its own per line cost more than the cut itself).
namespace coupe_detail {

inline bool fin_du_texte(char c) { return OCTET_FIN_DE_TEXTE >= 0 && c == static_cast<char>(OCTET_FIN_DE_TEXTE); }

// The bytes that stop the search for a line end: the line ends, the end of the text, a zero byte.
inline bool octet_d_arret(unsigned char c) { return c == '\n' || c == '\r' || c == '\0' || fin_du_texte(static_cast<char>(c)); }

// The first byte of `octets` from `depuis` up to `borne` that stops the search, or `borne`: eight
// bytes at a time, those of a block that holds none being all above them.
inline std::size_t premier_arret(std::string_view octets, std::size_t depuis, std::size_t borne) {
  constexpr std::uint64_t UNS = 0x0101010101010101u, HAUTS = 0x8080808080808080u;
  // Every byte that stops the search is below this one.
  constexpr std::uint64_t SEUIL = OCTET_FIN_DE_TEXTE >= 0 ? OCTET_FIN_DE_TEXTE + 1 : '\r' + 1;
  const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
  std::size_t i = depuis;
  while (i + 8 <= borne) {
    std::uint64_t huit;
    std::memcpy(&huit, p + i, 8);
    // A high bit for each byte of the eight below SEUIL; above the first such byte, others may
    // show that are not.
    std::uint64_t bas = (huit - UNS * SEUIL) & ~huit & HAUTS;
    if (bas == 0) {
      i += 8;
      continue;
    }
    std::size_t premier = std::endian::native == std::endian::little ? static_cast<std::size_t>(std::countr_zero(bas)) / 8 : 0;
    for (std::size_t k = premier; k < 8; ++k) {
      if (octet_d_arret(p[i + k])) return i + k;
    }
    i += 8;
  }
  for (; i < borne; ++i) {
    if (octet_d_arret(p[i])) return i;
  }
  return borne;
}

}  // namespace coupe_detail

inline ligne_coupee couper_ligne(std::string_view octets, std::size_t capacite, bool utf8, bool fin_fichier,
                          ligne_en_cours& en_cours) {
  const std::size_t n = octets.size();
  // The characters of text that fill a line: its line end would not fit after them.
  const std::size_t pleine = capacite - 1;
  // In Windows-1252 a character is a byte: no line end past `pleine` bytes ends this line.
  const std::size_t borne = utf8 ? n : std::min(n, pleine);
  // The first line end or end of the text, past the zero bytes, which end no line.
  std::size_t e = std::min(en_cours.vus, borne);
  for (;;) {
    e = coupe_detail::premier_arret(octets, e, borne);
    if (e == borne || octets[e] != '\0') break;
    en_cours.nul = std::min(en_cours.nul, e);
    ++e;
  }
  const bool trouvee = e < borne;
  // The text of a line that ends at `fin`, and the bytes of it before its first zero byte.
  auto ligne = [&en_cours](std::size_t texte, std::size_t fin, fin_de_ligne comment) {
    return ligne_coupee{texte, fin, std::min(en_cours.nul, texte), comment};
  };
  auto a_suivre = [&en_cours](std::size_t vus) {
    en_cours.vus = vus;
    return ligne_coupee{vus, vus, vus, fin_de_ligne::A_SUIVRE};
  };
  constexpr std::size_t AUCUNE = static_cast<std::size_t>(-1);
  std::size_t coupe = AUCUNE;  // where the text reaches `pleine` characters, if it does before `e`
  if (!utf8) {
    if (!trouvee && borne == pleine) coupe = pleine;
  } else if (e >= pleine) {
    // A character is one byte or more: only a text of `pleine` bytes or more can fill the line.
    // A sequence that the bytes at hand may cut short is not counted yet.
    std::size_t sur = trouvee || fin_fichier ? e : (e > 3 ? e - 3 : 0);
    std::size_t i = 0, caracteres = 0;
    while (i < sur && caracteres < pleine) {
      i += longueur_caractere_utf8(octets.substr(i, e - i));
      ++caracteres;
    }
    if (caracteres == pleine) {
      coupe = i;
    } else if (!trouvee && !fin_fichier) {
      return a_suivre(e);
    }
  }
  if (coupe != AUCUNE) {
    // A full line followed by nothing more is the last one.
    if (coupe < n) return ligne(coupe, coupe, coupe_detail::fin_du_texte(octets[coupe]) ? fin_de_ligne::FIN_DU_TEXTE : fin_de_ligne::PLEINE);
    if (fin_fichier) return ligne(coupe, coupe, fin_de_ligne::FIN_DU_TEXTE);
    return a_suivre(coupe);
  }
  if (!trouvee) {
    if (fin_fichier) return ligne(n, n, fin_de_ligne::FIN_DU_TEXTE);
    return a_suivre(e);
  }
  if (octets[e] == '\n') return ligne(e, e + 1, fin_de_ligne::SAUT);
  if (octets[e] == '\r') {
    // CR LF, or a CR alone: the byte after the CR tells which.
    if (e + 1 < n) return ligne(e, e + 1 + (octets[e + 1] == '\n' ? 1u : 0u), fin_de_ligne::SAUT);
    if (fin_fichier) return ligne(e, e + 1, fin_de_ligne::SAUT);
    ligne_coupee suite = a_suivre(e);
    suite.vue = std::min(en_cours.nul, e);
    return suite;
  }
  return ligne(e, e, fin_de_ligne::FIN_DU_TEXTE);
}
