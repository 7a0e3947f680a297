// The verdict and error lines composed by hand against the same formats through vsnprintf, the
// way they were composed before: the bytes must be the same for every edge value.
#include <gtest/gtest.h>

#include <cstdarg>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"

namespace {

std::string par_printf(const char* format, ...) VARNOK_FORMAT_PRINTF(1, 2);
std::string par_printf(const char* format, ...) {
  va_list arguments, copie;
  va_start(arguments, format);
  va_copy(copie, arguments);
  int n = std::vsnprintf(nullptr, 0, format, arguments);
  std::string texte(static_cast<std::size_t>(n), '\0');
  std::vsnprintf(texte.data(), texte.size() + 1, format, copie);
  va_end(copie);
  va_end(arguments);
  return texte;
}

// Both ways on the same format and values; `zone` is reused, as the run reuses its area.
std::string zone;
#define COMPARER(format, ...)                                  \
  do {                                                         \
    std::string attendu = par_printf(format, __VA_ARGS__);     \
    formater(zone, format, __VA_ARGS__);                       \
    EXPECT_EQ(zone, attendu) << #format;                       \
  } while (0)

const std::vector<std::string>& textes_limites() {
  static const std::vector<std::string> cas = {
      "",
      "A",
      "ABCDE",
      "ABCDEF",                     // the 6 of an id's field
      "ABCDEFG",                    // past it: cut at 6
      "T\xE9st\xE0\xFF",            // accented bytes, counted one a character
      "50% de %d et %s",            // a value holding directives is only text
      std::string(59, 'x'),
      std::string(60, 'y'),         // NON EFFECTUE's field
      std::string(61, 'z'),
      std::string(99, 'v'),         // a 99-character field
      std::string(100, 'w'),        // the verdict's field
      std::string(101, '\xE9'),     // past it: nothing cut
      std::string(59999, 'q'),      // the longest line
  };
  return cas;
}

const int ENTIERS[] = {0, 1, -1, 9, 10, -10, 42, 999999, -1000000, INT32_MIN, INT32_MAX, INT32_MIN + 1};
const long long LIGNES[] = {0, 1, 12, 59999, -5, LLONG_MAX, LLONG_MIN};

TEST(CompositionLignes, VerdictsCommePrintf) {
  for (const std::string& a : textes_limites()) {
    for (const std::string& b : {std::string(), std::string("Somme des lignes"), std::string(60, 'b')}) {
      const char* ta = a.c_str();
      const char* tb = b.c_str();
      for (int reel : ENTIERS) COMPARER(textes::VERDICT_ENTIER, ta, tb, ta, reel);
      COMPARER(textes::VERDICT_TEXTE, ta, tb, tb, ta);
      COMPARER(textes::LIGNE_VERDICT, ta, textes::OK);
      COMPARER(textes::LIGNE_VERDICT, ta, textes::KO);
      COMPARER(textes::LIGNE_NON_EFFECTUE, ta, tb, textes::NON_EFFECTUE);
      COMPARER(textes::LIGNE_NON_EFFECTUE, tb, ta, textes::NON_EFFECTUE);
      COMPARER(textes::THEME, ta);
      COMPARER(textes::TABLE_DETAIL, ta);
    }
  }
}

TEST(CompositionLignes, ErreursCommePrintf) {
  for (const std::string& texte : textes_limites()) {
    const char* t = texte.c_str();
    for (long long ligne : LIGNES) {
      COMPARER(textes::ERREUR_SQLI, ligne, t, t);
      COMPARER(textes::ERREUR_SQLS, ligne, t, "select 'x'");
      COMPARER(textes::ERREUR_SQLX, ligne, "T1", t);
      COMPARER(textes::ERREUR_SQLSET, ligne, t, t);
      COMPARER(textes::ERREUR_SQLT, ligne, t, t);
      COMPARER(textes::ERREUR_LIGNE, ligne, t, t);
      COMPARER(textes::ERREUR_TOLERANCE, ligne, t, t);
      COMPARER(textes::ERREUR_MEMOIRE, ligne, t, "SQLI");
      COMPARER(textes::ERREUR_SANS_EGAL, ligne, t, "SQLSET");
      for (int borne : {0, 59999, INT32_MIN, INT32_MAX}) {
        COMPARER(textes::ERREUR_TROP_LONG, ligne, t, "SQLX", borne);
        COMPARER(textes::ERREUR_VALEUR_TROP_LONGUE, ligne, t, textes::VALEUR_DE_VARIABLE, borne);
      }
    }
    for (int code : ENTIERS) {
      COMPARER(textes::ERREUR_ORACLE, code, t);
      COMPARER(textes::ERREUR_CONNEXION, code, t);
      COMPARER(textes::RAPPORT_ERREUR_MOTEUR, code, t);
    }
  }
}

// The directives that the hand composition leaves to printf, and the rest of its own: the
// line is printf's whole, whichever composes it.
TEST(CompositionLignes, AutresDirectives) {
  for (int n : ENTIERS) {
    for (double reel : {0.0, 100.0, 33.333333, -0.005, 1e300}) {
      COMPARER(textes::RESUME, n, n, reel, n, reel);
      COMPARER(textes::DUREE_TRAITEMENT, reel);
    }
    COMPARER("%05d|%+d|% d|%.3d|%x|%-8d|%8d|%-3i|%u|%%", n, n, n, n, static_cast<unsigned>(n), n, n, n,
             static_cast<unsigned>(n));
    COMPARER("%ld %lu %zu %lld %llu", static_cast<long>(n), static_cast<unsigned long>(n), static_cast<std::size_t>(n),
             static_cast<long long>(n), static_cast<unsigned long long>(n));
  }
  for (const std::string& texte : textes_limites()) {
    const char* t = texte.c_str();
    COMPARER("%c%-3c%3c|%10.3s|%-10.0s|%.100s|%*s|", 'a', '\xE9', 'z', t, t, t, 4, t);
    COMPARER(textes::VERIF_OPERATEUR_SUIVI, '=', '\xE9', '=');
    COMPARER(textes::RAPPORT_CONSOLE_OMISE, texte.size());
  }
}

}  // namespace
