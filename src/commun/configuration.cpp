// Configuration path, log path and the [config] settings of a run.
#include "commun/configuration.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string_view>
#include <tuple>

#include "campagne/campagne.h"
#include "commun/encodage.h"
#include "commun/run.h"
#include "commun/ini.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"

namespace {

// A regular file is taken when it opens. A folder of that name is not taken: it does not open
// on Windows, and is passed over the same way on every system. Anything else of that name (a
// device, a FIFO, which would not open before a writer came) is taken without being opened:
// the INI reader then refuses it, and the run stops as for a file it cannot read.
bool fichier_lisible_ici(const std::string& nom) {
  std::error_code erreur;
  std::filesystem::file_status etat = std::filesystem::status(nom, erreur);
  if (erreur || !std::filesystem::exists(etat) || std::filesystem::is_directory(etat)) return false;
  if (!std::filesystem::is_regular_file(etat)) return true;
  fichier_ptr fichier(std::fopen(nom.c_str(), "r"));
  return fichier != nullptr;
}

// Position of the first character of the file name in `chemin`.
std::size_t debut_nom(const std::string& chemin) {
  auto separateur = chemin.find_last_of(SEPARATEURS_CHEMIN);
  return separateur == std::string::npos ? 0 : separateur + 1;
}

// `chemin` with its file name's extension (from its last '.') replaced by `extension`,
// which starts with the '.'; `extension` appended when the file name holds no '.'.
std::string remplacer_extension(const std::string& chemin, const char* extension) {
  auto point = chemin.rfind('.');
  if (point == std::string::npos || point < debut_nom(chemin)) return chemin + extension;
  return chemin.substr(0, point) + extension;
}

// The keys of [config] a run reads, taken in one read of the file. The aliases are read at each
// reference: a scenario may change them as it runs.
section_ini lire_section_config() {
  return lire_section("config",
                      {"encodage", "client", "application", "connexion_BDD", "titre_global", "delai_requete",
                       "delai_connexion", "pipeline"},
                      chemin_ini());
}

// What lire_valeur_config gives for a key of [config], from the keys read at once.
std::string valeur_config(const section_ini& config, const t_encodages& encodages, const char* cle, const char* defaut,
                          std::size_t capacite) {
  const std::string* lue = valeur_lue(config, cle);
  std::string valeur = lue == nullptr ? defaut : encodages.configuration_utf8 ? utf8_vers_cp1252(*lue) : *lue;
  if (capacite == 0) return {};
  if (valeur.size() > capacite - 1) valeur.resize(capacite - 1);
  return valeur;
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

namespace {

// True when something other than a folder stands at `chemin` (a file, readable or not).
bool fichier_present(const std::string& chemin) {
  std::error_code erreur;
  std::filesystem::file_status etat = std::filesystem::status(chemin, erreur);
  return !erreur && std::filesystem::exists(etat) && !std::filesystem::is_directory(etat);
}

}  // namespace

bool configuration_introuvable(std::string& nom, std::string& a_cote) {
  a_cote = construire_chemin_ini(chemin_executable(), [](const std::string&) { return false; });
  nom = a_cote.substr(debut_nom(a_cote));
  return !fichier_present(nom) && !fichier_present(a_cote);
}

std::string construire_chemin_log(const std::string& scenario) {
  std::string log = remplacer_extension(scenario, ".LOG");
  if (log == scenario) log += ".LOG";
  return log;
}

std::string lire_valeur_config(const t_encodages& encodages, const char* section, const char* cle, const char* defaut,
                               std::size_t capacite) {
  if (!encodages.configuration_utf8) return lire_profil(section, cle, defaut, capacite, chemin_ini());
  // The key and the value are UTF-8 in the file; the cut counts the tool's characters. A line
  // end, which no value holds, tells a missing key.
  constexpr const char* ABSENTE = "\n";
  std::string valeur = lire_profil(section, cp1252_vers_utf8(cle).c_str(), ABSENTE, SANS_COUPE, chemin_ini());
  valeur = valeur == ABSENTE ? defaut : utf8_vers_cp1252(valeur);
  if (capacite == 0) return {};
  if (valeur.size() > capacite - 1) valeur.resize(capacite - 1);
  return valeur;
}

namespace {

void lire_encodages(t_encodages& encodages, const section_ini& config) {
  const std::string* encodage = valeur_lue(config, "encodage");
  bool utf8 = encodage != nullptr && (*encodage == "utf-8" || *encodage == "UTF-8");
  encodages = t_encodages{.scenario_utf8 = utf8,
                          .configuration_utf8 = utf8 || config.marque_utf8,
                          .log_utf8 = utf8,
                          .a_detecter = encodage == nullptr};
  if (!encodages.a_detecter || config.marque_utf8) return;
  // Without the key, the file's first line that is not ASCII tells how it was saved.
  std::error_code erreur;
  if (!std::filesystem::is_regular_file(chemin_ini(), erreur)) return;
  fichier_ptr fichier(std::fopen(chemin_ini().c_str(), "rb"));
  if (!fichier) return;
  ligne_non_ascii ligne = chercher_ligne_non_ascii(fichier.get(), SANS_COUPE);
  if (!ligne.utf8) return;
  encodages.configuration_utf8 = true;
  encodages.log_utf8 = true;
  encodages.ligne_utf8_configuration = ligne.numero;
}

}  // namespace

void lire_encodages(t_encodages& encodages) { lire_encodages(encodages, lire_section_config()); }

namespace {

// {travailleur} in the connection string: the number of the campaign's worker slot the run
// is in (VARNOK_TRAVAILLEUR, digits only), 1 outside a campaign, so that each worker of a
// campaign can have a database or an account of its own.
void remplacer_travailleur(std::string& connexion) {
  static constexpr std::string_view MARQUE = "{travailleur}";
  std::string numero = "1";
  const char* travailleur = std::getenv(VARIABLE_TRAVAILLEUR);
  if (travailleur != nullptr && *travailleur != '\0' && std::strlen(travailleur) <= 3 &&
      std::strspn(travailleur, "0123456789") == std::strlen(travailleur)) {
    numero = travailleur;
  }
  for (std::size_t position = connexion.find(MARQUE); position != std::string::npos;
       position = connexion.find(MARQUE, position + numero.size())) {
    connexion.replace(position, MARQUE.size(), numero);
  }
}

}  // namespace

int lire_config(t_run& run) {
  t_parametres& parametres = run.parametres;
  parametres = t_parametres{};
  // The file as it is now, read once for every key.
  run.configuration = lire_section_config();
  lire_encodages(run.encodages, run.configuration);
  auto valeur = [&](const char* cle, const char* defaut, std::size_t capacite) {
    return valeur_config(run.configuration, run.encodages, cle, defaut, capacite);
  };
  parametres.client = valeur("client", textes::DEFAUT_CLIENT, LG_PARAM);
  parametres.application = valeur("application", textes::DEFAUT_APPLICATION, LG_PARAM);
  // A connection string cut to the field's size would be another string (a cut password, a
  // password read as a port): it is read whole.
  parametres.connexion_BDD = valeur("connexion_BDD", "", SANS_COUPE);
  remplacer_travailleur(parametres.connexion_BDD);
  parametres.titre_global = valeur("titre_global", textes::DEFAUT_TITRE_GLOBAL, LG_PARAM);
  return parametres.connexion_BDD.empty() ? 1 : 0;
}

bool lire_secondes(std::string_view texte, int& secondes) {
  long long valeur = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') return false;
    valeur = valeur * 10 + (c - '0');
    if (valeur > DELAI_MAX) return false;
  }
  secondes = static_cast<int>(valeur);
  return true;
}

int lire_delais(t_run& run) {
  t_delais& delais = run.delais;
  delais = t_delais{};
  const std::tuple<const char*, int, int*> limites[] = {
      {"delai_requete", run.options.delai_requete, &delais.requete},
      {"delai_connexion", run.options.delai_connexion, &delais.connexion},
  };
  for (auto [cle, option, secondes] : limites) {
    // The command line's value wins: the key is then not read.
    if (option >= 0) {
      *secondes = option;
      continue;
    }
    std::string valeur = valeur_config(run.configuration, run.encodages, cle, "", LG_PARAM);
    if (!lire_secondes(valeur, *secondes)) {
      ecrire_console(run, textes::ERREUR_DELAI, cle, valeur.c_str(), DELAI_MAX);
      return 1;
    }
  }
  // The exchange of statements with the server: pipelined unless the key says 0.
  run.pipeline = valeur_config(run.configuration, run.encodages, "pipeline", "", LG_PARAM) != "0";
  return 0;
}
