// ASSERT: the comparison of the expected value with the last result, its tally, and the
// verdict (OK, KO or NON EFFECTUE) handed to the run's observers.
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "commun/run.h"
#include "scenario/commandes.h"

namespace {

// The outcome of `operateur` for a comparison whose sign is `ordre` (<0, 0, >0 for the
// expected value against the result).
verdict comparer(char operateur, int ordre) {
  switch (operateur) {
    case '=': return ordre == 0 ? verdict::OK : verdict::KO;
    case '<': return ordre < 0 ? verdict::OK : verdict::KO;
    case '>': return ordre > 0 ? verdict::OK : verdict::KO;
    case '!': return ordre != 0 ? verdict::OK : verdict::KO;
    default: return verdict::NON_EFFECTUE;
  }
}

// The text order of strcmp: bytes as unsigned characters; embedded zero bytes count too.
int ordre_textes(const std::string& attendu, const std::string& obtenu) {
  int ordre = attendu.compare(obtenu);
  return ordre < 0 ? -1 : (ordre > 0 ? 1 : 0);
}

int ordre_entiers(int32_t attendu, int32_t obtenu) { return attendu < obtenu ? -1 : (attendu > obtenu ? 1 : 0); }

// theo read as atoi reads it. A number beyond the 32-bit range gives the nearest bound, as the
// Windows runtime's atoi does, never the wrapped low bits of a wider integer.
int32_t lire_entier(const std::string& texte) {
  long long valeur = std::strtoll(texte.c_str(), nullptr, 10);
  if (valeur > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (valeur < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(valeur);
}

}  // namespace

void rendre_verdict(t_run& run, const t_verdict_vu& vu) {
  ++(vu.obtenu == verdict::OK ? run.compteurs.nb_ok : run.compteurs.nb_ko);
  emettre_verdict(run, vu);
}

void executer_assert(t_run& run, const char* valeur) {
  char operateur = valeur[0];
  const t_dernier_resultat& resultat = run.dernier_resultat;
  verdict obtenu = verdict::NON_EFFECTUE;
  switch (resultat.type_reel) {
    case type_resultat::ENTIER:
      obtenu = comparer(operateur, ordre_entiers(lire_entier(run.etat_test.theo), resultat.reel_entier));
      break;
    case type_resultat::TEXTE:
      obtenu = comparer(operateur, ordre_textes(run.etat_test.theo, resultat.reel_texte));
      break;
    case type_resultat::AUCUN: break;
  }
  t_verdict_vu vu;
  vu.obtenu = obtenu;
  vu.ligne = run.num_ligne;
  vu.assertion = valeur;
  vu.operateur = operateur;
  vu.theo = run.etat_test.theo;
  vu.entier = resultat.type_reel == type_resultat::ENTIER;
  vu.reel_entier = resultat.reel_entier;
  vu.reel_texte = &resultat.reel_texte;
  rendre_verdict(run, vu);
}
