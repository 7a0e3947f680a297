// Registration of the engines: which engine serves a given service name.
#include "bdd/moteur.h"

namespace {
const moteur_bdd* const MOTEURS[] = {&MOTEUR_SQLITE, &MOTEUR_POSTGRES, &MOTEUR_ORACLE};
}

std::string service_tel_quel(const std::string& tns) { return tns; }

const moteur_bdd& moteur_pour(std::string_view tns) {
  for (const moteur_bdd* moteur : MOTEURS) {
    if (moteur->reconnait(tns)) return *moteur;
  }
  return MOTEUR_ORACLE;
}
