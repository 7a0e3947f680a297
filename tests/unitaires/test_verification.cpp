// The scenario check: which lines give which findings, followed as a run follows them.
#include <gtest/gtest.h>

#include <sstream>

#include "scenario/verification.h"

namespace {

// "line:message" for each finding, one a line.
std::string constats_de(const std::string& texte) {
  alias_connu alias = [](const std::string& nom) { return nom == "liste" || nom == "vide"; };
  std::ostringstream sortie;
  lecteur_scenario lecteur{std::string_view(texte)};
  for (const constat& c : verifier_scenario(lecteur, alias)) sortie << c.ligne << ":" << c.message << "\n";
  return sortie.str();
}

struct cas {
  std::string scenario;
  std::string constats;  // "line:fragment", one a line, in order
};

// The findings of each scenario begin with the expected fragments, one for one.
template <std::size_t N>
void verifier_table(const cas (&table)[N]) {
  for (const cas& c : table) {
    std::string obtenus = constats_de(c.scenario);
    std::istringstream attendus(c.constats), lus(obtenus);
    std::string attendu, lu;
    while (std::getline(attendus, attendu)) {
      ASSERT_TRUE(std::getline(lus, lu)) << c.scenario << "manque : " << attendu << "\nobtenu :\n" << obtenus;
      EXPECT_EQ(lu.substr(0, attendu.size()), attendu) << c.scenario << "\nobtenu :\n" << obtenus;
    }
    EXPECT_FALSE(std::getline(lus, lu)) << c.scenario << "en trop : " << lu;
  }
}

TEST(VerifierScenario, UnScenarioPropreNeDonneRien) {
  const char* scenario =
      "# commentaire ASERT=\n"
      "TITLE Recette\n"
      "THEME Clients\n"
      "SET table=clients\n"
      "SQLSET nb=select count(*) \\\n"
      "  from {table}\n"
      "ID T001\n"
      "TXT libelle {non developpe}\n"
      "THEO {nb}\n"
      "SQLI select count(*) from {table} where nom like '%\\_%' escape '\\'  \n"
      "ASSERT=\n"
      "ASSERT!   la suite ne compte pas\n"
      "ID:T002\n"
      "TXT libelle de T002\n"
      "THEO x\n"
      "SQLS select 'x' \\\n"
      "from dual\n"
      "ASSERT=\n"
      "PAUSE {liste} puis {vide}\n"
      "SYSTEM ls {liste}\n"
      "ECHO {'table}\n"
      "\n"
      "   \n"
      "une ligne de texte libre\n"
      "SQLX commit\n";
  EXPECT_EQ(constats_de(scenario), "");
}

TEST(VerifierScenario, ChaqueConstatSurSaLigne) {
  const cas table[] = {
      // Lines that a run ignores.
      {"ASERT=\n", "1:\"ASERT\" n'est pas un mot cl\xE9 (ASSERT ?)"},
      {"sqli select 1\n", "1:\"sqli\" n'est pas un mot cl\xE9 (les mots cl\xE9s s'\xE9" "crivent en majuscules : SQLI)"},
      {"Id T1\n", "1:\"Id\" n'est pas un mot cl\xE9 (les mots cl\xE9s s'\xE9" "crivent en majuscules : ID)"},
      {"SQL select 1\n", "1:\"SQL\" n'est pas un mot cl\xE9 (SQLI, SQLS, SQLX ou SQLT ?)"},
      {"THOE 5\n", "1:\"THOE\" n'est pas un mot cl\xE9 (THEO ?)"},
      {"TITRE Recette\n", "1:\"TITRE\" n'est pas un mot cl\xE9 (TITLE ?)"},
      {"  THEO 5\n", "1:mot cl\xE9 THEO apr\xE8s des blancs"},
      {"\tassert=\n", "1:\"assert\" n'est pas un mot cl\xE9"},
      {"if this were prose\nla TXT\n", ""},
      // A separator that is a letter or a digit.
      {"THEO5\n", "1:THEO suivi de '5'"},
      {"SETTING x=1\n", "1:SET suivi de 'T'"},
      {"ID:T1\nID\tT2\nECHO\n", "1:test T1 sans ASSERT\n2:test T2 sans ASSERT"},
      // Tests and assertions.
      {"SQLI select 1\nASSERT=\n", "2:ASSERT avant tout ID"},
      {"ID T1\nTHEO 1\nASSERT=\n", "3:ASSERT avant tout SQLI ou SQLS"},
      {"ID T1\nTHEO 1\nSQLI select 1\nASSERT=\nID T2\nTHEO 2\nASSERT=\n",
       "7:ASSERT sans SQLI ni SQLS depuis l'ID T2 de la ligne 5"},
      {"ID T1\nSQLI select 1\nASSERT=\n", "3:ASSERT sans THEO depuis l'ID T1 de la ligne 1"},
      {"ID T1\nTHEO 1\nSQLI select 1\nASSERT=>\nASSERT?\nASSERTx\nASSERT\nASSERT =\nASSERT!=\nASSERT<  commentaire\n",
       "4:ASSERT=> : seul l'op\xE9rateur '=' compte\n5:ASSERT? laiss\xE9\n6:ASSERTx : op\xE9rateur inconnu\n"
       "7:ASSERT sans op\xE9rateur\n8:ASSERT suivi d'un blanc"},
      {"ID T1\nTHEO 1\nSQLSET v=select 1\nSQLX commit\nID T2\n",
       "1:test T1 sans ASSERT\n5:test T2 sans ASSERT"},
      // Continuation lines.
      {"ID T1\nTHEO 1\nSQLS select 'C:\\'\nASSERT=\n",
       "1:test T1 sans ASSERT\n3:la fin \"\\'\" prolonge l'instruction sur la ligne 4, qui en devient du texte (ASSERT)"},
      {"SQLX delete \\\nfrom t \\\n# fin\n", "2:la fin \"\\\" prolonge l'instruction sur la ligne 3, qui en devient du texte (un commentaire)"},
      {"SQLX delete \\\nfrom t \\", "2:la fin \"\\\" prolonge l'instruction au-del\xE0 de la fin du fichier"},
      {"SQLX delete t \\x", "1:la fin \"\\x\" prolonge l'instruction au-del\xE0 de la fin du fichier"},
      {"SQLX select 1 \\\n'x' \\ \nASSERT=\n", "3:ASSERT avant tout ID\n3:ASSERT avant tout SQLI ou SQLS"},
      // Variables and aliases.
      {"ECHO {x} {'x}\nSET x=1\nECHO {x}{'x}\n",
       "1:{x} : aucun SET ni SQLSET ne d\xE9" "finit x\n1:{'x} : aucun SET ni SQLSET ne d\xE9" "finit x"},
      {"SET x={x},a\nSQLSET y=select {y} \\\n from {x}\n", "1:{x} : aucun\n3:{y} : aucun"},
      {"SET v=1\nSYSTEM ls {v} {liste} {inconnu}\nPAUSE {x\n",
       "2:{v} : alias non d\xE9" "fini dans la section [alias] (une variable du sc\xE9nario ne vaut pas dans SYSTEM)\n"
       "2:{inconnu} : alias non d\xE9" "fini dans la section [alias] de la configuration\n"
       "3:'{' sans '}'"},
      {"THEO {nb\nECHO } {\n", "1:'{' sans '}'\n2:'{' sans '}'"},
      {"SET x\nSQLSET y select 1 \\\nTHEO {y}\n",
       "1:SET sans '='\n2:SQLSET sans '='\n3:{y} : aucun"},
      // Identifiers.
      {"ID T1\nID T1\n", "1:test T1 sans ASSERT\n2:ID T1 d\xE9j\xE0 utilis\xE9 ligne 1\n2:test T1 sans ASSERT"},
      {"ID TEST_0001\nID TEST_0002\nID TEST_0\n",
       "1:test TEST_0001 sans ASSERT\n2:ID TEST_0002 affich\xE9 \"TEST_0\" comme l'ID TEST_0001 de la ligne 1\n"
       "2:test TEST_0002 sans ASSERT\n3:ID TEST_0 affich\xE9 \"TEST_0\" comme l'ID TEST_0001 de la ligne 1\n"
       "3:test TEST_0 sans ASSERT"},
  };
  verifier_table(table);
}

// A line swallowed by a continuation is reported only when it reads as a keyword line of the
// scenario's own style; statement text that begins like a keyword is what its author meant.
TEST(VerifierScenario, LigneAvaleeJugeeSurLeStyleDuScenario) {
  const std::string avale = "1:la fin \"\\\" prolonge l'instruction sur la ligne 2, qui en devient du texte ";
  const std::string avale_5 = "5:la fin \"\\\" prolonge l'instruction sur la ligne 6, qui en devient du texte (ID)";
  const cas table[] = {
      // Statement text that begins like a keyword: silent.
      {"SQLX update clients \\\nSET nom = 'b' where id = 1\n", ""},
      {"SQLX update clients \\\nSET t.nom='b'\n", ""},
      {"SQLX insert into t select nom, \\\nID from clients\n", ""},
      {"SQLX update t set a = 1 where \\\nID = 5\n", ""},
      {"SQLX create table t (nom text, \\\nID number \\\n)\n", ""},
      {"SQLX select nom, \\\nID\n", ""},
      {"SQLX select nom, \\\nID clients_actifs\n", ""},
      {"SQLX select nom, \\\nIDX from t\n", ""},
      {"SQLX select nom, \\\nID:x from t\n", ""},
      {"SQLX select nom, \\\nID,T2\n", ""},
      {"SQLX select id, \\\nTHEME as t from themes\n", ""},
      {"SQLX select id, \\\nTITLE, nom from livres\n", ""},
      {"SQLX select \\\nTXT || 'x' from t\n", ""},
      {"SQLX select nom, \\\nTHEO is null\n", ""},
      // Keyword lines as the scenario writes them: reported.
      {"SQLX delete t \\\nSET x=1\n", avale + "(SET)"},
      {"SQLX delete t \\\nSQLSET v=select 1\n", avale + "(SQLSET)"},
      {"SQLX delete t \\\nID T2\n", avale + "(ID)"},
      {"SQLX delete t \\\nTHEO 5\n", avale + "(THEO)"},
      {"SQLX delete t \\\nTXT on compte les clients\n", avale + "(TXT)"},
      {"SQLX delete t \\\nECHO fin\n", avale + "(ECHO)"},
      {"SQLX delete t \\\nSQLI select 1\n", avale + "(SQLI)"},
      {"SQLX\tdelete t \\\nID\tT2\n", avale + "(ID)"},
      // The scenario's own separator, and its own identifier length.
      {"ID:T1\nTHEO 1\nSQLI select 1\nASSERT=\nSQLX delete t \\\nID:T2\n", avale_5},
      {"ID TEST_0001\nTHEO 1\nSQLI select 1\nASSERT=\nSQLX delete t \\\nID TEST_0002\n", avale_5},
      {"ID T1\nTHEO 1\nSQLS select 'C:\\'\nASSERT!=\n",
       "1:test T1 sans ASSERT\n3:la fin \"\\'\" prolonge l'instruction sur la ligne 4, qui en devient du texte (ASSERT)"},
  };
  verifier_table(table);
}

// Nothing is cleared between tests: a test without TXT shows the label of the test before it.
TEST(VerifierScenario, TestSansTxt) {
  const std::string t1 = "ID T1\nTXT premier\nTHEO 1\nSQLI select 1\nASSERT=\n";
  const std::string sans_txt = t1 + "ID T2\nTHEO 2\nSQLI select 2\nASSERT=\nASSERT!\n";
  const std::string deux_sans_txt = sans_txt + "ID T3\nTHEO 3\nSQLI select 3\nASSERT=\n";
  const std::string txt_apres = t1 + "ID T2\nTHEO 2\nSQLI select 2\nASSERT=\nTXT second\n";
  const cas table[] = {
      {sans_txt, "9:ASSERT sans TXT depuis l'ID T2 de la ligne 6 : le verdict montrera le libell\xE9 du test T1"},
      {deux_sans_txt,
       "9:ASSERT sans TXT depuis l'ID T2 de la ligne 6 : le verdict montrera le libell\xE9 du test T1\n"
       "14:ASSERT sans TXT depuis l'ID T3 de la ligne 11 : le verdict montrera le libell\xE9 du test T1"},
      {txt_apres, "9:ASSERT sans TXT depuis l'ID T2 de la ligne 6"},
      // A TXT before its ID, an empty label, no label at all: silent.
      {"TXT premier\nID T1\nTHEO 1\nSQLI select 1\nASSERT=\nTXT second\nID T2\nTHEO 2\nSQLI select 2\nASSERT=\n", ""},
      {"ID T1\nTXT  \nTHEO 1\nSQLI select 1\nASSERT=\nID T2\nTHEO 2\nSQLI select 2\nASSERT=\n", ""},
      {"ID T1\nTHEO 1\nSQLI select 1\nASSERT=\nID T2\nTHEO 2\nSQLI select 2\nASSERT=\n", ""},
  };
  verifier_table(table);
}

}  // namespace

TEST(VerifierScenario, TablesAttendues) {
  const cas table[] = {
      // A clean table test, ordered and sorted.
      {"ID T1\nTXT t\nSQLT select 1\nLIGNE 1\nTOLERANCE 0.5\nASSERT=\nASSERT~\n", ""},
      // LIGNE lines in a test that never runs a SQLT.
      {"ID T1\nTXT t\nLIGNE 1\nTHEO 1\nSQLS select 1\nASSERT=\n", "3:LIGNE dans le test T1 sans SQLT"},
      // A SQLT whose query no ASSERT runs: replaced by a SQLS, or at the end of its test.
      {"ID T1\nTXT t\nSQLT select 1\nTHEO 1\nSQLS select 1\nASSERT=\n", "3:SQLT sans ASSERT"},
      {"ID T1\nTXT t\nSQLT select 1\nLIGNE 1\nASSERT=\nSQLT select 2\nID T2\nTXT u\nSQLT select 1\nASSERT=\n",
       "6:SQLT sans ASSERT"},
      // Rows and tolerances that a run ignores, with their reasons.
      {"ID T1\nTXT t\nSQLT select 1\nLIGNE \"a\nLIGNE a\"b\nTOLERANCE 0,5\nTOLERANCE\nASSERT=\n",
       "4:LIGNE illisible, cellule 1 : guillemet ouvert\n5:LIGNE illisible, cellule 1 : guillemet dans une cellule\n"
       "6:TOLERANCE refus\xE9" "e, virgule\n7:TOLERANCE refus\xE9" "e, valeur absente"},
  };
  verifier_table(table);
}
