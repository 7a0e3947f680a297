// Windows-1252 <-> UTF-8: the byte table, invalid UTF-8, the line-end rule and the mark;
// UTF-16 told by its bytes, and the first line that is not ASCII.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "commun/encodage.h"
#include "commun/plateforme.h"

namespace {

TEST(Encodage, TableDesOctets) {
  struct cas {
    const char* cp1252;
    const char* utf8;
  };
  const cas table[] = {
      {"", ""},
      {"abc 123", "abc 123"},
      {"\xE9\xE8\xE0\xE7\xF4", "\u00E9\u00E8\u00E0\u00E7\u00F4"},  // é è à ç ô
      {"\x9C\x8C", "\u0153\u0152"},                                // œ Œ
      {"\x80", "\u20AC"},                                          // €
      {"\x85\x91\x92\x93\x94\x96\x97", "\u2026\u2018\u2019\u201C\u201D\u2013\u2014"},
      {"\x8A\x9A\x8E\x9E\x9F\x83\x99", "\u0160\u0161\u017D\u017E\u0178\u0192\u2122"},
      {"\xA0\xBF\xFF", "\u00A0\u00BF\u00FF"},
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined bytes
  };
  for (const cas& c : table) {
    EXPECT_EQ(cp1252_vers_utf8(c.cp1252), c.utf8) << c.cp1252;
    EXPECT_EQ(utf8_vers_cp1252(c.utf8), c.cp1252) << c.utf8;
  }
}

TEST(Encodage, ChaqueOctetRevientInchange) {
  std::string tous;
  for (int i = 0; i < 256; ++i) tous += static_cast<char>(i);
  std::string utf8 = cp1252_vers_utf8(tous);
  EXPECT_EQ(utf8_vers_cp1252(utf8), tous);
}

TEST(Encodage, HorsDeWindows1252EtUtf8Invalide) {
  struct cas {
    const char* utf8;
    const char* cp1252;
  };
  const cas table[] = {
      {"\u03A9mega", "\xBFmega"},         // Ω: not in Windows-1252
      {"\u2713 \U0001F600 \u0080", "\xBF \xBF \xBF"},  // a 3-byte, a 4-byte, and U+0080 (no byte for it)
      {"\xFF" "a", "\xBF" "a"},           // a byte that never starts a sequence
      {"\x80\x80", "\xBF\xBF"},           // stray continuation bytes: one each
      {"\xC3", "\xBF"},                   // cut short at the end
      {"\xC3" "a", "\xBF" "a"},           // cut short before an ASCII byte, which is kept
      {"\xE2\x82" "a", "\xBF" "a"},       // a 3-byte sequence cut after two: one piece
      {"\xE2\x82\xC3\xA9", "\xBF\xE9"},   // cut short, then a valid é
      {"\xC0\xAF", "\xBF\xBF"},           // overlong '/': both bytes invalid
      {"\xE0\x80\xAF", "\xBF\xBF\xBF"},   // overlong 3-byte form
      {"\xED\xA0\x80", "\xBF\xBF\xBF"},   // a surrogate
      {"\xF4\x90\x80\x80", "\xBF\xBF\xBF\xBF"},  // beyond U+10FFFF
      {"\xF5\x80", "\xBF\xBF"},
      {"a\nb\r", "a\nb\r"},
  };
  for (const cas& c : table) EXPECT_EQ(utf8_vers_cp1252(c.utf8), c.cp1252) << c.utf8;
  std::string zero("a\0\xC3\xA9", 4);
  EXPECT_EQ(utf8_vers_cp1252(zero), std::string("a\0\xE9", 3));
}

// The lines of a UTF-8 text cut with a given capacity, each converted whole, zero bytes
// included, with an LF for its line end.
std::vector<std::string> lignes(const std::string& contenu, std::size_t capacite, bool utf8 = true) {
  std::vector<std::string> sortie;
  std::string_view reste = contenu;
  for (;;) {
    ligne_en_cours en_cours;
    ligne_coupee c = couper_ligne(reste, capacite, utf8, true, en_cours);
    EXPECT_NE(c.comment, fin_de_ligne::A_SUIVRE);
    if (c.fin == 0) break;
    sortie.push_back((utf8 ? utf8_vers_cp1252(reste.substr(0, c.texte)) : std::string(reste.substr(0, c.texte))) +
                     (c.fin > c.texte ? "\n" : ""));
    reste.remove_prefix(c.fin);
  }
  return sortie;
}

// The same text given a byte at a time: each call takes on from where the last one stopped.
std::vector<std::string> lignes_octet_par_octet(const std::string& contenu, std::size_t capacite, bool utf8) {
  std::vector<std::string> sortie;
  std::size_t debut = 0, a_la_main = 0;
  ligne_en_cours en_cours;
  for (;;) {
    bool fin = a_la_main >= contenu.size() - debut;
    ligne_coupee c = couper_ligne(std::string_view(contenu).substr(debut, a_la_main), capacite, utf8, fin, en_cours);
    if (c.comment == fin_de_ligne::A_SUIVRE) {
      ++a_la_main;
      continue;
    }
    if (c.fin == 0) break;
    std::string texte = contenu.substr(debut, c.texte);
    EXPECT_EQ(c.vue, std::min(texte.find('\0'), texte.size())) << testing::PrintToString(texte);
    sortie.push_back((utf8 ? utf8_vers_cp1252(texte) : texte) + (c.fin > c.texte ? "\n" : ""));
    debut += c.fin;
    en_cours = {};
    a_la_main = 0;
  }
  return sortie;
}

TEST(Encodage, LignesUtf8) {
  using v = std::vector<std::string>;
  EXPECT_EQ(lignes("caf\xC3\xA9\r\n\xC5\x93uf\rx\n\nfin", 100), (v{"caf\xE9\n", "\x9Cuf\n", "x\n", "\n", "fin"}));
  // The capacity counts Windows-1252 characters, not UTF-8 bytes, and never cuts a character.
  EXPECT_EQ(lignes("\xC3\xA9\xC3\xA8\xE2\x82\xAC\n", 3), (v{"\xE9\xE8", "\x80\n"}));
  // Invalid pieces do not swallow the line end that follows them.
  EXPECT_EQ(lignes("a\xE2\x82\nb\xC3\r\nc", 100), (v{"a\xBF\n", "b\xBF\n", "c"}));
  // A zero byte is stored like any other character.
  EXPECT_EQ(lignes(std::string("a\0b\n", 4), 100), (v{std::string("a\0b\n", 4)}));
  EXPECT_TRUE(lignes("", 100).empty());
  // Ctrl+Z ends the text on Windows, and is a character like any other elsewhere.
  EXPECT_EQ(lignes("a\x1A" "b\nc", 100), OCTET_FIN_DE_TEXTE == 0x1A ? v{"a"} : (v{"a\x1A" "b\n", "c"}));
}

TEST(Encodage, LignesDonneesEnPlusieursFois) {
  const std::string textes[] = {"caf\xC3\xA9\r\n\xC5\x93uf\rx\n\nfin", "\xC3\xA9\xC3\xA8\xE2\x82\xAC\n",
                                "a\xE2\x82\nb\xC3\r\nc\r", "\r\r\n\n\xF0\x9F\x98\x80\xF0\x9F\x98\x80x",
                                std::string("a\0b\0\r\0\r\n\0", 9), "\t\ta\t\tb\x0B\x0C\x0E\x1F\x1A" "c\n"};
  for (const std::string& texte : textes) {
    for (std::size_t capacite : {2, 3, 4, 100}) {
      for (bool utf8 : {false, true}) {
        EXPECT_EQ(lignes_octet_par_octet(texte, capacite, utf8), lignes(texte, capacite, utf8))
            << testing::PrintToString(texte) << ", capacity " << capacite << (utf8 ? ", UTF-8" : "");
      }
    }
  }
}

TEST(Encodage, MarqueUtf8) {
  struct cas {
    std::string contenu;
    bool marque;
    const char* reste;
  };
  const cas table[] = {
      {"\xEF\xBB\xBFID T1\n", true, "ID T1\n"},
      {"ID T1\n", false, "ID T1\n"},
      {"\xEF\xBB" "ID\n", false, "\xEF\xBB" "ID\n"},
      {"\xEF\n", false, "\xEF\n"},
      {"\xEF\xBB\xBF", true, ""},
      {"", false, ""},
  };
  for (const cas& c : table) {
    std::string copie = c.contenu;
    std::FILE* f = fmemopen(copie.data(), copie.size(), "r");
    EXPECT_EQ(passer_marque_utf8(f), c.marque) << c.contenu;
    std::string reste;
    for (int o = std::getc(f); o != EOF; o = std::getc(f)) reste += static_cast<char>(o);
    EXPECT_EQ(reste, c.reste) << c.contenu;
    std::fclose(f);
  }
}

TEST(Encodage, Utf16ReconnuParSesOctets) {
  using namespace std::string_literals;
  struct cas {
    std::string debut;
    bool utf16;
  };
  const cas table[] = {
      {"\xFF\xFE"s, true},                                  // mark, little end first
      {"\xFE\xFF\0I"s, true},                               // mark, big end first
      {"I\0D\0 \0U\0\r\0\n\0"s, true},                      // no mark: a zero after each letter
      {"\0I\0D\0 \0U\0\n"s, true},                          // a zero before each letter
      {"#\0 \0S\0c\0\xE9\0n\0a\0r\0i\0o\0\x19\x20\n\0"s, true},  // Latin letters, and one that is not
      {"I\0"s, false},                                      // one pair is too little to tell
      {"ID U1\nTXT un test\n"s, false},
      {"ECHO avant\n\0ID ignoree\n"s, false},               // a zero byte here and there
      {std::string(64, '\0'), false},                       // zeros on both sides
      {"\0\1\2\3\4\5\6\7\x08\t\n\x0B"s, false},             // binary
      {""s, false},
  };
  for (const cas& c : table) EXPECT_EQ(ressemble_a_utf16(c.debut), c.utf16) << testing::PrintToString(c.debut);
}

// The search over `contenu`: in a file read from its start, which is left there; and as in a
// file that cannot go back, its first bytes given as already read, keeping the bytes it reads,
// which must leave in the file exactly what follows the line found.
void verifier_recherche(const std::string& contenu, std::size_t longueur_ligne, long long numero, bool utf8,
                        const std::string& reste_attendu) {
  std::string copie = contenu + "_";  // fmemopen wants at least one byte
  std::FILE* f = fmemopen(copie.data(), contenu.size(), "r");
  ligne_non_ascii l = chercher_ligne_non_ascii(f, longueur_ligne);
  EXPECT_EQ(l.numero, numero) << testing::PrintToString(contenu);
  EXPECT_EQ(l.utf8, utf8) << testing::PrintToString(contenu);
  EXPECT_EQ(std::ftell(f), 0) << testing::PrintToString(contenu);
  std::fclose(f);
  for (std::size_t avant : {std::size_t{0}, contenu.size() / 2}) {
    std::string trace = testing::PrintToString(contenu) + ", " + std::to_string(avant) + " bytes before";
    copie = contenu.substr(avant) + "_";
    f = fmemopen(copie.data(), copie.size() - 1, "r");
    std::string lus;
    l = chercher_ligne_non_ascii(std::string_view(contenu).substr(0, avant), f, longueur_ligne, lus);
    EXPECT_EQ(l.numero, numero) << trace;
    EXPECT_EQ(l.utf8, utf8) << trace;
    std::string reste;
    for (int o = std::getc(f); o != EOF; o = std::getc(f)) reste += static_cast<char>(o);
    EXPECT_EQ(contenu.substr(0, avant) + lus + reste, contenu) << trace;
    // Unless the line ends within the bytes already read.
    if (reste_attendu.size() <= contenu.size() - avant) {
      EXPECT_EQ(reste, reste_attendu) << trace;
    }
    std::fclose(f);
  }
}

TEST(Encodage, PremiereLigneNonAscii) {
  struct cas {
    std::string contenu;
    std::size_t longueur_ligne;
    long long numero;
    bool utf8;
    std::string reste;  // what follows the first byte of the line end of the line found
  };
  const cas table[] = {
      {"ID A\nTXT b\n", 100, 0, false, ""},
      {"# Sc\xC3\xA9nario\nID A\n", 100, 1, true, "ID A\n"},
      {"a\r\nb\rTXT No\xC3\xABl \xE2\x82\xAC\r\nTXT \xE9\n", 100, 3, true, "\nTXT \xE9\n"},
      // Windows-1252 on the first such line decides, whatever follows.
      {"a\nTXT No\xEBl\r\xC3\xA9\n", 100, 2, false, "\xC3\xA9\n"},
      // Valid UTF-8 up to where the line is cut short, and a line end inside a sequence.
      {"TXT \xC3\xA9 puis \xC3\n", 100, 1, false, ""},
      {"TXT \xE2\x82\nx\n", 100, 1, false, "x\n"},
      {"TXT \xC3\xA9", 100, 1, true, ""},
      // A line longer than the reader's lines counts as several, its line end as one character.
      {"abcd\nabcdefghi\xC3\xA9\nz\n", 4, 5, true, "z\n"},
      {"abc\r\n\xC3\xA9\r\n", 4, 2, true, "\n"},
  };
  for (const cas& c : table) verifier_recherche(c.contenu, c.longueur_ligne, c.numero, c.utf8, c.reste);
}

// The line number found is the one under which the reader reads the line: for texts made of
// line ends, long lines and accents, read with several capacities.
TEST(Encodage, PremiereLigneNonAsciiCommeLeLecteurLaCompte) {
  std::mt19937 hasard(21);
  const std::string morceaux[] = {"a", "\n", "\r", "\r\n", std::string(7, 'b'), "\xE9"};
  for (int n = 0; n < 200; ++n) {
    std::string texte;
    std::size_t longueur = hasard() % 60;
    while (texte.size() < longueur) texte += morceaux[hasard() % (std::size(morceaux) - (n % 2))];
    for (std::size_t capacite : {std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{100}}) {
      long long attendu = 0, lue = 0;
      std::string copie = texte + "_";
      std::FILE* f = fmemopen(copie.data(), texte.size(), "r");
      for (const std::string& ligne : lignes(texte, capacite, false)) {
        ++lue;
        if (attendu == 0 && ligne.find('\xE9') != std::string::npos) attendu = lue;
      }
      EXPECT_EQ(chercher_ligne_non_ascii(f, capacite - 1).numero, attendu)
          << testing::PrintToString(texte) << ", capacity " << capacite;
      std::fclose(f);
    }
  }
}

}  // namespace
