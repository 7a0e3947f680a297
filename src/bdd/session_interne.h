// What the statement layer shares with the session layer: the active engine and the
// outcome mark of the error record, set around every engine call.
#pragma once

#include "bdd/bdd.h"
#include "bdd/moteur.h"

const moteur_bdd& bdd_moteur();
session_moteur* bdd_session(connexion_bdd* session);
// Every call on the session or a statement: begin, then end with its outcome (returned).
void bdd_debut_appel();
bool bdd_fin_appel(bool reussi);
