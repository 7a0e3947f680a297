// Record mode: notes, during the run, each assertion with the THEO line that governs it and
// the result it compared; afterwards rewrites those THEO lines of the scenario file in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "commun/run.h"
#include "scenario/lecteur.h"

// Where a THEO line stands in the scenario file, as the reader gave it: offsets of its first
// byte, of the first byte of its value, of the end of the text the run saw (its first zero byte
// or its line end) and of its line end.
struct place_theo {
  std::uint64_t debut = 0, valeur = 0, fin_vue = 0, fin_texte = 0;
  bool coupee = false;  // cut at the reader's capacity: the rest of its text is the next line
  std::uint64_t fin = 0;  // past its line end (a LIGNE line, which a rewrite may remove whole)
};

struct assertion_notee {
  long long ligne = 0;       // the ASSERT line
  long long ligne_theo = 0;  // the THEO line of the expected value, 0 when none was read before
  place_theo place;          // where that line stands
  bool theo_litteral = true; // that THEO line holds no '{'
  char operateur = '\0';
  bool effectuee = false;
  bool tient = false;
  std::string test;          // the ID of the test
  std::string reel;          // the result as the verdict line shows it
  bool reel_echec = false;   // the failure value of a query (-907, "?")
};

// What the record mode does with a THEO line whose expected value led to a KO, or with the
// LIGNE lines of a table (`table`) whose ASSERT= or ASSERT~ was a KO.
struct decision_theo {
  long long ligne = 0;    // the THEO line, or the first LIGNE line; the ASSERT line when none governs the KO
  bool reecrire = false;
  std::string valeur;     // reecrire: the value the line is to hold
  std::string raison;     // otherwise: why the line is left alone (Windows-1252)
  place_theo place;       // reecrire: where the line stands
  bool table = false;
  std::vector<place_theo> places;   // table, reecrire: the LIGNE lines, in their order
  std::vector<std::string> lignes;  // table, reecrire: the rows obtained, each a LIGNE value
};

// An assertion on a table (after SQLT), with the LIGNE lines of its test and the rows the
// comparison kept of the result.
struct assertion_table_notee {
  long long ligne = 0;  // the ASSERT line
  char operateur = '\0';
  bool effectuee = false, tient = false;
  bool requete_echouee = false;
  std::vector<long long> numeros;  // the LIGNE lines of the test
  std::vector<place_theo> places;  // and where they stand
  std::vector<std::vector<std::string>> obtenues;
  bool obtenues_completes = false;
  std::int64_t plafond_lignes = 0, plafond_octets = 0;
};

// One decision per expected table whose ASSERT= or ASSERT~ was a KO, as for THEO lines: the
// LIGNE lines are rewritten with the rows obtained unless another operator relies on them, the
// query failed, the rows were too many to keep, or a cell would not read back as it is.
std::vector<decision_theo> decider_tables(const std::vector<assertion_table_notee>& assertions);

// One decision per THEO line that governs a KO, and one per KO that no THEO line governs, in
// the order of their lines. Only ASSERT= KOs are rewritten, from a literal THEO line whose
// assertions all compared the same result, and only with a value that a THEO line gives back
// as it is (no line end, zero byte or Ctrl+Z, no '{').
std::vector<decision_theo> decider_reecritures(const std::vector<assertion_notee>& assertions);

// `contenu` with the value of each THEO line to rewrite replaced where the reader placed it,
// every other byte unchanged; a UTF-8 scenario (`utf8`, or a file that starts with the
// byte-order mark) receives the values in UTF-8. A decision the file does not allow (its place
// holds no THEO line, or the line would grow past what a line holds) becomes a line left alone,
// with its reason.
std::string reecrire_theo(std::string_view contenu, bool utf8, std::vector<decision_theo>& decisions);

// Record mode, an observer of the run registered with --enregistrer: it keeps the bytes of the
// scenario when it starts (a regular file, read whole from its first byte, its position left
// where the reader had it), which the rewrite compares with the file it finds after the run (a
// FIFO is not read: there is nothing to rewrite); then notes each THEO line and each assertion
// with the result it compared, and each LIGNE line and each assertion on a table with the rows
// it obtained.
class enregistrement_theo : public observateur_run {
 public:
  void debut_scenario(t_run& run, std::FILE* scenario) override;
  void nouveau_test(t_run& run) override;
  void theo(t_run& run, const commande_lue& theo) override;
  void ligne_table(t_run& run, const commande_lue& ligne) override;
  void verdict_rendu(t_run& run, const t_verdict_vu& v) override;

  // The assertions of the run (on a value, on a table), and the scenario's bytes as the run
  // read them (scenario_garde: whether they could be kept; why not in erreur_garde).
  std::vector<assertion_notee> assertions;
  std::vector<assertion_table_notee> assertions_tables;
  std::string scenario_lu;
  bool scenario_garde = false;
  std::string erreur_garde;

 private:
  // The THEO line in force.
  long long ligne_theo = 0;
  place_theo place_du_theo;
  bool theo_litteral = true;
  // The LIGNE lines of the current test, and where they stand.
  std::vector<long long> numeros_lignes;
  std::vector<place_theo> places_lignes;

  void noter_table(const t_verdict_vu& v);
};

// After the run: rewrites the scenario file from the assertions noted and prints the summary
// on the console. Nothing is written unless the file still holds exactly the bytes the run
// read. The former file is first kept whole as `chemin`.orig (with the scenario's access
// rights), then the scenario itself is rewritten in place, so that it keeps its links, owner
// and rights. Returns 0; 1 when the file changed during the run or could not be rewritten
// (the console says why, and whether the scenario is untouched or the .orig holds it).
int enregistrer_scenario(t_run& run, const enregistrement_theo& enregistrement, const std::string& chemin);
