// The outcome model of the CI reports: each test followed as the run goes (its verdicts, its
// failed statements, its console text) and its outcome decided once, for every format and for
// --code-retour. What a test is and how it is judged is the README's "CI reports".
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commun/observateur.h"
#include "commun/plateforme.h"
#include "rapports/composition.h"

enum class issue { REUSSI, ECHEC, ERREUR, SAUTE };

// The test in progress; its areas are reused from one test to the next.
struct t_test_suivi {
  std::string id;      // ID of the test, or the name of a test of the run itself
  std::string classe;  // the THEME in force at its ID
  std::size_t propre_classe = 0;  // how much of it every format copies as it is
  std::uint64_t numero_theme = 0;  // the THEME line it was copied from
  bool du_scenario = true;  // false for the part before the first ID and for "connexion"
  int32_t debut = 0;
  int32_t nb_ok = 0, nb_ko = 0, nb_non_effectue = 0;
  std::string echecs;  // one line per KO or NON EFFECTUE, in their order
  const char* genre_echec = nullptr;  // KO or NON EFFECTUE: that of the first line of `echecs`
  std::string theo, reel;  // of the first KO
  std::string difference;  // of the first KO on a table: its difference lines, each ended by '\n'
  // The last failed statement of the test, and whether an OK or KO came after it.
  bool echec_vu = false, echec_non_juge = false;
  long long ligne = 0;
  int code = 0;
  std::string instruction, erreur;
  std::string console;
  std::size_t console_omis = 0;
};

// A test that ended, as every writer receives it.
struct t_test_termine {
  const t_test_suivi& test;
  issue resultat;
  int32_t numero;       // its rank among the tests reported, from 1
  int32_t duree_ms;
  int32_t maintenant;   // the clock reading at its end
  std::string_view nom;      // ID and TXT
  std::string_view message;  // what failed, or why it was skipped; empty when it passed
  std::string_view console;  // its console text, with the note of what was left out
  // How much of the name and of the console text every format copies as it is.
  std::size_t propre_nom, propre_console;
};

// The counts of the run's reported tests, at its end.
struct t_bilan_rapports {
  int32_t nb_rapportes = 0, nb_echecs = 0, nb_erreurs = 0, nb_sautes = 0;
  int32_t duree_ms = 0;
};

class suivi_tests;

// One report format, fed by the model. A writer that cannot write says so once on the console
// (signaler) and is left out from then on; the run goes on.
class ecrivain_rapport {
 public:
  explicit ecrivain_rapport(suivi_tests& suivi) : suivi(suivi) {}
  virtual ~ecrivain_rapport() = default;
  virtual void test_termine(const t_test_termine& test) = 0;
  // What is held back goes to the file (before the run waits).
  virtual void envoyer() {}
  // The end of the run: the last records and the counts. False when the report was not written.
  virtual bool terminer(const t_bilan_rapports& bilan) = 0;
  // After the end, for every writer: what a report left out leaves behind is removed.
  virtual void nettoyer() {}
  bool en_echec = false;

 protected:
  // One error line on the console for the report, never kept with a test; said once. The
  // report's file is closed: nothing more is written to it.
  void signaler(const char* format, const std::string& chemin);
  suivi_tests& suivi;
  fichier_ptr fichier;
};

// The model, an observer of the run. Without writers it still decides --code-retour.
class suivi_tests : public observateur_run {
 public:
  void debut_run(t_run& run, const std::string& chemin_scenario, const std::string& chemin_log) override;
  void echec_connexion(t_run& run) override;
  void debut_scenario(t_run& run, std::FILE* scenario) override;
  void theme(t_run& run, const char* nom) override;
  void fin_theme(t_run& run) override;
  void nouveau_test(t_run& run) override;
  void verdict_rendu(t_run& run, const t_verdict_vu& v) override;
  void echec_instruction(t_run& run, const t_echec_vu& e) override;
  void console(std::string_view texte) override;
  void attente() override;
  bool fin_run(t_run& run) override;

  const std::string& nom_scenario() const { return nom_scenario_; }
  const std::string& horodatage_debut() const { return horodatage_debut_; }
  // Console text printed while this is true is not kept with a test (a report's own error).
  bool capture_suspendue = false;
  t_run* run = nullptr;  // the run observed, from debut_run on

 private:
  void commencer_test(const std::string& id, bool du_scenario);
  void terminer_test(int32_t maintenant);
  void composer_message(issue resultat);
  std::string_view console_du_test();

  std::vector<std::unique_ptr<ecrivain_rapport>> ecrivains;
  t_test_suivi test;
  bool test_ouvert = false;
  std::string nom_scenario_;  // the scenario file's name without folder nor extension
  std::string theme_;
  std::size_t propre_theme_ = 0;  // debut_commun of theme_, found once per THEME
  std::uint64_t numero_theme_ = 0;  // grows at each THEME, and at the run's start for its own theme
  std::string horodatage_debut_;
  int32_t debut_suivi = 0;
  t_bilan_rapports bilan;
  // The console text of THEME lines, kept for the test that follows them (none when no ID does).
  bool capture_du_theme = false;
  std::string console_du_theme;
  std::size_t console_du_theme_omis = 0;
  t_tampon nom_test;  // ID and TXT of the test that ends
  std::string message;
};

// True when a path names a file the run reads or writes: a report never takes its place.
using t_pris_par_le_run = std::function<bool(const std::string&)>;

// The writers the options name, opened for the run. A report that cannot be opened, or whose
// path the run takes, or the other report's, a read-only file or a link to nothing, gets one
// error line on the console and is left out, nothing written at its path.
std::unique_ptr<ecrivain_rapport> ouvrir_tap(suivi_tests& suivi, const std::string& chemin,
                                             const t_pris_par_le_run& pris_par_le_run);
std::unique_ptr<ecrivain_rapport> ouvrir_junit(suivi_tests& suivi, const std::string& chemin,
                                               const std::string& chemin_tap, const t_pris_par_le_run& pris_par_le_run);

// Console text kept for one test; beyond it only the number of bytes left out is counted.
inline constexpr std::size_t LIMITE_CONSOLE = 4096;
// Appends `texte` to `console` within its first LIMITE_CONSOLE bytes; `omis` counts the rest.
void garder_console(std::string& console, std::size_t& omis, std::string_view texte);
// Ends `console` with the note of the `omis` bytes left out, when there are any; `omis` is then 0.
void noter_console_omise(std::string& console, std::size_t& omis);

// What a report may not replace: the scenario, the log, the configuration and the database file.
t_pris_par_le_run fichiers_du_run(const t_run& run, const std::string& chemin_scenario, const std::string& chemin_log);

// The file a report replaces at the end: the path given, or the file a symbolic link there
// points to (the link stays). Empty when the report must not go there: something other than a
// file (a folder, a device such as /dev/null: replacing it would destroy it), a link that points
// to nothing, a file that is read-only.
std::string chemin_du_rapport(const std::string& chemin);

// A symbolic link that points to nothing: writing through it would make a file elsewhere.
bool lien_mort(const std::string& chemin);
// True when both paths name one file: the same file where both exist (its device and inode,
// whatever the links and spellings that lead to it), else the same resolved path. A path that
// exists and one that does not are never the same file.
bool meme_fichier(const std::filesystem::path& a, const std::filesystem::path& b);
