// The CI reports of a run: the outcome of each test (passed, failure, error, skipped) followed
// as the run goes, and written as JUnit XML and as TAP when the options name their files.
#pragma once

#include <string>
#include <string_view>

enum class verdict { OK, KO, NON_EFFECTUE };

// True while the outcomes of the tests are followed: a report or --code-retour was asked for.
// Every noter_* call does nothing when it is false, so a run without these options pays nothing.
extern bool suivi_des_tests;

// Starts following when the options ask for it and opens the reports they name. A report that
// cannot be opened, or whose path names the scenario, the log, the configuration file, the
// SQLite database or the other report, a read-only file or a link to nothing, gets one error
// line on the console and is left out, nothing written at its path; the run goes on.
void ouvrir_rapports(const std::string& chemin_scenario, const std::string& chemin_log);

// The connection failed: the reports hold one error test, "connexion", with what was printed
// on the console since ouvrir_rapports.
void noter_echec_connexion();

// The scenario starts: what comes before its first ID belongs to a test named after the file,
// reported only when something happened in it (a verdict or a failed statement).
void debuter_suivi();

// A THEME line: `theme` is the classname of the tests from the next ID on. What the console
// shows from here to noter_fin_theme, the THEME line, goes with the test that follows it (with
// none when no ID follows), not with the test in progress.
void noter_theme(const char* theme);
void noter_fin_theme();
// An ID line: the test in progress ends, the test `etat_test.id_test` begins.
void noter_nouveau_test();
// An assertion of the current test that gave OK or KO; `theo` and `reel` are the values its
// verdict line shows.
void noter_verdict(verdict obtenu, std::string_view theo, std::string_view reel);
// An assertion of the current test, at scenario line `ligne`, that gave NON EFFECTUE: a failure
// of its test, as a KO is. `assertion` is what follows ASSERT on that line.
void noter_non_effectue(long long ligne, const char* assertion);
// A statement of the current test, at scenario line `ligne`, failed: refused by the engine
// (its error code and message) or not run at all (code 0 and the reason).
void noter_echec_instruction(long long ligne, const std::string& instruction, int code, std::string_view message);
// Text printed on the console, kept with the current test (its first 4 KB).
void noter_console(std::string_view texte);

// What the reports still hold back goes to their files (before the run waits on a command).
void vider_rapports();

// End of the run: the last test ends, the TAP plan is written, the JUnit report is written
// whole and moved into place. True when a test failed or ended in error, or a report could
// not be written (after its error line on the console).
bool terminer_rapports();
