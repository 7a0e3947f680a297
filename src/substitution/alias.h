// Aliases of PAUSE and SYSTEM lines: {name} references replaced from the [alias] section of
// the configuration file.
#pragma once

#include <string>
#include <string_view>

// Only the first 249 characters of an alias value are used.
inline constexpr int LG_VAL_ALIAS = 250;

// The value of alias `nom` in `valeur`, read from the configuration file; false, printing
// nothing, when it is undefined (missing, or its value begins with '*').
struct t_encodages;
bool lire_alias(const t_encodages& encodages, std::string_view nom, std::string& valeur);

// `texte` with every {name} replaced by the value of key `name` of section [alias], or null
// when a referenced alias is undefined (missing, or its value begins with '*'): then
// "Alias %s non defini" has been printed on the console for the first such name.
// The result is in `sortie`.
struct t_run;
const std::string* substituer_alias(t_run& run, std::string_view texte, std::string& sortie);
