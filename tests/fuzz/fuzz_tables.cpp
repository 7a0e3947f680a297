// Fuzz target of the whole results: a random LIGNE value, whose cells written back must read
// back the same; then random tables compared with random small caps, which the comparison must
// never pass, and whose verdict must match a plain comparison of the whole tables.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "scenario/tables.h"
#include "verifier.h"

namespace {

// A text that lire_ligne_table refuses still gives a row, with the raw text as its one cell, so no
// draw is lost.
ligne_table ligne_au_hasard(FuzzedDataProvider& fournisseur) {
  std::string valeur = fournisseur.ConsumeRandomLengthString(24);
  lecture_ligne lecture = lire_ligne_table(valeur);
  return lecture.lue ? lecture.cellules : ligne_table{valeur};
}

// Reads, writes and reads again. The first comparison is on cells because the written text may
// differ from `valeur`; the second one requires that writing be stable from then on.
void verifier_relecture(const std::string& valeur) {
  lecture_ligne lecture = lire_ligne_table(valeur);
  if (!lecture.lue) {
    verifier(!lecture.raison.empty(), "un refus donne sa raison");
    return;
  }
  verifier(!lecture.cellules.empty(), "une ligne lue a au moins une cellule");
  std::string ecrite = ecrire_ligne_table(lecture.cellules);
  lecture_ligne relue = lire_ligne_table(ecrite);
  verifier(relue.lue && relue.cellules == lecture.cellules, "une ligne ecrite se relit en les memes cellules");
  verifier(ecrire_ligne_table(relue.cellules) == ecrite, "une ligne relue s'ecrit de meme");
  // The empty text is tested first, since front() and back() on it are undefined.
  verifier(ecrite.empty() || (ecrite.front() != ' ' && ecrite.back() != ' '), "pas de blanc aux bouts");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  FuzzedDataProvider fournisseur(donnees, taille);
  verifier_relecture(fournisseur.ConsumeRandomLengthString(200));

  std::optional<tolerance> tol;
  if (fournisseur.ConsumeBool()) tol = lire_tolerance(fournisseur.ConsumeRandomLengthString(8)).valeur;
  std::string a = fournisseur.ConsumeRandomLengthString(16), b = fournisseur.ConsumeRandomLengthString(16);
  verifier(valeurs_egales(a, b, tol) == valeurs_egales(b, a, tol), "l'egalite ne depend pas du cote");
  // Reads as an implication: a pair equal without tolerance must stay equal with `tol`, while a
  // pair that differs without it passes here whatever `tol` answers.
  verifier(!valeurs_egales(a, b, std::nullopt) || valeurs_egales(a, b, tol), "une tolerance n'ote aucune egalite");

  ordre_comparaison ordre = fournisseur.ConsumeBool() ? ordre_comparaison::SANS_ORDRE : ordre_comparaison::ORDONNE;
  bool garder = fournisseur.ConsumeBool();
  // The caps may be 0, and are small beside the tables drawn below, so that many runs reach them.
  plafonds_comparaison plafonds{fournisseur.ConsumeIntegralInRange<std::int64_t>(0, 8),
                                fournisseur.ConsumeIntegralInRange<std::int64_t>(0, 8),
                                fournisseur.ConsumeIntegralInRange<std::int64_t>(0, 2000)};
  std::vector<ligne_table> attendues, obtenues;
  for (int n = fournisseur.ConsumeIntegralInRange(0, 6); n > 0; --n) attendues.push_back(ligne_au_hasard(fournisseur));
  for (int n = fournisseur.ConsumeIntegralInRange(0, 20); n > 0; --n) {
    // Often a copy of an expected row, so that equal tables come up.
    bool copie = !attendues.empty() && fournisseur.ConsumeBool();
    obtenues.push_back(copie ? attendues[fournisseur.ConsumeIntegralInRange<std::size_t>(0, attendues.size() - 1)]
                             : ligne_au_hasard(fournisseur));
  }

  comparaison_table comparaison = commencer_comparaison(attendues, ordre, tol, garder, plafonds);
  std::size_t donnees_lignes = 0;
  for (const ligne_table& ligne : obtenues) {
    bool encore = ajouter_ligne(comparaison, ligne);
    // Both caps are checked before the break, so they must hold even after the row that the
    // comparison turned down.
    verifier(lignes_tenues(comparaison) <= plafonds.lignes, "jamais plus de lignes tenues que le plafond");
    verifier(comparaison.octets_tenus <= plafonds.octets, "jamais plus d'octets tenus que le plafond");
    if (!encore) break;
    ++donnees_lignes;
  }
  // With 2 expected rows and a surplus cap of 3, five rows are counted; a sixth is given too, but
  // ajouter_ligne must answer false for it and the loop stops before counting it.
  verifier(donnees_lignes == std::min<std::size_t>(obtenues.size(), attendues.size() + plafonds.surplus),
           "la comparaison demande les lignes jusqu'au plafond du surplus, pas au-dela");
  resultat_comparaison resultat = terminer_comparaison(comparaison);
  verifier(resultat.differences.size() <= static_cast<std::size_t>(PLAFOND_DIFFERENCES), "au plus dix differences");
  verifier(resultat.differences_en_tout >= static_cast<std::int64_t>(resultat.differences.size()), "le reste compte");
  std::vector<std::string> lignes = lignes_difference(resultat);
  // With ten differences at most, the bound is 32 lines.
  verifier(lignes.size() <= 3 * static_cast<std::size_t>(PLAFOND_DIFFERENCES) + 2, "un affichage borne");
  verifier((resultat.issue == issue_comparaison::EGALES) == lignes.empty(), "des lignes de difference sur un KO seul");
  for (const std::string& ligne : lignes) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would pass
    // for control characters.
    verifier(std::none_of(ligne.begin(), ligne.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
             "les caracteres de controle sont montres");
  }
  // `obtenues` also holds rows never given when the loop stopped early, so the flag must then be
  // false for this to hold.
  if (resultat.obtenues_completes) verifier(resultat.obtenues == obtenues, "l'enregistrement recoit toutes les lignes");

  // The whole tables compared plainly, when nothing was capped.
  if (resultat.compte_plafonne || resultat.trop_pour_trier) return 0;
  bool egales = attendues.size() == obtenues.size();
  if (ordre == ordre_comparaison::ORDONNE) {
    // Tables of different sizes skip the loop, which keeps `k` inside both.
    for (std::size_t k = 0; egales && k < attendues.size(); ++k) egales = lignes_egales(attendues[k], obtenues[k], tol);
  } else if (!tol) {
    // Without tolerance equality is exact, so two tables match in any order when their sorted rows
    // do. Sorting in place has to come after the check on resultat.obtenues, which needs the order
    // of arrival.
    std::sort(attendues.begin(), attendues.end());
    std::sort(obtenues.begin(), obtenues.end());
    egales = attendues == obtenues;
  } else {
    // Closeness within a tolerance is not transitive: with 1 allowed, 1 matches 2 and 2 matches 3,
    // but 1 does not match 3. Sorting could pair the wrong rows, so no plain verdict is available.
    return 0;
  }
  verifier((resultat.issue == issue_comparaison::EGALES) == egales, "le verdict est celui des tables entieres");
  return 0;
}
