// Record mode: notes, during the run, each assertion with the THEO line that governs it and
// the result it compared; afterwards rewrites those THEO lines of the scenario file in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Set by debuter_enregistrement; the two hooks below note nothing otherwise.
extern bool enregistrement_actif;

// Called by the run driver before the scenario runs: turns record mode on and keeps the bytes
// of `scenario` (a regular file, at its start), which the rewrite compares with the file it
// finds after the run. A FIFO is not read: there is nothing to rewrite.
void debuter_enregistrement(std::FILE* scenario);

// THEO at line `ligne` now governs the expected value; `valeur` is its value as written. Where
// the line ends in the file is taken from the scenario's stream, which has just read it.
void noter_theo(int32_t ligne, std::string_view valeur);

// ASSERT at line `ligne`: its operator, whether it was performed and whether it held, with the
// last result (dernier_resultat) it compared, in the current test.
void noter_assertion(int32_t ligne, char operateur, bool effectuee, bool tient);

struct assertion_notee {
  int32_t ligne = 0;         // the ASSERT line
  int32_t ligne_theo = 0;    // the THEO line of the expected value, 0 when none was read before
  long long fin_theo = -1;   // the offset in the file just past that line (its end included), -1 unknown
  bool theo_litteral = true; // that THEO line holds no '{'
  char operateur = '\0';
  bool effectuee = false;
  bool tient = false;
  std::string test;          // the ID of the test
  std::string reel;          // the result as the verdict line shows it
  bool reel_echec = false;   // the failure value of a query (-907, "?")
};

// What the record mode does with a THEO line whose expected value led to a KO.
struct decision_theo {
  int32_t ligne = 0;      // the THEO line; the ASSERT line when no THEO line governs the KO
  bool reecrire = false;
  std::string valeur;     // reecrire: the value the line is to hold
  std::string raison;     // otherwise: why the line is left alone (Windows-1252)
  long long fin_lue = -1; // reecrire: where the run saw the line end (fin_theo), -1 unknown
};

// One decision per THEO line that governs a KO, and one per KO that no THEO line governs, in
// the order of their lines. Only ASSERT= KOs are rewritten, from a literal THEO line whose
// assertions all compared the same result, and only with a value that a THEO line gives back
// as it is (no line end, zero byte or Ctrl+Z, no '{').
std::vector<decision_theo> decider_reecritures(const std::vector<assertion_notee>& assertions);

// A physical line of a scenario file as the reader cuts it: LF, CR LF or CR alone ends a line,
// and a line holds at most MAX_LIG_SCE - 1 characters, its line end counted as one (in UTF-8,
// a character as lire_ligne_utf8 decodes it). Nothing past the platform's end-of-text byte
// (Ctrl+Z on Windows) is a line: the run never reads it.
struct ligne_brute {
  std::size_t debut = 0;
  std::size_t fin_texte = 0;  // where its line end begins (its end when it has none)
  std::size_t fin = 0;        // after its line end
};
std::vector<ligne_brute> decouper_lignes(std::string_view contenu, bool utf8);

// `contenu` with the value of each THEO line to rewrite replaced, every other byte unchanged;
// a UTF-8 scenario (`utf8`, or a file that starts with the byte-order mark) receives the values
// in UTF-8. A decision the file does not allow (the line is no longer a THEO line, does not end
// where the run saw it end, or would grow past what a line holds) becomes a line left alone,
// with its reason.
std::string reecrire_theo(std::string_view contenu, bool utf8, std::vector<decision_theo>& decisions);

// After the run: rewrites the scenario file from the assertions noted and prints the summary
// on the console. Nothing is written unless the file still holds exactly the bytes the run
// read. The former file is first kept whole as `chemin`.orig (with the scenario's access
// rights), then the scenario itself is rewritten in place, so that it keeps its links, owner
// and rights. Returns 0; 1 when the file changed during the run or could not be rewritten
// (the console says why, and whether the scenario is untouched or the .orig holds it).
int enregistrer_scenario(const std::string& chemin);
