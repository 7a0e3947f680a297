// The command interpreter: what each scenario keyword does with its line, the last query
// result (dernier_resultat, in commun/etat.h) included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "commun/etat.h"
#include "scenario/lecteur.h"

// Called by executer_scenario before its first read.
void debuter_scenario();

// Carries out the command that the reader yielded.
void executer_commande(const commande_lue& commande);

// ASSERT: compares theo with the last result and writes the verdict (log, then console).
void executer_assert(const char* valeur);
