// The INI reader: sections, keys, defaults, cuts, blanks, quotes, line ends, zero bytes.
#include <gtest/gtest.h>

#include <optional>

#include "commun/ini.h"
#include "fichiers_temporaires.h"

namespace {

using namespace std::string_literals;

// One table for both readers: the portable one and, in the Windows build, the system's.
TEST(LireProfil, ValeurDefautCoupeEtFormes) {
  dossier_temporaire dossier;
  std::string ini = dossier.ecrire("v.ini",
                                   "; commentaire=non\r\n"
                                   "cle_hors_section=hors\n"
                                   "[Config]\r\n"
                                   "  Client  =  ACME SA  \r\n"
                                   "vide=\n"
                                   "guillemets=\"  entre guillemets  \"\n"
                                   "apostrophes='x'\n"
                                   "seul=\"\n"
                                   "egal=a=b\n"
                                   ";client=commente\n"
                                   "longue=" + std::string(150, 'L') + "\n"
                                   "[alias]\n"
                                   "client=autre section\n"
                                   "[config]\n"
                                   "tardive=seconde section config\n"
                                   "[cr seuls]\rcle=valeur\rautre=2\r"
                                   "[zero\0]\nvaleur=  A \0 B\ncl\0e=1\nguillemet=\"x\0y\"\n"
                                   "[a]b] fin\n[pas un titre\ncle=dans a]b\n"
                                   "[commentaires]\n;cle=point-virgule\n"s);
  struct cas {
    const char* section;
    const char* cle;
    std::size_t capacite;
    std::string attendu;
  };
  const cas table[] = {
      {"config", "client", 100, "ACME SA"},
      {"CONFIG", "CLIENT", 100, "ACME SA"},
      {"config", "vide", 100, ""},
      {"config", "guillemets", 100, "  entre guillemets  "},
      {"config", "apostrophes", 100, "x"},
      {"config", "seul", 100, "\""},
      {"config", "egal", 100, "a=b"},
      {"config", "longue", 100, std::string(99, 'L')},
      {"config", "client", 4, "ACM"},
      {"config", "absente", 100, "defaut"},
      {"config", "absente", 4, "def"},
      {"config", "cle_hors_section", 100, "defaut"},
      {"alias", "client", 100, "autre section"},
      // Only the first section of a name is searched.
      {"config", "tardive", 100, "defaut"},
      {"manquante", "client", 100, "defaut"},
      {"cr seuls", "cle", 100, "valeur"},
      {"cr seuls", "autre", 100, "2"},
      // A zero byte ends a name or a value (after the blanks around it are dropped).
      {"zero", "valeur", 100, "A "},
      {"zero", "cl", 100, "1"},
      {"zero", "guillemet", 100, "\"x"},
      // A header's name runs to its last ']'; a '[' line without one leaves the section as it was.
      {"a]b", "cle", 100, "dans a]b"},
      {"a", "cle", 100, "defaut"},
      // ';' makes no comment: such a line is the key of a name starting with ';'.
      {"commentaires", ";cle", 100, "point-virgule"},
  };
  for (const cas& c : table) {
    EXPECT_EQ(lire_profil(c.section, c.cle, "defaut", c.capacite, ini), c.attendu) << c.section << "/" << c.cle;
  }
  // Several keys in one read give what each read alone gives, whole.
  section_ini lue = lire_section("CONFIG", {"longue", "Client", "absente", "tardive", "vide"}, ini);
  EXPECT_FALSE(lue.marque_utf8);
  const std::pair<const char*, std::optional<std::string>> attendues[] = {
      {"LONGUE", std::string(150, 'L')}, {"client", "ACME SA"}, {"absente", std::nullopt},
      {"tardive", std::nullopt}, {"vide", ""}};
  for (const auto& [cle, attendue] : attendues) {
    const std::string* valeur = valeur_lue(lue, cle);
    EXPECT_EQ(valeur != nullptr ? std::optional<std::string>(*valeur) : std::nullopt, attendue) << cle;
  }
  std::string avec_marque = dossier.ecrire("m.ini", "\xEF\xBB\xBF[config]\nclient=M\n");
  section_ini marquee = lire_section("config", {"client"}, avec_marque);
  EXPECT_TRUE(marquee.marque_utf8);
  EXPECT_EQ(*valeur_lue(marquee, "client"), "M");
  EXPECT_EQ(lire_profil("config", "client", "defaut", 100, (dossier.chemin / "absent.ini").string()), "defaut");
  EXPECT_TRUE(lire_section("config", {"client"}, (dossier.chemin / "absent.ini").string()).valeurs.empty());
}

TEST(LireProfil, LeFichierEstReluAChaqueAppel) {
  dossier_temporaire dossier;
  std::string ini = dossier.ecrire("v.ini", "[alias]\nx=un\n");
  EXPECT_EQ(lire_profil("alias", "x", "*", 250, ini), "un");
  dossier.ecrire("v.ini", "[alias]\nx=deux\n");
  EXPECT_EQ(lire_profil("alias", "x", "*", 250, ini), "deux");
}

}  // namespace
