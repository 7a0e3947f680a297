// Storage of the run-wide state declared in etat.h.
#include "commun/etat.h"

t_parametres parametres;
t_delais delais;
t_etat_test etat_test;
t_dernier_resultat dernier_resultat;
long long num_ligne = 0;
t_compteurs compteurs;
t_options options;
t_encodages encodages;
fichier_ptr fichier_scenario;
fichier_ptr fichier_log;
