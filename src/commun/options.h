// The command line: `varnok [options] scenario.sce...`. The options are one table in options.cpp;
// their values land in `options` (run.h), the only place the rest of the run reads them from.
#pragma once

#include <string>
#include <vector>

// What the command line asks for.
enum class demande { EXECUTER, AIDE, VERSION, ERREUR };

struct t_ligne_de_commande {
  demande quoi = demande::ERREUR;
  std::string scenario;  // EXECUTER: the (first) scenario path, as typed
  // EXECUTER: every scenario or folder named, as typed, in order; more than one is a campaign.
  std::vector<std::string> scenarios;
  // The options given, as the runs of a campaign's scenarios are given them: every one but
  // the campaign's own, by its long name, each value as its own argument.
  std::vector<std::string> options_enfant;
  // ERREUR: what is wrong, one line; empty when the command line holds no option at all (a
  // plain argument count error, answered with the one-line usage of a run without options).
  std::string erreur;
};

// Reads argv[1..argc-1] into `options` (set back to its defaults first). Options come before
// the scenarios, a lone "--" ends them; no scenario, an empty one or an option after one gives
// ERREUR.
// Prints nothing.
struct t_options;
t_ligne_de_commande analyser_ligne_de_commande(t_options& options, int argc, const char* const* argv);

// The usage text of --help: the command line, then one line per option of the table.
std::string texte_aide();
