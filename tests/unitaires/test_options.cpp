// The command line: options before the scenario, "--", values, and what each mistake gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commun/etat.h"
#include "commun/options.h"

namespace {

struct cas_ligne {
  std::vector<const char*> arguments;  // after the program name
  demande quoi;
  const char* scenario;
  const char* erreur;  // start of the error line ("" : the plain usage)
  const char* junit;
  const char* tap;
  bool code_retour;
};

TEST(LigneDeCommande, OptionsAvantLeScenarioEtErreurs) {
  const cas_ligne cas[] = {
      {{"recette.sce"}, demande::EXECUTER, "recette.sce", "", "", "", false},
      {{"--junit", "r.xml", "--tap", "r.tap", "--code-retour", "a.sce"}, demande::EXECUTER, "a.sce", "", "r.xml",
       "r.tap", true},
      {{"--junit=r.xml", "a.sce"}, demande::EXECUTER, "a.sce", "", "r.xml", "", false},
      {{"--junit", "-", "a.sce"}, demande::EXECUTER, "a.sce", "", "-", "", false},
      {{"--", "-x.sce"}, demande::EXECUTER, "-x.sce", "", "", "", false},
      {{"--tap", "t", "--", "--junit"}, demande::EXECUTER, "--junit", "", "", "t", false},
      {{"-"}, demande::EXECUTER, "-", "", "", "", false},
      {{"--help"}, demande::AIDE, "", "", "", "", false},
      {{"-h", "--inconnue"}, demande::AIDE, "", "", "", "", false},
      {{"--version", "a.sce"}, demande::VERSION, "", "", "", "", false},
      // Without any option: the one-line usage of a run that knows none.
      {{}, demande::ERREUR, "", "", "", "", false},
      {{"a.sce", "b.sce"}, demande::ERREUR, "", "", "", "", false},
      {{"--inconnue", "a.sce"}, demande::ERREUR, "", "option inconnue : --inconnue", "", "", false},
      {{"-x.sce"}, demande::ERREUR, "", "option inconnue : -x.sce", "", "", false},
      {{"--code-retour=oui", "a.sce"}, demande::ERREUR, "", "option inconnue : --code-retour=oui", "", "", false},
      {{"--junit"}, demande::ERREUR, "", "l'option --junit attend une valeur", "", "", false},
      {{"--tap", "t"}, demande::ERREUR, "", "nom du sc\xE9nario manquant", "", "", false},
      {{"--", "a.sce", "b.sce"}, demande::ERREUR, "", "un seul sc\xE9nario est attendu : b.sce", "", "", false},
      {{"a.sce", "--junit", "r.xml"}, demande::ERREUR, "", "les options se placent avant", "", "", false},
  };
  for (const cas_ligne& c : cas) {
    std::vector<const char*> argv = {"varnok"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string libelle;
    for (const char* a : c.arguments) libelle.append(a).append(" ");
    t_ligne_de_commande lu = analyser_ligne_de_commande(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(lu.quoi, c.quoi) << libelle;
    if (c.quoi == demande::EXECUTER) {
      EXPECT_EQ(lu.scenario, c.scenario) << libelle;
      EXPECT_EQ(options.junit, c.junit) << libelle;
      EXPECT_EQ(options.tap, c.tap) << libelle;
      EXPECT_EQ(options.code_retour, c.code_retour) << libelle;
    }
    if (c.quoi == demande::ERREUR) {
      EXPECT_EQ(lu.erreur.rfind(c.erreur, 0), 0u) << libelle << "-> " << lu.erreur;
    }
  }
}

TEST(LigneDeCommande, LesOptionsRepartentDeLeursValeursParDefaut) {
  const char* premier[] = {"varnok", "--code-retour", "--junit", "r.xml", "a.sce"};
  analyser_ligne_de_commande(5, premier);
  const char* second[] = {"varnok", "a.sce"};
  analyser_ligne_de_commande(2, second);
  EXPECT_FALSE(options.code_retour);
  EXPECT_TRUE(options.junit.empty());
}

TEST(LigneDeCommande, LAideCiteChaqueOption) {
  std::string aide = texte_aide();
  for (const char* nom : {"--junit FICHIER", "--tap FICHIER", "--code-retour", "--help, -h", "--version", "  -- "}) {
    EXPECT_NE(aide.find(nom), std::string::npos) << nom;
  }
}

}  // namespace
