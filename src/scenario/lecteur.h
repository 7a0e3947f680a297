// The scenario reader, the one reader of the grammar: the keyword table, the physical lines of a
// scenario with their numbers and byte offsets, and its commands with their continuation lines
// joined on. The run, the checker, record mode and the fuzz targets consume what it yields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "commun/run.h"

// Scenario keywords, in their order of comparison (that of MOTS_CLES).
enum class mot_cle { TITLE, THEME, ID, TXT, THEO, SQLI, SQLSET, SQLS, SQLX, SQLT, PAUSE, ASSERT, SYSTEM, ECHO, SET, LIGNE, TOLERANCE, AUCUN };

// What follows a keyword on its line.
enum class forme_valeur {
  TEXTE,                    // a value, to the end of the line
  INSTRUCTION,              // a statement, which goes on over the continuation lines
  AFFECTATION,              // a variable name up to the first '=', then a value
  AFFECTATION_INSTRUCTION,  // a variable name up to the first '=', then a statement
};

struct mot_cle_decrit {
  std::string_view texte;  // as written in a scenario
  mot_cle cle;
  forme_valeur forme;
  bool valeur_collee = false;  // the value follows the keyword at once, with no separator
  // Where the value begins: past the keyword and the one character that separates them.
  constexpr std::size_t decalage() const { return texte.size() + (valeur_collee ? 0 : 1); }
};

// The keyword table. A line is taken for the first keyword that begins it: SQLSET comes before
// SQLS, since every SQLSET line also begins with SQLS.
inline constexpr mot_cle_decrit MOTS_CLES[] = {
    {"TITLE", mot_cle::TITLE, forme_valeur::TEXTE},
    {"THEME", mot_cle::THEME, forme_valeur::TEXTE},
    {"ID", mot_cle::ID, forme_valeur::TEXTE},
    {"TXT", mot_cle::TXT, forme_valeur::TEXTE},
    {"THEO", mot_cle::THEO, forme_valeur::TEXTE},
    {"SQLI", mot_cle::SQLI, forme_valeur::INSTRUCTION},
    {"SQLSET", mot_cle::SQLSET, forme_valeur::AFFECTATION_INSTRUCTION},
    {"SQLS", mot_cle::SQLS, forme_valeur::INSTRUCTION},
    {"SQLX", mot_cle::SQLX, forme_valeur::INSTRUCTION},
    {"SQLT", mot_cle::SQLT, forme_valeur::INSTRUCTION},
    {"PAUSE", mot_cle::PAUSE, forme_valeur::TEXTE},
    {"ASSERT", mot_cle::ASSERT, forme_valeur::TEXTE, true},
    {"SYSTEM", mot_cle::SYSTEM, forme_valeur::TEXTE},
    {"ECHO", mot_cle::ECHO, forme_valeur::TEXTE},
    {"SET", mot_cle::SET, forme_valeur::AFFECTATION},
    {"LIGNE", mot_cle::LIGNE, forme_valeur::TEXTE},
    {"TOLERANCE", mot_cle::TOLERANCE, forme_valeur::TEXTE},
};

// The table lists every keyword of the enum, in its order, and no keyword is hidden by an
// earlier one that begins it.
consteval bool table_des_mots_cles_valide() {
  constexpr std::size_t N = sizeof MOTS_CLES / sizeof MOTS_CLES[0];
  if (N != static_cast<std::size_t>(mot_cle::AUCUN)) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (MOTS_CLES[i].cle != static_cast<mot_cle>(i) || MOTS_CLES[i].texte.empty()) return false;
    for (std::size_t j = i + 1; j < N; ++j) {
      if (MOTS_CLES[j].texte.starts_with(MOTS_CLES[i].texte)) return false;
    }
  }
  return true;
}
static_assert(table_des_mots_cles_valide());

// The description of a keyword other than AUCUN.
constexpr const mot_cle_decrit& decrire(mot_cle cle) { return MOTS_CLES[static_cast<std::size_t>(cle)]; }

// The keyword as written in a scenario; an empty text for AUCUN.
constexpr const char* nom_mot_cle(mot_cle cle) {
  return cle == mot_cle::AUCUN ? "" : decrire(cle).texte.data();
}

struct ligne_reconnue {
  mot_cle cle;
  std::size_t decalage;  // where the value begins, never past the end of the line
};

// The keyword that begins `ligne` (exact, case-sensitive, first column) and the offset of its
// value; AUCUN for a comment or a line without keyword.
ligne_reconnue reconnaitre_ligne(std::string_view ligne);

// A continuation line that a statement took in, kept when the reader is asked to (the checker).
struct suite_lue {
  long long ligne = 0;      // its number
  std::string texte;        // as the line loop would have read it: to its first zero byte, no line end
  std::string fin;          // the backslash that ended the line before and what followed it, its line end left out
  bool octet_nul = false;   // the line holds a zero byte
};

// One command of the scenario, or one line that carries none, as the reader yields it. The four
// texts are each followed by a zero byte, and stay valid until the reader's next command.
struct commande_lue {
  mot_cle cle = mot_cle::AUCUN;  // AUCUN: a comment, or a line that no keyword begins
  std::string_view ligne;        // its first physical line: to its first zero byte, no line end
  std::string_view valeur;       // `ligne` from the keyword's value offset
  std::string_view nom;          // SET, SQLSET: the variable name, `valeur` up to its first '='
  // What the command works on: the statement with its continuation lines joined on, without
  // line end (SQLI, SQLS, SQLX, SQLT, and SQLSET after its '='); SET's value after the '='; else `valeur`.
  std::string_view texte;
  bool sans_egal = false;        // SET, SQLSET without '=': no name, no text, no continuation read
  // The statement cannot be held in MAX_LIG_SCE - 1 characters: its continuation lines were read
  // and dropped, and `texte` means nothing.
  bool trop_long = false;
  // The file ends where a continuation line was due: the statement ends before the backslash
  // end `fin_manquante` that called for it.
  bool suite_manquante = false;
  std::string fin_manquante;
  bool octet_nul = false;        // its first line holds a zero byte
  long long premiere_ligne = 0;  // the number of its first physical line
  long long derniere_ligne = 0;  // and of its last one, continuation lines included
  // Offsets in the file (a byte-order mark included) of its first line: its first byte, the first
  // byte of its value, the end of the text the run sees (its first zero byte or its line end),
  // where its line end begins; and `fin`, past the line end of its last line.
  std::uint64_t debut = 0, debut_valeur = 0, fin_vue = 0, fin_texte = 0, fin = 0;
  bool coupee = false;           // its first line was cut at MAX_LIG_SCE - 1 characters
  std::vector<suite_lue> suites; // when the reader keeps them
};

// The reader of one scenario: its bytes, read a piece at a time from a file or given whole,
// cut into physical lines by the one line-end rule (couper_ligne), read as UTF-8 or as
// Windows-1252. Its areas are made when it is made, to the size of the longest line and
// statement: a run's reading allocates nothing after that (the checker's kept lines aside).
struct lecteur_scenario {
  // Reads `fichier` from where it stands (its offset counted as 0).
  explicit lecteur_scenario(std::FILE* fichier);
  // Reads the scenario `contenu`, given whole.
  explicit lecteur_scenario(std::string_view contenu);

  bool utf8 = false;           // its lines are UTF-8, read as Windows-1252 (choisir_encodage_scenario)
  bool garder_suites = false;  // each command keeps its continuation lines, and no statement is too long
  std::size_t capacite = MAX_LIG_SCE;  // a physical line holds at most capacite - 1 characters
  long long lignes = 0;        // the physical lines read so far

  // The source and the bytes read from it, not all passed yet: octets[debut] starts the next
  // line, and octets[0] is the file's byte at `position`.
  std::FILE* fichier = nullptr;
  std::string octets;
  std::size_t debut = 0;
  std::uint64_t position = 0;
  bool fin_fichier = false;    // nothing more to read after `octets`
  bool termine = false;        // the text has ended (the end of the file, or Ctrl+Z)
  bool marque_utf8 = false;    // the file begins with the UTF-8 byte-order mark, passed
  // The areas of the command being read.
  std::string morceau, ligne, nom, joint, suite;
};

// Reads the next command, or the next line that carries none, into `commande`. False at the
// end of the scenario (its file's end, a read error, or Ctrl+Z on Windows).
bool lire_commande(lecteur_scenario& lecteur, commande_lue& commande);

// The scenario file `chemin` opened for reading, in binary (the reader applies its own line-end
// rule, the same on every system), or null when it cannot be opened. Only a regular file or a
// FIFO holds lines: a directory, or a device such as /dev/zero, is refused like a missing file.
std::FILE* ouvrir_fichier_scenario(const std::string& chemin);

// What the first bytes of a scenario say, read by lire_debut_scenario.
enum class debut_scenario { TEXTE, MARQUE_UTF8, UTF16 };

// Reads the first bytes of the scenario (up to 512, or the end of a line past the 64th) and
// tells whether it is UTF-16, which no run reads, or starts with the UTF-8 byte-order mark,
// which is then passed. Called once a scenario is opened, before anything else reads it.
debut_scenario lire_debut_scenario(lecteur_scenario& lecteur);

// The character set of the scenario, after lire_debut_scenario and the reading of the
// configuration: UTF-8 after a byte-order mark; otherwise, without an encodage key, the first
// line holding a byte above 0x7F decides, and when it is valid UTF-8 the scenario and the log
// are in UTF-8 (encodages.ligne_utf8_scenario then names it). A file that can go back is
// searched, then read again from its start; one that cannot (a FIFO) is read ahead to the end
// of that line, the bytes kept for its lines.
void choisir_encodage_scenario(t_encodages& encodages, lecteur_scenario& lecteur);

// Reads the scenario to its end and carries out each command. Returns 0.
struct t_run;
int executer_scenario(t_run& run, lecteur_scenario& lecteur);
