// Expansion of {name} references from scenario variables and from the [alias] section.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "commun/configuration.h"
#include "commun/run.h"
#include "substitution/alias.h"
#include "substitution/variables.h"

namespace {

TEST(SubstituerVariables, TableDeCas) {
  t_variables variables;
  affecter_variable(variables, "nom", "O'Brien");
  affecter_variable(variables, "simple", "Durand");
  affecter_variable(variables, "", "vide nommee");
  affecter_variable(variables, "'q", "nom a quote");
  affecter_variable(variables, "a{b", "accolade");
  affecter_variable(variables, "ref", "{simple}");
  affecter_variable(variables, "Nom", "casse");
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
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(*substituer_variables(variables, texte), attendu) << texte;
  EXPECT_EQ(*valeur_variable(variables, "nom"), "O'Brien") << "a lookup never changes the stored value";
  EXPECT_EQ(valeur_variable(variables, "absente"), nullptr);
}

TEST(SubstituerVariables, TextesLongsEtResultatsSuccessifs) {
  t_variables variables;
  affecter_variable(variables, "v", "12345");
  std::string texte = std::string(511 - 3, 'a') + "{v}";
  EXPECT_EQ(*substituer_variables(variables, texte), std::string(508, 'a') + "12345");
  EXPECT_EQ(*substituer_variables(variables, "b" + texte), "b" + std::string(508, 'a') + "12345");
  EXPECT_EQ(*substituer_variables(variables, "court{v}"), "court12345") << "nothing of the longer result remains";
  std::string sans_accolade(119999, 'c');
  EXPECT_EQ(*substituer_variables(variables, sans_accolade), sans_accolade);
}

TEST(AffecterVariable, RemplaceEnPlaceEtGardeToutAuDelaDesLimites) {
  t_variables variables;
  for (int i = 0; i < 150; ++i) affecter_variable(variables, "v" + std::to_string(i), std::to_string(i));
  EXPECT_EQ(nb_variables(variables), 150);
  affecter_variable(variables, "v99", "remplacee");
  EXPECT_EQ(nb_variables(variables), 150);
  EXPECT_EQ(*substituer_variables(variables, "{v99}/{v149}"), "remplacee/149");
  std::string nom_long(40, 'n'), valeur_longue(300, 'w');
  affecter_variable(variables, nom_long, valeur_longue);
  affecter_variable(variables, std::string(29, 'n'), "courte");
  EXPECT_EQ(*substituer_variables(variables, "{" + nom_long + "}"), valeur_longue);
  EXPECT_EQ(*valeur_variable(variables, std::string(29, 'n')), "courte");
  affecter_variable(variables, "cumul", "a");
  affecter_variable(variables, "cumul", *substituer_variables(variables, "{cumul}b"));
  EXPECT_EQ(*valeur_variable(variables, "cumul"), "ab");
}

TEST(SubstituerVariables, AuDelaDUnMegaOctetRienNEstRendu) {
  t_variables variables;
  affecter_variable(variables, "plein", std::string(LG_MAX_VALEUR, 'p'));
  affecter_variable(variables, "moitie", std::string(LG_MAX_VALEUR / 2, 'm'));
  affecter_variable(variables, "quotes", std::string(LG_MAX_VALEUR / 2 + 1, '\''));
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
    const std::string* resultat = substituer_variables(variables, texte);
    EXPECT_EQ(resultat != nullptr, rendu) << texte;
    if (resultat != nullptr) {
      EXPECT_LE(resultat->size(), LG_MAX_VALEUR) << texte;
    }
  }
  EXPECT_EQ(*substituer_variables(variables, "{inconnue}apres"), "apres") << "a refused expansion leaves nothing behind";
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
  t_run run;
  std::string zone;
  for (const cas& c : table) {
    testing::internal::CaptureStdout();
    const std::string* resultat = substituer_alias(run, c.texte, zone);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console) << c.texte;
    if (c.attendu == nullptr) {
      EXPECT_EQ(resultat, nullptr) << c.texte;
    } else {
      ASSERT_NE(resultat, nullptr) << c.texte;
      EXPECT_EQ(*resultat, c.attendu) << c.texte;
    }
  }
  const std::string* longue_lue = substituer_alias(run, "{longue}", zone);
  ASSERT_NE(longue_lue, nullptr);
  EXPECT_EQ(*longue_lue, std::string(249, 'L'));
  std::filesystem::remove(ini);
  testing::internal::CaptureStdout();
  EXPECT_EQ(substituer_alias(run, "{liste}", zone), nullptr) << "no configuration file: every alias is undefined";
  testing::internal::GetCapturedStdout();
}

}  // namespace
