// Fuzz target of the scenario reader: the line loop of a run (physical lines, comments,
// keywords, the '=' of SET and SQLSET, continuation lines joined by joindre_suite) over an
// in-memory scenario file. Commands are not carried out: SYSTEM and PAUSE would act outside.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "commun/etat.h"
#include "scenario/lecteur.h"
#include "verifier.h"

namespace {

// The scenario of an input. Byte 0x01, a count n and a byte c stand for (n + 1) * 256 copies of
// c, so that short inputs reach lines of 60000 characters and statements too long to hold.
// Past TAILLE_MAX the shorthand is read as plain bytes, which keeps every run short.
constexpr std::size_t TAILLE_MAX = 6 * MAX_LIG_SCE;

std::string developper(const uint8_t* donnees, std::size_t taille) {
  std::string texte;
  for (std::size_t i = 0; i < taille; ++i) {
    if (donnees[i] == 0x01 && i + 2 < taille && texte.size() < TAILLE_MAX) {
      texte.append((donnees[i + 1] + 1u) * 256u, static_cast<char>(donnees[i + 2]));
      i += 2;
    } else {
      texte += static_cast<char>(donnees[i]);
    }
  }
  return texte;
}

// The physical lines of `texte`, counted as the reader must count them: LF, CR LF and a CR
// alone end a line, and a line that fills MAX_LIG_SCE - 1 characters ends there.
int32_t lignes_attendues(const std::string& texte) {
  int32_t lignes = 0;
  std::size_t longueur = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    char c = texte[i];
    if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    ++longueur;
    if (c == '\n' || c == '\r' || longueur == MAX_LIG_SCE - 1) {
      ++lignes;
      longueur = 0;
    }
  }
  return lignes + (longueur > 0 ? 1 : 0);
}

char ligne[MAX_LIG_SCE];

void joindre(const char* valeur) {
  bool trop_long = false;
  const char* joint = joindre_suite(valeur, trop_long);
  std::size_t longueur = std::strlen(joint);
  verifier(longueur < 2 * MAX_LIG_SCE, "un texte joint tient dans sa zone");
  // A statement too long to be held is not run: only the flag counts then.
  if (trop_long) return;
  verifier(longueur <= MAX_LIG_SCE - 1, "un texte joint trop long est signale");
  verifier(std::strchr(joint, '\n') == nullptr, "un texte joint ne garde aucune fin de ligne");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  std::string texte = developper(donnees, taille);
  if (texte.empty()) return 0;
  fichier_scenario.reset(fmemopen(texte.data(), texte.size(), "r"));
  if (!fichier_scenario) return 0;
  num_ligne = 0;
  while (lire_ligne_physique(fichier_scenario.get(), ligne, MAX_LIG_SCE) != 0) {
    if (char* fin = std::strchr(ligne, '\n')) *fin = '\0';
    ++num_ligne;
    ligne_reconnue reconnue = reconnaitre_ligne(ligne);
    verifier(reconnue.decalage <= std::strlen(ligne), "la valeur commence dans la ligne");
    switch (reconnue.cle) {
      case mot_cle::SQLI:
      case mot_cle::SQLS:
      case mot_cle::SQLX: joindre(ligne + reconnue.decalage); break;
      case mot_cle::SQLSET:
      case mot_cle::SET:
        if (char* egal = std::strchr(ligne + reconnue.decalage, '=')) {
          *egal = '\0';
          if (reconnue.cle == mot_cle::SQLSET) joindre(egal + 1);
        }
        break;
      default: break;
    }
  }
  verifier(num_ligne == lignes_attendues(texte), "chaque ligne physique est lue et comptee une fois");
  fichier_scenario.reset();
  return 0;
}
