// The campaign: many scenarios in one command, each a whole run of its own in a child process
// of the tool's own executable, at most N at a time, then one summary of them all.
#pragma once

#include <string>
#include <vector>

struct t_run;
struct t_ligne_de_commande;

// True when the command line asks for a campaign: more than one scenario, a folder, or an
// option of the campaign's own (-j, --lot, --recursif).
bool est_une_campagne(const t_run& run, const t_ligne_de_commande& ligne);

// Runs the campaign (or checks its scenarios, with --verifier) and returns the exit code.
int executer_campagne(t_run& run, const t_ligne_de_commande& ligne);

// In the run of one scenario of a campaign: the environment variables through which the
// campaign tells it its worker slot and where to write its outcome.
inline constexpr const char* VARIABLE_TRAVAILLEUR = "VARNOK_TRAVAILLEUR";
inline constexpr const char* VARIABLE_BILAN = "VARNOK_BILAN";
// Tells the campaign, when the run is in one, that the run has begun (it is about to connect):
// a run that ends after this without its outcome ended in error, whatever its exit code, and
// not refused before it started (a process ended by force on Windows has an exit code only).
void ecrire_debut_campagne();
// Writes the run's outcome for its campaign, when it runs in one: `connecte` false for a run
// whose connection failed, else its tallies and whether a test failed.
void ecrire_bilan_campagne(bool connecte, int nb_tests, int nb_ko, int nb_ok, bool echec);
