// The option table of the command line and its reading. Adding an option is one field in
// t_options (run.h), one help text (textes.h) and one row of OPTIONS below.
#include "commun/options.h"

#include <cstring>
#include <string_view>

#include "commun/configuration.h"
#include "commun/run.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"

namespace {

struct option_decrite {
  const char* nom;     // "--junit"
  const char* court;   // another spelling ("-h"), or null
  const char* valeur;  // the name of its value in the help ("FICHIER"), null for a switch
  const char* aide;    // the help line, from textes.h
  // Stores the value (null for a switch) in the options; false when the value is refused.
  bool (*appliquer)(t_options& o, const char* valeur);
  // What the run does when the option is met: EXECUTER reads on, AIDE and VERSION stop there.
  demande effet = demande::EXECUTER;
};

constexpr option_decrite OPTIONS[] = {
    // An empty file name (a CI variable left unset) is refused: the report would silently be lost.
    {"--junit", nullptr, "FICHIER", textes::AIDE_JUNIT,
     [](t_options& o, const char* v) { return o.junit = v, *v != '\0'; }},
    {"--tap", nullptr, "FICHIER", textes::AIDE_TAP, [](t_options& o, const char* v) { return o.tap = v, *v != '\0'; }},
    {"--html", nullptr, "FICHIER", textes::AIDE_HTML, [](t_options& o, const char* v) { return o.html = v, *v != '\0'; }},
    {"--code-retour", nullptr, nullptr, textes::AIDE_CODE_RETOUR,
     [](t_options& o, const char*) { return o.code_retour = true; }},
    {"--verifier", nullptr, nullptr, textes::AIDE_VERIFIER, [](t_options& o, const char*) { return o.verifier = true; }},
    {"--enregistrer", nullptr, nullptr, textes::AIDE_ENREGISTRER,
     [](t_options& o, const char*) { return o.enregistrer = true; }},
    {"--delai-requete", nullptr, "N", textes::AIDE_DELAI_REQUETE,
     [](t_options& o, const char* v) { return lire_secondes(v, o.delai_requete) && *v != '\0'; }},
    {"--delai-connexion", nullptr, "N", textes::AIDE_DELAI_CONNEXION,
     [](t_options& o, const char* v) { return lire_secondes(v, o.delai_connexion) && *v != '\0'; }},
    {"--help", "-h", nullptr, textes::AIDE_AIDE, nullptr, demande::AIDE},
    {"--version", nullptr, nullptr, textes::AIDE_VERSION, nullptr, demande::VERSION},
};

const option_decrite* trouver_option(std::string_view nom) {
  for (const option_decrite& option : OPTIONS) {
    if (nom == option.nom || (option.court != nullptr && nom == option.court)) return &option;
  }
  return nullptr;
}

t_ligne_de_commande erreur(const char* format, const char* texte, const char* valeur = "") {
  t_ligne_de_commande resultat;
  formater(resultat.erreur, format, texte, valeur);
  return resultat;
}

// A lone "-" names a file like any other word.
bool est_option(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

}  // namespace

t_ligne_de_commande analyser_ligne_de_commande(t_options& options, int argc, const char* const* argv) {
  options = t_options{};
  bool fin_des_options = false;
  bool option_vue = false;
  bool scenario_vu = false;
  t_ligne_de_commande resultat;
  int i = 1;
  for (; i < argc && !scenario_vu; ++i) {
    const char* argument = argv[i];
    if (!fin_des_options && AIDE_DU_SYSTEME != nullptr && std::strcmp(argument, AIDE_DU_SYSTEME) == 0) {
      resultat.quoi = demande::AIDE;
      return resultat;
    }
    if (fin_des_options || !est_option(argument)) {
      // An empty argument (a variable left unset) takes the scenario's place: it is refused
      // below rather than passed over, which would run the next argument as the scenario.
      resultat.scenario = argument;
      scenario_vu = true;
      continue;
    }
    option_vue = true;
    if (std::strcmp(argument, "--") == 0) {
      fin_des_options = true;
      continue;
    }
    // "--nom=valeur" is the same as "--nom valeur".
    std::string_view nom = argument;
    const char* valeur = nullptr;
    if (const char* egal = std::strchr(argument, '='); egal != nullptr && argument[1] == '-') {
      nom = std::string_view(argument, static_cast<std::size_t>(egal - argument));
      valeur = egal + 1;
    }
    const option_decrite* option = trouver_option(nom);
    if (option == nullptr || (valeur != nullptr && option->valeur == nullptr)) {
      return erreur(textes::OPTION_INCONNUE, argument);
    }
    if (option->effet != demande::EXECUTER) {
      resultat.quoi = option->effet;
      return resultat;
    }
    if (option->valeur != nullptr && valeur == nullptr) {
      if (i + 1 >= argc) return erreur(textes::OPTION_SANS_VALEUR, option->nom);
      valeur = argv[++i];
    }
    if (!option->appliquer(options, valeur)) return erreur(textes::OPTION_VALEUR_INVALIDE, option->nom, valeur);
  }
  if (resultat.scenario.empty() || i < argc) {
    // Without any option, the answer of a run that knows none: the one-line usage.
    if (!option_vue && !(i < argc && est_option(argv[i]))) return t_ligne_de_commande{};
    if (!scenario_vu) return erreur(textes::SCENARIO_MANQUANT, "");
    if (resultat.scenario.empty()) return erreur(textes::SCENARIO_VIDE, "");
    if (est_option(argv[i])) return erreur(textes::OPTION_APRES_SCENARIO, argv[i]);
    return erreur(textes::ARGUMENT_EN_TROP, argv[i]);
  }
  resultat.quoi = demande::EXECUTER;
  return resultat;
}

std::string texte_aide() {
  std::string texte = textes::AIDE_USAGE;
  texte += textes::AIDE_TITRE_OPTIONS;
  std::string ligne;
  std::string nom;
  for (const option_decrite& option : OPTIONS) {
    nom = option.nom;
    if (option.court != nullptr) nom.append(", ").append(option.court);
    if (option.valeur != nullptr) nom.append(" ").append(option.valeur);
    formater(ligne, textes::AIDE_LIGNE, nom.c_str(), option.aide);
    texte += ligne;
  }
  formater(ligne, textes::AIDE_LIGNE, "--", textes::AIDE_FIN_OPTIONS);
  return texte + ligne;
}
