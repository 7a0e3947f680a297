// The memory of a whole-result query: a query of N rows fetched through the session layer and
// compared, in order, with a table of three expected rows, as a SQLT test would; the peak memory
// of the process is measured outside (bench/run.sh).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bdd/bdd.h"
#include "scenario/tables.h"

namespace {

bool ajouter(void* contexte, ligne_resultat& ligne) {
  return ajouter_ligne(*static_cast<comparaison_table*>(contexte), std::move(ligne));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: varnok_lignes USER/PWD@SERVICE ROWS\n");
    return 2;
  }
  long lignes = std::atol(argv[2]);
  if (connecter_bdd(argv[1]) != 0) return 1;
  // Rows (x, 'nom x', x / 2) for x from 1 to ROWS, on every engine.
  std::string requete = "with recursive n(x) as (select 1 union all select x + 1 from n where x < " +
                        std::to_string(lignes) + ") select x, 'nom ' || x, x * 0.5 from n";
  std::vector<ligne_table> attendues = {{"1", "nom 1", "0.5"}, {"2", "nom 2", "1"}, {"3", "nom 3", "1.5"}};
  comparaison_table comparaison = commencer_comparaison(std::move(attendues), ordre_comparaison::ORDONNE, std::nullopt, false);
  bool reussi = bdd_requete_lignes(connexion, requete, ajouter, &comparaison);
  if (!reussi) afficher_erreur_oracle();
  resultat_comparaison resultat = terminer_comparaison(comparaison);
  std::printf("(theo %s, reel %s) %s\n", decompte_attendu(resultat).c_str(), decompte_obtenu(resultat).c_str(),
              resultat.issue == issue_comparaison::EGALES ? "equal" : "different");
  liberer_bdd();
  return reussi ? 0 : 1;
}
