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
  // An option of the campaign itself, which its scenarios' runs are not given.
  bool de_campagne = false;
};

// A whole number from 1 to 999, every character a digit.
bool lire_entier(const char* v, int& n) {
  n = 0;
  for (const char* c = v; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || n > 99) return false;
    n = n * 10 + (*c - '0');
  }
  return n >= 1;
}

// K/N, 1 <= K <= N.
bool lire_lot(t_options& o, const char* v) {
  const char* barre = std::strchr(v, '/');
  if (barre == nullptr) return false;
  std::string k(v, static_cast<std::size_t>(barre - v));
  return lire_entier(k.c_str(), o.lot_k) && lire_entier(barre + 1, o.lot_n) && o.lot_k <= o.lot_n;
}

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
    {"--parallele", "-j", "N", textes::AIDE_PARALLELE,
     [](t_options& o, const char* v) { return lire_entier(v, o.parallele); }, demande::EXECUTER, true},
    {"--lot", nullptr, "K/N", textes::AIDE_LOT, lire_lot, demande::EXECUTER, true},
    {"--recursif", nullptr, nullptr, textes::AIDE_RECURSIF, [](t_options& o, const char*) { return o.recursif = true; },
     demande::EXECUTER, true},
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
  bool vide = false;
  t_ligne_de_commande resultat;
  int i = 1;
  for (; i < argc; ++i) {
    const char* argument = argv[i];
    if (!fin_des_options && AIDE_DU_SYSTEME != nullptr && std::strcmp(argument, AIDE_DU_SYSTEME) == 0) {
      resultat.quoi = demande::AIDE;
      return resultat;
    }
    if (fin_des_options || !est_option(argument)) {
      // An empty argument (a variable left unset) takes the scenario's place: it is refused
      // below rather than passed over, which would run the next argument as the scenario.
      if (*argument == '\0') {
        vide = true;
        break;
      }
      if (!scenario_vu) resultat.scenario = argument;
      resultat.scenarios.emplace_back(argument);
      scenario_vu = true;
      continue;
    }
    // Options come before the scenarios.
    if (scenario_vu) break;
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
    if (!option->de_campagne) {
      resultat.options_enfant.emplace_back(option->nom);
      if (option->valeur != nullptr) resultat.options_enfant.emplace_back(valeur);
    }
  }
  if (vide || !scenario_vu || i < argc) {
    // Without any option, the answer of a run that knows none: the one-line usage.
    if (!option_vue && !(i < argc && est_option(argv[i]))) return t_ligne_de_commande{};
    if (vide) return erreur(textes::SCENARIO_VIDE, "");
    if (!scenario_vu) return erreur(textes::SCENARIO_MANQUANT, "");
    return erreur(textes::OPTION_APRES_SCENARIO, argv[i]);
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
