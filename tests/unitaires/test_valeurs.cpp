// The value rendering shared by the engines: texts read as integers, reals written as text,
// PostgreSQL's values by their type and its dates in every DateStyle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "bdd/valeurs.h"

namespace {

// A number that does not fit 32 bits has no integer form (the query fails); a text that is no
// number gives 0.
constexpr std::optional<int32_t> HORS = std::nullopt;

// The whole text must read as a number before its size matters: "99999999999x" gives 0, whereas
// "99999999999999999999999999" gives HORS. Blanks around the number are accepted, blanks inside
// are not.
TEST(EntierDepuisTexte, FormatNumerique) {
  // The fraction is cut before the range is judged, so "-2147483648.5" still gives the minimum.
  // That minimum is written -2147483647 - 1 because 2147483648 alone does not fit an int.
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
  // An empty optional equals only another empty one, so a HORS row cannot pass with a result of 0.
  for (auto [texte, attendu] : cas) EXPECT_EQ(entier_depuis_texte(texte), attendu) << texte;
}

TEST(TexteDepuisReel, PlusCourtesDecimalesSansExposant) {
  // Zero loses its sign, and exponents are written out: 1.5e-7 needs eight decimals, 0.00000015.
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

// Truncation comes first, so what lies strictly between -2147483649 and 2147483648 has an integer
// form. The infinities have none, but NaN gives 0.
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
  // The low 32 bits of 1 << 40 are all zero, so a plain narrowing would return a plausible 0 where
  // HORS is due.
  const std::pair<int64_t, std::optional<int32_t>> cas[] = {
      {2147483647, 2147483647}, {-2147483648, -2147483647 - 1}, {2147483648, HORS},
      {-2147483649, HORS},      {int64_t{1} << 40, HORS},
  };
  for (auto [entier, attendu] : cas) EXPECT_EQ(entier_depuis_entier(entier), attendu) << entier;
}

// A date or a timestamp in each DateStyle the server may write it in, day or month first.
TEST(TexteDepuisDatePostgres, ChaqueStyleDeDate) {
  struct cas {
    const char* texte;
    const char* style;
    const char* attendu;
  };
  // The second word of the style settles ambiguous dates: 03/05 under MDY and 05/03 under DMY are
  // both 5 March. The time and zone are dropped, BC is kept, and a text that is not understood,
  // such as month Xyz, comes back unchanged.
  const cas table[] = {
      {"2024-03-05", "ISO, MDY", "2024-03-05"},
      {"2024-03-05 10:00:00+00", "ISO, DMY", "2024-03-05"},
      {"03/05/2024", "SQL, MDY", "2024-03-05"},
      {"05/03/2024 10:00:00 UTC", "SQL, DMY", "2024-03-05"},
      {"05.03.2024", "German, DMY", "2024-03-05"},
      {"03-05-2024", "Postgres, MDY", "2024-03-05"},
      {"05-03-2024", "Postgres, DMY", "2024-03-05"},
      {"Tue Mar 05 10:00:00 2024 UTC", "Postgres, MDY", "2024-03-05"},
      {"Tue 05 Mar 10:00:00 2024", "Postgres, DMY", "2024-03-05"},
      {"0044-03-15 BC", "ISO, MDY", "0044-03-15 BC"},
      {"infinity", "ISO, MDY", "infinity"},
      {"Tue Xyz 05 10:00:00 2024", "Postgres, MDY", "Tue Xyz 05 10:00:00 2024"},
  };
  for (const cas& c : table) EXPECT_EQ(texte_depuis_date_postgres(c.texte, c.style), c.attendu) << c.texte;
}

// PostgreSQL's values by the identifier of their type: int4 23, int8 20, float8 701, numeric
// 1700, text 25, date 1082, bool 16.
TEST(ValeursPostgres, RenduParType) {
  // The two expectations are independent: 3000000000 has no 32-bit integer but still has a text.
  struct cas {
    uint32_t type;
    const char* texte;
    std::optional<int32_t> entier;
    const char* rendu;
  };
  // The type decides the reading: "1e+30" as 701 is a real and overflows, although plain text with
  // an exponent gives 0. Type 1700 keeps "Infinity" in full, where texte_depuis_reel writes "Inf".
  const cas table[] = {
      {23, "42", 42, "42"},
      {20, "3000000000", HORS, "3000000000"},
      {701, "2.9", 2, "2.9"},
      {701, "1e+30", HORS, "1000000000000000000000000000000"},
      {701, "NaN", 0, "NaN"},
      {1700, "1.50", 1, "1.5"},
      {1700, "Infinity", HORS, "Infinity"},
      {25, " 12 ", 12, " 12 "},
      {1082, "2024-03-05", 0, "2024-03-05"},
      {16, "t", 0, "t"},
  };
  for (const cas& c : table) {
    EXPECT_EQ(entier_depuis_postgres(c.type, c.texte), c.entier) << c.type << " " << c.texte;
    EXPECT_EQ(texte_depuis_postgres(c.type, c.texte, "ISO, MDY"), c.rendu) << c.type << " " << c.texte;
  }
  // Only the type identifier is passed, so a text column holding a date is still not a date.
  EXPECT_TRUE(type_date_postgres(1184));
  EXPECT_FALSE(type_date_postgres(25));
}

}  // namespace
