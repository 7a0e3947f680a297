// The campaign's reports (--junit, --tap, --html): each scenario's run writes its own reports into a
// folder of the campaign's, and once every run has ended they are merged, in the campaign's
// order, into one file per format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct t_run;

enum class etat_scenario { NON_LANCE, TERMINE, NON_DEMARRE, EN_ERREUR };

// One scenario of a campaign and what became of it.
struct t_scenario_campagne {
  std::string chemin;
  etat_scenario etat = etat_scenario::NON_LANCE;
  std::string raison;  // NON_DEMARRE, EN_ERREUR: why, in a few words
  int nb_tests = 0, nb_ko = 0, nb_ok = 0;
  bool echec = false;  // TERMINE: a test failed, or the run's log was not written whole
  double duree = 0;
};

// The reports asked for and the folder the runs write theirs to.
struct t_rapports_campagne {
  std::string junit_donne, tap_donne, html_donne;  // as the options give them, for the error lines
  std::string junit, tap, html;                    // the files replaced at the end; empty: none
  std::string dossier;                             // the runs' reports; empty when no report is asked for
  int32_t debut = 0;
  std::string horodatage_debut;
};

// Checks the paths of the reports asked for (a report refused gets its error line and is left
// out, as in a single run) and makes the folder of the runs' reports.
t_rapports_campagne preparer_rapports_campagne(t_run& run, const std::vector<t_scenario_campagne>& liste);

// Appends to `arguments` the report options of the run of scenario `indice`, and to
// `environnement` the variables ("NOM=valeur") they need.
void options_rapports_enfant(const t_rapports_campagne& rapports, std::size_t indice,
                             std::vector<std::string>& arguments, std::vector<std::string>& environnement);

// True for a report option of the command line, which the runs of a campaign are not given as it is.
bool option_de_rapport(const std::string& nom);

// Writes the merged reports from the runs' own, then removes their folder.
void ecrire_rapports_campagne(t_run& run, t_rapports_campagne& rapports, const std::vector<t_scenario_campagne>& liste);
