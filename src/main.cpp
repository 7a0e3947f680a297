// Entry point and run driver of varnok: from the command line to the exit code, through the
// files, the settings, the connection, the scenario, the closing block and the summary.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bdd/bdd.h"
#include "campagne/campagne.h"
#include "commun/configuration.h"
#include "commun/run.h"
#include "commun/options.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "rapports/composition.h"
#include "rapports/rapports.h"
#include "scenario/enregistrement.h"
#include "scenario/lecteur.h"
#include "scenario/verification.h"

namespace {

constexpr int CODE_SUCCES = 0;
constexpr int CODE_ECHEC = 1;
// With --code-retour: the run went to its end, and a test failed, or a report or the log was
// not written whole.
constexpr int CODE_TESTS_EN_ECHEC = 2;

double secondes(int32_t debut, int32_t fin) { return static_cast<int32_t>(fin - debut) / 1000.0; }

enum class destination { LOG, CONSOLE };

// The summary line, in the log or on the console. With no declared test the percentages
// have no value and show as "-.--". Composed by calls the compiler checks, then written whole.
void ecrire_resume(t_run& run, destination vers) {
  const t_compteurs& c = run.compteurs;
  std::string resume;
  if (c.nb_tests == 0) {
    formater(resume, textes::RESUME_SANS_TEST, c.nb_tests, c.nb_ko, c.nb_ok);
  } else {
    formater(resume, textes::RESUME, c.nb_tests, c.nb_ko, part_des_tests(c.nb_ko, c.nb_tests), c.nb_ok,
             part_des_tests(c.nb_ok, c.nb_tests));
  }
  if (vers == destination::LOG) {
    ecrire_log(run, "%s", resume.c_str());
  } else {
    ecrire_console(run, "%s", resume.c_str());
  }
}

// Says on the console which file is read as UTF-8 because of its bytes, and how to go back.
void annoncer_encodages(t_run& run) {
  const t_encodages& encodages = run.encodages;
  std::string nom_ini = std::filesystem::path(chemin_ini()).filename().string();
  if (encodages.ligne_utf8_configuration != 0) {
    ecrire_console(run, textes::CONFIGURATION_LUE_EN_UTF8, encodages.ligne_utf8_configuration, nom_ini.c_str());
  }
  if (encodages.ligne_utf8_scenario != 0) {
    ecrire_console(run, textes::SCENARIO_LU_EN_UTF8, encodages.ligne_utf8_scenario, nom_ini.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  int32_t debut = horloge_ms();
  preparer_console();
  t_run run;
  const t_options& options = run.options;
  t_ligne_de_commande ligne_de_commande = analyser_ligne_de_commande(run.options, argc, argv);
  switch (ligne_de_commande.quoi) {
    case demande::AIDE: ecrire_console(run, "%s", texte_aide().c_str()); return CODE_SUCCES;
    case demande::VERSION: ecrire_console(run, textes::VERSION_COURTE, textes::VERSION + 1); return CODE_SUCCES;
    case demande::EXECUTER:
    case demande::ERREUR: break;
  }
  if (ligne_de_commande.quoi == demande::EXECUTER && est_une_campagne(run, ligne_de_commande)) {
    return executer_campagne(run, ligne_de_commande);
  }
  if (ligne_de_commande.quoi == demande::EXECUTER && options.verifier) {
    return verifier_fichier_scenario(run, ligne_de_commande.scenario);
  }
  ecrire_console(run, textes::BANNIERE, textes::VERSION);
  ecrire_console(run, "%s\n", chemin_ini().c_str());

  if (ligne_de_commande.quoi == demande::ERREUR) {
    if (ligne_de_commande.erreur.empty()) {
      ecrire_console(run, "%s", textes::USAGE);
    } else {
      ecrire_console(run, "%s%s", ligne_de_commande.erreur.c_str(), texte_aide().c_str());
    }
    return CODE_ECHEC;
  }

  const char* chemin_scenario = ligne_de_commande.scenario.c_str();
  // Refused like a missing file, before any log is created beside it.
  run.fichier_scenario.reset(ouvrir_fichier_scenario(chemin_scenario));
  if (!run.fichier_scenario) {
    ecrire_console(run, textes::ERREUR_OUVERTURE_SCENARIO, chemin_scenario);
    return CODE_ECHEC;
  }
  lecteur_scenario lecteur(run.fichier_scenario.get());
  if (lire_debut_scenario(lecteur) == debut_scenario::UTF16) {
    run.fichier_scenario.reset();
    ecrire_console(run, textes::ERREUR_SCENARIO_UTF16, chemin_scenario);
    return CODE_ECHEC;
  }

  std::string chemin_log = construire_chemin_log(chemin_scenario);
  if (!ouvrir_log(run, chemin_log)) {
    run.fichier_scenario.reset();
    ecrire_console(run, textes::ERREUR_OUVERTURE_LOG, chemin_log.c_str());
    return CODE_ECHEC;
  }

  if (lire_config(run) == 1) {
    ecrire_console(run, "%s", textes::ERREUR_SECTION_INIT);
    std::string nom, a_cote;
    if (configuration_introuvable(nom, a_cote)) ecrire_console(run, textes::CONFIGURATION_INTROUVABLE, nom.c_str(), a_cote.c_str());
    return CODE_ECHEC;
  }
  choisir_encodage_scenario(run.encodages, lecteur);
  annoncer_encodages(run);
  if (lire_delais(run) == 1) return CODE_ECHEC;

  // The observers of the run, from the options: the outcome model of the reports first (a THEME
  // line's console text is its), the HTML report, record mode, then the writer of the verdict
  // and THEME lines.
  if (options.code_retour || !options.junit.empty() || !options.tap.empty()) {
    run.observateurs.push_back(creer_suivi_tests());
  }
  if (!options.html.empty()) run.observateurs.push_back(creer_rapport_html());
  enregistrement_theo* enregistrement = nullptr;
  if (options.enregistrer) {
    auto observateur = std::make_unique<enregistrement_theo>();
    enregistrement = observateur.get();
    run.observateurs.push_back(std::move(observateur));
  }
  run.observateurs.push_back(creer_journal());
  emettre_debut_run(run, chemin_scenario, chemin_log);
  ecrire_debut_campagne();
  if (connecter_bdd(run, run.parametres.connexion_BDD) != 0) {
    emettre_echec_connexion(run);
    emettre_fin_run(run);
    ecrire_log(run, "%s", textes::LOG_ERREUR_CONNEXION);
    fermer_log(run);
    ecrire_bilan_campagne(false, 0, 0, 0, true);
    run.fichier_scenario.reset();
    return CODE_ECHEC;
  }

  int32_t connecte = horloge_ms();
  ecrire_console(run, textes::CONNECTE_EN, secondes(debut, connecte));
  afficher_avertissement_connexion(run);

  int32_t debut_traitement = horloge_ms();
  ecrire_console(run, textes::DATE_DEBUT_CONSOLE, horodatage().c_str());
  emettre_debut_scenario(run, run.fichier_scenario.get());
  executer_scenario(run, lecteur);
  bool tests_en_echec = emettre_fin_run(run);

  ecrire_log(run, textes::REGLE, ligne_repetee('-', LG_REGLE).c_str());
  ecrire_log(run, textes::DATE_FIN, horodatage().c_str());
  ecrire_resume(run, destination::LOG);
  ecrire_console(run, textes::DATE_FIN, horodatage().c_str());
  ecrire_resume(run, destination::CONSOLE);
  ecrire_log(run, textes::REGLE_FINALE, ligne_repetee('=', LG_REGLE).c_str());

  run.fichier_scenario.reset();
  fermer_log(run);
  liberer_bdd(run);

  int32_t fin = horloge_ms();
  ecrire_console(run, textes::DUREE_TRAITEMENT, secondes(debut_traitement, fin));
  // A log that lacks lines fails the run as a report that could not be written does. Without
  // --code-retour the code stays that of a run gone to its end: the console had every line.
  bool echec = tests_en_echec || log_incomplet(run);
  // In a campaign, the run's tallies are its, whatever record mode does next.
  ecrire_bilan_campagne(true, run.compteurs.nb_tests, run.compteurs.nb_ko, run.compteurs.nb_ok, echec);
  if (enregistrement != nullptr && enregistrer_scenario(run, *enregistrement, chemin_scenario) != 0) return CODE_ECHEC;
  return options.code_retour && echec ? CODE_TESTS_EN_ECHEC : CODE_SUCCES;
}
