// The TAP report: a version line, one record per test as it ends (its YAML block says why it
// failed), the plan at the end. Records go to the file as the run goes.
#include <cstdint>

#include "commun/plateforme.h"
#include "commun/textes.h"
#include "commun/veille.h"
#include "rapports/composition.h"
#include "rapports/modele.h"

namespace {

// TAP records wait here until they go to the file, whole, in one write: when they pass
// LOT_RAPPORT bytes, when the last write is DELAI_TAP_MS old, before the run waits (PAUSE,
// SYSTEM), while a statement runs long (from the watch's thread) and at the end. A run stopped
// at any moment leaves whole records and no plan.
constexpr std::size_t LOT_RAPPORT = 1 << 16;
constexpr int32_t DELAI_TAP_MS = 100;
// While the main flow waits on a statement, the watch sends what ended before it (envoyer, on
// the watch's thread); it looks every PERIODE_VEILLE_MS whether the wait goes on.
constexpr int PERIODE_VEILLE_MS = 25;

void ajouter_champ_yaml(t_tampon& sortie, const char* cle, std::string_view valeur, std::size_t deja_vu = 0) {
  sortie.append("  ").append(cle).append(": \"");
  ajouter_echappe(sortie, valeur, format_texte::YAML, deja_vu);
  sortie += "\"\n";
}

class ecrivain_tap : public ecrivain_rapport {
 public:
  ecrivain_tap(suivi_tests& suivi, const std::string& chemin) : ecrivain_rapport(suivi), chemin(chemin) {}

  bool ouvrir(const t_pris_par_le_run& pris_par_le_run) {
    if (!pris_par_le_run(chemin) && !lien_mort(chemin) && !fichier_en_lecture_seule(chemin)) {
      fichier.reset(std::fopen(chemin.c_str(), "wb"));
    }
    if (!fichier) {
      signaler(textes::ERREUR_OUVERTURE_RAPPORT, chemin);
      return false;
    }
    en_attente += "TAP version 13\n";
    envoyer();
    return true;
  }

  void envoyer() override {
    if (!fichier || en_attente.vide()) return;
    bool reussi = ecrire_d_un_trait(fichier.get(), en_attente.data(), en_attente.size());
    en_attente.vider();
    dernier_envoi = horloge_ms();
    if (!reussi) signaler(textes::ERREUR_ECRITURE_RAPPORT, chemin);
  }

  void test_termine(const t_test_termine& termine) override;

  bool terminer(const t_bilan_rapports& bilan) override {
    en_attente += "1..";
    en_attente.ajouter_entier(bilan.nb_rapportes);
    en_attente += '\n';
    envoyer();
    if (fichier && std::fclose(fichier.release()) != 0) signaler(textes::ERREUR_ECRITURE_RAPPORT, chemin);
    return !en_echec;
  }

 private:
  std::string chemin;
  t_tampon en_attente;
  int32_t dernier_envoi = 0;
};

void ecrivain_tap::test_termine(const t_test_termine& termine) {
  const t_test_suivi& test = termine.test;
  issue resultat = termine.resultat;
  t_tampon& t = en_attente;
  if (resultat == issue::ECHEC || resultat == issue::ERREUR) {
    t += "not ok ";
  } else {
    t += "ok ";
  }
  t.ajouter_entier(termine.numero);
  t += " - ";
  ajouter_echappe(t, termine.nom, format_texte::TAP, termine.propre_nom);
  if (resultat == issue::SAUTE) {
    t += " # SKIP ";
    ajouter_echappe(t, termine.message, format_texte::TAP);
  }
  t += "\n  ---\n  duree_ms: ";
  t.ajouter_entier(termine.duree_ms);
  t += '\n';
  if (resultat != issue::REUSSI) ajouter_champ_yaml(t, "message", termine.message);
  if (resultat == issue::ECHEC && test.nb_ko > 0) {
    ajouter_champ_yaml(t, "theo", test.theo);
    ajouter_champ_yaml(t, "reel", test.reel);
    if (!test.difference.empty()) ajouter_champ_yaml(t, "difference", sans_fin_de_ligne(test.difference));
  }
  if ((resultat == issue::ECHEC && test.echec_vu) || resultat == issue::ERREUR) {
    if (!test.instruction.empty()) {
      t += "  ligne: ";
      t.ajouter_entier(test.ligne);
      t += '\n';
      ajouter_champ_yaml(t, "instruction", test.instruction);
      t += "  code: ";
      t.ajouter_entier(test.code);
      t += '\n';
    }
    ajouter_champ_yaml(t, "erreur", test.erreur);
  }
  if (!termine.console.empty()) {
    // ajouter_champ_yaml's pieces, written as two literals: most records end with this field.
    t += "  console: \"";
    ajouter_echappe(t, termine.console, format_texte::YAML, termine.propre_console);
    t += "\"\n  ...\n";
  } else {
    t += "  ...\n";
  }
  if (t.size() >= LOT_RAPPORT || static_cast<int32_t>(termine.maintenant - dernier_envoi) >= DELAI_TAP_MS) envoyer();
}

void envoyer_depuis_la_veille(void* ecrivain) { static_cast<ecrivain_tap*>(ecrivain)->envoyer(); }

}  // namespace

std::unique_ptr<ecrivain_rapport> ouvrir_tap(suivi_tests& suivi, const std::string& chemin,
                                             const t_pris_par_le_run& pris_par_le_run) {
  auto ecrivain = std::make_unique<ecrivain_tap>(suivi, chemin);
  // Tests that end before a long statement reach the file while it runs.
  if (ecrivain->ouvrir(pris_par_le_run)) veiller_attentes(envoyer_depuis_la_veille, ecrivain.get(), PERIODE_VEILLE_MS);
  return ecrivain;
}
