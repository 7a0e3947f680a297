// Checking a scenario without running it: the lines that a run would pass over in silence or
// carry out otherwise than they seem to ask, and the --verifier command that prints them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scenario/lecteur.h"

// One finding: the physical line it is about and its text (Windows-1252, without the
// "file:line: avertissement: " prefix).
struct constat {
  long long ligne;
  std::string message;
};

// Whether the configuration defines the alias `nom` (a value that begins with '*' does not).
using alias_connu = std::function<bool(const std::string& nom)>;

// The findings of the scenario that `lecteur` reads, in the order of their lines; its commands
// are followed as a run follows them, continuation lines included (the reader is made to keep
// them). A scenario whose lines hold zero bytes (a run ends each line's text at its first one)
// has one finding more, on the first such line, with their count.
std::vector<constat> verifier_scenario(lecteur_scenario& lecteur, const alias_connu& alias_defini);

// --verifier: checks the scenario file `chemin` against the configuration file and prints one
// line per finding ("chemin:line: avertissement: ..."). Connects to nothing and writes no log.
// Returns 0 without finding, 2 with findings, 1 (after an error line) when the scenario or the
// configuration file cannot be read.
struct t_run;
int verifier_fichier_scenario(t_run& run, const std::string& chemin);
