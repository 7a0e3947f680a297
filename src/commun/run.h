// The run object: what one varnok run holds from start to end, passed by reference to whoever
// needs it. Each field's comment names its one writer.
#pragma once

#include <memory>
#include <vector>

#include "commun/observateur.h"

struct t_run {
  // The observers of the run's events, in their order of registration: the run driver.
  std::vector<std::unique_ptr<observateur_run>> observateurs;
};

// The events, each handed to every observer in its order of registration.
void emettre_debut_run(t_run& run, const std::string& chemin_scenario, const std::string& chemin_log);
void emettre_echec_connexion(t_run& run);
void emettre_debut_scenario(t_run& run, std::FILE* scenario);
void emettre_titre(t_run& run);
void emettre_theme(t_run& run, const char* nom);
void emettre_nouveau_test(t_run& run);
void emettre_theo(t_run& run, const commande_lue& theo);
void emettre_ligne_table(t_run& run, const commande_lue& ligne);
void emettre_verdict(t_run& run, const t_verdict_vu& v);
void emettre_echec_instruction(t_run& run, const t_echec_vu& e);
void emettre_console(t_run& run, std::string_view texte);
void emettre_attente(t_run& run);
// True when an observer saw a failure the exit status must tell.
bool emettre_fin_run(t_run& run);
