// The scenario reader: the line loop of a run, keyword recognition, and the joining of the
// continuation lines of SQL statements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

// Scenario keywords, in their order of comparison.
enum class mot_cle { TITLE, THEME, ID, TXT, THEO, SQLI, SQLSET, SQLS, SQLX, PAUSE, ASSERT, SYSTEM, ECHO, SET, AUCUN };

struct ligne_reconnue {
  mot_cle cle;
  std::size_t decalage;  // where the value begins, never past the end of the line
};

// The keyword that begins `ligne` (exact, case-sensitive, first column) and the offset of its
// value; AUCUN for a comment or a line without keyword.
ligne_reconnue reconnaitre_ligne(std::string_view ligne);

// The keyword as written in a scenario.
const char* nom_mot_cle(mot_cle cle);

// True when a statement text goes on over the next physical line: its last backslash is its
// last character or is followed by exactly one more (a continuation line is tested with its LF).
bool se_prolonge(std::string_view texte);

// Reads one physical line of at most `capacite` - 1 characters, its line end included, into
// `zone`. LF, CR LF and a CR alone each end a line and are stored as one LF. A zero byte is
// stored like any other character (a text then ends there). A scenario in UTF-8 is converted
// as it is read, so the capacity counts the tool's characters. The bytes that lire_debut_scenario
// or choisir_encodage_scenario read ahead in `fichier` come first. Returns the number of
// characters stored, 0 only at the end of the file or on a read error.
std::size_t lire_ligne_physique(std::FILE* fichier, char* zone, std::size_t capacite);

// What the first bytes of a scenario say, read by lire_debut_scenario.
enum class debut_scenario { TEXTE, MARQUE_UTF8, UTF16 };

// Reads the first bytes of `fichier` (up to 512, or the end of a line past the 64th), keeps
// them for lire_ligne_physique and tells whether the file is UTF-16, which no run reads, or
// starts with the UTF-8 byte-order mark, which is then passed. Called once a scenario is
// opened, before anything else reads it.
debut_scenario lire_debut_scenario(std::FILE* fichier);

// The character set of the scenario `fichier`, after lire_debut_scenario and the reading of
// the configuration: UTF-8 after a byte-order mark; otherwise, without an encodage key, the
// first line holding a byte above 0x7F decides, and when it is valid UTF-8 the scenario and
// the log are in UTF-8 (encodages.ligne_utf8_scenario then names it). A file that can go back
// is searched, then read again from its start; one that cannot (a FIFO) is read ahead to the
// end of that line, and keeps what was read for lire_ligne_physique.
void choisir_encodage_scenario(std::FILE* fichier);

// Reads `fichier_scenario` to its end and carries out each command. Returns 0.
int executer_scenario();

// The statement whose value text begins at `texte` (inside the current line), with its
// continuation lines read from `fichier_scenario` and joined on, without newline. The text
// stays valid until the next call. `trop_long` becomes true when the statement cannot be held
// in MAX_LIG_SCE - 1 characters: its remaining continuation lines are then read and skipped.
const char* joindre_suite(const char* texte, bool& trop_long);
