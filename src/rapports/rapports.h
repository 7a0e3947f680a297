// The observers of a run that write what it did: the log and console writer of the verdict and
// THEME lines, the outcome model of the CI reports with the JUnit and TAP writers, and the HTML
// report.
#pragma once

#include <memory>

#include "commun/observateur.h"

// The verdict lines (log first, then console) and the THEME lines.
std::unique_ptr<observateur_run> creer_journal();

// The outcome of each test, for --code-retour and the reports the options name (--tap, --junit),
// which it opens when the run begins.
std::unique_ptr<observateur_run> creer_suivi_tests();

// The HTML report of --html, which it opens when the run begins.
std::unique_ptr<observateur_run> creer_rapport_html();
