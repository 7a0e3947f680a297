// The command interpreter: what each scenario keyword does with its line, the last query
// result (dernier_resultat, in commun/etat.h) included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commun/etat.h"
#include "commun/run.h"
#include "scenario/lecteur.h"
#include "scenario/tables.h"

// The whole-result state of the current test, cleared by ID: its expected table (the LIGNE lines
// since the ID), its tolerance, and the query of its last SQLT, which each ASSERT after it runs
// (the order of the comparison is only known at the ASSERT).
struct t_table_test {
  std::vector<ligne_table> attendues;  // LIGNE
  std::optional<tolerance> tol;        // TOLERANCE, from its line to the end of the test
  std::string sqlT;                    // SQLT, joined and expanded
  bool sqlT_pret = false;              // SQLT: its statement could be held whole
  long long ligne_sqlT = 0;            // SQLT: its first line, cited by its error line
};
extern t_table_test table_test;

// Runs the query of the last SQLT, its rows fed to `comparaison`. False after its error line
// (the rows handed before the failure then count for nothing).
bool executer_requete_table(t_run& run, comparaison_table& comparaison);

// Called by executer_scenario before its first read.
void debuter_scenario();

// Carries out the command that the reader yielded.
void executer_commande(t_run& run, const commande_lue& commande);

// ASSERT: compares theo with the last result, counts the verdict and hands it to the run's
// observers.
void executer_assert(t_run& run, const char* valeur);
