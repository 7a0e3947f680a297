// The run's events handed to its observers.
#include "commun/run.h"

void emettre_debut_run(t_run& run, const std::string& chemin_scenario, const std::string& chemin_log) {
  // The loop walks the vector itself, so an observer must not add or remove observers while it
  // handles an event: that would invalidate the iterators.
  for (auto& o : run.observateurs) o->debut_run(run, chemin_scenario, chemin_log);
}
void emettre_echec_connexion(t_run& run) {
  for (auto& o : run.observateurs) o->echec_connexion(run);
}
void emettre_debut_scenario(t_run& run, std::FILE* scenario) {
  for (auto& o : run.observateurs) o->debut_scenario(run, scenario);
}
void emettre_titre(t_run& run) {
  for (auto& o : run.observateurs) o->titre(run);
}
// What the console shows of the THEME line belongs to it, not to the test in progress.
void emettre_theme(t_run& run, const char* nom) {
  for (auto& o : run.observateurs) o->theme(run, nom);
  // A second pass, so that a line printed by one observer's theme() reaches those registered
  // before it while their theme is still open.
  for (auto& o : run.observateurs) o->fin_theme(run);
}
void emettre_nouveau_test(t_run& run) {
  for (auto& o : run.observateurs) o->nouveau_test(run);
}
void emettre_theo(t_run& run, const commande_lue& theo) {
  for (auto& o : run.observateurs) o->theo(run, theo);
}
void emettre_ligne_table(t_run& run, const commande_lue& ligne) {
  for (auto& o : run.observateurs) o->ligne_table(run, ligne);
}
void emettre_verdict(t_run& run, const t_verdict_vu& v) {
  for (auto& o : run.observateurs) o->verdict_rendu(run, v);
}
void emettre_echec_instruction(t_run& run, const t_echec_vu& e) {
  for (auto& o : run.observateurs) o->echec_instruction(run, e);
}
void emettre_console(t_run& run, std::string_view texte) {
  // The text is usually a view of run.sortie.tampon, which the next composed line overwrites: an
  // observer copies what it keeps, and one that called ecrire_console here would re-enter this
  // loop.
  for (auto& o : run.observateurs) o->console(texte);
}
void emettre_attente(t_run& run) {
  for (auto& o : run.observateurs) o->attente();
}
bool emettre_fin_run(t_run& run) {
  bool echec = false;
  // fin_run stands left of || so that it runs for each observer even after a failure: true then
  // false gives false || true, still true.
  for (auto& o : run.observateurs) echec = o->fin_run(run) || echec;
  return echec;
}
