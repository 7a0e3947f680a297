// The log and console writer of the run's events: each verdict line in the log then on the
// console, and each THEME line, the values shown with their control characters made visible.
#include "rapports/rapports.h"

#include <string>

#include "commun/run.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "rapports/modele.h"

namespace {

class journal : public observateur_run {
 public:
  void theme(t_run& run, const char* nom) override { ecrire_log_puis_console(run, textes::THEME, nom); }

  void verdict_rendu(t_run& run, const t_verdict_vu& v) override {
    if (v.faute_de_memoire) return;
    const t_etat_test& test = run.etat_test;
    const char* id = texte_visible(test.id_test, zone_id);
    const char* txt = texte_visible(test.txt_test, zone_txt);
    if (v.obtenu == verdict::NON_EFFECTUE) {
      ecrire_log_puis_console(run, textes::LIGNE_NON_EFFECTUE, id, txt, textes::NON_EFFECTUE);
      return;
    }
    const char* theo = v.sur_table ? v.theo.data() : texte_visible(test.theo, zone_theo);
    if (v.entier) {
      formater(texte_verdict, textes::VERDICT_ENTIER, id, txt, theo, v.reel_entier);
    } else {
      formater(texte_verdict, textes::VERDICT_TEXTE, id, txt, theo, texte_visible(*v.reel_texte, zone_reel));
    }
    ecrire_log_puis_console(run, textes::LIGNE_VERDICT, texte_verdict.c_str(),
                            v.obtenu == verdict::OK ? textes::OK : textes::KO);
    // The lines of a difference show their cells with control characters already made visible.
    if (v.difference != nullptr) {
      for (const std::string& ligne : *v.difference) ecrire_log_puis_console(run, textes::TABLE_DETAIL, ligne.c_str());
    }
  }

 private:
  // Area of the verdict text, and of the values it shows with their control characters made
  // visible, reused from one assertion to the next.
  std::string texte_verdict;
  std::string zone_id, zone_txt, zone_theo, zone_reel;
};

}  // namespace

std::unique_ptr<observateur_run> creer_journal() { return std::make_unique<journal>(); }

std::unique_ptr<observateur_run> creer_suivi_tests() { return std::make_unique<suivi_tests>(); }
