// Record mode: which THEO lines are rewritten from the assertions of a run, and the rewrite
// itself, byte for byte, at the places the reader gives.
#include <gtest/gtest.h>

#include <cstdio>

#include "commun/encodage.h"
#include "commun/run.h"
#include "commun/plateforme.h"
#include "scenario/enregistrement.h"
#include "scenario/lecteur.h"

namespace {

// Where the reader places the THEO line `ligne` of `contenu` (nothing when it is not one).
place_theo place_de(const std::string& contenu, long long ligne, bool utf8) {
  // The reader works on a view of contenu, so contenu has to outlive it, and the places it reports
  // are byte offsets into that same string.
  lecteur_scenario lecteur{std::string_view(contenu)};
  lire_debut_scenario(lecteur);
  // This comes after lire_debut_scenario, which has to look at the start of the text before
  // marque_utf8 means anything. Either source is enough: a caller passing false still gets UTF-8
  // reading when the text opens with the mark.
  lecteur.utf8 = utf8 || lecteur.marque_utf8;
  commande_lue c;
  while (lire_commande(lecteur, c)) {
    // A command is matched by its first line, so one continued over several lines is found only
    // under the number where it starts.
    if (c.premiere_ligne == ligne) return {c.debut, c.debut_valeur, c.fin_vue, c.fin_texte, c.coupee};
  }
  return {};
}

// UTF-8 lines of the reader's capacity: the places it gives are counted in the file's bytes.
TEST(PlaceTheo, EnOctetsDuFichier) {
  const std::string e_aigu = "\xC3\xA9";
  std::string longue;
  // With a capacity of 60000, this makes 59993 characters of two bytes. After "THEO " that is
  // 59998 characters, which fit whole; the case that adds one more reaches 59999 and is cut there.
  for (int i = 0; i < MAX_LIG_SCE - 7; ++i) longue += e_aigu;
  struct cas {
    std::string contenu;
    long long ligne;
    place_theo attendue;
  };
  // Ends exclude the line break: in the first case the value runs from byte 5 to 10, its five
  // bytes being two, one and two, and the CR is left out. In the second, the mark takes 3 bytes
  // and "ID\n" 3 more, so THEO starts at 6; its separator is a two-byte character, so the value
  // starts at 12 and not 11. A NUL splits the two ends: the value is seen up to 6 while the text
  // goes on to 8.
  const cas table[] = {
      {"THEO " + e_aigu + "t" + e_aigu + "\r\nfin", 1, {0, 5, 10, 10, false}},
      {"\xEF\xBB\xBFID\nTHEO\xC3\xA9vieux\n", 2, {6, 12, 17, 17, false}},
      {"THEO\n", 1, {0, 4, 4, 4, false}},
      {std::string("THEO a\0b\n", 9), 1, {0, 5, 6, 8, false}},
      // 59999 characters: "THEO " and 59994 of two bytes, the last of them on the next line.
      {"THEO " + longue + e_aigu + e_aigu + "x\n", 1, {0, 5, 5 + 2 * 59994, 5 + 2 * 59994, true}},
      {"THEO " + longue + "\n", 1, {0, 5, 5 + longue.size(), 5 + longue.size(), false}},
  };
  for (const cas& c : table) {
    place_theo p = place_de(c.contenu, c.ligne, true);
    // The contents can exceed 100000 bytes, so a failure message quotes only their first 30.
    EXPECT_EQ(p.debut, c.attendue.debut) << c.contenu.substr(0, 30);
    EXPECT_EQ(p.valeur, c.attendue.valeur) << c.contenu.substr(0, 30);
    EXPECT_EQ(p.fin_vue, c.attendue.fin_vue) << c.contenu.substr(0, 30);
    EXPECT_EQ(p.fin_texte, c.attendue.fin_texte) << c.contenu.substr(0, 30);
    EXPECT_EQ(p.coupee, c.attendue.coupee) << c.contenu.substr(0, 30);
  }
}

// The value of a decision is in the single-byte encoding, \xE0 here, and must come out as \xC3\xA0
// in a UTF-8 scenario. The separator already in the file is kept, even when it is itself a
// two-byte character.
TEST(ReecrireTheo, UnScenarioUtf8RecoitDeLUtf8) {
  struct cas {
    std::string contenu;
    // False in the second case, where the byte order mark alone must make the rewrite write UTF-8.
    bool utf8;
    std::string attendu;
  };
  const cas table[] = {
      {"THEO \xC3\xA9t\xC3\xA9\n", true, "THEO hiver \xC3\xA0 l'ombre\n"},
      {"\xEF\xBB\xBFTHEO 1\n", false, "\xEF\xBB\xBFTHEO hiver \xC3\xA0 l'ombre\n"},
      {"THEO\xC3\xA9vieux\n", true, "THEO\xC3\xA9hiver \xC3\xA0 l'ombre\n"},
  };
  for (const cas& c : table) {
    std::vector<decision_theo> decisions = {{1, true, "hiver \xE0 l'ombre", {}, place_de(c.contenu, 1, c.utf8), false, {}, {}}};
    EXPECT_EQ(reecrire_theo(c.contenu, c.utf8, decisions), c.attendu) << c.contenu;
  }
}

// Builds an assertion that was carried out; theo is the line of the THEO it is compared with, 0
// when none precedes it. The defaults describe the plain case: a literal THEO and a result that is
// not a query's failure value.
assertion_notee assertion(long long ligne, long long theo, char operateur, bool tient, std::string reel,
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
    // Each decision becomes one string, with the value when it rewrites and the reason when it
    // refuses, so one comparison checks line, choice and text.
    obtenues.push_back(std::to_string(d.ligne) + (d.reecrire ? " <- " + d.valeur : " : " + d.raison));
  }
  // Decisions come out by increasing line, whatever the order of the assertions: 44, 47 and 49 are
  // listed before 51 though noted after it. Without a THEO line, the ASSERT's own line, 47, is
  // used. An empty result is a valid value, hence "49 <- ".
  const std::vector<std::string> attendues = {
      "3 <- 12",
      "11 : ASSERT< en KO ligne 12 : seul ASSERT= est r\xE9\xE9" "crit",
      "15 : il sert aussi \xE0 l'ASSERT! de la ligne 17, qui tient",
      "19 : il sert \xE0 des assertions aux r\xE9sultats diff\xE9rents (lignes 20 et 24)",
      "26 <- 7",
      "32 : le r\xE9sultat de la ligne 33 est la valeur d'\xE9" "chec -907 d'une requ\xEAte",
      "35 : le r\xE9sultat de la ligne 36 est la valeur d'\xE9" "chec ? d'une requ\xEAte",
      "38 : sa valeur contient une r\xE9" "f\xE9rence {...}",
      "41 : le r\xE9sultat de la ligne 42 tient sur plusieurs lignes",
      "44 : le r\xE9sultat de la ligne 45 contient '{', que THEO d\xE9velopperait",
      "47 : aucune ligne THEO ne pr\xE9" "c\xE8" "de cet ASSERT en KO",
      "49 <- ",
      "51 : le r\xE9sultat de la ligne 52 tient sur plusieurs lignes",
      "54 : le r\xE9sultat de la ligne 55 contient un octet nul (\\0) : THEO ne le relirait pas tel quel",
      "57 : le r\xE9sultat de la ligne 58 (test T16) contient l'octet 0x1A (Ctrl+Z), qui finit un sc\xE9nario sous "
      "Windows : THEO ne le relirait pas tel quel",
  };
  EXPECT_EQ(obtenues, attendues);
  // A line to rewrite carries where the reader placed it.
  assertion_notee lue = assertion(4, 3, '=', false, "12");
  // A THEO starting at byte 12 has its value at 17, after four letters and a separator; the
  // one-byte value ends at 18.
  lue.place = {12, 17, 18, 18, false};
  EXPECT_EQ(decider_reecritures({lue}).at(0).place.valeur, 17u);
}

TEST(ReecrireTheo, SeulesLesValeursChangent) {
  struct cas {
    std::string contenu;
    long long ligne;
    std::string valeur;
    std::string attendu;  // empty: left alone
    std::string lu = {};  // the file the run read, when it is not `contenu`
  };
  // "THEO " and this value make a line one character longer than the reader takes whole.
  const std::string longue(MAX_LIG_SCE - 6, 'x');
  // The separator stays and trailing blanks go with the old value, so "THEO:ancienne valeur  "
  // becomes "THEO:nouvelle"; a bare THEO gains a space. What follows a NUL is kept, since only the
  // part seen as the value is replaced. Comments, continuations and each kind of line ending stay
  // as they were.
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
      // A place that holds no THEO line (the file is not the one read), or lies past its end.
      {"THEO 1\nID T1\n", 2, "2", "", "ID T1\nTHEO 1\n"},
      {"THEO 1\n", 2, "2", "", "ID T1\nTHEO 1\n"},
      // Past Ctrl+Z, which ends the text on Windows, the bytes stay as they are there.
      {"THEO 1\x1A" "reste\nTHEO 3\n", 1, "2",
       OCTET_FIN_DE_TEXTE == 0x1A ? "THEO 2\x1A" "reste\nTHEO 3\n" : "THEO 2\nTHEO 3\n"},
  };
  for (const cas& c : table) {
    // When lu is given, the place is measured in another text than the one rewritten. In "ID
    // T1\nTHEO 1\n" the THEO is at 6 and its value at 11: byte 6 of "THEO 1\nID T1\n" is a line
    // feed, and 11 is past the 7 bytes of "THEO 1\n".
    place_theo place = place_de(c.lu.empty() ? c.contenu : c.lu, c.ligne, false);
    std::vector<decision_theo> decisions = {{c.ligne, true, c.valeur, {}, place, false, {}, {}}};
    std::string obtenu = reecrire_theo(c.contenu, false, decisions);
    if (c.attendu.empty()) {
      EXPECT_EQ(obtenu, c.contenu) << c.contenu.substr(0, 30);
      // A refusal is reported through the decision itself: reecrire_theo clears reecrire and fills
      // raison, so the vector passed to it cannot be const.
      EXPECT_FALSE(decisions[0].reecrire) << c.contenu.substr(0, 30);
      EXPECT_FALSE(decisions[0].raison.empty()) << c.contenu.substr(0, 30);
    } else {
      EXPECT_EQ(obtenu, c.attendu) << c.contenu.substr(0, 30);
      EXPECT_TRUE(decisions[0].reecrire) << c.contenu.substr(0, 30);
    }
  }
}

TEST(ReecrireTheo, PlusieursLignesDansLOrdre) {
  const std::string contenu = "THEO 1\nTHEO 2\nTHEO 3\nfin";
  // Both places are counted in the text before any change: the third line starts at 14 and its
  // value at 19. The second decision does not rewrite, so its default place has no effect and its
  // line is copied as it is.
  std::vector<decision_theo> decisions = {{1, true, "a", {}, place_de(contenu, 1, false), false, {}, {}},
                                          {2, false, {}, "laissee", {}, false, {}, {}},
                                          {3, true, "ccc", {}, place_de(contenu, 3, false), false, {}, {}}};
  EXPECT_EQ(reecrire_theo(contenu, false, decisions), "THEO a\nTHEO 2\nTHEO ccc\nfin");
}

}  // namespace
