// Checking a scenario without running it: the lines that a run would pass over in silence or
// carry out otherwise than they seem to ask, and the --verifier command that prints them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// One finding: the physical line it is about and its text (Windows-1252, without the
// "file:line: avertissement: " prefix).
struct constat {
  int32_t ligne;
  std::string message;
};

// Whether the configuration defines the alias `nom` (a value that begins with '*' does not).
using alias_connu = std::function<bool(const std::string& nom)>;

// The findings of a scenario, in the order of their lines. `lignes` are its physical lines as
// the reader gives them (each up to its first zero byte, its line end as one LF when it has one);
// the lines are followed as a run follows them, continuation lines included.
std::vector<constat> verifier_scenario(const std::vector<std::string>& lignes, const alias_connu& alias_defini);

// Reads `fichier` into physical lines as the run's reader does; the numbers of the lines that
// held a zero byte go to `lignes_a_octet_nul` when it is given.
std::vector<std::string> lire_lignes_scenario(std::FILE* fichier, std::vector<int32_t>* lignes_a_octet_nul = nullptr);

// The finding of a scenario whose lines hold zero bytes (a run ends each line's text at its
// first one): one, on the first such line, with their count; none without.
std::vector<constat> constats_octets_nuls(const std::vector<int32_t>& lignes_a_octet_nul);

// --verifier: checks the scenario file `chemin` against the configuration file and prints one
// line per finding ("chemin:line: avertissement: ..."). Connects to nothing and writes no log.
// Returns 0 without finding, 2 with findings, 1 (after an error line) when the scenario or the
// configuration file cannot be read.
int verifier_fichier_scenario(const std::string& chemin);
