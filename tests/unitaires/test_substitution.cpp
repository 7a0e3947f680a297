// Expansion of {name} references from scenario variables and from the [alias] section.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "commun/configuration.h"
#include "substitution/alias.h"
#include "substitution/variables.h"

namespace {

TEST(SubstituerVariables, TableDeCas) {
  vider_variables();
  affecter_variable("nom", "O'Brien");
  affecter_variable("simple", "Durand");
  affecter_variable("", "vide nommee");
  affecter_variable("'q", "nom a quote");
  affecter_variable("a{b", "accolade");
  affecter_variable("ref", "{simple}");
  affecter_variable("Nom", "casse");
  const std::pair<std::string, std::string> cas[] = {
      {"sans accolade } ici", "sans accolade } ici"},
      {"{simple}", "Durand"},
      {"x{simple}y{simple}z", "xDurandyDurandz"},
      {"'{nom}'", "'O'Brien'"},
      {"'{'nom}'", "'O''Brien'"},
      {"'{'simple}'", "'Durand'"},
      {"[{inconnue}]", "[]"},
      {"'{'inconnue}'", "''"},
      {"{}", "vide nommee"},
      {"{'}", "vide nommee"},
      {"{''q}", "nom a quote"},
      {"{a{b}", "accolade"},
      {"{simple}}", "Durand}"},
      {"{ref}", "{simple}"},
      {"{Nom}/{nom}", "casse/O'Brien"},
      {"ouverte {simple", "ouverte {simple"},
      {"{simple} puis {ouverte", "Durand puis {ouverte"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(*substituer_variables(texte), attendu) << texte;
  EXPECT_EQ(*valeur_variable("nom"), "O'Brien") << "a lookup never changes the stored value";
  EXPECT_EQ(valeur_variable("absente"), nullptr);
}

TEST(SubstituerVariables, TextesLongsEtResultatsSuccessifs) {
  vider_variables();
  affecter_variable("v", "12345");
  std::string texte = std::string(511 - 3, 'a') + "{v}";
  EXPECT_EQ(*substituer_variables(texte), std::string(508, 'a') + "12345");
  EXPECT_EQ(*substituer_variables("b" + texte), "b" + std::string(508, 'a') + "12345");
  EXPECT_EQ(*substituer_variables("court{v}"), "court12345") << "nothing of the longer result remains";
  std::string sans_accolade(119999, 'c');
  EXPECT_EQ(*substituer_variables(sans_accolade), sans_accolade);
}

TEST(AffecterVariable, RemplaceEnPlaceEtGardeToutAuDelaDesLimites) {
  vider_variables();
  for (int i = 0; i < 150; ++i) affecter_variable("v" + std::to_string(i), std::to_string(i));
  EXPECT_EQ(nb_variables(), 150);
  affecter_variable("v99", "remplacee");
  EXPECT_EQ(nb_variables(), 150);
  EXPECT_EQ(*substituer_variables("{v99}/{v149}"), "remplacee/149");
  std::string nom_long(40, 'n'), valeur_longue(300, 'w');
  affecter_variable(nom_long, valeur_longue);
  affecter_variable(std::string(29, 'n'), "courte");
  EXPECT_EQ(*substituer_variables("{" + nom_long + "}"), valeur_longue);
  EXPECT_EQ(*valeur_variable(std::string(29, 'n')), "courte");
  affecter_variable("cumul", "a");
  affecter_variable("cumul", *substituer_variables("{cumul}b"));
  EXPECT_EQ(*valeur_variable("cumul"), "ab");
}

TEST(SubstituerVariables, AuDelaDUnMegaOctetRienNEstRendu) {
  vider_variables();
  affecter_variable("plein", std::string(LG_MAX_VALEUR, 'p'));
  affecter_variable("moitie", std::string(LG_MAX_VALEUR / 2, 'm'));
  affecter_variable("quotes", std::string(LG_MAX_VALEUR / 2 + 1, '\''));
  const std::pair<std::string, bool> cas[] = {
      {"{plein}", true},
      {"{moitie}{moitie}", true},
      {"x{plein}", false},
      {"{plein}x", false},
      {"{moitie}{moitie}{moitie}", false},
      {"{quotes}", true},
      {"{'quotes}", false},
  };
  for (const auto& [texte, rendu] : cas) {
    const std::string* resultat = substituer_variables(texte);
    EXPECT_EQ(resultat != nullptr, rendu) << texte;
    if (resultat != nullptr) {
      EXPECT_LE(resultat->size(), LG_MAX_VALEUR) << texte;
    }
  }
  EXPECT_EQ(*substituer_variables("{inconnue}apres"), "apres") << "a refused expansion leaves nothing behind";
}

TEST(DoublerQuotes, ChaqueQuoteEcriteDeuxFois) {
  EXPECT_EQ(doubler_quotes("l'a'b''"), "l''a''b''''");
  EXPECT_EQ(doubler_quotes("rien"), "rien");
  EXPECT_EQ(doubler_quotes(""), "");
}

// Every alias case in one test: they share the configuration file beside the test binary.
TEST(SubstituerAlias, TableDeCas) {
  const std::string& ini = chemin_ini();
  std::FILE* f = std::fopen(ini.c_str(), "wb");
  ASSERT_NE(f, nullptr) << ini;
  std::string longue(300, 'L');
  std::fprintf(f, "[alias]\nliste=ls -1\nvide=\netoile=*.sce\naccolades={liste}\n'q=quote\nlongue=%s\n",
               longue.c_str());
  std::fclose(f);

  struct cas {
    std::string texte;
    const char* attendu;  // null: undefined alias
    const char* console;
  };
  const cas table[] = {
      {"sans reference } {", "sans reference } {", ""},
      {"{liste} *.sce", "ls -1 *.sce", ""},
      {"a{vide}b", "ab", ""},
      {"{etoile}", nullptr, "Alias etoile non defini\n"},
      {"{liste} {inconnu} {autre}", nullptr, "Alias inconnu non defini\n"},
      {"{accolades}", "{liste}", ""},
      {"{'q}", "quote", ""},
      {"{liste} {ouverte", "ls -1 {ouverte", ""},
      {"x{liste}", "xls -1", ""},
  };
  for (const cas& c : table) {
    testing::internal::CaptureStdout();
    const std::string* resultat = substituer_alias(c.texte);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console) << c.texte;
    if (c.attendu == nullptr) {
      EXPECT_EQ(resultat, nullptr) << c.texte;
    } else {
      ASSERT_NE(resultat, nullptr) << c.texte;
      EXPECT_EQ(*resultat, c.attendu) << c.texte;
    }
  }
  const std::string* longue_lue = substituer_alias("{longue}");
  ASSERT_NE(longue_lue, nullptr);
  EXPECT_EQ(*longue_lue, std::string(249, 'L'));
  std::filesystem::remove(ini);
  testing::internal::CaptureStdout();
  EXPECT_EQ(substituer_alias("{liste}"), nullptr) << "no configuration file: every alias is undefined";
  testing::internal::GetCapturedStdout();
}

}  // namespace
