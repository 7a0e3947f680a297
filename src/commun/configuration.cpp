// Configuration path, log path and the [config] settings of a run.
#include "commun/configuration.h"

#include <cstdio>

#include "commun/etat.h"
#include "commun/ini.h"
#include "commun/plateforme.h"
#include "commun/textes.h"

namespace {

bool fichier_lisible_ici(const std::string& nom) {
  fichier_ptr fichier(std::fopen(nom.c_str(), "r"));
  return fichier != nullptr;
}

// Position of the first character of the file name in `chemin`.
std::size_t debut_nom(const std::string& chemin) {
  auto separateur = chemin.rfind(SEPARATEUR_CHEMIN);
  return separateur == std::string::npos ? 0 : separateur + 1;
}

// `chemin` with its file name's extension (from its last '.') replaced by `extension`,
// which starts with the '.'; `extension` appended when the file name holds no '.'.
std::string remplacer_extension(const std::string& chemin, const char* extension) {
  auto point = chemin.rfind('.');
  if (point == std::string::npos || point < debut_nom(chemin)) return chemin + extension;
  return chemin.substr(0, point) + extension;
}

}  // namespace

std::string construire_chemin_ini(const std::string& executable,
                                  bool (*existe_ici)(const std::string&)) {
  std::string chemin = remplacer_extension(executable, ".ini");
  std::size_t nom = debut_nom(chemin);
  if (nom == 0) return chemin;
  std::string base = chemin.substr(nom);
  if (existe_ici(base)) return std::string(".") + SEPARATEUR_CHEMIN + base;
  return chemin;
}

const std::string& chemin_ini() {
  static std::string chemin;
  if (chemin.empty()) chemin = construire_chemin_ini(chemin_executable(), fichier_lisible_ici);
  return chemin;
}

std::string construire_chemin_log(const std::string& scenario) {
  std::string log = remplacer_extension(scenario, ".LOG");
  if (log == scenario) log += ".LOG";
  return log;
}

int lire_config() {
  parametres = t_parametres{};
  const std::string& ini = chemin_ini();
  parametres.client = lire_profil("config", "client", textes::DEFAUT_CLIENT, LG_PARAM, ini);
  parametres.application = lire_profil("config", "application", textes::DEFAUT_APPLICATION, LG_PARAM, ini);
  parametres.connexion_BDD = lire_profil("config", "connexion_BDD", "", LG_PARAM, ini);
  parametres.titre_global = lire_profil("config", "titre_global", textes::DEFAUT_TITRE_GLOBAL, LG_PARAM, ini);
  return parametres.connexion_BDD.empty() ? 1 : 0;
}
