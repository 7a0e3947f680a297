// The value rendering shared by the engines: texts read as integers, reals written as text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bdd/valeurs.h"

namespace {

TEST(EntierDepuisTexte, FormatNumerique) {
  const std::pair<const char*, int32_t> cas[] = {
      {"17", 17},           {" -17.8 ", -17},   {"+5", 5},
      {".5", 0},            {"5.", 5},          {"-0.9", 0},
      {"2147483647.99999999999999999", 2147483647},
      {"-2147483648.5", -2147483647 - 1},       {"2147483648", 0},
      {"99999999999999999999999999", 0},        {"00000000000000000000042", 42},
      {"abc", 0},           {"12abc", 0},       {"3,5", 0},
      {"", 0},              {"-", 0},           {".", 0},
      {"1e3", 0},           {"1 2", 0},
  };
  for (auto [texte, attendu] : cas) EXPECT_EQ(entier_depuis_texte(texte), attendu) << texte;
}

TEST(TexteDepuisReel, PlusCourtesDecimalesSansExposant) {
  const std::pair<double, const char*> cas[] = {
      {12.0, "12"},
      {0.5, "0.5"},
      {-3.25, "-3.25"},
      {0.0, "0"},
      {-0.0, "0"},
      {0.1, "0.1"},
      {1e30, "1000000000000000000000000000000"},
      {1.5e-7, "0.00000015"},
      {123456.789, "123456.789"},
      {-1e-3, "-0.001"},
      {std::numeric_limits<double>::infinity(), "Inf"},
      {-std::numeric_limits<double>::infinity(), "-Inf"},
      {std::nan(""), "NaN"},
  };
  for (auto [reel, attendu] : cas) EXPECT_EQ(texte_depuis_reel(reel), attendu) << reel;
}

TEST(EntierDepuisReel, TronqueVersZeroDansLesBornes) {
  EXPECT_EQ(entier_depuis_reel(3.99), 3);
  EXPECT_EQ(entier_depuis_reel(-3.99), -3);
  EXPECT_EQ(entier_depuis_reel(2147483647.9), 2147483647);
  EXPECT_EQ(entier_depuis_reel(2147483648.0), 0);
  EXPECT_EQ(entier_depuis_reel(std::nan("")), 0);
  EXPECT_EQ(entier_depuis_entier(int64_t{1} << 40), 0);
}

}  // namespace
