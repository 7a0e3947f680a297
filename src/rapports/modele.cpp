// The outcome of each test, followed from the run's events, and the writers it feeds: a test
// ends at the next ID, at the end of the run, or with the connection.
#include "rapports/modele.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "bdd/bdd.h"
#include "commun/configuration.h"
#include "commun/run.h"
#include "commun/run.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "rapports/composition.h"

namespace {

// A NON EFFECTUE fails its test as a KO does: the summary counts both as failures.
issue issue_du_test(const t_test_suivi& test) {
  if (test.nb_ko > 0 || test.nb_non_effectue > 0) return issue::ECHEC;
  if (test.echec_non_juge) return issue::ERREUR;
  if (test.nb_ok > 0) return issue::REUSSI;
  return issue::SAUTE;
}

// The text of a failed statement: where it stood, what it was, and the engine's answer. The
// connection has no statement: its text is what the connection printed.
void composer_erreur(const t_test_suivi& test, std::string& sortie) {
  if (test.instruction.empty()) {
    sortie.append(test.erreur).append("\n");
    return;
  }
  std::string ligne;
  formater(ligne, textes::RAPPORT_ERREUR_INSTRUCTION, test.ligne, test.instruction.c_str());
  sortie += ligne;
  formater(ligne, textes::RAPPORT_ERREUR_MOTEUR, test.code, test.erreur.c_str());
  sortie += ligne;
}

// A path in UTF-8 (the database file as its engine names it) as the system's path.
std::filesystem::path chemin_utf8(const std::string& texte) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(texte.data()), texte.size()));
}

// The absolute path, its folders and links resolved as far as they exist.
std::filesystem::path chemin_resolu(const std::filesystem::path& chemin, std::error_code& erreur) {
  std::filesystem::path absolu = std::filesystem::absolute(chemin, erreur);
  return erreur ? absolu : std::filesystem::weakly_canonical(absolu, erreur);
}

std::string horodatage_iso() {
  std::tm local = heure_locale(std::time(nullptr));
  char texte[80];
  std::snprintf(texte, sizeof texte, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return texte;
}

}  // namespace

void garder_console(std::string& console, std::size_t& omis, std::string_view texte) {
  std::size_t place = LIMITE_CONSOLE - std::min(LIMITE_CONSOLE, console.size());
  std::size_t pris = std::min(place, texte.size());
  console.append(texte.substr(0, pris));
  omis += texte.size() - pris;
}

void noter_console_omise(std::string& console, std::size_t& omis) {
  if (omis == 0) return;
  std::string note;
  formater(note, textes::RAPPORT_CONSOLE_OMISE, omis);
  if (!console.empty() && console.back() != '\n') console += '\n';
  console += note;
  omis = 0;
}

bool lien_mort(const std::string& chemin) {
  std::error_code erreur;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(chemin, erreur)) &&
         !std::filesystem::exists(std::filesystem::status(chemin, erreur));
}

bool meme_fichier(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code erreur_a, erreur_b;
  bool existe_a = std::filesystem::exists(a, erreur_a), existe_b = std::filesystem::exists(b, erreur_b);
  if (existe_a && existe_b) return std::filesystem::equivalent(a, b, erreur_a) && !erreur_a;
  if (existe_a || existe_b) return false;
  std::filesystem::path resolu_a = chemin_resolu(a, erreur_a), resolu_b = chemin_resolu(b, erreur_b);
  return !erreur_a && !erreur_b && resolu_a == resolu_b;
}

std::string chemin_du_rapport(const std::string& chemin) {
  std::error_code erreur;
  if (lien_mort(chemin)) return {};
  std::filesystem::file_status etat = std::filesystem::status(chemin, erreur);
  if (!std::filesystem::exists(etat)) return chemin;
  if (!std::filesystem::is_regular_file(etat)) return {};
  std::string cible = chemin;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(chemin, erreur))) {
    cible = std::filesystem::canonical(chemin, erreur).string();
    if (erreur) return {};
  }
  return fichier_en_lecture_seule(cible) ? std::string() : cible;
}

t_pris_par_le_run fichiers_du_run(const t_run& run, const std::string& chemin_scenario, const std::string& chemin_log) {
  std::vector<std::filesystem::path> pris = {chemin_scenario, chemin_log, chemin_ini()};
  if (std::string base = fichier_de_la_base(run.parametres.connexion_BDD); !base.empty()) pris.push_back(chemin_utf8(base));
  return [pris](const std::string& chemin) {
    return std::any_of(pris.begin(), pris.end(), [&](const std::filesystem::path& p) { return meme_fichier(chemin, p); });
  };
}

void ecrivain_rapport::signaler(const char* format, const std::string& chemin) {
  if (en_echec) return;  // said once is enough
  en_echec = true;
  fichier.reset();
  suivi.capture_suspendue = true;
  ecrire_console(*suivi.run, format, chemin.c_str());
  suivi.capture_suspendue = false;
}

// --- The outcome of the test in progress.

void suivi_tests::composer_message(issue resultat) {
  message.clear();
  if (resultat == issue::REUSSI) return;  // a passed test has no message
  switch (resultat) {
    case issue::ECHEC:
      message = test.echecs;
      if (test.echec_non_juge) composer_erreur(test, message);
      break;
    case issue::ERREUR: composer_erreur(test, message); break;
    case issue::SAUTE: message = textes::RAPPORT_AUCUNE_ASSERTION; break;
    case issue::REUSSI: break;
  }
  while (!message.empty() && message.back() == '\n') message.pop_back();
}

// The console text of the test, with the note of what was left out.
std::string_view suivi_tests::console_du_test() {
  noter_console_omise(test.console, test.console_omis);
  return test.console;
}

// Ends the test in progress at the clock reading `maintenant`: its outcome is counted and
// handed to the writers.
void suivi_tests::terminer_test(int32_t maintenant) {
  if (!test_ouvert) return;
  test_ouvert = false;
  bool rien = test.nb_ok + test.nb_ko + test.nb_non_effectue == 0 && !test.echec_vu;
  if (!test.du_scenario && rien) return;
  issue resultat = issue_du_test(test);
  ++bilan.nb_rapportes;
  switch (resultat) {
    case issue::ECHEC: ++bilan.nb_echecs; break;
    case issue::ERREUR: ++bilan.nb_erreurs; break;
    case issue::SAUTE: ++bilan.nb_sautes; break;
    case issue::REUSSI: break;
  }
  bool a_ecrire = std::any_of(ecrivains.begin(), ecrivains.end(), [](const auto& e) { return !e->en_echec; });
  if (!a_ecrire) return;
  nom_test.vider();
  nom_test += test.id;
  // The TXT in force when the test ends: that of its own lines.
  const std::string& txt = run->etat_test.txt_test;
  if (test.du_scenario && !txt.empty()) nom_test.append(" - ").append(txt);
  composer_message(resultat);
  std::string_view console = console_du_test();
  t_test_termine termine{test,    resultat, bilan.nb_rapportes,  static_cast<int32_t>(maintenant - test.debut),
                         maintenant, nom_test.texte(), message, console, debut_commun(nom_test.texte()), debut_commun(console)};
  for (auto& ecrivain : ecrivains) {
    if (!ecrivain->en_echec) ecrivain->test_termine(termine);
  }
}

void suivi_tests::commencer_test(const std::string& id, bool du_scenario) {
  int32_t maintenant = horloge_ms();
  terminer_test(maintenant);
  test.id = id;
  // The THEME is copied once per THEME line, not per test.
  if (test.numero_theme != numero_theme_) {
    test.classe = theme_;
    test.propre_classe = propre_theme_;
    test.numero_theme = numero_theme_;
  }
  test.du_scenario = du_scenario;
  test.debut = maintenant;
  test.nb_ok = test.nb_ko = test.nb_non_effectue = 0;
  test.echecs.clear();
  test.genre_echec = nullptr;
  test.echec_vu = test.echec_non_juge = false;
  test.ligne = 0;
  test.code = 0;
  test.console.clear();
  test.console_omis = 0;
  test_ouvert = true;
  capture_du_theme = false;
  if (console_du_theme.empty() && console_du_theme_omis == 0) return;
  garder_console(test.console, test.console_omis, console_du_theme);
  test.console_omis += console_du_theme_omis;
  console_du_theme.clear();
  console_du_theme_omis = 0;
}

// --- The run's events.

void suivi_tests::debut_run(t_run& run, const std::string& chemin_scenario, const std::string& chemin_log) {
  this->run = &run;
  nom_scenario_ = std::filesystem::path(chemin_scenario).stem().string();
  theme_ = nom_scenario_;
  propre_theme_ = debut_commun(theme_);
  ++numero_theme_;
  horodatage_debut_ = horodatage_iso();
  debut_suivi = horloge_ms();
  commencer_test(textes::RAPPORT_CONNEXION, false);
  // A report never takes the place of a file the run reads or writes (a mistyped command line
  // would otherwise empty the scenario, the log, the configuration or the database), nor of
  // the other report. Each is refused before anything is opened or written at its path.
  t_pris_par_le_run pris_par_le_run = fichiers_du_run(run, chemin_scenario, chemin_log);
  const t_options& options = run.options;
  if (!options.tap.empty()) ecrivains.push_back(ouvrir_tap(*this, options.tap, pris_par_le_run));
  if (!options.junit.empty()) ecrivains.push_back(ouvrir_junit(*this, options.junit, options.tap, pris_par_le_run));
}

void suivi_tests::echec_connexion(t_run& /*run*/) {
  test.echec_vu = test.echec_non_juge = true;
  test.instruction.clear();
  test.erreur.assign(sans_fin_de_ligne(test.console));
}

void suivi_tests::debut_scenario(t_run& /*run*/, std::FILE* /*scenario*/) {
  test_ouvert = false;  // the connection went well: nothing to report of it
  debut_suivi = horloge_ms();
  commencer_test(nom_scenario_, false);
}

void suivi_tests::theme(t_run& /*run*/, const char* nom) {
  theme_ = nom;
  propre_theme_ = debut_commun(theme_);
  ++numero_theme_;
  capture_du_theme = true;
}

void suivi_tests::fin_theme(t_run& /*run*/) { capture_du_theme = false; }

void suivi_tests::nouveau_test(t_run& run) { commencer_test(run.etat_test.id_test, true); }

void suivi_tests::verdict_rendu(t_run& /*run*/, const t_verdict_vu& v) {
  switch (v.obtenu) {
    case verdict::OK: ++test.nb_ok; break;
    case verdict::NON_EFFECTUE: {
      ++test.nb_non_effectue;
      if (test.echecs.empty()) test.genre_echec = textes::NON_EFFECTUE;
      std::string echec;
      formater(echec, textes::RAPPORT_NON_EFFECTUE, v.ligne, v.assertion);
      test.echecs.append(echec).append("\n");
      // Nothing was compared: a failed statement before it stays unjudged.
      return;
    }
    case verdict::KO: {
      std::string entier;
      if (v.entier) entier = std::to_string(v.reel_entier);
      std::string_view reel = v.entier ? std::string_view(entier) : v.reel_texte ? std::string_view(*v.reel_texte) : "";
      if (test.nb_ko++ == 0) {
        test.theo = v.theo;
        test.reel = reel;
        test.difference.clear();
        if (v.difference != nullptr) {
          for (const std::string& ligne : *v.difference) test.difference.append(ligne).append("\n");
        }
      }
      if (test.echecs.empty()) test.genre_echec = textes::KO;
      // Composed by pieces: a value may hold zero bytes, which a format would stop at.
      test.echecs.append(textes::RAPPORT_THEO).append(v.theo).append(textes::RAPPORT_REEL).append(reel);
      if (test.echec_vu) {
        std::string erreur;
        formater(erreur, textes::RAPPORT_ECHEC_APRES_ERREUR, test.code, test.erreur.c_str());
        test.echecs += erreur;
      }
      test.echecs += '\n';
      // A table's difference follows its verdict, one line each.
      if (v.difference != nullptr) {
        for (const std::string& ligne : *v.difference) test.echecs.append(ligne).append("\n");
      }
      break;
    }
  }
  // An OK or a KO judges the failed statements before it.
  test.echec_non_juge = false;
}

void suivi_tests::echec_instruction(t_run& /*run*/, const t_echec_vu& e) {
  test.echec_vu = test.echec_non_juge = true;
  test.ligne = e.ligne;
  test.instruction = e.instruction;
  test.code = e.code;
  test.erreur.assign(sans_fin_de_ligne(e.message));
}

void suivi_tests::console(std::string_view texte) {
  if (capture_suspendue) return;
  if (capture_du_theme) {
    garder_console(console_du_theme, console_du_theme_omis, texte);
  } else if (test_ouvert) {
    garder_console(test.console, test.console_omis, texte);
  }
}

void suivi_tests::attente() {
  for (auto& ecrivain : ecrivains) {
    if (!ecrivain->en_echec) ecrivain->envoyer();
  }
}

bool suivi_tests::fin_run(t_run& /*run*/) {
  terminer_test(horloge_ms());
  bilan.duree_ms = static_cast<int32_t>(horloge_ms() - debut_suivi);
  bool en_echec = bilan.nb_echecs + bilan.nb_erreurs > 0;
  for (auto& ecrivain : ecrivains) {
    if (!ecrivain->en_echec) ecrivain->terminer(bilan);
    ecrivain->nettoyer();
    en_echec = en_echec || ecrivain->en_echec;
  }
  return en_echec;
}
