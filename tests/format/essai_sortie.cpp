// Compiled, never run: a write to the log or the console, now given the run first, whose values
// do not match its format must not build. CTest compiles it as it is, and with
// VARNOK_FORMAT_FAUX, which must fail.
#include "commun/run.h"
#include "commun/sortie.h"
#include "commun/textes.h"

namespace {

[[maybe_unused]] void ecrire_le_resume(t_run& run) {
  const t_compteurs& c = run.compteurs;
#ifdef VARNOK_FORMAT_FAUX
  ecrire_log(run, textes::RESUME_SANS_TEST, c.nb_tests, c.nb_ko, 1.5);  // a double for %d
#else
  ecrire_log(run, textes::RESUME_SANS_TEST, c.nb_tests, c.nb_ko, c.nb_ok);
#endif
  std::string resume;
  formater(resume, textes::RESUME, c.nb_tests, c.nb_ko, 50.0, c.nb_ok, 50.0);
  ecrire_console(run, "%s", resume.c_str());
}

}  // namespace
