// Loading a shared library at run time and filling a table of its entry points, on the
// PostgreSQL client library the tool loads (skipped where it is not installed).
#include <gtest/gtest.h>

#include <string>

#include "commun/plateforme.h"

namespace {

struct fonctions_essai {
  int (*PQlibVersion)() = nullptr;
  int (*PQisthreadsafe)() = nullptr;
  int (*varnok_absent)() = nullptr;
};

TEST(ChargerBibliotheque, ToutesLesEntreesOuAucune) {
  fonctions_essai f;
  std::string manquant = "x";
  const entree_bibliotheque presentes[] = {ENTREE_BIBLIOTHEQUE(f, PQlibVersion), ENTREE_BIBLIOTHEQUE(f, PQisthreadsafe)};
  void* bibliotheque = charger_bibliotheque(nom_client_postgres(), presentes, manquant);
  if (bibliotheque == nullptr) GTEST_SKIP() << nom_client_postgres() << " absent";
  EXPECT_EQ(manquant, "");
  ASSERT_NE(f.PQlibVersion, nullptr);
  EXPECT_GE(f.PQlibVersion(), 140000);
  EXPECT_NE(f.PQisthreadsafe, nullptr);
  liberer_bibliotheque(bibliotheque);

  // One symbol missing: the library is released and every entry, found or not, is null.
  const entree_bibliotheque une_absente[] = {ENTREE_BIBLIOTHEQUE(f, PQlibVersion), ENTREE_BIBLIOTHEQUE(f, varnok_absent),
                                             ENTREE_BIBLIOTHEQUE(f, PQisthreadsafe)};
  EXPECT_EQ(charger_bibliotheque(nom_client_postgres(), une_absente, manquant), nullptr);
  EXPECT_EQ(manquant, "varnok_absent");
  EXPECT_EQ(f.PQlibVersion, nullptr);
  EXPECT_EQ(f.PQisthreadsafe, nullptr);

  // An optional symbol that is missing stays null, and the others are found.
  const entree_bibliotheque facultative_absente[] = {ENTREE_BIBLIOTHEQUE(f, PQlibVersion),
                                                     ENTREE_FACULTATIVE(f, varnok_absent)};
  f.varnok_absent = [] { return 1; };
  bibliotheque = charger_bibliotheque(nom_client_postgres(), facultative_absente, manquant);
  ASSERT_NE(bibliotheque, nullptr);
  EXPECT_EQ(manquant, "");
  EXPECT_NE(f.PQlibVersion, nullptr);
  EXPECT_EQ(f.varnok_absent, nullptr);
  liberer_bibliotheque(bibliotheque);
}

TEST(ChargerBibliotheque, BibliothequeIntrouvable) {
  fonctions_essai f;
  f.PQlibVersion = [] { return 1; };
  std::string manquant = "x";
  const entree_bibliotheque entrees[] = {ENTREE_BIBLIOTHEQUE(f, PQlibVersion)};
  EXPECT_EQ(charger_bibliotheque("libvarnok_introuvable.so", entrees, manquant), nullptr);
  EXPECT_EQ(manquant, "");
  EXPECT_EQ(f.PQlibVersion, nullptr);
}

}  // namespace
