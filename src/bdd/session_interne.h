// What the statement layer shares with the session layer: the active engine and the
// outcome mark of the error record, set around every engine call.
#pragma once

#include "bdd/bdd.h"
#include "bdd/moteur.h"

const moteur_bdd& bdd_moteur(connexion_bdd* session);
session_moteur* bdd_session(connexion_bdd* session);
// Every call on the session or a statement: begin, then end with its outcome (returned), which
// the session's error record keeps; a null session keeps none.
void bdd_debut_appel(connexion_bdd* session);
bool bdd_fin_appel(connexion_bdd* session, bool reussi);
// The session layer's own reason for the failure of the call under way (a statement it refuses).
void bdd_noter_raison(connexion_bdd* session, int code, std::string_view message);
