// Entry point and run driver of varnok: from the command line to the exit code, through the
// files, the settings, the connection, the scenario, the closing block and the summary.
#include <cstdio>
#include <filesystem>

#include "bdd/bdd.h"
#include "commun/configuration.h"
#include "commun/etat.h"
#include "commun/options.h"
#include "commun/plateforme.h"
#include "commun/run.h"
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

// The summary line, in the log or on the console. With no declared test the percentages
// have no value and show as "-.--".
void ecrire_resume(void (*ecrire)(const char*, ...)) {
  const t_compteurs& c = compteurs;
  if (c.nb_tests == 0) {
    ecrire(textes::RESUME_SANS_TEST, c.nb_tests, c.nb_ko, c.nb_ok);
    return;
  }
  ecrire(textes::RESUME, c.nb_tests, c.nb_ko, part_des_tests(c.nb_ko, c.nb_tests), c.nb_ok,
         part_des_tests(c.nb_ok, c.nb_tests));
}

// Says on the console which file is read as UTF-8 because of its bytes, and how to go back.
void annoncer_encodages() {
  std::string nom_ini = std::filesystem::path(chemin_ini()).filename().string();
  if (encodages.ligne_utf8_configuration != 0) {
    ecrire_console(textes::CONFIGURATION_LUE_EN_UTF8, encodages.ligne_utf8_configuration, nom_ini.c_str());
  }
  if (encodages.ligne_utf8_scenario != 0) {
    ecrire_console(textes::SCENARIO_LU_EN_UTF8, encodages.ligne_utf8_scenario, nom_ini.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  int32_t debut = horloge_ms();
  preparer_console();
  t_ligne_de_commande ligne_de_commande = analyser_ligne_de_commande(argc, argv);
  switch (ligne_de_commande.quoi) {
    case demande::AIDE: ecrire_console("%s", texte_aide().c_str()); return CODE_SUCCES;
    case demande::VERSION: ecrire_console(textes::VERSION_COURTE, textes::VERSION + 1); return CODE_SUCCES;
    case demande::EXECUTER:
    case demande::ERREUR: break;
  }
  if (ligne_de_commande.quoi == demande::EXECUTER && options.verifier) {
    return verifier_fichier_scenario(ligne_de_commande.scenario);
  }
  ecrire_console(textes::BANNIERE, textes::VERSION);
  ecrire_console("%s\n", chemin_ini().c_str());

  if (ligne_de_commande.quoi == demande::ERREUR) {
    if (ligne_de_commande.erreur.empty()) {
      ecrire_console("%s", textes::USAGE);
    } else {
      ecrire_console("%s%s", ligne_de_commande.erreur.c_str(), texte_aide().c_str());
    }
    return CODE_ECHEC;
  }

  const char* chemin_scenario = ligne_de_commande.scenario.c_str();
  // Refused like a missing file, before any log is created beside it.
  fichier_scenario.reset(ouvrir_fichier_scenario(chemin_scenario));
  if (!fichier_scenario) {
    ecrire_console(textes::ERREUR_OUVERTURE_SCENARIO, chemin_scenario);
    return CODE_ECHEC;
  }
  lecteur_scenario lecteur(fichier_scenario.get());
  if (lire_debut_scenario(lecteur) == debut_scenario::UTF16) {
    fichier_scenario.reset();
    ecrire_console(textes::ERREUR_SCENARIO_UTF16, chemin_scenario);
    return CODE_ECHEC;
  }

  std::string chemin_log = construire_chemin_log(chemin_scenario);
  if (!ouvrir_log(chemin_log)) {
    fichier_scenario.reset();
    ecrire_console(textes::ERREUR_OUVERTURE_LOG, chemin_log.c_str());
    return CODE_ECHEC;
  }

  if (lire_config() == 1) {
    ecrire_console("%s", textes::ERREUR_SECTION_INIT);
    std::string nom, a_cote;
    if (configuration_introuvable(nom, a_cote)) ecrire_console(textes::CONFIGURATION_INTROUVABLE, nom.c_str(), a_cote.c_str());
    return CODE_ECHEC;
  }
  choisir_encodage_scenario(lecteur);
  annoncer_encodages();
  if (lire_delais() == 1) return CODE_ECHEC;

  // The observers of the run, from the options: the outcome model of the reports first (a THEME
  // line's console text is its), the HTML report, record mode, then the writer of the verdict
  // and THEME lines.
  t_run run;
  if (options.code_retour || !options.junit.empty() || !options.tap.empty()) {
    run.observateurs.push_back(creer_suivi_tests());
  }
  if (!options.html.empty()) run.observateurs.push_back(creer_rapport_html());
  if (options.enregistrer) run.observateurs.push_back(creer_enregistrement());
  run.observateurs.push_back(creer_journal());
  ecouter_console(&run);
  emettre_debut_run(run, chemin_scenario, chemin_log);
  if (connecter_bdd(parametres.connexion_BDD) != 0) {
    emettre_echec_connexion(run);
    emettre_fin_run(run);
    ecouter_console(nullptr);
    ecrire_log("%s", textes::LOG_ERREUR_CONNEXION);
    fermer_log();
    fichier_scenario.reset();
    return CODE_ECHEC;
  }

  int32_t connecte = horloge_ms();
  ecrire_console(textes::CONNECTE_EN, secondes(debut, connecte));
  afficher_avertissement_connexion();

  int32_t debut_traitement = horloge_ms();
  ecrire_console(textes::DATE_DEBUT_CONSOLE, horodatage().c_str());
  compteurs = t_compteurs{};
  emettre_debut_scenario(run, fichier_scenario.get());
  suivre_scenario(true);
  executer_scenario(run, lecteur);
  suivre_scenario(false);
  bool tests_en_echec = emettre_fin_run(run);

  ecrire_log(textes::REGLE, ligne_repetee('-', LG_REGLE).c_str());
  ecrire_log(textes::DATE_FIN, horodatage().c_str());
  ecrire_resume(ecrire_log);
  ecrire_console(textes::DATE_FIN, horodatage().c_str());
  ecrire_resume(ecrire_console);
  ecrire_log(textes::REGLE_FINALE, ligne_repetee('=', LG_REGLE).c_str());

  fichier_scenario.reset();
  fermer_log();
  liberer_bdd();

  int32_t fin = horloge_ms();
  ecrire_console(textes::DUREE_TRAITEMENT, secondes(debut_traitement, fin));
  if (options.enregistrer && enregistrer_scenario(chemin_scenario) != 0) return CODE_ECHEC;
  // A log that lacks lines fails the run as a report that could not be written does. Without
  // --code-retour the code stays that of a run gone to its end: the console had every line.
  bool echec = tests_en_echec || log_incomplet();
  return options.code_retour && echec ? CODE_TESTS_EN_ECHEC : CODE_SUCCES;
}
