// The start of a text that every report format copies as it is, found sixteen bytes at a time:
// the same as the byte-by-byte rule for every byte value, at every place around the blocks.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "rapports/composition.h"

namespace {

// The rule: a control character, DEL and beyond, or a character that one format escapes.
bool a_voir(unsigned char c) { return c < 0x20 || c >= 0x7F || std::strchr("&<>\"'\\#", c) != nullptr; }

TEST(DebutCommun, CommeLaRegleOctetParOctet) {
  for (std::size_t taille : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 130u}) {
    EXPECT_EQ(debut_commun(std::string(taille, 'a')), taille);
    for (std::size_t place = 0; place < taille; ++place) {
      for (int c = 0; c < 256; ++c) {
        std::string texte(taille, 'a');
        texte[place] = static_cast<char>(c);
        // A second byte to see after the first: only the first counts.
        if (place + 1 < taille) texte[taille - 1] = '<';
        std::size_t attendu = a_voir(static_cast<unsigned char>(c)) ? place : (place + 1 < taille ? taille - 1 : taille);
        ASSERT_EQ(debut_commun(texte), attendu) << "taille " << taille << ", octet " << c << " en " << place;
      }
    }
  }
}

// A text is escaped the same whatever its caller knows of its clean start: nothing, all of it
// but its last byte, or all of it.
TEST(AjouterEchappe, MemesOctetsQuelQueSoitLeDebutConnu) {
  for (format_texte format : {format_texte::XML_TEXTE, format_texte::XML_ATTRIBUT, format_texte::YAML, format_texte::TAP}) {
    for (const std::string& debut : {std::string(), std::string("T1     - Mesure 1 (theo 7, reel 7)"), std::string("\xE9t\xE9 <")}) {
      for (int c = 0; c < 256; ++c) {
        std::string texte = debut + static_cast<char>(c);
        t_tampon sans_rien, connu;
        ajouter_echappe(sans_rien, texte, format, 0);
        ajouter_echappe(connu, texte, format, debut_commun(texte));
        ASSERT_EQ(connu.texte(), sans_rien.texte()) << "format " << static_cast<int>(format) << ", octet " << c;
      }
    }
  }
}

// Integers and durations written in place: the digits printf gives, at every change of length.
TEST(AjouterEntier, CommePrintf) {
  for (long long valeur : {0LL, 7LL, -7LL, 9LL, 10LL, 99LL, 100LL, -100LL, 9999LL, 10000LL, 2147483647LL, -2147483648LL,
                           LLONG_MAX, LLONG_MIN}) {
    t_tampon sortie;
    sortie += "<";
    sortie.ajouter_entier(valeur);
    sortie += ">";
    char attendu[32];
    std::snprintf(attendu, sizeof attendu, "<%lld>", valeur);
    EXPECT_EQ(sortie.texte(), attendu);
  }
  // Seconds with three decimals; a negative duration is written as none.
  for (int32_t ms : {0, 1, 9, 10, 999, 1000, 9999, 10000, 123456, INT32_MAX, -1, INT32_MIN}) {
    t_tampon sortie;
    sortie += "<";
    ajouter_secondes(sortie, ms);
    sortie += ">";
    char attendu[32];
    long long positif = ms < 0 ? 0 : ms;
    std::snprintf(attendu, sizeof attendu, "<%lld.%03lld>", positif / 1000, positif % 1000);
    EXPECT_EQ(sortie.texte(), attendu);
  }
}

}  // namespace
