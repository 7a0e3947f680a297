// Loading a shared library at run time and filling a table of its entry points, on the
// PostgreSQL client library the tool loads (skipped where it is not installed).
#include <gtest/gtest.h>

#include <string>

#include "bdd/bibliotheques.h"
#include "commun/plateforme.h"

namespace {

struct fonctions_essai {
  int (*PQlibVersion)() = nullptr;
  int (*PQisthreadsafe)() = nullptr;
  int (*varnok_absent)() = nullptr;
};

TEST(ChargerBibliotheque, ToutesLesEntreesOuAucune) {
  fonctions_essai f;
  echec_chargement echec{"x", "x"};
  const entree_bibliotheque presentes[] = {ENTREE_BIBLIOTHEQUE(f, PQlibVersion), ENTREE_BIBLIOTHEQUE(f, PQisthreadsafe)};
  void* bibliotheque = charger_bibliotheque(nom_client_postgres(), presentes, echec);
  if (bibliotheque == nullptr) GTEST_SKIP() << nom_client_postgres() << " absent";
  EXPECT_EQ(echec.manquant, "");
  EXPECT_EQ(echec.raison, "");
  ASSERT_NE(f.PQlibVersion, nullptr);
  EXPECT_GE(f.PQlibVersion(), 140000);
  EXPECT_NE(f.PQisthreadsafe, nullptr);
  liberer_bibliotheque(bibliotheque);

  // One symbol missing: the library is released and every entry, found or not, is null; the
  // system's words name the symbol.
  const entree_bibliotheque une_absente[] = {ENTREE_BIBLIOTHEQUE(f, PQlibVersion), ENTREE_BIBLIOTHEQUE(f, varnok_absent),
                                             ENTREE_BIBLIOTHEQUE(f, PQisthreadsafe)};
  EXPECT_EQ(charger_bibliotheque(nom_client_postgres(), une_absente, echec), nullptr);
  EXPECT_EQ(echec.manquant, "varnok_absent");
  EXPECT_NE(echec.raison.find("varnok_absent"), std::string::npos) << echec.raison;
  EXPECT_GT(echec.raison.size(), std::string("varnok_absent").size()) << "the system's own text is kept";
  EXPECT_EQ(f.PQlibVersion, nullptr);
  EXPECT_EQ(f.PQisthreadsafe, nullptr);

  // An optional symbol that is missing stays null, and the others are found.
  const entree_bibliotheque facultative_absente[] = {ENTREE_BIBLIOTHEQUE(f, PQlibVersion),
                                                     ENTREE_FACULTATIVE(f, varnok_absent)};
  f.varnok_absent = [] { return 1; };
  bibliotheque = charger_bibliotheque(nom_client_postgres(), facultative_absente, echec);
  ASSERT_NE(bibliotheque, nullptr);
  EXPECT_EQ(echec.manquant, "");
  EXPECT_NE(f.PQlibVersion, nullptr);
  EXPECT_EQ(f.varnok_absent, nullptr);
  liberer_bibliotheque(bibliotheque);
}

TEST(ChargerBibliotheque, BibliothequeIntrouvable) {
  fonctions_essai f;
  f.PQlibVersion = [] { return 1; };
  echec_chargement echec;
  const entree_bibliotheque entrees[] = {ENTREE_BIBLIOTHEQUE(f, PQlibVersion)};
  EXPECT_EQ(charger_bibliotheque("libvarnok_introuvable.so", entrees, echec), nullptr);
  EXPECT_EQ(echec.manquant, "");
  // The system's words for a library it cannot open: the name it looked for, and why.
  EXPECT_NE(echec.raison.find("libvarnok_introuvable"), std::string::npos) << echec.raison;
  EXPECT_EQ(f.PQlibVersion, nullptr);
}

}  // namespace
