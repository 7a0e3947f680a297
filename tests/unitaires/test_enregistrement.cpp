// Record mode: which THEO lines are rewritten from the assertions of a run, and the rewrite
// itself, byte for byte, on the lines as the reader numbers them.
#include <gtest/gtest.h>

#include <cstdio>

#include "commun/encodage.h"
#include "commun/etat.h"
#include "commun/plateforme.h"
#include "scenario/enregistrement.h"

namespace {

TEST(DecouperLignes, CommeLeLecteurDuScenario) {
  const std::string longue(MAX_LIG_SCE - 1, 'x');
  const std::string cas[] = {
      "",
      "a\nb\n",
      "a\r\nb\rc\n\rd",
      "sans fin",
      "\n\n\r\r\n",
      std::string("nul\0 dedans\nfin", 15),
      longue + "\nsuite\n",
      longue.substr(1) + "\r\nsuite",
      longue.substr(1) + "\rsuite",
      longue + longue + "\r\n",
      "avant\x1A" "apres\nfin\n",  // Ctrl+Z ends the text on Windows
  };
  for (const std::string& contenu : cas) {
    std::vector<std::string> attendues;
    if (!contenu.empty()) {
      std::string copie = contenu;
      std::FILE* fichier = fmemopen(copie.data(), copie.size(), "r");
      ASSERT_NE(fichier, nullptr);
      std::string zone(MAX_LIG_SCE, '\0');
      std::size_t lu;
      while ((lu = lire_ligne_texte(fichier, zone.data(), MAX_LIG_SCE)) != 0) attendues.emplace_back(zone.data(), lu);
      std::fclose(fichier);
    }

    std::vector<std::string> obtenues;
    for (const ligne_brute& l : decouper_lignes(contenu, false)) {
      std::string ligne = contenu.substr(l.debut, l.fin_texte - l.debut);
      if (l.fin > l.fin_texte) ligne += '\n';
      obtenues.push_back(ligne);
    }
    EXPECT_EQ(obtenues, attendues) << contenu.substr(0, 40);
  }
}

TEST(DecouperLignes, CommeLeLecteurUtf8) {
  const std::string e_aigu = "\xC3\xA9";
  std::string longue;
  for (int i = 0; i < MAX_LIG_SCE - 2; ++i) longue += e_aigu;
  // Each of these pairs is two characters for the decoder, which takes no continuation byte
  // after 0xE0 but from 0xA0: the line is longer than the reader takes whole.
  std::string invalides;
  for (int i = 0; i < MAX_LIG_SCE / 2; ++i) invalides += "\xE0\x80";
  const std::string cas[] = {
      "THEO " + e_aigu + "t" + e_aigu + "\r\nfin",
      longue + "\nsuite\n",
      longue + e_aigu + e_aigu + "x\n",
      invalides + "\nsuite\n",
      "THEO \xC3\x1A\xA9\n",
  };
  for (const std::string& contenu : cas) {
    std::string copie = contenu;
    std::FILE* fichier = fmemopen(copie.data(), copie.size(), "r");
    ASSERT_NE(fichier, nullptr);
    std::string zone(MAX_LIG_SCE, '\0');
    std::vector<std::string> attendues;
    std::size_t lu;
    while ((lu = lire_ligne_utf8(fichier, zone.data(), MAX_LIG_SCE)) != 0) attendues.emplace_back(zone.data(), lu);
    std::fclose(fichier);

    std::vector<std::string> obtenues;
    for (const ligne_brute& l : decouper_lignes(contenu, true)) {
      std::string ligne = utf8_vers_cp1252(contenu.substr(l.debut, l.fin_texte - l.debut));
      if (l.fin > l.fin_texte) ligne += '\n';
      obtenues.push_back(ligne);
    }
    EXPECT_EQ(obtenues, attendues) << contenu.substr(0, 40);
  }
}

TEST(ReecrireTheo, UnScenarioUtf8RecoitDeLUtf8) {
  struct cas {
    std::string contenu;
    bool utf8;
    std::string attendu;
  };
  const cas table[] = {
      {"THEO \xC3\xA9t\xC3\xA9\n", true, "THEO hiver \xC3\xA0 l'ombre\n"},
      {"\xEF\xBB\xBFTHEO 1\n", false, "\xEF\xBB\xBFTHEO hiver \xC3\xA0 l'ombre\n"},
      {"THEO\xC3\xA9vieux\n", true, "THEO\xC3\xA9hiver \xC3\xA0 l'ombre\n"},
  };
  for (const cas& c : table) {
    std::vector<decision_theo> decisions = {{1, true, "hiver \xE0 l'ombre", {}}};
    EXPECT_EQ(reecrire_theo(c.contenu, c.utf8, decisions), c.attendu) << c.contenu;
  }
}

assertion_notee assertion(int32_t ligne, int32_t theo, char operateur, bool tient, std::string reel,
                          bool litteral = true, bool echec = false, std::string test = {}) {
  assertion_notee a;
  a.test = std::move(test);
  a.ligne = ligne;
  a.ligne_theo = theo;
  a.theo_litteral = litteral;
  a.operateur = operateur;
  a.effectuee = true;
  a.tient = tient;
  a.reel = std::move(reel);
  a.reel_echec = echec;
  return a;
}

TEST(DeciderReecritures, SeulUnAssertEgalEnKoSansAmbiguite) {
  assertion_notee non_effectuee = assertion(30, 29, '?', false, "5");
  non_effectuee.effectuee = false;
  const std::vector<assertion_notee> notees = {
      assertion(4, 3, '=', false, "12"),                       // rewritten
      assertion(8, 7, '=', true, "1"),                         // holds: nothing to do
      assertion(12, 11, '<', false, "3"),                      // a KO of '<'
      assertion(16, 15, '=', false, "4"), assertion(17, 15, '!', true, "4"),
      assertion(20, 19, '=', false, "5"), assertion(24, 19, '=', true, "6"),
      assertion(27, 26, '=', false, "7"), assertion(28, 26, '=', false, "7"),  // same result twice
      non_effectuee,
      assertion(33, 32, '=', false, "-907", true, true),
      assertion(36, 35, '=', false, "?", true, true),
      assertion(39, 38, '=', false, "x", false),
      assertion(42, 41, '=', false, "deux\nlignes", true, false, "T13"),
      assertion(52, 51, '=', false, "retour\r", true, false, "T14"),
      assertion(55, 54, '=', false, std::string("nul\0", 4)),
      assertion(58, 57, '=', false, "a\x1A" "b", true, false, "T16"),
      assertion(45, 44, '=', false, "{v}"),
      assertion(47, 0, '=', false, "1"),
      assertion(50, 49, '=', false, ""),
  };
  std::vector<decision_theo> decisions = decider_reecritures(notees);
  std::vector<std::string> obtenues;
  for (const decision_theo& d : decisions) {
    obtenues.push_back(std::to_string(d.ligne) + (d.reecrire ? " <- " + d.valeur : " : " + d.raison));
  }
  const std::vector<std::string> attendues = {
      "3 <- 12",
      "11 : ASSERT< en KO ligne 12 : seul ASSERT= est r\xE9\xE9" "crit",
      "15 : il sert aussi \xE0 l'ASSERT! de la ligne 17, qui tient",
      "19 : il sert \xE0 des assertions aux r\xE9sultats diff\xE9rents (lignes 20 et 24)",
      "26 <- 7",
      "32 : le r\xE9sultat de la ligne 33 est la valeur d'\xE9" "chec -907 d'une requ\xEAte",
      "35 : le r\xE9sultat de la ligne 36 est la valeur d'\xE9" "chec ? d'une requ\xEAte",
      "38 : sa valeur contient une r\xE9" "f\xE9rence {...}",
      "41 : le r\xE9sultat de la ligne 42 (test T13) contient un saut de ligne (\\n) : THEO ne le relirait pas tel quel",
      "44 : le r\xE9sultat de la ligne 45 contient '{', que THEO d\xE9velopperait",
      "47 : aucune ligne THEO ne pr\xE9" "c\xE8" "de cet ASSERT en KO",
      "49 <- ",
      "51 : le r\xE9sultat de la ligne 52 (test T14) contient un retour chariot (\\r) : THEO ne le relirait pas tel quel",
      "54 : le r\xE9sultat de la ligne 55 contient un octet nul (\\0) : THEO ne le relirait pas tel quel",
      "57 : le r\xE9sultat de la ligne 58 (test T16) contient l'octet 0x1A (Ctrl+Z), qui finit un sc\xE9nario sous "
      "Windows : THEO ne le relirait pas tel quel",
  };
  EXPECT_EQ(obtenues, attendues);
  // A line to rewrite carries where the run saw it end.
  assertion_notee lue = assertion(4, 3, '=', false, "12");
  lue.fin_theo = 20;
  EXPECT_EQ(decider_reecritures({lue}).at(0).fin_lue, 20);
}

TEST(ReecrireTheo, SeulesLesValeursChangent) {
  struct cas {
    std::string contenu;
    int32_t ligne;
    std::string valeur;
    std::string attendu;  // empty: left alone
    long long fin_lue = -1;
  };
  // "THEO " and this value make a line one character longer than the reader takes whole.
  const std::string longue(MAX_LIG_SCE - 6, 'x');
  const cas table[] = {
      {"ID T1\nTHEO 1\nSQLI select 2\nASSERT=\n", 2, "2", "ID T1\nTHEO 2\nSQLI select 2\nASSERT=\n"},
      {"ID T1\r\nTHEO 1\r\n# THEO 1\r\nSQLI select \\\r\n2\r\n", 2, "2", "ID T1\r\nTHEO 2\r\n# THEO 1\r\nSQLI select \\\r\n2\r\n"},
      {"ID T1\rTHEO\rSQLI select 2", 2, "2", "ID T1\rTHEO 2\rSQLI select 2"},
      {"THEO:ancienne valeur  ", 1, "nouvelle", "THEO:nouvelle"},
      {std::string("THEO 1\0 reste\n", 14), 1, "22", std::string("THEO 22\0 reste\n", 15)},
      {"THEO \xE9t\xE9\n", 1, "hiver \xE0 l'ombre", "THEO hiver \xE0 l'ombre\n"},
      {"ID T1\nTXT changee\n", 2, "2", ""},
      {"THEO 1\n", 3, "2", ""},
      {"THEO 1\n", 1, longue, ""},
      {"THEO 1\n", 1, longue.substr(1), "THEO " + longue.substr(1) + "\n"},
      {"THEO " + std::string(MAX_LIG_SCE, '1') + "\n", 1, "2", ""},
      // Where the run saw the line end: there, or somewhere else (the file is not the one read).
      {"ID T1\nTHEO 1\n", 2, "2", "ID T1\nTHEO 2\n", 13},
      {"ID T1\nTHEO 1\n", 2, "2", "", 7},
      // Past Ctrl+Z, which ends the text on Windows, the bytes stay as they are there.
      {"THEO 1\x1A" "reste\nTHEO 3\n", 1, "2",
       OCTET_FIN_DE_TEXTE == 0x1A ? "THEO 2\x1A" "reste\nTHEO 3\n" : "THEO 2\nTHEO 3\n"},
  };
  for (const cas& c : table) {
    std::vector<decision_theo> decisions = {{c.ligne, true, c.valeur, {}, c.fin_lue}};
    std::string obtenu = reecrire_theo(c.contenu, false, decisions);
    if (c.attendu.empty()) {
      EXPECT_EQ(obtenu, c.contenu) << c.contenu.substr(0, 30);
      EXPECT_FALSE(decisions[0].reecrire) << c.contenu.substr(0, 30);
      EXPECT_FALSE(decisions[0].raison.empty()) << c.contenu.substr(0, 30);
    } else {
      EXPECT_EQ(obtenu, c.attendu) << c.contenu.substr(0, 30);
      EXPECT_TRUE(decisions[0].reecrire) << c.contenu.substr(0, 30);
    }
  }
}

TEST(ReecrireTheo, PlusieursLignesDansLOrdre) {
  std::vector<decision_theo> decisions = {
      {1, true, "a", {}}, {2, false, {}, "laissee"}, {3, true, "ccc", {}}};
  EXPECT_EQ(reecrire_theo("THEO 1\nTHEO 2\nTHEO 3\nfin", false, decisions), "THEO a\nTHEO 2\nTHEO ccc\nfin");
}

}  // namespace
