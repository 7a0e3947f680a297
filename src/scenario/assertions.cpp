// ASSERT: the comparison of the expected value with the last result, its tally, and the
// verdict (OK, KO or NON EFFECTUE) handed to the run's observers.
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "commun/run.h"
#include "scenario/commandes.h"
#include "scenario/tables.h"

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

// Under a tolerance, '=' and '!' on one value also take as equal two numbers that valeurs_egales
// finds within it; '<' and '>' keep the plain order.
int ordre_tolere(const t_run& run, char operateur, const std::string& attendu, const std::string& obtenu, int ordre) {
  const std::optional<tolerance>& tol = run.table_test.tol;
  if (ordre == 0 || !tol || (operateur != '=' && operateur != '!')) return ordre;
  return valeurs_egales(attendu, obtenu, tol) ? 0 : ordre;
}

// What a failed query shows for its result, as a failed SQLS does.
const std::string reel_en_echec = ECHEC_TEXTE;

// ASSERT after a SQLT: '=' compares the tables row by row, '~' sorted first, '!' holds when the
// ordered comparison finds them different; '<', '>' and the rest are not performed. A query
// that fails is a KO whatever the operator.
void assert_table(t_run& run, const char* valeur, char operateur) {
  const t_table_test& table = run.table_test;
  t_zones_table& zones = run.zones_table;
  t_verdict_vu vu;
  vu.ligne = run.num_ligne;
  vu.assertion = valeur;
  vu.operateur = operateur;
  vu.sur_table = true;
  zones.difference.clear();
  if (operateur != '=' && operateur != '!' && operateur != '~') {
    rendre_verdict(run, vu);
    return;
  }
  ordre_comparaison ordre = operateur == '~' ? ordre_comparaison::SANS_ORDRE : ordre_comparaison::ORDONNE;
  bool garder = run.options.enregistrer && operateur != '!';
  comparaison_table comparaison = commencer_comparaison(table.attendues, ordre, table.tol, garder);
  resultat_comparaison resultat;
  if (executer_requete_table(run, comparaison)) {
    resultat = terminer_comparaison(comparaison);
    zones.decompte_theo = decompte_attendu(resultat);
    zones.decompte_reel = decompte_obtenu(resultat);
    bool tient = operateur == '!' ? resultat.issue == issue_comparaison::DIFFERENTES
                                  : resultat.issue == issue_comparaison::EGALES;
    vu.obtenu = tient ? verdict::OK : verdict::KO;
    vu.table = &resultat;
    if (!tient) zones.difference = lignes_difference(resultat);
  } else {
    resultat.lignes_attendues = static_cast<std::int64_t>(table.attendues.size());
    zones.decompte_theo = decompte_attendu(resultat);
    vu.obtenu = verdict::KO;
  }
  vu.theo = zones.decompte_theo;
  vu.reel_texte = vu.table != nullptr ? &zones.decompte_reel : &reel_en_echec;
  vu.difference = &zones.difference;
  rendre_verdict(run, vu);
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
    case type_resultat::ENTIER: {
      int ordre = ordre_entiers(lire_entier(run.etat_test.theo), resultat.reel_entier);
      if (ordre != 0 && run.table_test.tol) {
        ordre = ordre_tolere(run, operateur, run.etat_test.theo, std::to_string(resultat.reel_entier), ordre);
      }
      obtenu = comparer(operateur, ordre);
      break;
    }
    case type_resultat::TEXTE:
      obtenu = comparer(operateur, ordre_tolere(run, operateur, run.etat_test.theo, resultat.reel_texte,
                                                ordre_textes(run.etat_test.theo, resultat.reel_texte)));
      break;
    case type_resultat::TABLE: assert_table(run, valeur, operateur); return;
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
