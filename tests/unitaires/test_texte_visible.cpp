// Values shown in verdict, ECHO and error lines: control characters made visible, and a
// backslash doubled only where it would read as the start of one of their forms.
#include <gtest/gtest.h>

#include <string>

#include "commun/sortie.h"

namespace {

TEST(TexteVisible, TableDeCas) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cas[] = {
      {"", ""},
      {"sans controle \\n ni \\x41", "sans controle \\n ni \\x41"},
      {"a\nb", "a\\nb"},
      {"a\0b"s, "a\\0b"},
      {"\r\t\x1b\x01\x1f", "\\r\\t\\x1B\\x01\\x1F"},
      {"\x20\x7f\xe9", "\x20\x7f\xe9"},
      {"c:\\new\n", "c:\\\\new\\n"},
      {"\\\n", "\\\\\\n"},
      {"\\\\a\t", "\\\\\\a\\t"},
      {"\\x41\\r\\t\\0\\q\\\t", "\\\\x41\\\\r\\\\t\\\\0\\q\\\\\\t"},
      {"fin\t\\", "fin\\t\\"},
  };
  std::string zone;
  for (const auto& [valeur, attendu] : cas) EXPECT_EQ(texte_visible(valeur, zone), attendu) << attendu;
  std::string sans_controle = "tel quel";
  EXPECT_EQ(texte_visible(sans_controle, zone), sans_controle.c_str()) << "no copy when nothing changes";
}

}  // namespace
