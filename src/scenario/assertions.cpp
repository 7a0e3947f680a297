// ASSERT: the comparison of the expected value with the last result, the verdict line
// (OK, KO or NON EFFECTUE) in the log then on the console, and its tally.
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "commun/etat.h"
#include "commun/rapports.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "scenario/commandes.h"
#include "scenario/enregistrement.h"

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

// Area of the verdict text, and of the values it shows with their control characters made
// visible, reused from one assertion to the next.
std::string texte_verdict;
std::string zone_id, zone_txt, zone_theo, zone_reel;

}  // namespace

void executer_assert(const char* valeur) {
  char operateur = valeur[0];
  const t_dernier_resultat& resultat = dernier_resultat;
  verdict obtenu = verdict::NON_EFFECTUE;
  switch (resultat.type_reel) {
    case type_resultat::ENTIER:
      obtenu = comparer(operateur, ordre_entiers(lire_entier(etat_test.theo), resultat.reel_entier));
      break;
    case type_resultat::TEXTE:
      obtenu = comparer(operateur, ordre_textes(etat_test.theo, resultat.reel_texte));
      break;
    case type_resultat::AUCUN: break;
  }

  const t_etat_test& test = etat_test;
  const char* id = texte_visible(test.id_test, zone_id);
  const char* txt = texte_visible(test.txt_test, zone_txt);
  if (obtenu == verdict::NON_EFFECTUE) {
    ecrire_log_puis_console(textes::LIGNE_NON_EFFECTUE, id, txt, textes::NON_EFFECTUE);
    ++compteurs.nb_ko;
    noter_non_effectue(num_ligne, valeur);
    noter_assertion(num_ligne, operateur, false, false);
    return;
  }
  const char* theo = texte_visible(test.theo, zone_theo);
  if (resultat.type_reel == type_resultat::ENTIER) {
    formater(texte_verdict, textes::VERDICT_ENTIER, id, txt, theo, resultat.reel_entier);
  } else {
    formater(texte_verdict, textes::VERDICT_TEXTE, id, txt, theo, texte_visible(resultat.reel_texte, zone_reel));
  }
  bool tient = obtenu == verdict::OK;
  ecrire_log_puis_console(textes::LIGNE_VERDICT, texte_verdict.c_str(), tient ? textes::OK : textes::KO);
  ++(tient ? compteurs.nb_ok : compteurs.nb_ko);
  if (suivi_des_tests) {
    bool entier = resultat.type_reel == type_resultat::ENTIER;
    noter_verdict(obtenu, test.theo,
                  entier ? std::string_view(std::to_string(resultat.reel_entier)) : resultat.reel_texte);
  }
  noter_assertion(num_ligne, operateur, true, tient);
}
