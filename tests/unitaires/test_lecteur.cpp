// Keyword recognition, physical lines and their byte offsets, the joining of continuation lines.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "fichiers_temporaires.h"

#include "commun/run.h"
#include "commun/run.h"
#include "scenario/commandes.h"
#include "scenario/lecteur.h"

namespace {

// Keywords are matched at column 0, case-sensitively and by prefix, so "IDX" counts as ID and " ID
// T001" as nothing. The longer name has to win: "SQLSET v" must not stop at SQLS. The offset is
// the keyword's length plus one skipped separator, whatever that character is, and never goes past
// the end of the line: "ID:T001" gives 3, bare "ID" gives 2. ASSERT alone skips no separator, so
// "ASSERT=" gives 6 and leaves the '='.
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

// Against the rule itself (the first keyword of the table that begins the line), on every start
// of every keyword, each with one byte changed, and each followed by the texts that matter:
// nothing, a blank, a letter, a zero byte, a high byte; the keywords of eight bytes or more
// (TOLERANCE) included.
TEST(ReconnaitreLigne, CommeLaRegleSurLesDebutsDeMots) {
  auto regle = [](std::string_view ligne) -> ligne_reconnue {
    for (const mot_cle_decrit& mot : MOTS_CLES) {
      if (ligne.starts_with(mot.texte)) return {mot.cle, std::min(mot.decalage(), ligne.size())};
    }
    return {mot_cle::AUCUN, 0};
  };
  using namespace std::string_literals;
  std::vector<std::string> lignes;
  for (const mot_cle_decrit& mot : MOTS_CLES) {
    std::string texte(mot.texte);
    for (std::size_t n = 1; n <= texte.size(); ++n) {
      std::string debut = texte.substr(0, n);
      for (std::size_t k = 0; k < n; ++k) {
        for (char autre : {'\0', 'A', '\xC9', static_cast<char>(debut[k] + 1)}) {
          std::string change = debut;
          change[k] = autre;
          lignes.push_back(change);
        }
      }
      for (const std::string& suite : {""s, " x"s, "X"s, "\0"s, "\xE9"s, "=1"s}) lignes.push_back(debut + suite);
    }
  }
  for (const std::string& ligne : lignes) {
    ligne_reconnue attendu = regle(ligne), obtenu = reconnaitre_ligne(ligne);
    EXPECT_EQ(obtenu.cle, attendu.cle) << ligne;
    EXPECT_EQ(obtenu.decalage, attendu.decalage) << ligne;
  }
}

// The commands of a scenario text, each with its own copy of the texts the reader gave.
struct commande_copiee {
  mot_cle cle;
  std::string ligne, nom, texte;
  bool sans_egal, trop_long;
  long long premiere_ligne, derniere_ligne;
};
std::vector<commande_copiee> commandes_de(const std::string& texte) {
  lecteur_scenario lecteur{std::string_view(texte)};
  std::vector<commande_copiee> commandes;
  commande_lue c;
  while (lire_commande(lecteur, c)) {
    // Each text is a C text too.
    for (std::string_view vue : {c.ligne, c.valeur, c.nom, c.texte}) {
      if (!vue.empty()) {
        EXPECT_EQ(vue.data()[vue.size()], '\0');
      }
    }
    commandes.push_back({c.cle, std::string(c.ligne), std::string(c.nom), std::string(c.texte), c.sans_egal,
                         c.trop_long, c.premiere_ligne, c.derniere_ligne});
  }
  return commandes;
}

TEST(LireCommande, CasDeLaBarreDeSuite) {
  struct cas {
    const char* valeur;     // the value on the statement's own line
    std::string suite;      // what follows in the file
    const char* attendu;
    int lignes_lues;        // continuation lines taken in
    const char* reste;      // the next line the loop reads
  };
  const cas table[] = {
      {"select 1", "ASSERT=\n", "select 1", 0, "ASSERT="},
      {"select count(*) \\", "from t\nASSERT=\n", "select count(*) from t", 1, "ASSERT="},
      {"select \\x", "1\n", "select 1", 1, nullptr},
      {"like '%\\'", "  escape '\\'\nX\n", "like '%  escape '\\'", 1, "X"},
      {"a \\", "b \\\nc\nd\n", "a b c", 2, "d"},
      {"a \\", "b \\ \nc\n", "a b \\ ", 1, "c"},
      {"a \\", "# commentaire\n", "a # commentaire", 1, nullptr},
      {"a \\", "ASSERT=\n", "a ASSERT=", 1, nullptr},
      {"a \\\\ b", "c\n", "a \\\\ b", 0, "c"},
      {"fin \\", "", "fin ", 0, nullptr},
      {"fin \\x", "", "fin ", 0, nullptr},
      {"a \\", "derniere sans fin de ligne \\", "a derniere sans fin de ligne ", 1, nullptr},
      {"a \\", "b\r\nc\r\n", "a b", 1, "c"},
      // A zero byte ends a line's text: what follows it, its line end included, is not tested.
      {"a \\", std::string("b\\\0x\nc\n", 7), "a bc", 2, nullptr},
  };
  for (const cas& c : table) {
    for (std::string mot : {"SQLX ", "SQLSET v="}) {
      std::string texte = mot + c.valeur + "\n" + c.suite;
      std::vector<commande_copiee> commandes = commandes_de(texte);
      ASSERT_FALSE(commandes.empty()) << c.valeur;
      const commande_copiee& lue = commandes[0];
      EXPECT_EQ(lue.texte, c.attendu) << mot << c.valeur;
      EXPECT_FALSE(lue.trop_long) << c.valeur;
      EXPECT_EQ(lue.derniere_ligne - lue.premiere_ligne, c.lignes_lues) << mot << c.valeur;
      if (c.reste == nullptr) {
        EXPECT_EQ(commandes.size(), 1u) << mot << c.valeur;
      } else {
        ASSERT_EQ(commandes.size(), 2u) << mot << c.valeur;
        EXPECT_EQ(commandes[1].ligne, c.reste) << c.valeur;
      }
    }
  }
}

TEST(LireCommande, NomEtValeurDeSetEtSqlset) {
  std::vector<commande_copiee> commandes = commandes_de("SET a b = c=d\nSQLSET v=select \\\n1\nSET sans egal\nSET=x=1\n");
  ASSERT_EQ(commandes.size(), 4u);
  EXPECT_EQ(commandes[0].nom, "a b ");
  EXPECT_EQ(commandes[0].texte, " c=d");
  EXPECT_EQ(commandes[1].nom, "v");
  EXPECT_EQ(commandes[1].texte, "select 1");
  EXPECT_TRUE(commandes[2].sans_egal);
  EXPECT_EQ(commandes[2].texte, "");
  // The '=' that separates keyword and value is not the name's.
  EXPECT_EQ(commandes[3].nom, "x");
  EXPECT_EQ(commandes[3].texte, "1");
}

TEST(LireCommande, InstructionTropLongueSignaleeEtSuiteSautee) {
  std::string longue(MAX_LIG_SCE - 10, 'x');
  std::vector<commande_copiee> commandes =
      commandes_de("SQLX debut \\\n" + longue + "\\\n" + longue + "\\\nfin\nASSERT=\n");
  ASSERT_EQ(commandes.size(), 2u);
  EXPECT_TRUE(commandes[0].trop_long);
  EXPECT_EQ(commandes[0].derniere_ligne, 4);
  EXPECT_EQ(commandes[1].ligne, "ASSERT=");
  EXPECT_EQ(commandes[1].premiere_ligne, 5);
}

TEST(LireCommande, UneInstructionDe59999CaracteresTientEncore) {
  std::vector<commande_copiee> commandes =
      commandes_de("SQLI " + std::string(30000, 'y') + "\\\n" + std::string(59999 - 30000, 'z') + "\n");
  ASSERT_EQ(commandes.size(), 1u);
  EXPECT_EQ(commandes[0].texte.size(), 59999u);
  EXPECT_FALSE(commandes[0].trop_long);
}

// The lines of a text by the line-end rule, one byte at a time: where each begins, where its text
// ends and where the next one begins.
struct place {
  std::size_t debut, fin_texte, fin;
  bool operator==(const place&) const = default;
};
std::vector<place> places_attendues(const std::string& texte, std::size_t capacite) {
  std::vector<place> places;
  std::size_t i = 0;
  while (i < texte.size()) {
    place p{i, std::string::npos, 0};
    for (std::size_t pris = 0; pris + 1 < capacite && i < texte.size(); ++pris) {
      char c = texte[i++];
      if (c != '\n' && c != '\r') continue;
      p.fin_texte = i - 1;
      if (c == '\r' && i < texte.size() && texte[i] == '\n') ++i;
      break;
    }
    if (p.fin_texte == std::string::npos) p.fin_texte = i;
    p.fin = i;
    places.push_back(p);
  }
  return places;
}

TEST(LireCommande, LignesCommeLaLectureOctetParOctet) {
  // Texts made of the bytes that matter (line ends, zero bytes) over several of the stream's
  // buffers and of the reader's pieces, read from a file and from memory, at several capacities.
  std::mt19937 hasard(18);
  const std::string octets[] = {"a", "\n", "\r", std::string(1, '\0'), "\r\n", std::string(300, 'b')};
  std::vector<std::string> textes = {"",
                                     "\r",
                                     "\n",
                                     std::string(70000, 'c') + "\r\nd\r",
                                     std::string(59998, 'a') + "\r\nb\n",
                                     std::string(59999, 'a') + "\r\nb\n",
                                     std::string(200000, '\r')};
  for (int n = 0; n < 40; ++n) {
    std::string texte;
    std::size_t longueur = hasard() % 150000;
    while (texte.size() < longueur) texte += octets[hasard() % std::size(octets)];
    textes.push_back(texte);
  }
  dossier_temporaire dossier;
  for (std::size_t capacite : {std::size_t{MAX_LIG_SCE}, std::size_t{2}, std::size_t{3}, std::size_t{4097}}) {
    for (const std::string& texte : textes) {
      std::vector<place> attendues = places_attendues(texte, capacite);
      fichier_ptr flux(std::fopen(dossier.ecrire("scenario.sce", texte).c_str(), "rb"));
      ASSERT_TRUE(flux);
      for (bool en_memoire : {false, true}) {
        lecteur_scenario lecteur = en_memoire ? lecteur_scenario(std::string_view(texte)) : lecteur_scenario(flux.get());
        lecteur.capacite = capacite;
        std::vector<place> lues;
        commande_lue c;
        while (lire_commande(lecteur, c)) {
          lues.push_back({c.debut, c.fin_texte, c.fin});
          // The text the run sees ends at the line's first zero byte.
          ASSERT_EQ(c.ligne, texte.substr(c.debut, c.fin_texte - c.debut).c_str());
          ASSERT_EQ(c.fin_vue, c.debut + c.ligne.size());
          ASSERT_EQ(c.premiere_ligne, static_cast<long long>(lues.size()));
        }
        EXPECT_EQ(lues, attendues) << "capacity " << capacite << ", " << texte.size() << " bytes"
                                   << (en_memoire ? " in memory" : " in a file");
      }
    }
  }
}

// The text of each line of `fichier` as the reader gives it, its LF added when it has a line end.
std::vector<std::string> lignes_lues(lecteur_scenario& lecteur) {
  std::vector<std::string> lues;
  commande_lue c;
  while (lire_commande(lecteur, c)) lues.push_back(std::string(c.ligne) + (c.fin > c.fin_texte ? "\n" : ""));
  return lues;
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
    lecteur_scenario lecteur(fichier.get());
    t_encodages encodages{.a_detecter = c.sans_cle};
    EXPECT_EQ(lire_debut_scenario(lecteur), c.debut) << testing::PrintToString(c.contenu);
    if (c.debut == debut_scenario::UTF16) continue;
    choisir_encodage_scenario(encodages, lecteur);
    EXPECT_EQ(encodages.scenario_utf8, c.utf8) << testing::PrintToString(c.contenu);
    EXPECT_EQ(encodages.log_utf8, c.utf8 && c.ligne_utf8 != 0) << testing::PrintToString(c.contenu);
    EXPECT_EQ(encodages.ligne_utf8_scenario, c.ligne_utf8) << testing::PrintToString(c.contenu);
    EXPECT_EQ(lignes_lues(lecteur), c.lignes) << testing::PrintToString(c.contenu);
  }
}

// Past 2^31 lines, an error line still cites the line read, never a negative number.
TEST(ExecuterScenario, NumeroDeLigneAuDelaDe2Puissance31) {
  lecteur_scenario lecteur{std::string_view("SET sans egal\n")};
  t_run run;
  run.num_ligne = 2147483647;
  testing::internal::CaptureStdout();
  executer_scenario(run, lecteur);
  std::fflush(stdout);
  std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("ligne 2147483648, TEST"), std::string::npos) << console;
}

}  // namespace
