// The command interpreter: what each scenario keyword does with its line, the last query
// result (the run's dernier_resultat) included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "commun/run.h"
#include "scenario/lecteur.h"
#include "scenario/tables.h"

// Runs the query of the last SQLT, its rows fed to `comparaison`. False after its error line
// (the rows handed before the failure then count for nothing).
bool executer_requete_table(t_run& run, comparaison_table& comparaison);

// Called by executer_scenario before its first read.
void debuter_scenario(t_run& run);

// Carries out the command that the reader yielded.
void executer_commande(t_run& run, const commande_lue& commande);

// ASSERT: compares theo with the last result, counts the verdict and hands it to the run's
// observers.
void executer_assert(t_run& run, const char* valeur);
// The one writer of the tallies of verdicts: counts `vu` and hands it to the observers.
void rendre_verdict(t_run& run, const t_verdict_vu& vu);
