// The HTML report's writer: values escaped and made visible, UTF-8 throughout, the outcome of a
// test, the counts the page shows, the page written as the run goes equal to the page of the
// whole model, the size of a passed test, and a write that fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commun/encodage.h"
#include "fichiers_temporaires.h"
#include "rapports/html.h"

namespace {

using namespace std::string_literals;

t_etape_html assertion(verdict_html obtenu, std::string theo = "1", std::string reel = "1") {
  t_etape_html etape;
  etape.ligne = 7;
  etape.assertion = "=";
  etape.obtenu = obtenu;
  etape.theo = std::move(theo);
  etape.reel = std::move(reel);
  return etape;
}

t_etape_html echec_instruction(std::string message = "ORA-00942: table or view does not exist") {
  t_etape_html etape;
  etape.genre = genre_etape_html::ECHEC_INSTRUCTION;
  etape.ligne = 5;
  etape.instruction = "select 1 from absente";
  etape.code = 942;
  etape.message = std::move(message);
  return etape;
}

t_test_html un_test(std::string id, std::vector<t_etape_html> etapes, int32_t duree = 1) {
  t_test_html test;
  test.id = std::move(id);
  test.libelle = "Nombre de clients actifs";
  test.duree_ms = duree;
  test.etapes = std::move(etapes);
  return test;
}

// A passed test as an ordinary scenario makes it: its console holds its verdict line.
t_test_html test_reussi(int numero) {
  char id[16];
  std::snprintf(id, sizeof id, "T%05d", numero);
  t_test_html test = un_test(id, {assertion(verdict_html::OK, "12", "12")}, 3);
  test.console = std::string(id) + " - Nombre de clients actifs (theo 12, reel 12)" + std::string(50, ' ') + " : OK\n";
  return test;
}

t_page_html page_de(std::vector<t_test_html> tests) {
  t_page_html page;
  page.entete.scenario = "recette.sce";
  page.themes.push_back(t_theme_html{"recette", std::move(tests)});
  page.resume.present = true;
  return page;
}

std::size_t occurrences(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (std::size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1)) ++n;
  return n;
}

TEST(PageHtml, IssueDuTestSelonSesEtapes) {
  const verdict_html OK = verdict_html::OK, KO = verdict_html::KO, NE = verdict_html::NON_EFFECTUE;
  struct cas {
    std::vector<t_etape_html> etapes;
    issue_html attendue;
  };
  const cas table[] = {
      {{}, issue_html::SAUTE},
      {{assertion(OK)}, issue_html::REUSSI},
      {{assertion(OK), assertion(KO)}, issue_html::KO},
      {{assertion(NE)}, issue_html::NON_EFFECTUE},
      {{assertion(NE), assertion(KO)}, issue_html::KO},  // a KO outweighs a NON EFFECTUE
      {{assertion(NE), assertion(OK)}, issue_html::NON_EFFECTUE},
      {{echec_instruction()}, issue_html::ERREUR},
      {{echec_instruction(), assertion(OK)}, issue_html::REUSSI},  // the OK judges the failed statement
      {{assertion(OK), echec_instruction()}, issue_html::ERREUR},  // nothing judges it
      {{echec_instruction(), assertion(NE)}, issue_html::NON_EFFECTUE},
      {{echec_instruction(), assertion(KO)}, issue_html::KO},
  };
  for (std::size_t i = 0; i < std::size(table); ++i) {
    EXPECT_EQ(issue_du_test(un_test("T1", table[i].etapes)), table[i].attendue) << "cas " << i;
  }
}

// Each value shows as its verdict line shows it, escaped for HTML, in UTF-8.
TEST(PageHtml, ValeursEchappeesEtVisibles) {
  const std::pair<std::string, std::string> table[] = {
      {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&#39;"},
      {"ligne\nsuivante\ttab\r", "ligne\\nsuivante\\ttab\\r"},
      {"z\0z"s, "z\\0z"},
      {"\x01\x1F", "\\x01\\x1F"},
      {"del\x7F", "del\\x7F"},                       // DEL, which HTML does not carry either
      {"\x81\x8D\x8F\x90\x9D", "\\x81\\x8D\\x8F\\x90\\x9D"},  // undefined in Windows-1252: C1 controls
      {"\\\x7F", "\\\\\\x7F"},                       // a backslash before a visible form is doubled
      {"c:\\temp", "c:\\temp"},
      {"\xE9t\xE9 \x80 \x9C", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xC5\x93"},
  };
  for (const auto& [valeur, attendu] : table) {
    t_test_html test = un_test("T1", {assertion(verdict_html::KO, "theo", valeur)});
    std::string page = page_html(page_de({test}));
    EXPECT_NE(page.find("<code>" + attendu + "</code>"), std::string::npos) << attendu;
  }
}

// Every byte in every text of the model: the page is valid UTF-8, holds no control character
// but line feeds, no C1 control, and no markup of its own but the page's.
TEST(PageHtml, Utf8ValideQuelsQueSoientLesOctets) {
  std::string tous;
  for (int c = 0; c < 256; ++c) tous += static_cast<char>(c);
  t_test_html test = un_test(tous, {assertion(verdict_html::KO, tous, tous), echec_instruction(tous)});
  test.libelle = tous;
  test.console = tous;
  test.difference = {tous, tous};
  t_page_html page = page_de({test, un_test(tous, {assertion(verdict_html::OK, tous, tous)}, 9)});
  page.themes.front().nom = tous;
  page.entete.client = page.entete.application = page.entete.titre_global = page.entete.scenario = tous;
  page.entete.utilisateur_service = page.entete.moteur = page.entete.debut = page.entete.fin = tous;
  page.entete.titres = {tous};
  std::string texte = page_html(page);
  EXPECT_TRUE(utf8_valide(texte));
  for (std::size_t i = 0; i < texte.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(texte[i]);
    ASSERT_FALSE((c < 0x20 && c != '\n') || c == 0x7F) << "octet " << int(c) << " en " << i;
    ASSERT_FALSE(c == 0xC2 && i + 1 < texte.size() && static_cast<unsigned char>(texte[i + 1]) < 0xA0) << "C1 en " << i;
  }
  std::string sans_script = texte.substr(0, texte.rfind("<script>"));
  EXPECT_EQ(occurrences(sans_script, "<script"), 0u);
  EXPECT_EQ(occurrences(sans_script, "<details"), 2u);
  EXPECT_EQ(occurrences(sans_script, "<b>"), 2u);
}

// The counts of the banner, the legend and the filters, and the log's summary with its
// percentages computed as the log computes them.
TEST(PageHtml, ComptesEtResume) {
  t_page_html page = page_de({un_test("T1", {assertion(verdict_html::OK)}),
                              un_test("T2", {assertion(verdict_html::KO), assertion(verdict_html::KO)}),
                              un_test("T3", {assertion(verdict_html::NON_EFFECTUE)}),
                              un_test("T4", {echec_instruction()}), un_test("T5", {})});
  page.themes.push_back(t_theme_html{"vide", {}});
  page.resume = {true, 5, 3, 1};
  std::string texte = page_html(page);
  EXPECT_NE(texte.find("class=\"banniere etat-echec\""), std::string::npos);
  EXPECT_NE(texte.find("1 KO, 1 erreur, 1 NON EFFECTUE, 1 r\xC3\xA9ussi, 1 sans assertion sur 5 tests"), std::string::npos);
  EXPECT_NE(texte.find("<a id=\"premier-echec\" href=\"#t2\">"), std::string::npos);
  for (const char* compte : {"\"r\">1<", "\"k\">1<", "\"e\">1<", "\"n\">1<", "\"s\">1<"}) {
    EXPECT_NE(texte.find(std::string("<span data-compte=") + compte), std::string::npos) << compte;
  }
  EXPECT_NE(texte.find("data-filtre=\"tous\" aria-pressed=\"true\">Tous (5)"), std::string::npos);
  EXPECT_NE(texte.find("<td data-compte=\"ko\">3 (60.00%)</td><td data-compte=\"ok\">1 (20.00%)</td>"), std::string::npos);
  EXPECT_NE(texte.find("<p class=\"comptes\">aucun test</p>"), std::string::npos);

  page.resume = {true, 0, 0, 0};
  page.themes = {t_theme_html{"recette", {}}};
  texte = page_html(page);
  EXPECT_NE(texte.find("class=\"banniere etat-vide\""), std::string::npos);
  EXPECT_NE(texte.find(">0 (-.--%)</td>"), std::string::npos);
  EXPECT_EQ(texte.find("premier-echec"), std::string::npos);
  EXPECT_EQ(texte.find("id=\"lents\""), std::string::npos);

  page.themes = {t_theme_html{"recette", {un_test("T1", {assertion(verdict_html::OK)})}}};
  EXPECT_NE(page_html(page).find("class=\"banniere etat-succes\""), std::string::npos);
}

// The ten slowest, slowest first, the earlier of two of the same duration first.
TEST(PageHtml, DixPlusLents) {
  const int32_t durees[] = {5, 80, 80, 3, 12, 99, 7, 40, 80, 1, 60, 2};
  std::vector<t_test_html> tests;
  for (int32_t duree : durees) tests.push_back(un_test("T" + std::to_string(tests.size() + 1), {assertion(verdict_html::OK)}, duree));
  std::string texte = page_html(page_de(tests));
  std::size_t debut = texte.find("<section id=\"lents\">");
  std::string lents = texte.substr(debut, texte.find("</section>", debut) - debut);
  std::vector<std::string> ordre;
  for (std::size_t i = lents.find("href=\"#"); i != std::string::npos; i = lents.find("href=\"#", i + 1)) {
    ordre.push_back(lents.substr(i + 7, lents.find('"', i + 7) - i - 7));
  }
  EXPECT_EQ(ordre, (std::vector<std::string>{"t6", "t2", "t3", "t9", "t11", "t8", "t5", "t7", "t1", "t4"}));
}

// Written as the run goes, by lots through a file, the page is the page of the whole model,
// byte for byte; beyond the first thousand rows passed tests wait in lots of 200, which a
// failure ends, itself in the HTML.
TEST(PageHtml, EcritAuFilDuRunCommeEnUneFois) {
  std::vector<t_test_html> premier, second;
  for (int i = 1; i <= 1150; ++i) premier.push_back(test_reussi(i));
  premier.push_back(un_test("KO", {assertion(verdict_html::KO, "1", "2")}));
  for (int i = 1152; i <= 1500; ++i) second.push_back(test_reussi(i));
  t_page_html modele;
  modele.entete.scenario = "recette.sce";
  modele.resume = {true, 1500, 1, 1499};
  modele.themes = {t_theme_html{"Premier", premier}, t_theme_html{"Second", second}};

  dossier_temporaire dossier;
  std::string chemin_corps = dossier.ecrire("corps", ""), chemin_page = dossier.ecrire("page.html", "");
  std::FILE* corps = std::fopen(chemin_corps.c_str(), "w+b");
  std::FILE* sortie = std::fopen(chemin_page.c_str(), "wb");
  ASSERT_TRUE(corps != nullptr && sortie != nullptr);
  t_page_en_cours en_cours;
  en_cours.corps = corps;
  for (const t_theme_html& theme : modele.themes) {
    commencer_theme_html(en_cours, theme.nom);
    for (const t_test_html& test : theme.tests) ajouter_test_html(en_cours, test);
  }
  EXPECT_TRUE(terminer_page_html(en_cours, modele.entete, modele.resume, sortie));
  std::fclose(corps);
  std::fclose(sortie);
  std::string ecrite;
  std::FILE* relue = std::fopen(chemin_page.c_str(), "rb");
  for (int c; (c = std::fgetc(relue)) != EOF;) ecrite += static_cast<char>(c);
  std::fclose(relue);

  std::string attendue = page_html(modele);
  EXPECT_EQ(ecrite.size(), attendue.size());
  EXPECT_TRUE(ecrite == attendue);
  // Lots: 1001-1150 (ended by the KO), 1152-1351, 1352-1500 (ended by the theme... and the page).
  EXPECT_EQ(occurrences(attendue, "<div class=\"lot\">"), 3u);
  EXPECT_NE(attendue.find("data-n=\"150\" data-de=\"1001\" data-a=\"1150\">150 r\xC3\xA9ussis : T01001 \xC3\xA0 T01150</p>"),
            std::string::npos);
  std::size_t ko = attendue.find("<details class=\"t k\" id=\"t1151\" open>");
  ASSERT_NE(ko, std::string::npos);
  EXPECT_LT(attendue.rfind("</script>", ko), ko);
  EXPECT_LT(attendue.rfind("<script", ko), attendue.rfind("</script>", ko)) << "the KO is in no lot";
  EXPECT_EQ(attendue.find("<div class=\"lot\">"), attendue.find("<div class=\"lot\">", attendue.find("id=\"t1000\"")));
}

// A passed test of an ordinary scenario costs the page at most 400 bytes, in the HTML of the
// first rows as in a lot.
TEST(PageHtml, TailleDUnTestReussi) {
  for (int avant : {10, 1100}) {
    std::vector<t_test_html> tests;
    for (int i = 1; i <= avant; ++i) tests.push_back(test_reussi(i));
    std::size_t taille = page_html(page_de(tests)).size();
    tests.push_back(test_reussi(avant + 1));
    std::size_t de_plus = page_html(page_de(tests)).size() - taille;
    EXPECT_LE(de_plus, 400u) << "apres " << avant << " tests";
  }
}

TEST(PageHtml, EcritureRefusee) {
  dossier_temporaire dossier;
  std::string chemin = dossier.ecrire("lecture_seule.html", "");
  std::FILE* lecture_seule = std::fopen(chemin.c_str(), "rb");
  ASSERT_NE(lecture_seule, nullptr);
  EXPECT_FALSE(ecrire_page_html(page_de({un_test("T1", {assertion(verdict_html::OK)})}), lecture_seule));

  std::string chemin_corps = dossier.ecrire("corps", "");
  std::FILE* corps = std::fopen(chemin_corps.c_str(), "w+b");
  t_page_en_cours en_cours;
  en_cours.corps = corps;
  commencer_theme_html(en_cours, "recette");
  ajouter_test_html(en_cours, un_test("T1", {assertion(verdict_html::OK)}));
  EXPECT_FALSE(terminer_page_html(en_cours, {}, {}, lecture_seule));
  std::fclose(corps);
  std::fclose(lecture_seule);
}

}  // namespace
