// The HTML report's observer: fills the page model from the run's events, its rows written to a
// file beside the report as each test ends, and the page moved into place at the run's end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bdd/bdd.h"
#include "commun/plateforme.h"
#include "commun/run.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "rapports/composition.h"
#include "rapports/html.h"
#include "rapports/modele.h"
#include "rapports/rapports.h"

namespace {

class observateur_html : public observateur_run {
 public:
  void debut_run(t_run& run, const std::string& chemin_scenario, const std::string& chemin_log) override;
  void echec_connexion(t_run& run) override;
  void debut_scenario(t_run& run, std::FILE* scenario) override;
  void titre(t_run& run) override { entete.titres.push_back(run.parametres.titre); }
  void theme(t_run& run, const char* nom) override;
  void fin_theme(t_run&) override { capture_du_theme = false; }
  void nouveau_test(t_run& run) override;
  void verdict_rendu(t_run& run, const t_verdict_vu& v) override;
  void echec_instruction(t_run& run, const t_echec_vu& e) override;
  void console(std::string_view texte) override;
  bool fin_run(t_run& run) override;

 private:
  void ouvrir(t_run& run, const std::string& chemin_scenario, const std::string& chemin_log);
  void commencer_test(std::string id, bool du_scenario_lu);
  void terminer_test(const t_run& run, int32_t maintenant);
  void ouvrir_themes_en_attente();
  bool ecrire_page(const t_run& run);
  void signaler(t_run& run, const char* format);
  void ouvrir_theme_de_page(std::string_view nom);
  void ajouter_test_a_la_page();
  void noter_identite(const t_run& run);

  std::string chemin_donne;       // as the option gave it, for the error lines
  std::string chemin_final;       // the file replaced at the end
  std::string chemin_corps;       // the rows, written as the tests end and read back at the end
  std::string chemin_temporaire;  // the page, moved into place once whole
  fichier_ptr corps, sortie;
  bool en_echec = false;
  // A run of a campaign writes its page as the fragment the campaign's page is made from.
  bool fragment = false;

  t_page_en_cours page;
  t_entete_html entete;
  t_test_html test;
  bool test_ouvert = false, du_scenario = false;
  int32_t debut_test = 0, debut_traitement = 0;
  std::size_t console_omis = 0;
  bool connexion_echouee = false;
  // The theme the tests go to, opened in the page with its first test (the scenario's own is
  // shown only when a test goes there); the THEME lines met since the last ID, opened as the
  // next one ends the test in progress, which belongs to the theme before them.
  std::string theme_courant;
  bool theme_ouvert = false;
  std::vector<std::string> themes_en_attente;
  // The console text of THEME lines, kept for the test that follows them.
  bool capture_du_theme = false;
  std::string console_du_theme;
  std::size_t console_du_theme_omis = 0;
};

// One error line on the console for the report, said once; nothing more is written.
void observateur_html::signaler(t_run& run, const char* format) {
  if (en_echec) return;
  en_echec = true;
  bool ouvert = test_ouvert;
  test_ouvert = false;  // the report's own line is no test's console
  ecrire_console(run, format, chemin_donne.c_str());
  test_ouvert = ouvert;
}

void observateur_html::ouvrir(t_run& run, const std::string& chemin_scenario, const std::string& chemin_log) {
  const t_options& options = run.options;
  chemin_donne = options.html;
  chemin_final = chemin_du_rapport(chemin_donne);
  bool refuse = chemin_final.empty() || fichiers_du_run(run, chemin_scenario, chemin_log)(chemin_final) ||
                (!options.tap.empty() && meme_fichier(chemin_final, options.tap)) ||
                (!options.junit.empty() && meme_fichier(chemin_final, options.junit));
  // The rows and the page go to files of names of their own beside the report, made for them.
  if (!refuse) corps = creer_fichier_unique(chemin_final, chemin_final, chemin_corps, true);
  if (corps) sortie = creer_fichier_unique(chemin_final, chemin_final, chemin_temporaire);
  if (!sortie) {
    if (corps) {
      corps.reset();
      std::remove(chemin_corps.c_str());
    }
    chemin_corps.clear();
    chemin_temporaire.clear();  // nothing of ours to remove
    signaler(run, textes::ERREUR_OUVERTURE_RAPPORT);
    return;
  }
  supprimer_a_l_arret(chemin_corps);
  supprimer_a_l_arret(chemin_temporaire);
  page.corps = corps.get();
  const char* variable = std::getenv(VARIABLE_FRAGMENT_HTML);
  fragment = variable != nullptr && *variable != '\0';
}

void observateur_html::ouvrir_theme_de_page(std::string_view nom) {
  if (fragment) {
    commencer_theme_fragment(page, nom);
  } else {
    commencer_theme_html(page, nom);
  }
}

void observateur_html::ajouter_test_a_la_page() {
  if (fragment) {
    ajouter_test_fragment(page, test);
  } else {
    ajouter_test_html(page, test);
  }
}

// user@service as the log's TITLE block writes it: the password is never part of it.
void observateur_html::noter_identite(const t_run& run) {
  t_identite parties;
  if (decouper_connexion(run.parametres.connexion_BDD, parties.user, parties.pwd, parties.tns) == 0) return;
  entete.utilisateur_service = parties.user + "@" + service_affichable(parties.tns);
  entete.moteur = nom_du_moteur(parties.tns);
}

void observateur_html::commencer_test(std::string id, bool du_scenario_lu) {
  test = t_test_html{};
  test.id = std::move(id);
  du_scenario = du_scenario_lu;
  debut_test = horloge_ms();
  console_omis = 0;
  test_ouvert = true;
}

// Ends the test in progress: the part before the first ID, and the connection, only when
// something happened in them.
void observateur_html::terminer_test(const t_run& run, int32_t maintenant) {
  if (!test_ouvert) return;
  test_ouvert = false;
  if (en_echec || (!du_scenario && test.etapes.empty())) return;
  // TXT follows ID: the test's label is known at its end.
  if (du_scenario) test.libelle = run.etat_test.txt_test;
  test.duree_ms = static_cast<int32_t>(maintenant - debut_test);
  noter_console_omise(test.console, console_omis);
  if (!theme_ouvert) {
    ouvrir_theme_de_page(theme_courant);
    theme_ouvert = true;
  }
  ajouter_test_a_la_page();
}

void observateur_html::ouvrir_themes_en_attente() {
  if (en_echec) themes_en_attente.clear();
  for (const std::string& nom : themes_en_attente) {
    ouvrir_theme_de_page(nom);
    theme_courant = nom;
    theme_ouvert = true;
  }
  themes_en_attente.clear();
}

// --- The run's events.

void observateur_html::debut_run(t_run& run, const std::string& chemin_scenario, const std::string& chemin_log) {
  entete.client = run.parametres.client;
  entete.application = run.parametres.application;
  entete.titre_global = run.parametres.titre_global;
  entete.scenario = chemin_scenario;
  theme_courant = std::filesystem::path(chemin_scenario).stem().string();
  ouvrir(run, chemin_scenario, chemin_log);
  commencer_test(textes::RAPPORT_CONNEXION, false);
}

// The connection's test holds what the connection printed.
void observateur_html::echec_connexion(t_run& run) {
  connexion_echouee = true;
  noter_identite(run);
  t_etape_html etape;
  etape.genre = genre_etape_html::ECHEC_INSTRUCTION;
  etape.message = sans_fin_de_ligne(test.console);
  test.etapes.push_back(std::move(etape));
}

void observateur_html::debut_scenario(t_run& run, std::FILE* /*scenario*/) {
  test_ouvert = false;  // the connection went well: nothing to report of it
  noter_identite(run);
  // The clock starts with the process, as the connection's time on the console does.
  entete.duree_connexion_ms = horloge_ms();
  entete.debut = horodatage();
  debut_traitement = horloge_ms();
  commencer_test(theme_courant, false);
}

void observateur_html::theme(t_run& /*run*/, const char* nom) {
  themes_en_attente.emplace_back(nom);
  capture_du_theme = true;
}

void observateur_html::nouveau_test(t_run& run) {
  terminer_test(run, horloge_ms());
  ouvrir_themes_en_attente();
  commencer_test(run.etat_test.id_test, true);
  garder_console(test.console, console_omis, console_du_theme);
  console_omis += console_du_theme_omis;
  console_du_theme.clear();
  console_du_theme_omis = 0;
}

void observateur_html::verdict_rendu(t_run& /*run*/, const t_verdict_vu& v) {
  t_etape_html etape;
  etape.ligne = v.ligne;
  etape.assertion = v.assertion;
  switch (v.obtenu) {
    case verdict::OK: etape.obtenu = verdict_html::OK; break;
    case verdict::KO: etape.obtenu = verdict_html::KO; break;
    case verdict::NON_EFFECTUE: etape.obtenu = verdict_html::NON_EFFECTUE; break;
  }
  if (v.obtenu != verdict::NON_EFFECTUE && !v.faute_de_memoire) {
    etape.theo = v.theo;
    if (v.entier) {
      etape.reel = std::to_string(v.reel_entier);
    } else if (v.reel_texte != nullptr) {
      etape.reel = *v.reel_texte;
    }
  }
  // A KO on two tables brings its difference lines, shown in the test's details.
  if (v.difference != nullptr) test.difference.insert(test.difference.end(), v.difference->begin(), v.difference->end());
  test.etapes.push_back(std::move(etape));
}

void observateur_html::echec_instruction(t_run& /*run*/, const t_echec_vu& e) {
  t_etape_html etape;
  etape.genre = genre_etape_html::ECHEC_INSTRUCTION;
  etape.ligne = e.ligne;
  etape.instruction = e.instruction;
  etape.code = e.code;
  etape.message = sans_fin_de_ligne(e.message);
  test.etapes.push_back(std::move(etape));
}

void observateur_html::console(std::string_view texte) {
  if (capture_du_theme) {
    garder_console(console_du_theme, console_du_theme_omis, texte);
  } else if (test_ouvert) {
    garder_console(test.console, console_omis, texte);
  }
}

// The head of the page, then its rows, into the temporary file, moved into place once whole.
bool observateur_html::ecrire_page(const t_run& run) {
  t_resume_html resume;
  if (!connexion_echouee) {
    entete.fin = horodatage();
    entete.duree_traitement_ms = static_cast<int32_t>(horloge_ms() - debut_traitement);
    resume = {true, run.compteurs.nb_tests, run.compteurs.nb_ko, run.compteurs.nb_ok};
  }
  bool reussi = fragment ? terminer_fragment_html(page, entete, resume, sortie.get())
                         : terminer_page_html(page, entete, resume, sortie.get());
  reussi = std::fclose(sortie.release()) == 0 && reussi;
  return reussi && remplacer_fichier(chemin_temporaire, chemin_final);
}

bool observateur_html::fin_run(t_run& run) {
  terminer_test(run, horloge_ms());
  ouvrir_themes_en_attente();
  if (en_echec) return true;
  if (!ecrire_page(run)) {
    signaler(run, textes::ERREUR_ECRITURE_RAPPORT);
    std::remove(chemin_temporaire.c_str());  // the former page stays
  }
  corps.reset();
  std::remove(chemin_corps.c_str());
  ne_plus_supprimer_a_l_arret(chemin_corps);
  ne_plus_supprimer_a_l_arret(chemin_temporaire);
  return en_echec;
}

}  // namespace

std::unique_ptr<observateur_run> creer_rapport_html() { return std::make_unique<observateur_html>(); }
