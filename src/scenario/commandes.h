// The command interpreter: what each scenario keyword does with its line, the last query
// result (dernier_resultat, in commun/etat.h) included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "commun/etat.h"
#include "commun/run.h"
#include "scenario/lecteur.h"

// Called by executer_scenario before its first read.
void debuter_scenario();

// Carries out the command that the reader yielded.
void executer_commande(t_run& run, const commande_lue& commande);

// ASSERT: compares theo with the last result, counts the verdict and hands it to the run's
// observers.
void executer_assert(t_run& run, const char* valeur);
