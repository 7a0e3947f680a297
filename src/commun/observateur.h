// The events of a run and the interface of whoever observes them: the log and console writer,
// the CI reports and record mode are observers, registered at start-up from the options.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct commande_lue;
struct resultat_comparaison;
struct t_run;

enum class verdict { OK, KO, NON_EFFECTUE };

// An assertion judged: its verdict, and the values its verdict line shows.
struct t_verdict_vu {
  verdict obtenu = verdict::NON_EFFECTUE;
  long long ligne = 0;             // the ASSERT line
  const char* assertion = "";      // what follows ASSERT on its line
  char operateur = '\0';
  std::string_view theo;           // the expected value (the test's THEO)
  bool entier = false;             // the result compared is reel_entier, else reel_texte
  int32_t reel_entier = 0;
  const std::string* reel_texte = nullptr;  // null: an empty text
  // The command ran out of memory: a KO with no verdict line, no value, nothing to record.
  bool faute_de_memoire = false;
  // A whole result compared (after SQLT): theo and reel_texte are then the two row counts, and
  // `table` what the comparison found (null when the query failed: reel_texte is then "?").
  bool sur_table = false;
  const resultat_comparaison* table = nullptr;
  // The lines that follow a KO verdict line (the difference of the tables); null or empty: none.
  const std::vector<std::string>* difference = nullptr;
};

// A statement of the current test that failed: refused by the engine (its code and message) or
// not run at all (code 0 and the reason).
struct t_echec_vu {
  long long ligne = 0;
  const std::string& instruction;
  int code = 0;
  std::string_view message;
};

// Each event has a default that does nothing: an observer implements those it needs. Observers
// receive an event in the order of their registration.
class observateur_run {
 public:
  virtual ~observateur_run() = default;
  // Before the connection: the run's files are open and its settings read.
  virtual void debut_run(t_run&, const std::string& /*chemin_scenario*/,
                         const std::string& /*chemin_log*/) {}
  // The connection failed; nothing of the scenario will run.
  virtual void echec_connexion(t_run&) {}
  // The scenario starts, its file open at its first command (`scenario`).
  virtual void debut_scenario(t_run&, std::FILE* /*scenario*/) {}
  // A TITLE line: parametres.titre holds its value.
  virtual void titre(t_run&) {}
  // A THEME line; what the console shows until fin_theme belongs to the THEME line.
  virtual void theme(t_run&, const char* /*nom*/) {}
  virtual void fin_theme(t_run&) {}
  // An ID line: etat_test.id_test is the new test's.
  virtual void nouveau_test(t_run&) {}
  // A THEO line now governs the expected value.
  virtual void theo(t_run&, const commande_lue&) {}
  // A LIGNE line adds a row to the expected table of the current test.
  virtual void ligne_table(t_run&, const commande_lue&) {}
  virtual void verdict_rendu(t_run&, const t_verdict_vu&) {}
  virtual void echec_instruction(t_run&, const t_echec_vu&) {}
  // Text the console shows (converted for it or not, the text as composed).
  virtual void console(std::string_view) {}
  // The run is about to wait (PAUSE, SYSTEM): what is held back goes out.
  virtual void attente() {}
  // The scenario has ended. True when this observer saw a failure the exit status must tell
  // (a failed test, a report not written).
  virtual bool fin_run(t_run&) { return false; }
};
