// Fuzz target of the scenario reader: the commands it yields from an in-memory scenario
// (physical lines, comments, keywords, the '=' of SET and SQLSET, continuation lines), checked
// against the bytes they come from. Commands are not carried out: SYSTEM and PAUSE would act outside.
#include <cstdint>
#include <string>
#include <string_view>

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
long long lignes_attendues(const std::string& texte) {
  long long lignes = 0;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  std::string texte = developper(donnees, taille);
  lecteur_scenario lecteur{std::string_view(texte)};
  commande_lue c;
  long long lignes = 0;
  std::uint64_t fin = 0;
  while (lire_commande(lecteur, c)) {
    verifier(c.premiere_ligne == lignes + 1 && c.derniere_ligne >= c.premiere_ligne, "les lignes se suivent");
    verifier(c.debut == fin && c.debut <= c.debut_valeur && c.debut_valeur <= c.fin_vue && c.fin_vue <= c.fin_texte &&
                 c.fin_texte <= c.fin && c.fin <= texte.size(),
             "les octets d'une commande suivent ceux de la precedente");
    verifier(c.fin > c.debut, "une ligne prend au moins un octet");
    verifier(c.ligne.size() <= MAX_LIG_SCE - 1 && c.ligne.find('\0') == std::string_view::npos &&
                 c.ligne.find_first_of("\r\n") == std::string_view::npos,
             "une ligne s'arrete a sa fin de ligne ou a son premier octet nul");
    verifier(c.ligne == std::string_view(texte).substr(c.debut, c.fin_vue - c.debut), "une ligne est ses octets");
    verifier(c.valeur.data() >= c.ligne.data() && c.valeur.data() + c.valeur.size() == c.ligne.data() + c.ligne.size(),
             "la valeur commence dans la ligne");
    for (std::string_view vue : {c.ligne, c.valeur, c.nom, c.texte}) {
      verifier(vue.empty() || vue.data()[vue.size()] == '\0', "chaque texte est un texte C");
    }
    forme_valeur forme = c.cle == mot_cle::AUCUN ? forme_valeur::TEXTE : decrire(c.cle).forme;
    bool instruction = forme == forme_valeur::INSTRUCTION || forme == forme_valeur::AFFECTATION_INSTRUCTION;
    if (instruction && !c.sans_egal && !c.trop_long) {
      verifier(c.texte.size() <= MAX_LIG_SCE - 1, "un texte joint trop long est signale");
      verifier(c.texte.find('\n') == std::string_view::npos, "un texte joint ne garde aucune fin de ligne");
    }
    if (!instruction) verifier(c.derniere_ligne == c.premiere_ligne, "seule une instruction prend des lignes de suite");
    lignes = c.derniere_ligne;
    fin = c.fin;
  }
  verifier(lignes == lignes_attendues(texte), "chaque ligne physique est lue et comptee une fois");
  verifier(fin == texte.size(), "tous les octets sont lus");
  return 0;
}
