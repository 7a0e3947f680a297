// The look-ahead of a run: the commands read before their turn, kept whole, and the statements
// among them whose texts are known now, announced to the session before a statement is sent.
#pragma once

#include <deque>
#include <string>

#include "commun/run.h"
#include "scenario/lecteur.h"

// A command read before its turn, with its texts of its own: its views point into them.
struct commande_gardee {
  std::string ligne, valeur, nom, texte;
  commande_lue commande;
};

// The commands read ahead, in the scenario's order; the first is the one being carried out.
struct anticipation {
  std::deque<commande_gardee> gardees;
  bool fin = false;       // the reader has given its last command
  bool possible = false;  // the scenario's source may be read ahead (not a FIFO: its writer may wait for the run)
};

// Before the statement of `commande` (SQLI, SQLS, SQLSET, SQLX) is run: when the session takes
// statements ahead, the commands after it are read into `a` (the command itself kept first, as it
// may still be the reader's), and the statements among them whose texts are known now are
// announced, up to the first that depends on what is not known yet: a variable that a pending
// SQLSET sets, a PAUSE, a SYSTEM, an SQLT, an ASSERT that would run the query of an SQLT. Gives
// the command to carry out, which stays valid until it is taken off `a`.
const commande_lue& anticiper(t_run& run, lecteur_scenario& lecteur, anticipation& a, const commande_lue& commande);
