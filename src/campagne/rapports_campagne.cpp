// The campaign's merged reports: the runs' JUnit and TAP files and HTML fragments, in a folder
// of the campaign's, streamed in the campaign's order into one file each, moved into place
// once whole.
#include "campagne/rapports_campagne.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include "commun/configuration.h"
#include "commun/plateforme.h"
#include "commun/run.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "rapports/composition.h"
#include "rapports/html.h"
#include "rapports/modele.h"

namespace {

// The runs' reports are copied by blocks of this many bytes: memory stays flat in the tests.
constexpr std::size_t BLOC = 1 << 16;
constexpr int ESSAIS_DOSSIER = 100;
// The first lines of a run's JUnit report, read whole: its names and counts are far shorter.
constexpr std::size_t TETE_JUNIT = 1 << 14;
// The last line of a JUnit report the tool wrote whole.
constexpr std::string_view FIN_JUNIT = "</testsuites>\n";

std::string chemin_enfant(const t_rapports_campagne& rapports, std::size_t indice, const char* extension) {
  return (std::filesystem::path(rapports.dossier) / (std::to_string(indice + 1) + extension)).string();
}

// A folder of a name of its own in the temporary folder, readable by the user alone; empty
// when none can be made.
std::string creer_dossier_unique() {
  std::error_code erreur;
  std::filesystem::path temporaire = std::filesystem::temp_directory_path(erreur);
  if (erreur) return {};
  std::random_device alea;
  for (int essai = 0; essai < ESSAIS_DOSSIER; ++essai) {
    char nom[40];
    std::snprintf(nom, sizeof nom, "varnok_rapports.%08x", static_cast<unsigned>(alea()));
    std::filesystem::path dossier = temporaire / nom;
    // Only a folder this call made itself is taken: one already there is passed over.
    if (!std::filesystem::create_directory(dossier, erreur)) {
      if (erreur && erreur != std::errc::file_exists) return {};
      continue;
    }
    std::filesystem::permissions(dossier, std::filesystem::perms::owner_all, erreur);
    return dossier.string();
  }
  return {};
}

// The file a merged report replaces, or empty (with its error line) when it may not be written:
// not a file, a link to nothing, read-only, a scenario of the campaign or its log, or another
// report.
std::string chemin_accepte(t_run& run, const std::string& donne, const std::vector<t_scenario_campagne>& liste,
                           const std::string& autre, const std::string& troisieme) {
  if (donne.empty()) return {};
  std::string chemin = chemin_du_rapport(donne);
  bool refuse = chemin.empty() || (!autre.empty() && meme_fichier(chemin, autre)) ||
                (!troisieme.empty() && meme_fichier(chemin, troisieme));
  for (std::size_t i = 0; !refuse && i < liste.size(); ++i) {
    refuse = meme_fichier(chemin, liste[i].chemin) || meme_fichier(chemin, construire_chemin_log(liste[i].chemin));
  }
  if (!refuse) return chemin;
  ecrire_console(run, textes::ERREUR_OUVERTURE_RAPPORT, donne.c_str());
  return {};
}

// The whole of a small text file, or of its first `limite` bytes.
std::string lire_debut(std::FILE* fichier, std::size_t limite) {
  std::string texte(limite, '\0');
  texte.resize(std::fread(texte.data(), 1, limite, fichier));
  return texte;
}

// Copies bytes `debut` to `fin` of `source` to `cible`; false when a read or a write failed.
bool copier(std::FILE* source, long debut, long fin, std::FILE* cible) {
  if (std::fseek(source, debut, SEEK_SET) != 0) return false;
  std::string bloc(BLOC, '\0');
  for (long reste = fin - debut; reste > 0;) {
    std::size_t voulu = static_cast<std::size_t>(std::min<long>(reste, static_cast<long>(BLOC)));
    std::size_t lu = std::fread(bloc.data(), 1, voulu, source);
    if (lu != voulu || std::fwrite(bloc.data(), 1, lu, cible) != lu) return false;
    reste -= static_cast<long>(lu);
  }
  return true;
}

bool ecrire(std::FILE* cible, const t_tampon& zone) {
  return std::fwrite(zone.data(), 1, zone.size(), cible) == zone.size();
}

// What the merged reports say of a scenario that has no report of its own to give.
std::string pourquoi(const t_scenario_campagne& scenario) {
  std::string texte;
  switch (scenario.etat) {
    case etat_scenario::NON_DEMARRE:
      formater(texte, textes::RAPPORT_CAMPAGNE_NON_DEMARRE, scenario.raison.c_str());
      break;
    case etat_scenario::EN_ERREUR: formater(texte, textes::RAPPORT_CAMPAGNE_EN_ERREUR, scenario.raison.c_str()); break;
    case etat_scenario::NON_LANCE: texte = textes::RAPPORT_CAMPAGNE_NON_LANCE; break;
    case etat_scenario::TERMINE: texte = textes::RAPPORT_CAMPAGNE_ABSENT; break;
  }
  return texte;
}

// --- JUnit.

struct t_comptes_junit {
  long long tests = 0, failures = 0, errors = 0;
};

// The value of the attribute ` nom="` in the opening element `ligne`, from `depuis` on.
long long attribut_entier(std::string_view ligne, std::string_view nom, std::size_t depuis) {
  std::size_t ici = ligne.find(nom, depuis);
  if (ici == std::string_view::npos) return 0;
  long long n = 0;
  for (ici += nom.size(); ici < ligne.size() && ligne[ici] >= '0' && ligne[ici] <= '9'; ++ici)
    n = n * 10 + (ligne[ici] - '0');
  return n;
}

// The scenario's own testsuite, copied from the report its run wrote, its name made the
// scenario's path as the campaign shows it. False, nothing written, when that report is not a
// whole one of the tool's (a run that did not start, or was stopped or killed).
bool copier_suite_junit(const std::string& chemin, const t_scenario_campagne& scenario, std::FILE* cible,
                        t_comptes_junit& comptes, bool& ecrit) {
  ecrit = false;
  fichier_ptr source(std::fopen(chemin.c_str(), "rb"));
  if (!source || std::fseek(source.get(), 0, SEEK_END) != 0) return false;
  long taille = std::ftell(source.get());
  if (taille < static_cast<long>(FIN_JUNIT.size()) ||
      std::fseek(source.get(), taille - static_cast<long>(FIN_JUNIT.size()), SEEK_SET) != 0 ||
      lire_debut(source.get(), FIN_JUNIT.size()) != FIN_JUNIT) {
    return false;
  }
  // Its head: the XML declaration, the testsuites line, the testsuite line with the counts.
  std::fseek(source.get(), 0, SEEK_SET);
  std::string tete = lire_debut(source.get(), TETE_JUNIT);
  std::size_t ligne2 = tete.find('\n');
  std::size_t ligne3 = ligne2 == std::string::npos ? ligne2 : tete.find('\n', ligne2 + 1);
  std::size_t fin3 = ligne3 == std::string::npos ? ligne3 : tete.find('\n', ligne3 + 1);
  static constexpr std::string_view OUVERTURE = "  <testsuite name=\"";
  if (fin3 == std::string::npos || tete.compare(ligne3 + 1, OUVERTURE.size(), OUVERTURE) != 0) return false;
  std::string_view suite(tete.data() + ligne3 + 1, fin3 - ligne3 - 1);
  std::size_t apres_nom = suite.find('"', OUVERTURE.size());
  if (apres_nom == std::string_view::npos) return false;
  comptes.tests += attribut_entier(suite, " tests=\"", apres_nom);
  comptes.failures += attribut_entier(suite, " failures=\"", apres_nom);
  comptes.errors += attribut_entier(suite, " errors=\"", apres_nom);
  // The room left blank for the counts is not kept.
  std::string_view reste = suite.substr(apres_nom);
  if (reste.empty() || reste.back() != '>') return false;
  reste.remove_suffix(1);
  while (!reste.empty() && reste.back() == ' ') reste.remove_suffix(1);
  t_tampon zone;
  zone += OUVERTURE;
  ajouter_xml(zone, scenario.chemin, true);
  zone += reste;
  zone += ">\n";
  ecrit = true;
  return ecrire(cible, zone) &&
         copier(source.get(), static_cast<long>(fin3 + 1), taille - static_cast<long>(FIN_JUNIT.size()), cible);
}

// The testsuite of a scenario without a report of its own: one test case that says why, an
// error (a skipped test for a scenario the stopped campaign did not start).
void ecrire_suite_de_remplacement(const t_scenario_campagne& scenario, t_comptes_junit& comptes, t_tampon& zone) {
  bool saute = scenario.etat == etat_scenario::NON_LANCE;
  std::string message = pourquoi(scenario);
  t_tampon duree;
  ajouter_secondes(duree, static_cast<int32_t>(scenario.duree * 1000 + 0.5));
  zone.vider();
  zone += "  <testsuite name=\"";
  ajouter_xml(zone, scenario.chemin, true);
  zone.append(saute ? "\" tests=\"1\" failures=\"0\" errors=\"0\" skipped=\"1\" time=\""
                    : "\" tests=\"1\" failures=\"0\" errors=\"1\" skipped=\"0\" time=\"")
      .append(duree.texte())
      .append("\">\n    <testcase name=\"");
  ajouter_xml(zone, scenario.chemin, true);
  zone += "\" classname=\"";
  ajouter_xml(zone, scenario.chemin, true);
  zone.append("\" time=\"").append(duree.texte()).append("\">\n");
  if (saute) {
    zone += "      <skipped message=\"";
    ajouter_xml(zone, message, true);
    zone += "\"/>\n";
  } else {
    zone.append("      <error type=\"").append(textes::RAPPORT_GENRE_ERREUR).append("\" message=\"");
    ajouter_xml(zone, message, true);
    zone += "\">";
    ajouter_xml(zone, message, false);
    zone += "</error>\n";
  }
  zone += "    </testcase>\n  </testsuite>\n";
  comptes.tests += 1;
  if (!saute) comptes.errors += 1;
}

// Room left in the testsuites element for the campaign's counts, known at the end.
constexpr std::size_t PLACE_COMPTES = 120;

bool ecrire_junit(const t_rapports_campagne& rapports, const std::vector<t_scenario_campagne>& liste,
                  std::FILE* cible) {
  t_tampon zone;
  zone += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"";
  ajouter_xml(zone, textes::RAPPORT_CAMPAGNE, true);
  zone += '"';
  long position_comptes = static_cast<long>(zone.size());
  zone.append(PLACE_COMPTES, ' ');
  zone += ">\n";
  bool reussi = ecrire(cible, zone);
  t_comptes_junit comptes;
  for (std::size_t i = 0; reussi && i < liste.size(); ++i) {
    bool ecrit = false;
    if (copier_suite_junit(chemin_enfant(rapports, i, ".xml"), liste[i], cible, comptes, ecrit)) continue;
    if (ecrit) return false;  // the copy itself failed
    ecrire_suite_de_remplacement(liste[i], comptes, zone);
    reussi = ecrire(cible, zone);
  }
  zone.vider();
  zone += "</testsuites>\n";
  reussi = reussi && ecrire(cible, zone);
  zone.vider();
  ajouter_comptes_junit(zone, comptes.tests, comptes.failures, comptes.errors);
  zone += " time=\"";
  ajouter_secondes(zone, static_cast<int32_t>(horloge_ms() - rapports.debut));
  zone += '"';
  return reussi && std::fseek(cible, position_comptes, SEEK_SET) == 0 && ecrire(cible, zone);
}

// --- TAP.

// The scenario's own TAP stream as a subtest: its lines but the version line, each indented
// four spaces. Nothing when its run wrote none.
bool copier_sous_test_tap(const std::string& chemin, const t_scenario_campagne& scenario, std::FILE* cible,
                          t_tampon& zone) {
  fichier_ptr source(std::fopen(chemin.c_str(), "rb"));
  if (!source) return true;
  std::string bloc(BLOC, '\0');
  bool debut_de_ligne = true, premiere_ligne = true, sauter = false, entete = false;
  std::size_t lu;
  while ((lu = std::fread(bloc.data(), 1, bloc.size(), source.get())) > 0) {
    zone.vider();
    for (std::size_t i = 0; i < lu; ++i) {
      char c = bloc[i];
      if (debut_de_ligne) {
        // The version line is the merged stream's own.
        if (premiere_ligne) sauter = std::string_view(bloc.data() + i, lu - i).rfind("TAP version", 0) == 0;
        premiere_ligne = false;
        if (!sauter) {
          if (!entete) {
            zone += "# Subtest: ";
            ajouter_echappe(zone, scenario.chemin, format_texte::TAP);
            zone += '\n';
            entete = true;
          }
          zone += "    ";
        }
        debut_de_ligne = false;
      }
      if (!sauter) zone += c;
      if (c == '\n') debut_de_ligne = true, sauter = false;
    }
    if (!ecrire(cible, zone)) return false;
  }
  if (std::ferror(source.get())) return false;
  // A stream cut short (a run killed) still ends its last line.
  if (!debut_de_ligne && !sauter) return std::fputc('\n', cible) != EOF;
  return true;
}

bool ecrire_tap(const t_rapports_campagne& rapports, const std::vector<t_scenario_campagne>& liste, std::FILE* cible) {
  t_tampon zone;
  zone += "TAP version 13\n";
  bool reussi = ecrire(cible, zone);
  for (std::size_t i = 0; reussi && i < liste.size(); ++i) {
    const t_scenario_campagne& scenario = liste[i];
    reussi = copier_sous_test_tap(chemin_enfant(rapports, i, ".tap"), scenario, cible, zone);
    zone.vider();
    bool ok = scenario.etat == etat_scenario::NON_LANCE || (scenario.etat == etat_scenario::TERMINE && !scenario.echec);
    zone += ok ? "ok " : "not ok ";
    zone.ajouter_entier(static_cast<long long>(i + 1));
    zone += " - ";
    ajouter_echappe(zone, scenario.chemin, format_texte::TAP);
    if (scenario.etat == etat_scenario::NON_LANCE) {
      zone += " # SKIP ";
      ajouter_echappe(zone, pourquoi(scenario), format_texte::TAP);
    }
    zone += '\n';
    if (scenario.etat == etat_scenario::NON_DEMARRE || scenario.etat == etat_scenario::EN_ERREUR) {
      zone += "  ---\n  message: \"";
      ajouter_echappe(zone, pourquoi(scenario), format_texte::YAML);
      zone += "\"\n  ...\n";
    }
    reussi = reussi && ecrire(cible, zone);
  }
  zone.vider();
  zone += "1..";
  zone.ajouter_entier(static_cast<long long>(liste.size()));
  zone += '\n';
  return reussi && ecrire(cible, zone);
}

// --- HTML.

// The scenario's section, made from its run's fragment: its title block and summary, then its
// themes and tests one at a time. A scenario without a whole fragment (it did not start, was
// killed or stopped) has a section that says why, with one row in error (skipped when the
// stopped campaign never started it).
void ajouter_section_html(t_page_en_cours& page, const std::string& chemin, const t_scenario_campagne& scenario) {
  std::string etat = scenario.etat == etat_scenario::TERMINE ? std::string() : pourquoi(scenario);
  t_entete_html entete;
  t_resume_html resume;
  fichier_ptr fragment(std::fopen(chemin.c_str(), "rb"));
  if (fragment && lire_tete_fragment(fragment.get(), entete, resume)) {
    entete.scenario = scenario.chemin;
    commencer_scenario_html(page, entete, resume, etat);
    std::string theme;
    t_test_html test;
    for (;;) {
      enregistrement_fragment lu = lire_enregistrement_fragment(fragment.get(), theme, test);
      if (lu == enregistrement_fragment::THEME) {
        commencer_theme_html(page, theme);
      } else if (lu == enregistrement_fragment::TEST) {
        ajouter_test_html(page, test);
      } else {
        break;
      }
    }
    return;
  }
  if (etat.empty()) etat = pourquoi(scenario);
  entete = t_entete_html{};
  entete.scenario = scenario.chemin;
  commencer_scenario_html(page, entete, t_resume_html{}, etat);
  commencer_theme_html(page, std::filesystem::path(scenario.chemin).stem().string());
  t_test_html test;
  test.id = scenario.chemin;
  test.libelle = etat;
  test.duree_ms = static_cast<int32_t>(scenario.duree * 1000 + 0.5);
  if (scenario.etat != etat_scenario::NON_LANCE) {
    t_etape_html etape;
    etape.genre = genre_etape_html::ECHEC_INSTRUCTION;
    etape.message = etat;
    test.etapes.push_back(std::move(etape));
  }
  ajouter_test_html(page, test);
}

bool ecrire_html(const t_rapports_campagne& rapports, const std::vector<t_scenario_campagne>& liste, std::FILE* cible) {
  // The rows wait in a file of the folder until the head, which counts them, is written.
  std::string chemin_corps;
  fichier_ptr corps =
      creer_fichier_unique((std::filesystem::path(rapports.dossier) / "page").string(), "", chemin_corps, true);
  if (!corps) return false;
  t_page_en_cours page;
  page.corps = corps.get();
  t_resume_html resume{true, 0, 0, 0};
  for (std::size_t i = 0; i < liste.size(); ++i) {
    ajouter_section_html(page, chemin_enfant(rapports, i, ".fragment"), liste[i]);
    if (liste[i].etat != etat_scenario::TERMINE) continue;
    resume.nb_tests += liste[i].nb_tests;
    resume.nb_ko += liste[i].nb_ko;
    resume.nb_ok += liste[i].nb_ok;
  }
  t_entete_html entete;
  formater(entete.titre_global, textes::HTML_CAMPAGNE, static_cast<int>(liste.size()));
  entete.scenario = entete.titre_global;
  entete.debut = rapports.horodatage_debut;
  entete.fin = horodatage();
  entete.duree_traitement_ms = static_cast<int32_t>(horloge_ms() - rapports.debut);
  return terminer_page_html(page, entete, resume, cible);
}

// Writes one merged report to a file of its own beside `chemin`, moved into place once whole;
// on failure, the error line, and the former file stays.
void ecrire_rapport(t_run& run, const std::string& chemin, const std::string& donne,
                    bool (*ecrire_format)(const t_rapports_campagne&, const std::vector<t_scenario_campagne>&,
                                          std::FILE*),
                    const t_rapports_campagne& rapports, const std::vector<t_scenario_campagne>& liste) {
  if (chemin.empty()) return;
  std::string temporaire;
  fichier_ptr fichier = creer_fichier_unique(chemin, chemin, temporaire);
  if (!fichier) {
    ecrire_console(run, textes::ERREUR_OUVERTURE_RAPPORT, donne.c_str());
    return;
  }
  bool reussi = ecrire_format(rapports, liste, fichier.get());
  reussi = std::fclose(fichier.release()) == 0 && reussi;
  if (reussi && remplacer_fichier(temporaire, chemin)) return;
  std::remove(temporaire.c_str());
  ecrire_console(run, textes::ERREUR_ECRITURE_RAPPORT, donne.c_str());
}

}  // namespace

t_rapports_campagne preparer_rapports_campagne(t_run& run, const std::vector<t_scenario_campagne>& liste) {
  t_rapports_campagne rapports;
  rapports.debut = horloge_ms();
  rapports.junit_donne = run.options.junit;
  rapports.tap_donne = run.options.tap;
  rapports.html_donne = run.options.html;
  rapports.horodatage_debut = horodatage();
  rapports.junit = chemin_accepte(run, rapports.junit_donne, liste, rapports.tap_donne, rapports.html_donne);
  rapports.tap = chemin_accepte(run, rapports.tap_donne, liste, rapports.junit_donne, rapports.html_donne);
  rapports.html = chemin_accepte(run, rapports.html_donne, liste, rapports.junit_donne, rapports.tap_donne);
  if (rapports.junit.empty() && rapports.tap.empty() && rapports.html.empty()) return rapports;
  rapports.dossier = creer_dossier_unique();
  if (rapports.dossier.empty()) {
    // Without the folder no run can write its reports: the campaign goes on without them.
    for (std::string* chemin : {&rapports.junit, &rapports.tap, &rapports.html}) {
      if (!chemin->empty()) ecrire_console(run, textes::ERREUR_OUVERTURE_RAPPORT, chemin->c_str());
      chemin->clear();
    }
  }
  return rapports;
}

void options_rapports_enfant(const t_rapports_campagne& rapports, std::size_t indice,
                             std::vector<std::string>& arguments, std::vector<std::string>& environnement) {
  if (!rapports.junit.empty()) {
    arguments.emplace_back("--junit");
    arguments.push_back(chemin_enfant(rapports, indice, ".xml"));
  }
  if (!rapports.tap.empty()) {
    arguments.emplace_back("--tap");
    arguments.push_back(chemin_enfant(rapports, indice, ".tap"));
  }
  if (!rapports.html.empty()) {
    arguments.emplace_back("--html");
    arguments.push_back(chemin_enfant(rapports, indice, ".fragment"));
    environnement.push_back(std::string(VARIABLE_FRAGMENT_HTML) + "=1");
  }
}

bool option_de_rapport(const std::string& nom) { return nom == "--junit" || nom == "--tap" || nom == "--html"; }

void ecrire_rapports_campagne(t_run& run, t_rapports_campagne& rapports,
                              const std::vector<t_scenario_campagne>& liste) {
  ecrire_rapport(run, rapports.junit, rapports.junit_donne, ecrire_junit, rapports, liste);
  ecrire_rapport(run, rapports.tap, rapports.tap_donne, ecrire_tap, rapports, liste);
  ecrire_rapport(run, rapports.html, rapports.html_donne, ecrire_html, rapports, liste);
  if (rapports.dossier.empty()) return;
  std::error_code erreur;
  std::filesystem::remove_all(rapports.dossier, erreur);
  rapports.dossier.clear();
}
