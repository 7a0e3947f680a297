// The JUnit XML report: test cases streamed to a temporary file made new for them beside the
// report, the counts written into the room left for them at the end, then the file moved into
// place in one step.
#include <cstdio>
#include <filesystem>

#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "rapports/composition.h"
#include "rapports/modele.h"

namespace {

// Test cases go to the temporary file by LOT_RAPPORT bytes.
constexpr std::size_t LOT_RAPPORT = 1 << 16;
// Room left in each opening element for its counts, which are known at the end: XML allows any
// blanks between attributes, so what the counts do not fill stays blank.
constexpr std::size_t PLACE_COMPTES = 120;

class ecrivain_junit : public ecrivain_rapport {
 public:
  ecrivain_junit(suivi_tests& suivi, const std::string& chemin) : ecrivain_rapport(suivi), chemin_donne(chemin) {}

  void ouvrir(const std::string& chemin_tap, const t_pris_par_le_run& pris_par_le_run) {
    chemin_final = chemin_du_rapport(chemin_donne);
    bool refuse = chemin_final.empty() || pris_par_le_run(chemin_final) ||
                  (!chemin_tap.empty() && meme_fichier(chemin_final, chemin_tap));
    // The test cases go to a file of a name of their own beside the report, made for them.
    if (!refuse) fichier = creer_fichier_unique(chemin_final, chemin_final, chemin_temporaire);
    if (!fichier) {
      chemin_temporaire.clear();  // nothing of ours to remove
      signaler(textes::ERREUR_OUVERTURE_RAPPORT, chemin_donne);
      return;
    }
    supprimer_a_l_arret(chemin_temporaire);
    if (!ecrire_entete()) signaler(textes::ERREUR_ECRITURE_RAPPORT, chemin_donne);
  }

  void test_termine(const t_test_termine& termine) override;

  bool terminer(const t_bilan_rapports& bilan) override {
    if (!ecrire_fin(bilan)) signaler(textes::ERREUR_ECRITURE_RAPPORT, chemin_donne);
    return !en_echec;
  }

  void nettoyer() override {
    if (chemin_temporaire.empty()) return;
    ne_plus_supprimer_a_l_arret(chemin_temporaire);
    if (en_echec) std::remove(chemin_temporaire.c_str());
  }

 private:
  void envoyer() override {
    if (!fichier || en_attente.vide()) return;
    bool reussi = std::fwrite(en_attente.data(), 1, en_attente.size(), fichier.get()) == en_attente.size();
    en_attente.vider();
    if (!reussi) signaler(textes::ERREUR_ECRITURE_RAPPORT, chemin_donne);
  }
  bool ecrire_entete();
  bool ecrire_comptes(long position, bool avec_sautes, const t_bilan_rapports& bilan, const std::string& temps);
  bool ecrire_fin(const t_bilan_rapports& bilan);

  std::string chemin_donne;       // as the option gave it, for the error lines
  std::string chemin_final;       // the file replaced at the end
  std::string chemin_temporaire;  // the test cases' file
  t_tampon en_attente;
  t_tampon zone;  // composition of the opening elements and of their counts
  long position_comptes_suites = 0;
  long position_comptes_suite = 0;
};

void ecrivain_junit::test_termine(const t_test_termine& termine) {
  const t_test_suivi& test = termine.test;
  issue resultat = termine.resultat;
  t_tampon& cas = en_attente;
  cas += "    <testcase name=\"";
  ajouter_xml(cas, termine.nom, true, termine.propre_nom);
  cas += "\" classname=\"";
  ajouter_xml(cas, test.classe, true, test.propre_classe);
  cas += "\" time=\"";
  ajouter_secondes(cas, termine.duree_ms);
  cas += "\">\n";
  const char* element = nullptr;
  std::string_view genre;
  switch (resultat) {
    case issue::ECHEC: element = "failure", genre = test.genre_echec; break;
    case issue::ERREUR: element = "error", genre = textes::RAPPORT_GENRE_ERREUR; break;
    case issue::SAUTE: element = "skipped", genre = termine.message; break;
    case issue::REUSSI: break;
  }
  if (element != nullptr) {
    std::string_view premiere = termine.message;
    premiere = premiere.substr(0, premiere.find('\n'));
    cas.append("      <").append(element).append(" type=\"").append(genre).append("\" message=\"");
    ajouter_xml(cas, premiere, true);
    if (resultat == issue::ERREUR && !test.instruction.empty()) {
      // The engine's answer too, which is what a CI page shows of the error.
      std::string reponse;
      formater(reponse, textes::RAPPORT_ECHEC_APRES_ERREUR, test.code, test.erreur.c_str());
      ajouter_xml(cas, reponse, true);
    }
    cas += "\">";
    ajouter_xml(cas, termine.message, false);
    cas.append("</").append(element).append(">\n");
  }
  if (!termine.console.empty()) {
    cas += "      <system-out>";
    ajouter_xml(cas, termine.console, false, termine.propre_console);
    cas += "</system-out>\n    </testcase>\n";
  } else {
    cas += "    </testcase>\n";
  }
  if (cas.size() >= LOT_RAPPORT) envoyer();
}

// The start of the report, its counts left blank, as the first bytes of its file.
bool ecrivain_junit::ecrire_entete() {
  zone.vider();
  zone += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"";
  ajouter_xml(zone, suivi.nom_scenario(), true);
  zone += '"';
  position_comptes_suites = static_cast<long>(zone.size());
  zone.append(PLACE_COMPTES, ' ');
  zone += ">\n  <testsuite name=\"";
  ajouter_xml(zone, suivi.nom_scenario(), true);
  zone.append("\" timestamp=\"").append(suivi.horodatage_debut()).append("\" hostname=\"");
  ajouter_xml(zone, nom_machine(), true);
  zone += '"';
  position_comptes_suite = static_cast<long>(zone.size());
  zone.append(PLACE_COMPTES, ' ');
  zone += ">\n";
  return std::fwrite(zone.data(), 1, zone.size(), fichier.get()) == zone.size();
}

// Writes the counts of an opening element into its room at `position`.
bool ecrivain_junit::ecrire_comptes(long position, bool avec_sautes, const t_bilan_rapports& bilan,
                                    const std::string& temps) {
  zone.vider();
  ajouter_comptes_junit(zone, bilan.nb_rapportes, bilan.nb_echecs, bilan.nb_erreurs, avec_sautes ? bilan.nb_sautes : -1);
  zone.append(" time=\"").append(temps).append("\"");
  std::FILE* f = fichier.get();
  return std::fseek(f, position, SEEK_SET) == 0 && std::fwrite(zone.data(), 1, zone.size(), f) == zone.size();
}

// The closing elements, the counts in their room, then the file moved into place in one step.
bool ecrivain_junit::ecrire_fin(const t_bilan_rapports& bilan) {
  t_tampon secondes;
  ajouter_secondes(secondes, bilan.duree_ms);
  std::string temps(secondes.texte());
  static const char FIN[] = "  </testsuite>\n</testsuites>\n";
  envoyer();
  if (!fichier) return false;
  std::FILE* f = fichier.get();
  bool reussi = std::fwrite(FIN, 1, sizeof FIN - 1, f) == sizeof FIN - 1;
  reussi = reussi && ecrire_comptes(position_comptes_suites, false, bilan, temps);
  reussi = reussi && ecrire_comptes(position_comptes_suite, true, bilan, temps);
  reussi = std::fclose(fichier.release()) == 0 && reussi;
  return reussi && remplacer_fichier(chemin_temporaire, chemin_final);
}

}  // namespace

std::unique_ptr<ecrivain_rapport> ouvrir_junit(suivi_tests& suivi, const std::string& chemin,
                                               const std::string& chemin_tap, const t_pris_par_le_run& pris_par_le_run) {
  auto ecrivain = std::make_unique<ecrivain_junit>(suivi, chemin);
  ecrivain->ouvrir(chemin_tap, pris_par_le_run);
  return ecrivain;
}
