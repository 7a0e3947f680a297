// Whole results: LIGNE cells read and written back, numbers under a tolerance, the streaming
// comparison in order and sans ordre with its caps, and the difference lines of a KO.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commun/sortie.h"
#include "scenario/tables.h"

namespace {

using lignes = std::vector<ligne_table>;

std::optional<tolerance> tol(const char* valeur) { return lire_tolerance(valeur).valeur; }

resultat_comparaison comparer(lignes attendues, const lignes& obtenues,
                              ordre_comparaison ordre = ordre_comparaison::ORDONNE,
                              std::optional<tolerance> t = std::nullopt, bool garder = false,
                              plafonds_comparaison plafonds = {}) {
  comparaison_table comparaison = commencer_comparaison(std::move(attendues), ordre, std::move(t), garder, plafonds);
  for (const ligne_table& ligne : obtenues) {
    if (!ajouter_ligne(comparaison, ligne)) break;
  }
  return terminer_comparaison(comparaison);
}

TEST(LireLigneTable, Cellules) {
  const std::pair<const char*, ligne_table> cas[] = {
      {"3 | Durand | Lyon", {"3", "Durand", "Lyon"}},
      {"3|Durand|Lyon", {"3", "Durand", "Lyon"}},
      {"", {""}},
      {"   ", {""}},
      {"  a b  ", {"a b"}},
      {"a |", {"a", ""}},
      {"|", {"", ""}},
      {"a || b", {"a", "", "b"}},
      {"\" a \" | b", {" a ", "b"}},
      {"\"x|y\"", {"x|y"}},
      {"\"O\"\"Brien\"", {"O\"Brien"}},
      {"\"\"", {""}},
      {"\"\"\"\"", {"\""}},
      {"\t\"a\"\t|\tb\t", {"a", "b"}},
      {"\xE9t\xE9 | \xA0", {"\xE9t\xE9", "\xA0"}},
      {"a\\n | {x}", {"a\\n", "{x}"}},
  };
  for (const auto& [valeur, cellules] : cas) {
    lecture_ligne lecture = lire_ligne_table(valeur);
    EXPECT_TRUE(lecture.lue) << valeur;
    EXPECT_EQ(lecture.cellules, cellules) << valeur;
  }
}

TEST(LireLigneTable, RefusAvecLaCellule) {
  const std::pair<const char*, const char*> cas[] = {
      {"\"abc", "cellule 1 : guillemet ouvert sans guillemet fermant"},
      {"a | \"b", "cellule 2 : guillemet ouvert sans guillemet fermant"},
      {"\"a\"\"", "cellule 1 : guillemet ouvert sans guillemet fermant"},
      {"a | \"b\"c | d", "cellule 2 : texte apr\xE8s le guillemet fermant (un guillemet dans la cellule s'\xE9" "crit \"\")"},
      {"\"a\" \"b\"", "cellule 1 : texte apr\xE8s le guillemet fermant (un guillemet dans la cellule s'\xE9" "crit \"\")"},
      {"a | O\"Brien",
       "cellule 2 : guillemet dans une cellule sans guillemets (\xE9" "crire la cellule entre guillemets, le guillemet "
       "doubl\xE9 : \"a\"\"b\")"},
  };
  for (const auto& [valeur, raison] : cas) {
    lecture_ligne lecture = lire_ligne_table(valeur);
    EXPECT_FALSE(lecture.lue) << valeur;
    EXPECT_EQ(lecture.raison, raison) << valeur;
  }
}

TEST(EcrireLigneTable, GuillemetsSeulementOuIlFaut) {
  const std::pair<ligne_table, const char*> cas[] = {
      {{"3", "Durand", "Lyon"}, "3 | Durand | Lyon"},
      {{""}, "\"\""},
      {{}, "\"\""},
      {{"a", ""}, "a |"},
      {{"", "b"}, "| b"},
      {{"", ""}, "|"},
      {{"a", "", "b"}, "a |  | b"},
      {{" a ", "x|y", "O\"B"}, "\" a \" | \"x|y\" | \"O\"\"B\""},
      {{"\t"}, "\"\t\""},
      {{"a b", "\xE9"}, "a b | \xE9"},
  };
  for (const auto& [cellules, ecrite] : cas) EXPECT_EQ(ecrire_ligne_table(cellules), ecrite) << ecrite;
}

// Every row of one to three cells taken from awkward ones is read back as written.
TEST(EcrireLigneTable, RelueCommeEcrite) {
  const std::string cellules[] = {"", " ", "a", " a", "a ", "|", "\"", "\"\"", "a|b", "\t", "x\"y", " | "};
  std::vector<ligne_table> lignes;
  for (const std::string& a : cellules) {
    lignes.push_back({a});
    for (const std::string& b : cellules) {
      lignes.push_back({a, b});
      for (const std::string& c : cellules) lignes.push_back({a, b, c});
    }
  }
  for (const ligne_table& ligne : lignes) {
    std::string ecrite = ecrire_ligne_table(ligne);
    lecture_ligne relue = lire_ligne_table(ecrite);
    ASSERT_TRUE(relue.lue) << ecrite;
    EXPECT_EQ(relue.cellules, ligne) << ecrite;
    EXPECT_TRUE(ecrite.empty() || (ecrite.front() != ' ' && ecrite.back() != ' ')) << ecrite;
  }
}

TEST(Tolerance, NombresLus) {
  const std::pair<const char*, bool> cas[] = {
      {"12", true},    {"-0.5", true},  {".5", true},   {"5.", true},    {"+3", true},   {"007", true},
      {"", false},     {"-", false},    {".", false},   {"1e3", false},  {"3,5", false}, {" 5", false},
      {"5 ", false},   {"0x1F", false}, {"Inf", false}, {"NaN", false},  {"1.2.3", false}, {"--1", false},
  };
  for (auto [texte, nombre] : cas) EXPECT_EQ(lit_comme_nombre(texte), nombre) << texte;
}

TEST(Tolerance, Lecture) {
  const std::pair<const char*, const char*> acceptees[] = {{"0.05", "0.05"}, {" 0.050 ", "0.05"}, {"0", "0"},
                                                           {"+2", "2"},      {"010.", "10"},      {".5", "0.5"}};
  for (auto [valeur, relue] : acceptees) {
    lecture_tolerance lue = lire_tolerance(valeur);
    ASSERT_TRUE(lue.valeur) << valeur;
    std::string texte = (lue.valeur->entiere.empty() ? "0" : lue.valeur->entiere) +
                        (lue.valeur->decimales.empty() ? "" : "." + lue.valeur->decimales);
    EXPECT_EQ(texte, relue) << valeur;
  }
  const std::pair<const char*, const char*> refusees[] = {
      {"", "valeur absente : un nombre positif ou nul est attendu (0.05)"},
      {" \t", "valeur absente : un nombre positif ou nul est attendu (0.05)"},
      {"-0.1", "signe '-' : une tol\xE9rance est positive ou nulle"},
      {"-0", "signe '-' : une tol\xE9rance est positive ou nulle"},
      {"0,05", "virgule : le s\xE9parateur des d\xE9" "cimales est le point (0.05)"},
      {"1e-3", "exposant : une tol\xE9rance s'\xE9" "crit sans exposant (0.001)"},
      {"5E2", "exposant : une tol\xE9rance s'\xE9" "crit sans exposant (0.001)"},
      {"beaucoup", "pas un nombre : un nombre positif ou nul est attendu (0.05)"},
      {"1,000.5", "pas un nombre : un nombre positif ou nul est attendu (0.05)"},
      {"0.05 0.1", "pas un nombre : un nombre positif ou nul est attendu (0.05)"},
  };
  for (auto [valeur, raison] : refusees) {
    lecture_tolerance lue = lire_tolerance(valeur);
    EXPECT_FALSE(lue.valeur) << valeur;
    EXPECT_EQ(lue.raison, raison) << valeur;
  }
}

// Both orders of each pair give the same answer.
TEST(Tolerance, EgaliteExacte) {
  struct cas_egalite {
    const char* a;
    const char* b;
    const char* tolerance;  // nullptr: none
    bool egales;
  };
  const cas_egalite cas[] = {
      {"1.05", "1.0", "0.05", true},
      {"1.0500000000000000001", "1.0", "0.05", false},
      {"0.95", "1", "0.05", true},
      {"0.30", "0.3", nullptr, false},
      {"0.30", "0.3", "0", true},
      {"0.30000000000000004", "0.3", "0", false},
      {"0.30000000000000004", "0.3", "0.00000000000000004", true},
      {"0.30000000000000004", "0.3", "0.00000000000000003", false},
      {"-1", "1", "2", true},
      {"-1", "1", "1.999", false},
      {"-0.01", "0.01", "0.02", true},
      {"-0", "0", "0", true},
      {"-5.5", "-5.45", "0.05", true},
      {"+5", "5", "0", true},
      {"5.", "5", "0", true},
      {".5", "0.5", "0", true},
      {"123456789012345678901234567890.5", "123456789012345678901234567890", "0.5", true},
      {"123456789012345678901234567890.5", "123456789012345678901234567890", "0.4", false},
      {"99999999999999999999", "100000000000000000000", "1", true},
      {"abc", "abc", "1", true},
      {"abc", "abd", "1", false},
      {"1e3", "1000", "0", false},
      {" 1", "1", "5", false},
      {"", "0", "1", false},
      {"Lyon", "Lyon", nullptr, true},
      {"Lyon", "lyon", nullptr, false},
  };
  for (const cas_egalite& c : cas) {
    std::optional<tolerance> t = c.tolerance ? tol(c.tolerance) : std::nullopt;
    ASSERT_TRUE(!c.tolerance || t) << c.tolerance;
    EXPECT_EQ(valeurs_egales(c.a, c.b, t), c.egales) << c.a << " / " << c.b;
    EXPECT_EQ(valeurs_egales(c.b, c.a, t), c.egales) << c.b << " / " << c.a;
  }
}

const lignes LYON = {{"3", "Durand", "Lyon"}, {"7", "Martin", "Lyon"}};

TEST(ComparaisonOrdonnee, EgalesEtDecomptes) {
  resultat_comparaison r = comparer(LYON, LYON);
  EXPECT_EQ(r.issue, issue_comparaison::EGALES);
  EXPECT_EQ(decompte_attendu(r), "2 lignes");
  EXPECT_TRUE(lignes_difference(r).empty());
  r = comparer({}, {});
  EXPECT_EQ(r.issue, issue_comparaison::EGALES);
  EXPECT_EQ(decompte_obtenu(r), "0 ligne");
  r = comparer({{"1"}}, {});
  EXPECT_EQ(decompte_attendu(r), "1 ligne");
  EXPECT_EQ(r.issue, issue_comparaison::DIFFERENTES);
  EXPECT_EQ(comparer({{"3", "Durand", "Lyon"}, {"7", "Martin", "Lyon"}}, {LYON[1], LYON[0]}).issue,
            issue_comparaison::DIFFERENTES);
}

TEST(ComparaisonOrdonnee, CelluleChangeeEtLigneEnTrop) {
  resultat_comparaison r = comparer(LYON, {LYON[0], {"7", "Martin", "Lyons"}, {"9", "Petit", "Lyon"}});
  EXPECT_EQ(r.issue, issue_comparaison::DIFFERENTES);
  EXPECT_EQ(decompte_attendu(r), "2 lignes");
  EXPECT_EQ(decompte_obtenu(r), "3 lignes");
  const std::vector<std::string> attendues = {
      "  ligne 2 : attendu 7 | Martin | Lyon",
      "  ligne 2 : obtenu  7 | Martin | Lyons",
      "                                 ^^^^^",
      "  ligne 3 en trop : 9 | Petit | Lyon",
  };
  EXPECT_EQ(lignes_difference(r), attendues);
}

TEST(ComparaisonOrdonnee, LignesManquantesColonnesEtCellulesVides) {
  resultat_comparaison r = comparer({{"1", "a"}, {"2", "b"}, {"3", ""}, {"4", "d"}},
                                    {{"1", "a", "x"}, {"2", ""}, {"", "b"}});
  const std::vector<std::string> attendues = {
      "  ligne 1 : attendu 1 | a",
      "  ligne 1 : obtenu  1 | a | x",
      "  ligne 1 : 2 colonne(s) attendue(s), 3 obtenue(s)",
      "  ligne 2 : attendu 2 | b",
      "  ligne 2 : obtenu  2 |",
      "                       ^",
      "  ligne 3 : attendu 3 |",
      "  ligne 3 : obtenu  | b",
      "                    ^ ^",
      "  ligne 4 manquante : 4 | d",
  };
  EXPECT_EQ(lignes_difference(r), attendues);
  EXPECT_EQ(r.differences_en_tout, 4);
}

// A NULL alone in its row shows as "", and the pointer stands under the visible form.
TEST(ComparaisonOrdonnee, ValeursVisibles) {
  resultat_comparaison r = comparer({{"a\nb", "x"}, {"v"}}, {{"a\nb", "c:\\new"}, {""}, {"c:\\new", "x\ty"}});
  const std::vector<std::string> attendues = {
      "  ligne 1 : attendu a\\nb | x",
      "  ligne 1 : obtenu  a\\nb | c:\\\\new",
      "                           ^^^^^^^",
      "  ligne 2 : attendu v",
      "  ligne 2 : obtenu  \"\"",
      "                    ^^",
      "  ligne 3 en trop : c:\\\\new | x\\ty",
  };
  EXPECT_EQ(lignes_difference(r), attendues);
  // Each row shows as texte_visible shows the row written whole.
  std::string zone;
  EXPECT_EQ(attendues[6], "  ligne 3 en trop : " + std::string(texte_visible(ecrire_ligne_table({"c:\\new", "x\ty"}), zone)));
}

TEST(ComparaisonOrdonnee, ToleranceParCellule) {
  lignes attendues = {{"A", "1.0", "10"}};
  EXPECT_EQ(comparer(attendues, {{"A", "1.04", "9.95"}}, ordre_comparaison::ORDONNE, tol("0.05")).issue,
            issue_comparaison::EGALES);
  resultat_comparaison r = comparer(attendues, {{"A", "1.04", "9.9"}}, ordre_comparaison::ORDONNE, tol("0.05"));
  EXPECT_EQ(r.issue, issue_comparaison::DIFFERENTES);
  EXPECT_EQ(lignes_difference(r).back(), "                               ^^^") << "only the cell beyond the tolerance";
  EXPECT_EQ(comparer({{"a"}}, {{"a "}}, ordre_comparaison::ORDONNE, tol("1")).issue, issue_comparaison::DIFFERENTES);
}

TEST(ComparaisonOrdonnee, DixDifferencesPuisLeReste) {
  lignes attendues, obtenues;
  for (int k = 0; k < 15; ++k) {
    attendues.push_back({std::to_string(k)});
    obtenues.push_back({std::to_string(k) + "x"});
  }
  obtenues.push_back({"en trop"});
  resultat_comparaison r = comparer(attendues, obtenues);
  std::vector<std::string> lignes = lignes_difference(r);
  ASSERT_EQ(lignes.size(), 3u * 10 + 1);
  EXPECT_EQ(lignes[27], "  ligne 10 : attendu 9");
  EXPECT_EQ(lignes.back(), "  ... et 6 autre(s) ligne(s) diff\xE9rente(s)");
}

// Past the expected rows the count goes on without holding them, up to the cap, then the
// comparison asks for no more.
TEST(ComparaisonOrdonnee, SurplusCompteJusquAuPlafond) {
  comparaison_table c = commencer_comparaison(LYON, ordre_comparaison::ORDONNE, std::nullopt, false, {20, 100, 1 << 20});
  int donnees = 0;
  while (donnees < 1000 && ajouter_ligne(c, {"9", std::string(1000, 'x'), "Lyon"})) {
    ++donnees;
    EXPECT_EQ(lignes_tenues(c), 0);
  }
  EXPECT_EQ(donnees, 2 + 20);
  resultat_comparaison r = terminer_comparaison(c);
  EXPECT_TRUE(r.compte_plafonne);
  EXPECT_EQ(decompte_obtenu(r), "plus de 22 lignes");
  std::vector<std::string> lignes = lignes_difference(r);
  EXPECT_EQ(lignes.size(), 2u * 3 + 8 + 1);
  EXPECT_EQ(lignes.back(), "  ... et plus de 12 autres lignes diff\xE9rentes");
}

TEST(ComparaisonSansOrdre, MemeLignesDansUnAutreOrdre) {
  lignes attendues = {{"3", "Durand"}, {"7", "Martin"}, {"7", "Martin"}, {"1", "Petit"}};
  lignes obtenues = {{"7", "Martin"}, {"1", "Petit"}, {"7", "Martin"}, {"3", "Durand"}};
  EXPECT_EQ(comparer(attendues, obtenues, ordre_comparaison::SANS_ORDRE).issue, issue_comparaison::EGALES);
  EXPECT_EQ(comparer(attendues, obtenues).issue, issue_comparaison::DIFFERENTES);
  EXPECT_EQ(comparer({{"1.0"}, {"2"}}, {{"2.01"}, {"0.99"}}, ordre_comparaison::SANS_ORDRE, tol("0.01")).issue,
            issue_comparaison::EGALES);
}

// Each row counts as many times as it comes; the rows show in the sorted order, each with its
// place on its own side.
TEST(ComparaisonSansOrdre, ManquantesEtEnTrop) {
  resultat_comparaison r = comparer({{"b"}, {"a"}, {"a"}, {"7", "Lyon"}}, {{"7", "Lyons"}, {"b"}, {"a"}, {"b"}},
                                    ordre_comparaison::SANS_ORDRE);
  EXPECT_EQ(r.issue, issue_comparaison::DIFFERENTES);
  const std::vector<std::string> attendues = {
      "  ligne 4 manquante : 7 | Lyon",
      "  ligne 1 en trop : 7 | Lyons",
      "  ligne 3 manquante : a",
      "  ligne 4 en trop : b",
  };
  EXPECT_EQ(lignes_difference(r), attendues);
}

TEST(ComparaisonSansOrdre, PlafondsDeLignesEtDOctets) {
  struct cas_plafond {
    std::size_t attendues;
    std::size_t obtenues;
    plafonds_comparaison plafonds;
    issue_comparaison issue;
  };
  std::int64_t ligne = octets_ligne({"r"});
  const cas_plafond cas[] = {
      {4, 4, {100, 4, 1 << 20}, issue_comparaison::EGALES},
      {3, 5, {100, 4, 1 << 20}, issue_comparaison::DIFFERENTES},
      {5, 5, {100, 4, 1 << 20}, issue_comparaison::TROP_DE_LIGNES},
      {5, 3, {100, 4, 1 << 20}, issue_comparaison::DIFFERENTES},
      {3, 3, {100, 100, 3 * ligne}, issue_comparaison::EGALES},
      {4, 4, {100, 100, 3 * ligne}, issue_comparaison::TROP_DE_LIGNES},
      {1, 50, {10, 4, 1 << 20}, issue_comparaison::DIFFERENTES},
  };
  for (const cas_plafond& c : cas) {
    comparaison_table comparaison = commencer_comparaison(lignes(c.attendues, {"r"}), ordre_comparaison::SANS_ORDRE,
                                                          std::nullopt, true, c.plafonds);
    for (std::size_t k = 0; k < c.obtenues && ajouter_ligne(comparaison, {"r"}); ++k) {
      EXPECT_LE(lignes_tenues(comparaison), c.plafonds.lignes);
      EXPECT_LE(comparaison.octets_tenus, c.plafonds.octets);
    }
    resultat_comparaison r = terminer_comparaison(comparaison);
    EXPECT_EQ(r.issue, c.issue) << c.attendues << " / " << c.obtenues;
    bool deborde = c.obtenues > static_cast<std::size_t>(c.plafonds.lignes) || static_cast<std::int64_t>(c.obtenues) * ligne > c.plafonds.octets;
    EXPECT_EQ(r.trop_pour_trier, deborde);
    EXPECT_EQ(r.obtenues_completes, !deborde);
    EXPECT_EQ(r.obtenues.size(), deborde ? 0 : c.obtenues);
    if (r.issue == issue_comparaison::EGALES) continue;
    if (deborde) {
      EXPECT_EQ(lignes_difference(r).back(), "  plus de " + std::to_string(c.plafonds.lignes) + " lignes ou " +
                                                 std::to_string(c.plafonds.octets >> 20) +
                                                 " Mio obtenus : trop pour les trier, les lignes ne sont pas "
                                                 "compar\xE9" "es une \xE0 une");
    }
  }
}

// Record mode receives the rows in the result's order, whatever the comparison's order.
TEST(ComparaisonTable, LignesGardeesPourLEnregistrement) {
  lignes obtenues = {{"2", "b"}, {"1", "a"}};
  for (ordre_comparaison ordre : {ordre_comparaison::ORDONNE, ordre_comparaison::SANS_ORDRE}) {
    resultat_comparaison r = comparer({{"1", "a"}}, obtenues, ordre, std::nullopt, true);
    EXPECT_TRUE(r.obtenues_completes);
    EXPECT_EQ(r.obtenues, obtenues);
    r = comparer({{"1", "a"}}, obtenues, ordre, std::nullopt, true, {100, 1, 1 << 20});
    EXPECT_FALSE(r.obtenues_completes);
    EXPECT_TRUE(r.obtenues.empty());
    EXPECT_EQ(r.issue, issue_comparaison::DIFFERENTES);
    r = comparer({{"1", "a"}}, obtenues, ordre);
    EXPECT_FALSE(r.obtenues_completes) << "nothing kept without record mode";
  }
}

}  // namespace
