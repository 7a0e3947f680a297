// The campaign driver: the list of scenarios (folders read, --lot applied), the child runs and
// their worker slots, each child's console shown whole when it ends, the stops, the summary.
#include "campagne/campagne.h"
#include "campagne/rapports_campagne.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "commun/options.h"
#include "commun/plateforme.h"
#include "commun/run.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "rapports/composition.h"
#include "scenario/verification.h"

namespace {

constexpr int CODE_ECHEC = 1;
constexpr int CODE_TESTS_EN_ECHEC = 2;
// The outcome file of a run that has begun and not ended yet.
constexpr const char* BILAN_DEBUT = "DEBUT\n";

t_scenario_campagne scenario_nomme(std::string chemin) {
  t_scenario_campagne scenario;
  scenario.chemin = std::move(chemin);
  return scenario;
}

// A child run: its scenario, its worker slot, its console and outcome files.
struct t_enfant {
  std::intptr_t id = 0;
  std::size_t indice = 0;
  int travailleur = 0;
  fichier_ptr console;
  std::string chemin_console, chemin_bilan;
  int32_t debut = 0;
};

bool extension_sce(const std::filesystem::path& chemin) {
  std::string extension = chemin.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".sce";
}

// An entry of a folder read for the campaign: a .sce file, or a subfolder that could not be read,
// by its path below the folder, '/' between its folders.
struct t_entree_dossier {
  std::string chemin;
  bool illisible = false;
};

// Adds to `entrees` the .sce files of the folder `dossier` (`dessous` its path below the folder
// named), and with `recursif` those of its subfolders; a symbolic link to a folder is not followed,
// so that a link back up cannot loop. False when `dossier` itself cannot be read; a subfolder that
// cannot be read is an entry of its own.
bool lire_dossier(const std::filesystem::path& dossier, const std::string& dessous, bool recursif,
                  std::vector<t_entree_dossier>& entrees) {
  std::error_code erreur;
  std::vector<std::pair<std::filesystem::path, std::string>> sous_dossiers;
  std::filesystem::directory_iterator entree(dossier, erreur);
  for (; !erreur && entree != std::filesystem::directory_iterator(); entree.increment(erreur)) {
    std::error_code e;
    std::string nom = dessous + entree->path().filename().string();
    if (recursif && entree->is_directory(e) && !entree->is_symlink(e)) {
      sous_dossiers.emplace_back(entree->path(), nom);
    } else if (extension_sce(entree->path()) && !entree->is_directory(e)) {
      entrees.push_back({nom});
    }
  }
  if (erreur) return false;
  for (const auto& [chemin, nom] : sous_dossiers) {
    if (!lire_dossier(chemin, nom + '/', recursif, entrees)) entrees.push_back({nom, true});
  }
  return true;
}

// The scenarios named, each folder replaced by its .sce files sorted by their path below it (with
// --recursif, those of its subfolders too), then those of the lot, if one is asked for.
std::vector<t_scenario_campagne> lister_scenarios(const t_options& options, const std::vector<std::string>& noms) {
  std::vector<t_scenario_campagne> liste;
  for (const std::string& nom : noms) {
    std::error_code erreur;
    if (!std::filesystem::is_directory(nom, erreur)) {
      liste.push_back(scenario_nomme(nom));
      continue;
    }
    std::vector<t_entree_dossier> entrees;
    if (!lire_dossier(nom, "", options.recursif, entrees)) {
      t_scenario_campagne illisible = scenario_nomme(nom);
      illisible.etat = etat_scenario::NON_DEMARRE;
      illisible.raison = textes::CAMPAGNE_RAISON_DOSSIER;
      liste.push_back(illisible);
      continue;
    }
    // Sorted on the paths written with '/', so that every system gives the same order.
    std::sort(entrees.begin(), entrees.end(),
              [](const t_entree_dossier& a, const t_entree_dossier& b) { return a.chemin < b.chemin; });
    // Each file named as the folder was typed, then the system's separator if it had none; its
    // subfolders parted by the separator that ends the folder's name (recettes/ on Windows gives
    // recettes/a/x.sce, not recettes/a\x.sce), else by the system's.
    std::string prefixe = nom;
    if (std::strchr(SEPARATEURS_CHEMIN, prefixe.back()) == nullptr) prefixe += SEPARATEUR_CHEMIN;
    const char separateur = prefixe.back();
    for (t_entree_dossier& e : entrees) {
      std::replace(e.chemin.begin(), e.chemin.end(), '/', separateur);
      t_scenario_campagne scenario = scenario_nomme(prefixe + e.chemin);
      if (e.illisible) {
        scenario.etat = etat_scenario::NON_DEMARRE;
        scenario.raison = textes::CAMPAGNE_RAISON_DOSSIER;
      }
      liste.push_back(std::move(scenario));
    }
  }
  if (options.lot_n > 0) {
    // Round robin over the sorted names: each scenario in exactly one lot, the lots balanced.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const t_scenario_campagne& a, const t_scenario_campagne& b) { return a.chemin < b.chemin; });
    std::vector<t_scenario_campagne> lot;
    for (std::size_t i = 0; i < liste.size(); ++i) {
      if (static_cast<int>((i + 1) % static_cast<std::size_t>(options.lot_n)) == options.lot_k % options.lot_n) {
        lot.push_back(std::move(liste[i]));
      }
    }
    liste = std::move(lot);
  }
  return liste;
}

// Read in text mode: a child's console, written in the system's text mode, is written again
// through the campaign's own console in that mode.
std::string lire_fichier(const std::string& chemin) {
  std::string texte;
  fichier_ptr fichier(std::fopen(chemin.c_str(), "r"));
  if (!fichier) return texte;
  char zone[65536];
  std::size_t lus;
  while ((lus = std::fread(zone, 1, sizeof zone, fichier.get())) > 0) texte.append(zone, lus);
  return texte;
}

// Starts the run of scenario `indice` in worker slot `travailleur`; false when it cannot be.
bool lancer_enfant(const std::string& executable, const t_ligne_de_commande& ligne,
                   const t_rapports_campagne& rapports, t_scenario_campagne& scenario, std::size_t indice,
                   int travailleur, std::vector<t_enfant>& enfants) {
  t_enfant enfant;
  enfant.indice = indice;
  enfant.travailleur = travailleur;
  std::error_code erreur;
  std::string debut = (std::filesystem::temp_directory_path(erreur) / "varnok_campagne").string();
  enfant.console = creer_fichier_unique(debut, "", enfant.chemin_console);
  fichier_ptr bilan = creer_fichier_unique(debut, "", enfant.chemin_bilan);
  // The options as given, but the reports: each run writes its own into the campaign's folder.
  std::vector<std::string> arguments;
  for (std::size_t i = 0; i < ligne.options_enfant.size(); ++i) {
    if (option_de_rapport(ligne.options_enfant[i])) {
      ++i;  // its value
      continue;
    }
    arguments.push_back(ligne.options_enfant[i]);
  }
  std::vector<std::string> environnement = {std::string(VARIABLE_TRAVAILLEUR) + "=" + std::to_string(travailleur),
                                            std::string(VARIABLE_BILAN) + "=" + enfant.chemin_bilan};
  options_rapports_enfant(rapports, indice, arguments, environnement);
  arguments.emplace_back("--");
  arguments.push_back(scenario.chemin);
  enfant.debut = horloge_ms();
  if (enfant.console && bilan) enfant.id = lancer_processus(executable, arguments, enfant.console.get(), environnement);
  bilan.reset();
  if (enfant.id == 0) {
    enfant.console.reset();
    if (!enfant.chemin_console.empty()) std::remove(enfant.chemin_console.c_str());
    if (!enfant.chemin_bilan.empty()) std::remove(enfant.chemin_bilan.c_str());
    scenario.etat = etat_scenario::NON_DEMARRE;
    scenario.raison = textes::CAMPAGNE_RAISON_LANCEMENT;
    return false;
  }
  enfants.push_back(std::move(enfant));
  return true;
}

// What the child's end and its outcome file say of its scenario.
void conclure(t_scenario_campagne& scenario, const t_fin_processus& fin, const std::string& bilan) {
  int nb_tests = 0, nb_ko = 0, nb_ok = 0, echec = 0;
  if (fin.par_signal) {
    scenario.etat = etat_scenario::EN_ERREUR;
    formater(scenario.raison, textes::CAMPAGNE_RAISON_SIGNAL, fin.code);
  } else if (std::sscanf(bilan.c_str(), "FIN %d %d %d %d", &nb_tests, &nb_ko, &nb_ok, &echec) == 4) {
    scenario.etat = etat_scenario::TERMINE;
    scenario.nb_tests = nb_tests;
    scenario.nb_ko = nb_ko;
    scenario.nb_ok = nb_ok;
    scenario.echec = echec != 0;
  } else if (bilan.rfind("CONNEXION", 0) == 0) {
    scenario.etat = etat_scenario::NON_DEMARRE;
    scenario.raison = textes::CAMPAGNE_RAISON_CONNEXION;
  } else if (fin.code == CODE_ECHEC && bilan != BILAN_DEBUT) {
    // The tool's own code for a run refused before it began (a file, the configuration); a run
    // that had begun and ends with it was ended by force (TerminateProcess on Windows).
    scenario.etat = etat_scenario::NON_DEMARRE;
    formater(scenario.raison, textes::CAMPAGNE_RAISON_CODE, fin.code);
  } else {
    scenario.etat = etat_scenario::EN_ERREUR;
    formater(scenario.raison, textes::CAMPAGNE_RAISON_SANS_RESUME, fin.code);
  }
}

// A scenario that did not pass: a test failed (a KO or NON EFFECTUE verdict; with --code-retour,
// an error too, or a log not written whole), it ended in error, or it did not start.
bool scenario_en_echec(const t_scenario_campagne& s) {
  return s.etat == etat_scenario::EN_ERREUR || s.etat == etat_scenario::NON_DEMARRE ||
         (s.etat == etat_scenario::TERMINE && (s.echec || s.nb_ko > 0));
}

// The status line of a campaign whose console is a terminal: one line kept below the last
// console block, rewritten in place as scenarios start and end, erased before each block is
// written, so that none of it stays in the scrollback. None when the console is a file or a pipe.
struct t_ligne_etat {
  bool active = false;
  std::size_t largeur = 0;  // characters of the line shown, 0 when none is
  std::string texte;
};

t_ligne_etat ligne_etat_de_la_console() {
  t_ligne_etat etat;
  etat.active = sortie_sur_terminal();
  return etat;
}

// Shows how far the campaign is, over the line shown before (padded with blanks where it was
// longer); the cursor stays at its end, where the next block or the erasure starts from.
void afficher_ligne_etat(t_run& run, t_ligne_etat& etat, const std::vector<t_scenario_campagne>& liste,
                         std::size_t en_cours) {
  if (!etat.active) return;
  int finis = 0, en_echec = 0;
  for (const t_scenario_campagne& s : liste) {
    finis += s.etat != etat_scenario::NON_LANCE;
    en_echec += scenario_en_echec(s);
  }
  std::string ligne;
  formater(ligne, textes::CAMPAGNE_ETAT, finis, static_cast<int>(liste.size()), static_cast<int>(en_cours), en_echec);
  etat.texte = '\r' + ligne;
  if (ligne.size() < etat.largeur) etat.texte.append(etat.largeur - ligne.size(), ' ');
  etat.largeur = std::max(etat.largeur, ligne.size());
  ecrire_console_seule(run, etat.texte);
}

// Blanks the status line out and brings the cursor back to its start.
void effacer_ligne_etat(t_run& run, t_ligne_etat& etat) {
  if (etat.largeur == 0) return;
  etat.texte = '\r' + std::string(etat.largeur, ' ') + '\r';
  etat.largeur = 0;
  ecrire_console_seule(run, etat.texte);
}

// Shows the child's console whole under its header line, the status line erased first, and
// forgets its files.
void terminer_enfant(t_run& run, t_enfant& enfant, t_scenario_campagne& scenario, const t_fin_processus& fin,
                     t_ligne_etat& etat) {
  scenario.duree = static_cast<int32_t>(horloge_ms() - enfant.debut) / 1000.0;
  enfant.console.reset();
  conclure(scenario, fin, lire_fichier(enfant.chemin_bilan));
  std::string console = lire_fichier(enfant.chemin_console);
  std::remove(enfant.chemin_console.c_str());
  std::remove(enfant.chemin_bilan.c_str());
  effacer_ligne_etat(run, etat);
  ecrire_console(run, textes::CAMPAGNE_ENTETE, scenario.chemin.c_str());
  // The child's console is already in the console's character set.
  if (!console.empty()) ecrire_d_un_trait(stdout, console.data(), console.size());
}

void ecrire_resume_campagne(t_run& run, const std::vector<t_scenario_campagne>& liste) {
  ecrire_console(run, textes::CAMPAGNE_TITRE, static_cast<int>(liste.size()));
  int termines = 0, non_demarres = 0, en_erreur = 0, non_lances = 0;
  t_compteurs total;
  for (const t_scenario_campagne& s : liste) {
    const char* nom = s.chemin.c_str();
    switch (s.etat) {
      case etat_scenario::TERMINE:
        ++termines;
        total.nb_tests += s.nb_tests;
        total.nb_ko += s.nb_ko;
        total.nb_ok += s.nb_ok;
        if (s.nb_tests == 0) {
          ecrire_console(run, textes::CAMPAGNE_LIGNE_SANS_TEST, nom, s.nb_tests, s.nb_ko, s.nb_ok, s.duree);
        } else {
          ecrire_console(run, textes::CAMPAGNE_LIGNE_TESTS, nom, s.nb_tests, s.nb_ko, part_des_tests(s.nb_ko, s.nb_tests),
                         s.nb_ok, part_des_tests(s.nb_ok, s.nb_tests), s.duree);
        }
        break;
      case etat_scenario::NON_DEMARRE:
        ++non_demarres;
        ecrire_console(run, textes::CAMPAGNE_NON_DEMARRE, nom, s.raison.c_str());
        break;
      case etat_scenario::EN_ERREUR:
        ++en_erreur;
        ecrire_console(run, textes::CAMPAGNE_EN_ERREUR, nom, s.raison.c_str());
        break;
      case etat_scenario::NON_LANCE:
        ++non_lances;
        ecrire_console(run, textes::CAMPAGNE_NON_LANCE, nom);
        break;
    }
  }
  ecrire_console(run, textes::CAMPAGNE_TOTAL, static_cast<int>(liste.size()), termines, non_demarres, en_erreur,
                 non_lances);
  if (total.nb_tests == 0) {
    ecrire_console(run, textes::RESUME_SANS_TEST, total.nb_tests, total.nb_ko, total.nb_ok);
  } else {
    ecrire_console(run, textes::RESUME, total.nb_tests, total.nb_ko, part_des_tests(total.nb_ko, total.nb_tests),
                   total.nb_ok, part_des_tests(total.nb_ok, total.nb_tests));
  }
}

int code_de_campagne(const t_options& options, const std::vector<t_scenario_campagne>& liste) {
  if (!options.code_retour) return 0;
  bool echec = false, non_demarre = false;
  for (const t_scenario_campagne& s : liste) {
    non_demarre = non_demarre || s.etat == etat_scenario::NON_DEMARRE;
    echec = echec || (scenario_en_echec(s) && s.etat != etat_scenario::NON_DEMARRE);
  }
  return echec ? CODE_TESTS_EN_ECHEC : non_demarre ? CODE_ECHEC : 0;
}

int verifier_campagne(t_run& run, const std::vector<t_scenario_campagne>& liste) {
  bool constats = false, erreur = false;
  for (const t_scenario_campagne& s : liste) {
    ecrire_console(run, textes::CAMPAGNE_VERIFICATION, s.chemin.c_str());
    if (s.etat == etat_scenario::NON_DEMARRE) {
      ecrire_console(run, textes::CAMPAGNE_NON_DEMARRE, s.chemin.c_str(), s.raison.c_str());
      erreur = true;
      continue;
    }
    int code = verifier_fichier_scenario(run, s.chemin);
    constats = constats || code == CODE_TESTS_EN_ECHEC;
    erreur = erreur || code == CODE_ECHEC;
  }
  return constats ? CODE_TESTS_EN_ECHEC : erreur ? CODE_ECHEC : 0;
}

}  // namespace

bool est_une_campagne(const t_run& run, const t_ligne_de_commande& ligne) {
  std::error_code erreur;
  return ligne.scenarios.size() > 1 || run.options.parallele > 0 || run.options.lot_n > 0 || run.options.recursif ||
         std::filesystem::is_directory(ligne.scenario, erreur);
}

int executer_campagne(t_run& run, const t_ligne_de_commande& ligne) {
  const t_options& options = run.options;
  std::vector<t_scenario_campagne> liste = lister_scenarios(options, ligne.scenarios);
  // Nothing to run is a mistake (a folder without .sce), not a success; an empty lot is not:
  // a campaign may have fewer scenarios than the CI has runners.
  if (liste.empty() && options.lot_n == 0) {
    ecrire_console(run, "%s", textes::CAMPAGNE_VIDE);
    return CODE_ECHEC;
  }
  if (options.verifier) return verifier_campagne(run, liste);

  const std::string executable = chemin_executable();
  const int nb_travailleurs = std::max(1, options.parallele);
  std::vector<bool> occupe(static_cast<std::size_t>(nb_travailleurs), false);
  std::vector<t_enfant> enfants;
  t_ligne_etat etat = ligne_etat_de_la_console();
  // A stop is held while the campaign waits: handed to every child, it ends the campaign once
  // they have ended and the summary is written.
  retenir_arrets(true);
  // Made once stops are held: a stop from here on removes what it makes.
  t_rapports_campagne rapports = preparer_rapports_campagne(run, liste);
  bool arret = false;
  std::size_t suivant = 0;
  for (;;) {
    while (!arret && enfants.size() < occupe.size() && suivant < liste.size()) {
      t_scenario_campagne& scenario = liste[suivant];
      std::size_t indice = suivant++;
      if (scenario.etat != etat_scenario::NON_LANCE) continue;
      auto libre = std::find(occupe.begin(), occupe.end(), false);
      int travailleur = static_cast<int>(libre - occupe.begin()) + 1;
      if (lancer_enfant(executable, ligne, rapports, scenario, indice, travailleur, enfants)) *libre = true;
    }
    // The last block written has erased the status line for good.
    if (enfants.empty()) break;
    afficher_ligne_etat(run, etat, liste, enfants.size());
    std::vector<std::intptr_t> ids;
    for (const t_enfant& enfant : enfants) ids.push_back(enfant.id);
    t_fin_processus fin = attendre_processus(ids, !arret);
    if (fin.id == 0) {
      arret = true;
      for (const t_enfant& enfant : enfants) transmettre_arret(enfant.id);
      continue;
    }
    auto enfant = std::find_if(enfants.begin(), enfants.end(), [&](const t_enfant& e) { return e.id == fin.id; });
    terminer_enfant(run, *enfant, liste[enfant->indice], fin, etat);
    occupe[static_cast<std::size_t>(enfant->travailleur - 1)] = false;
    enfants.erase(enfant);
  }
  ecrire_resume_campagne(run, liste);
  ecrire_rapports_campagne(run, rapports, liste);
  std::fflush(stdout);
  // Ends the campaign by the stop signal held, if there is one.
  retenir_arrets(false);
  return code_de_campagne(options, liste);
}

namespace {

// The outcome file replaced by `ligne`, when the run is in a campaign.
void ecrire_ligne_bilan(const char* ligne) {
  const char* chemin = std::getenv(VARIABLE_BILAN);
  if (chemin == nullptr || *chemin == '\0') return;
  fichier_ptr bilan(std::fopen(chemin, "wb"));
  if (bilan) std::fputs(ligne, bilan.get());
}

}  // namespace

void ecrire_debut_campagne() { ecrire_ligne_bilan(BILAN_DEBUT); }

void ecrire_bilan_campagne(bool connecte, int nb_tests, int nb_ko, int nb_ok, bool echec) {
  if (!connecte) {
    ecrire_ligne_bilan("CONNEXION\n");
    return;
  }
  char ligne[80];
  std::snprintf(ligne, sizeof ligne, "FIN %d %d %d %d\n", nb_tests, nb_ko, nb_ok, echec ? 1 : 0);
  ecrire_ligne_bilan(ligne);
}
