// The command line: options before the scenario, "--", values, and what each mistake gives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commun/configuration.h"
#include "commun/run.h"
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
      // More than one scenario: a campaign.
      {{"a.sce", "b.sce"}, demande::EXECUTER, "a.sce", "", "", "", false},
      {{"-j", "4", "--lot=2/3", "d"}, demande::EXECUTER, "d", "", "", "", false},
      // An empty argument is a wrong one, never passed over for the next.
      {{""}, demande::ERREUR, "", "", "", "", false},
      {{"", "a.sce"}, demande::ERREUR, "", "", "", "", false},
      {{"--code-retour", "", "a.sce"}, demande::ERREUR, "", "nom du sc\xE9nario vide", "", "", false},
      {{"--", ""}, demande::ERREUR, "", "nom du sc\xE9nario vide", "", "", false},
      {{"--inconnue", "a.sce"}, demande::ERREUR, "", "option inconnue : --inconnue", "", "", false},
      {{"-x.sce"}, demande::ERREUR, "", "option inconnue : -x.sce", "", "", false},
      {{"--code-retour=oui", "a.sce"}, demande::ERREUR, "", "option inconnue : --code-retour=oui", "", "", false},
      {{"--junit"}, demande::ERREUR, "", "l'option --junit attend une valeur", "", "", false},
      {{"--tap", "t"}, demande::ERREUR, "", "nom du sc\xE9nario manquant", "", "", false},
      {{"--", "a.sce", "-b.sce"}, demande::EXECUTER, "a.sce", "", "", "", false},
      {{"a.sce", "b.sce", "-j", "2"}, demande::ERREUR, "", "les options se placent avant", "", "", false},
      {{"-j", "0", "a.sce"}, demande::ERREUR, "", "valeur invalide pour l'option --parallele : 0", "", "", false},
      {{"--lot", "3/2", "a.sce"}, demande::ERREUR, "", "valeur invalide pour l'option --lot : 3/2", "", "", false},
      {{"--lot", "1", "a.sce"}, demande::ERREUR, "", "valeur invalide pour l'option --lot : 1", "", "", false},
      {{"a.sce", "--junit", "r.xml"}, demande::ERREUR, "", "les options se placent avant", "", "", false},
      {{"--delai-requete", "1.5", "a.sce"}, demande::ERREUR, "",
       "valeur invalide pour l'option --delai-requete : 1.5", "", "", false},
      {{"--delai-connexion=", "a.sce"}, demande::ERREUR, "", "valeur invalide pour l'option --delai-connexion", "",
       "", false},
      {{"--junit=", "a.sce"}, demande::ERREUR, "", "valeur invalide pour l'option --junit", "", "", false},
      {{"--tap", "", "a.sce"}, demande::ERREUR, "", "valeur invalide pour l'option --tap", "", "", false},
      {{"--html=", "a.sce"}, demande::ERREUR, "", "valeur invalide pour l'option --html", "", "", false},
      {{"--html"}, demande::ERREUR, "", "l'option --html attend une valeur", "", "", false},
  };
  for (const cas_ligne& c : cas) {
    t_options options;
    std::vector<const char*> argv = {"varnok"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string libelle;
    for (const char* a : c.arguments) libelle.append(a).append(" ");
    t_ligne_de_commande lu = analyser_ligne_de_commande(options, static_cast<int>(argv.size()), argv.data());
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
  t_options options;
  const char* premier[] = {"varnok", "--code-retour", "--junit", "r.xml", "a.sce"};
  analyser_ligne_de_commande(options, 5, premier);
  const char* second[] = {"varnok", "a.sce"};
  analyser_ligne_de_commande(options, 2, second);
  EXPECT_FALSE(options.code_retour);
  EXPECT_TRUE(options.junit.empty());
}

TEST(LigneDeCommande, LesDelaisSontDesSecondesQuiPassentAvantLaConfiguration) {
  t_options options;
  const char* sans[] = {"varnok", "a.sce"};
  analyser_ligne_de_commande(options, 2, sans);
  EXPECT_EQ(options.delai_requete, -1);
  EXPECT_EQ(options.delai_connexion, -1);
  const char* avec[] = {"varnok", "--delai-requete", "0", "--delai-connexion=30", "a.sce"};
  ASSERT_EQ(analyser_ligne_de_commande(options, 5, avec).quoi, demande::EXECUTER);
  EXPECT_EQ(options.delai_requete, 0);
  EXPECT_EQ(options.delai_connexion, 30);
}

// Whole seconds from 0 to the largest whose milliseconds fit 32 bits; empty means none.
TEST(LireSecondes, EntiersPositifsOuNulsSeulement) {
  const std::pair<const char*, int> valides[] = {{"", 0}, {"0", 0}, {"1", 1}, {"007", 7}, {"2147483", 2147483}};
  for (auto [texte, attendu] : valides) {
    int secondes = -1;
    EXPECT_TRUE(lire_secondes(texte, secondes)) << texte;
    EXPECT_EQ(secondes, attendu) << texte;
  }
  for (const char* texte : {"-1", "+1", "1.5", "1,5", "1 s", " 1", "abc", "2147484", "99999999999999999999"}) {
    int secondes = 12;
    EXPECT_FALSE(lire_secondes(texte, secondes)) << texte;
    EXPECT_EQ(secondes, 12) << texte;
  }
}

TEST(LigneDeCommande, LAideCiteChaqueOption) {
  std::string aide = texte_aide();
  for (const char* nom : {"--junit FICHIER", "--tap FICHIER", "--html FICHIER", "--code-retour", "--delai-requete N",
                          "--delai-connexion N", "--help, -h", "--version", "  -- "}) {
    EXPECT_NE(aide.find(nom), std::string::npos) << nom;
  }
}

}  // namespace

// A campaign's scenarios in order; its runs get every option but the campaign's own.
TEST(LigneDeCommande, UneCampagneGardeSesScenariosEtPasseLesAutresOptions) {
  t_options options;
  const char* argv[] = {"varnok", "-j", "3", "--code-retour", "--recursif", "--delai-requete=5", "--lot", "1/2",
                        "b.sce", "dossier", "a.sce"};
  t_ligne_de_commande lu = analyser_ligne_de_commande(options, 11, argv);
  ASSERT_EQ(lu.quoi, demande::EXECUTER);
  EXPECT_EQ(lu.scenarios, (std::vector<std::string>{"b.sce", "dossier", "a.sce"}));
  EXPECT_EQ(lu.options_enfant, (std::vector<std::string>{"--code-retour", "--delai-requete", "5"}));
  EXPECT_EQ(options.parallele, 3);
  EXPECT_EQ(options.lot_k, 1);
  EXPECT_EQ(options.lot_n, 2);
  EXPECT_TRUE(options.recursif);
}
