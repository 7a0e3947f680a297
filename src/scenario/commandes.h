// The command interpreter: what each scenario keyword does with its line, and the result of
// the last query that the assertions compare.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "scenario/lecteur.h"

// Kind of the last query result.
enum class type_resultat : int { AUCUN = -1, ENTIER = 1, TEXTE = 2 };

// The last query result; set to AUCUN when a scenario starts, changed only by SQLI, SQLS
// (kind and value) and SQLSET (the text value only).
struct t_dernier_resultat {
  type_resultat type_reel = type_resultat::AUCUN;
  int32_t reel_entier = 0;  // SQLI: its value, or -907 after a failure
  std::string reel_texte;   // SQLS, SQLSET: its value, or "?" after a failure; kept whole
};
extern t_dernier_resultat dernier_resultat;

// Value of reel_entier after a failed SQLI, and of reel_texte after a failed SQLS or SQLSET.
inline constexpr int32_t ECHEC_ENTIER = -907;
inline constexpr const char* ECHEC_TEXTE = "?";

// Called by executer_scenario before its first read.
void debuter_scenario();

// Carries out the command `cle` of the current line `ligne`, whose value begins at `decalage`.
// SET and SQLSET cut the line at its first '='.
void executer_commande(mot_cle cle, char* ligne, std::size_t decalage);

// ASSERT: compares theo with the last result and writes the verdict (log, then console).
void executer_assert(const char* valeur);
