// Keyword recognition, physical line reading and the joining of continuation lines.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "fichiers_temporaires.h"

#include "commun/etat.h"
#include "scenario/commandes.h"
#include "scenario/lecteur.h"

namespace {

TEST(ReconnaitreLigne, MotsClesDansLeurOrdreEtDecalages) {
  struct cas {
    const char* ligne;
    mot_cle cle;
    std::size_t decalage;
  };
  const cas table[] = {
      {"TITLE Recette", mot_cle::TITLE, 6},   {"THEME Clients", mot_cle::THEME, 6},
      {"ID T001", mot_cle::ID, 3},            {"ID:T001", mot_cle::ID, 3},
      {"IDX", mot_cle::ID, 3},                {"ID", mot_cle::ID, 2},
      {"TXT libelle", mot_cle::TXT, 4},       {"THEO 12", mot_cle::THEO, 5},
      {"SQLI select 1", mot_cle::SQLI, 5},    {"SQLSET v=select 1", mot_cle::SQLSET, 7},
      {"SQLS select 1", mot_cle::SQLS, 5},    {"SQLX commit", mot_cle::SQLX, 5},
      {"PAUSE texte", mot_cle::PAUSE, 6},     {"ASSERT=", mot_cle::ASSERT, 6},
      {"ASSERT", mot_cle::ASSERT, 6},         {"SYSTEM ls", mot_cle::SYSTEM, 7},
      {"ECHO", mot_cle::ECHO, 4},             {"SET v=1", mot_cle::SET, 4},
      {"SETTING", mot_cle::SET, 4},           {"# ID T001", mot_cle::AUCUN, 0},
      {" ID T001", mot_cle::AUCUN, 0},        {"id T001", mot_cle::AUCUN, 0},
      {"", mot_cle::AUCUN, 0},                {"SQ", mot_cle::AUCUN, 0},
  };
  for (const cas& c : table) {
    ligne_reconnue r = reconnaitre_ligne(c.ligne);
    EXPECT_EQ(r.cle, c.cle) << c.ligne;
    EXPECT_EQ(r.decalage, c.decalage) << c.ligne;
  }
}

// The scenario file is an in-memory text; num_ligne starts from 0 for each case.
void ouvrir_scenario(const std::string& texte) {
  static std::string contenu;
  contenu = texte;
  fichier_scenario.reset(fmemopen(contenu.data(), contenu.size(), "r"));
  num_ligne = 0;
}

TEST(JoindreSuite, CasDeLaBarreDeSuite) {
  struct cas {
    const char* valeur;     // the value on the statement's own line
    const char* suite;      // what follows in the file
    const char* attendu;
    int lignes_lues;        // continuation lines counted
    const char* reste;      // next line the loop reads
  };
  const cas table[] = {
      {"select 1", "ASSERT=\n", "select 1", 0, "ASSERT=\n"},
      {"select count(*) \\", "from t\nASSERT=\n", "select count(*) from t", 1, "ASSERT=\n"},
      {"select \\x", "1\n", "select 1", 1, nullptr},
      {"like '%\\'", "  escape '\\'\nX\n", "like '%  escape '\\'", 1, "X\n"},
      {"a \\", "b \\\nc\nd\n", "a b c", 2, "d\n"},
      {"a \\", "b \\ \nc\n", "a b \\ ", 1, "c\n"},
      {"a \\", "# commentaire\n", "a # commentaire", 1, nullptr},
      {"a \\", "ASSERT=\n", "a ASSERT=", 1, nullptr},
      {"a \\\\ b", "c\n", "a \\\\ b", 0, "c\n"},
      {"fin \\", "", "fin ", 0, nullptr},
      {"fin \\x", "", "fin ", 0, nullptr},
      {"a \\", "derniere sans fin de ligne \\", "a derniere sans fin de ligne ", 1, nullptr},
      {"a \\", "b\r\nc\r\n", "a b", 1, "c\n"},
  };
  for (const cas& c : table) {
    ouvrir_scenario(c.suite);
    bool trop_long = true;
    std::string valeur = c.valeur;
    EXPECT_STREQ(joindre_suite(valeur.c_str(), trop_long), c.attendu) << c.valeur;
    EXPECT_FALSE(trop_long) << c.valeur;
    EXPECT_EQ(num_ligne, c.lignes_lues) << c.valeur;
    char reste[MAX_LIG_SCE];
    std::size_t lu = lire_ligne_physique(fichier_scenario.get(), reste, sizeof reste);
    if (c.reste == nullptr) {
      EXPECT_EQ(lu, 0u) << c.valeur;
    } else {
      EXPECT_STREQ(reste, c.reste) << c.valeur;
    }
  }
}

TEST(JoindreSuite, InstructionTropLongueSignaleeEtSuiteSautee) {
  std::string longue(MAX_LIG_SCE - 10, 'x');
  ouvrir_scenario(longue + "\\\n" + longue + "\\\nfin\nASSERT=\n");
  bool trop_long = false;
  joindre_suite("debut \\", trop_long);
  EXPECT_TRUE(trop_long);
  EXPECT_EQ(num_ligne, 3);
  char reste[MAX_LIG_SCE];
  lire_ligne_physique(fichier_scenario.get(), reste, sizeof reste);
  EXPECT_STREQ(reste, "ASSERT=\n");
}

TEST(JoindreSuite, UneInstructionDe59999CaracteresTientEncore) {
  std::string moitie(30000, 'y');
  ouvrir_scenario(std::string(59999 - 30000, 'z') + "\n");
  bool trop_long = true;
  std::string valeur = moitie + "\\";
  EXPECT_EQ(std::strlen(joindre_suite(valeur.c_str(), trop_long)), 59999u);
  EXPECT_FALSE(trop_long);
}

TEST(LireLignePhysique, LigneTropLongueLueEnPlusieursFois) {
  ouvrir_scenario(std::string(70000, 'a') + "\nb\n");
  char zone[MAX_LIG_SCE];
  EXPECT_EQ(lire_ligne_physique(fichier_scenario.get(), zone, sizeof zone), 59999u);
  EXPECT_EQ(lire_ligne_physique(fichier_scenario.get(), zone, sizeof zone), 70001u - 59999u);
  EXPECT_STREQ(zone + std::strlen(zone) - 1, "\n");
  EXPECT_EQ(lire_ligne_physique(fichier_scenario.get(), zone, sizeof zone), 2u);
  EXPECT_EQ(lire_ligne_physique(fichier_scenario.get(), zone, sizeof zone), 0u);
}

TEST(LireLignePhysique, CrLfCoupeEntreDeuxLectures) {
  // The CR is the last character the area can take: its LF still ends the same line.
  ouvrir_scenario(std::string(59998, 'a') + "\r\nb\n");
  char zone[MAX_LIG_SCE];
  EXPECT_EQ(lire_ligne_physique(fichier_scenario.get(), zone, sizeof zone), 59999u);
  EXPECT_EQ(zone[59998], '\n');
  EXPECT_EQ(lire_ligne_physique(fichier_scenario.get(), zone, sizeof zone), 2u);
  EXPECT_STREQ(zone, "b\n");
}

// The rules of a physical line, one byte at a time: what every read must give.
std::vector<std::string> lignes_attendues(const std::string& texte, std::size_t capacite) {
  std::vector<std::string> lignes;
  std::size_t i = 0;
  while (i < texte.size()) {
    std::string ligne;
    while (ligne.size() + 1 < capacite && i < texte.size()) {
      char c = texte[i++];
      if (c == '\r') {
        if (i < texte.size() && texte[i] == '\n') ++i;
        c = '\n';
      }
      ligne += c;
      if (c == '\n') break;
    }
    lignes.push_back(ligne);
  }
  return lignes;
}

TEST(LireLignePhysique, MemesLignesQueLaLectureOctetParOctet) {
  // Texts made of the bytes that matter (line ends, zero bytes) over several of the stream's
  // buffers, read from a file and from memory, into areas of several sizes.
  std::mt19937 hasard(18);
  const std::string octets[] = {"a", "\n", "\r", std::string(1, '\0'), "\r\n", std::string(300, 'b')};
  std::vector<std::string> textes = {"", "\r", "\n", std::string(70000, 'c') + "\r\nd\r"};
  for (int n = 0; n < 40; ++n) {
    std::string texte;
    std::size_t longueur = hasard() % 20000;
    while (texte.size() < longueur) texte += octets[hasard() % std::size(octets)];
    textes.push_back(texte);
  }
  dossier_temporaire dossier;
  for (std::size_t capacite : {std::size_t{MAX_LIG_SCE}, std::size_t{2}, std::size_t{3}, std::size_t{4097}}) {
    std::vector<char> zone(capacite);
    for (const std::string& texte : textes) {
      std::vector<std::string> attendues = lignes_attendues(texte, capacite);
      std::string fichier = dossier.ecrire("scenario.sce", texte);
      std::string copie = texte;
      for (bool en_memoire : {false, true}) {
        // In binary mode: the reader's own rules, with no line ends folded by a text mode first.
        fichier_ptr flux(en_memoire ? fmemopen(copie.data(), copie.size(), "r") : std::fopen(fichier.c_str(), "rb"));
        if (texte.empty() && en_memoire) continue;  // fmemopen wants at least one byte
        ASSERT_TRUE(flux);
        std::vector<std::string> lues;
        while (std::size_t lu = lire_ligne_physique(flux.get(), zone.data(), capacite)) {
          ASSERT_EQ(zone[lu], '\0');
          lues.emplace_back(zone.data(), lu);
        }
        EXPECT_EQ(lues, attendues) << "capacity " << capacite << ", " << texte.size() << " bytes"
                                   << (en_memoire ? " in memory" : " in a file");
      }
    }
  }
}

// The start of a scenario and its character set: what lire_debut_scenario and
// choisir_encodage_scenario tell, and the lines then read, the bytes read ahead included.
TEST(LireDebutScenario, EncodageEtLignesLues) {
  using namespace std::string_literals;
  struct cas {
    std::string contenu;
    bool sans_cle;  // no encodage key: the bytes decide
    debut_scenario debut;
    bool utf8;
    long long ligne_utf8;
    std::vector<std::string> lignes;
  };
  const std::string longue(600, 'x');
  const cas table[] = {
      {"ID A\nTXT b\n", true, debut_scenario::TEXTE, false, 0, {"ID A\n", "TXT b\n"}},
      {"\xEF\xBB\xBFTXT \xC3\xA9\n", true, debut_scenario::MARQUE_UTF8, true, 0, {"TXT \xE9\n"}},
      {"\xEF\xBB\xBFTXT \xC3\xA9\n", false, debut_scenario::MARQUE_UTF8, true, 0, {"TXT \xE9\n"}},
      {"I\0D\0\n\0"s, true, debut_scenario::UTF16, false, 0, {}},
      {"ID A\nTXT No\xC3\xABl\r\nTHEO \xE2\x82\xAC\n", true, debut_scenario::TEXTE, true, 2,
       {"ID A\n", "TXT No\xEBl\n", "THEO \x80\n"}},
      {"ID A\nTXT No\xC3\xABl\n", false, debut_scenario::TEXTE, false, 0, {"ID A\n", "TXT No\xC3\xABl\n"}},
      {"TXT No\xEBl\nTHEO \xC3\xA9\n", true, debut_scenario::TEXTE, false, 0, {"TXT No\xEBl\n", "THEO \xC3\xA9\n"}},
      // A first line longer than what is read at the start, the accent past it.
      {longue + "\nTXT \xC3\xA9\n", true, debut_scenario::TEXTE, true, 2, {longue + "\n", "TXT \xE9\n"}},
      // A character cut by the end of what was read at the start.
      {std::string(511, 'y') + "\xC3\xA9\n", true, debut_scenario::TEXTE, true, 1, {std::string(511, 'y') + "\xE9\n"}},
  };
  for (const cas& c : table) {
    std::string copie = c.contenu;
    fichier_ptr fichier(fmemopen(copie.data(), copie.size(), "r"));
    encodages = t_encodages{.a_detecter = c.sans_cle};
    EXPECT_EQ(lire_debut_scenario(fichier.get()), c.debut) << testing::PrintToString(c.contenu);
    if (c.debut == debut_scenario::UTF16) continue;
    choisir_encodage_scenario(fichier.get());
    EXPECT_EQ(encodages.scenario_utf8, c.utf8) << testing::PrintToString(c.contenu);
    EXPECT_EQ(encodages.log_utf8, c.utf8 && c.ligne_utf8 != 0) << testing::PrintToString(c.contenu);
    EXPECT_EQ(encodages.ligne_utf8_scenario, c.ligne_utf8) << testing::PrintToString(c.contenu);
    std::vector<std::string> lues;
    char zone[MAX_LIG_SCE];
    while (std::size_t lu = lire_ligne_physique(fichier.get(), zone, sizeof zone)) lues.emplace_back(zone, lu);
    EXPECT_EQ(lues, c.lignes) << testing::PrintToString(c.contenu);
  }
  encodages = t_encodages{};
}

// Past 2^31 lines, an error line still cites the line read, never a negative number.
TEST(ExecuterScenario, NumeroDeLigneAuDelaDe2Puissance31) {
  ouvrir_scenario("SET sans egal\n");
  num_ligne = 2147483647;
  testing::internal::CaptureStdout();
  executer_scenario();
  std::fflush(stdout);
  std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("ligne 2147483648, TEST"), std::string::npos) << console;
  num_ligne = 0;
}

}  // namespace
