// The value rendering shared by the engines: texts read as integers, reals written as text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "bdd/valeurs.h"

namespace {

// A number that does not fit 32 bits has no integer form (the query fails); a text that is no
// number gives 0.
constexpr std::optional<int32_t> HORS = std::nullopt;

TEST(EntierDepuisTexte, FormatNumerique) {
  const std::pair<const char*, std::optional<int32_t>> cas[] = {
      {"17", 17},           {" -17.8 ", -17},   {"+5", 5},
      {".5", 0},            {"5.", 5},          {"-0.9", 0},
      {"2147483647.99999999999999999", 2147483647},
      {"-2147483648.5", -2147483647 - 1},       {"2147483648", HORS},
      {"-2147483649", HORS},                    {" 3000000000 ", HORS},
      {"99999999999999999999999999", HORS},     {"00000000000000000000042", 42},
      {"abc", 0},           {"12abc", 0},       {"3,5", 0},
      {"", 0},              {"-", 0},           {".", 0},
      {"1e3", 0},           {"1 2", 0},         {"99999999999x", 0},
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
  const std::pair<double, std::optional<int32_t>> cas[] = {
      {3.99, 3},
      {-3.99, -3},
      {2147483647.9, 2147483647},
      {-2147483648.9, -2147483647 - 1},
      {2147483648.0, HORS},
      {-2147483649.0, HORS},
      {std::numeric_limits<double>::infinity(), HORS},
      {-std::numeric_limits<double>::infinity(), HORS},
      {std::nan(""), 0},
  };
  for (auto [reel, attendu] : cas) EXPECT_EQ(entier_depuis_reel(reel), attendu) << reel;
}

TEST(EntierDepuisEntier, LesBornesDes32Bits) {
  const std::pair<int64_t, std::optional<int32_t>> cas[] = {
      {2147483647, 2147483647}, {-2147483648, -2147483647 - 1}, {2147483648, HORS},
      {-2147483649, HORS},      {int64_t{1} << 40, HORS},
  };
  for (auto [entier, attendu] : cas) EXPECT_EQ(entier_depuis_entier(entier), attendu) << entier;
}

}  // namespace
