// Where the configuration file and the log are, and reading the run settings.
#pragma once

#include <string>
#include <string_view>

struct t_run;
struct t_encodages;

// Path of the configuration file: the executable's path with its extension replaced by "ini"
// (or ".ini" appended when its file name has none); the copy in the current directory,
// shown as "./name.ini", wins over the one beside the executable. Computed on the first call.
const std::string& chemin_ini();

// True when no configuration file stands at either place chemin_ini() looks: `nom` then holds
// its file name, looked for in the current folder, and `a_cote` the path beside the executable.
// A file that exists, even unreadable, counts as found; a folder does not.
bool configuration_introuvable(std::string& nom, std::string& a_cote);

// The configuration path rule applied to a given executable path; `existe_ici` tells whether
// a file of the given base name opens in the current directory.
std::string construire_chemin_ini(const std::string& executable, bool (*existe_ici)(const std::string&));

// The log path of a scenario: its file name's extension replaced by ".LOG", ".LOG" appended
// when the file name has no '.', and appended too when the result would be the scenario itself.
std::string construire_chemin_log(const std::string& scenario);

// Fills `encodages` from the key encodage of section [config] of chemin_ini() (utf-8: the
// scenario, the configuration and the log in UTF-8) and from the configuration's byte-order mark;
// without the key, from the configuration's first line holding a byte above 0x7F (valid UTF-8:
// the configuration and the log in UTF-8). The scenario's own is chosen later
// (choisir_encodage_scenario).
void lire_encodages(t_encodages& encodages);

// Reads section [config] of chemin_ini() once into the run's `configuration`, then fills its
// `encodages` (as lire_encodages does) and its `parametres`.
// Returns 0 when connexion_BDD is not empty afterwards, 1 when it is (missing file, section or
// key, or an empty value).
int lire_config(t_run& run);

// The value of `cle` in `section` of chemin_ini() as the tool's text: converted from UTF-8 when
// the configuration is in UTF-8, then cut to `capacite` - 1 characters; `defaut` (the tool's
// text) when the file, the section or the key is missing.
std::string lire_valeur_config(const t_encodages& encodages, const char* section, const char* cle, const char* defaut,
                               std::size_t capacite);

// A time limit as written by the user: a whole number of seconds from 0 to DELAI_MAX, digits
// only; an empty text means 0 (no limit). False, `secondes` untouched, for anything else.
bool lire_secondes(std::string_view texte, int& secondes);

// Fills the run's `delais` from the options --delai-requete and --delai-connexion, or where one
// is not given, from its key delai_requete or delai_connexion of [config] as lire_config read it (absent or empty:
// no limit). Returns 0 when both are valid, 1 after printing a line that names the first
// invalid key and its value. Reads the key pipeline of [config] too (run.pipeline).
int lire_delais(t_run& run);
