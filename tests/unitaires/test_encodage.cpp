// Windows-1252 <-> UTF-8: the byte table, invalid UTF-8, the UTF-8 line reader and the mark.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commun/encodage.h"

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

// Lines read from an in-memory file, with a given area capacity.
std::vector<std::string> lignes(const std::string& contenu, std::size_t capacite) {
  std::string copie = contenu;
  std::FILE* f = fmemopen(copie.data(), copie.size(), "r");
  std::vector<std::string> sortie;
  std::vector<char> zone(capacite);
  while (std::size_t n = lire_ligne_utf8(f, zone.data(), capacite)) sortie.emplace_back(zone.data(), n);
  std::fclose(f);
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

}  // namespace
