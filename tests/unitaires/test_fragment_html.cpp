// The HTML fragment of a campaign's run: every field read back as it was written, whatever its
// bytes, and a fragment cut short read only as far as its whole records go.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fichiers_temporaires.h"
#include "rapports/html.h"

namespace {

using namespace std::string_literals;

// Texts that look like the format's own separators, or hold any byte.
const std::string ETRANGE = "12:3;4\n\0\xE9t\xE9 \x01 ;:"s;

// Called once to write and again to compare, so it must give the same test each time. It holds
// both kinds of step, the first keeping the default genre.
t_test_html test_complet() {
  t_test_html test;
  test.id = "T1";
  test.libelle = ETRANGE;
  test.duree_ms = 1234;
  test.console = "ligne 1\nligne 2\n";
  t_etape_html assertion;
  assertion.ligne = 42;
  assertion.assertion = "=";
  assertion.obtenu = verdict_html::KO;
  assertion.theo = "3";
  assertion.reel = ETRANGE;
  t_etape_html echec;
  echec.genre = genre_etape_html::ECHEC_INSTRUCTION;
  echec.ligne = 7;
  echec.instruction = "select * from absente";
  // Negative, so that the sign has to survive the trip as well as the digits.
  echec.code = -942;
  echec.message = "ORA-00942";
  test.etapes = {assertion, echec};
  // The empty last line must come back as a third element, not vanish as if the list ended before
  // it.
  test.difference = {"- a | 1", "+ a | 2", ""};
  return test;
}

// A fragment of one head, then a theme, a whole test and an empty one, as a run writes it.
std::string ecrire_fragment(const dossier_temporaire& dossier, const t_entete_html& entete,
                            const t_resume_html& resume) {
  std::string chemin_corps = dossier.ecrire("corps", "");
  std::string chemin = dossier.ecrire("fragment", "");
  // Opened for both writing and reading, since the records gathered here have to be read back to
  // reach the final file. Binary mode keeps line feeds and other bytes unchanged on Windows.
  std::FILE* corps = std::fopen(chemin_corps.c_str(), "w+b");
  std::FILE* sortie = std::fopen(chemin.c_str(), "wb");
  t_page_en_cours page;
  // The page only borrows the body file; this function opens it and closes it after the fragment
  // is finished.
  page.corps = corps;
  commencer_theme_fragment(page, ETRANGE);
  ajouter_test_fragment(page, test_complet());
  ajouter_test_fragment(page, t_test_html{});
  // The head is given last, once the records are written, yet it is read first from the fragment.
  // EXPECT is used because an ASSERT needs a function returning void, and this one returns the
  // path.
  EXPECT_TRUE(terminer_fragment_html(page, entete, resume, sortie));
  std::fclose(corps);
  // Closing flushes the buffered bytes, without which a reader opening the returned path could
  // find the fragment incomplete.
  std::fclose(sortie);
  return chemin;
}

t_entete_html entete_complete() {
  t_entete_html entete;
  entete.client = "ACME";
  entete.application = ETRANGE;
  // The empty title in the middle must keep its position between the two others.
  entete.titres = {"un", "", ETRANGE};
  entete.scenario = "recettes/a.sce";
  entete.utilisateur_service = "app@sqlite:base.db";
  entete.moteur = "SQLite";
  entete.debut = "03/01/2027 07:00:00";
  // A negative duration must come back as -1, not as zero or as a missing field.
  entete.duree_connexion_ms = -1;
  entete.duree_traitement_ms = 250;
  return entete;
}

void attendre_tests_egaux(const t_test_html& attendu, const t_test_html& lu) {
  EXPECT_EQ(attendu.id, lu.id);
  EXPECT_EQ(attendu.libelle, lu.libelle);
  EXPECT_EQ(attendu.duree_ms, lu.duree_ms);
  EXPECT_EQ(attendu.console, lu.console);
  EXPECT_EQ(attendu.difference, lu.difference);
  // Stops here when the counts differ, since the loop below indexes both lists by the length of
  // the expected one. It leaves only this function; the calling test goes on.
  ASSERT_EQ(attendu.etapes.size(), lu.etapes.size());
  for (std::size_t i = 0; i < attendu.etapes.size(); ++i) {
    const t_etape_html &a = attendu.etapes[i], &l = lu.etapes[i];
    EXPECT_EQ(a.genre, l.genre);
    EXPECT_EQ(a.ligne, l.ligne);
    EXPECT_EQ(a.assertion, l.assertion);
    EXPECT_EQ(a.obtenu, l.obtenu);
    EXPECT_EQ(a.theo, l.theo);
    EXPECT_EQ(a.reel, l.reel);
    EXPECT_EQ(a.instruction, l.instruction);
    EXPECT_EQ(a.code, l.code);
    EXPECT_EQ(a.message, l.message);
  }
}

TEST(FragmentHtml, ChaqueChampRevientTelQuIlAEteEcrit) {
  dossier_temporaire dossier;
  t_entete_html entete = entete_complete();
  std::string chemin = ecrire_fragment(dossier, entete, t_resume_html{true, 2, 1, 1});
  std::FILE* f = std::fopen(chemin.c_str(), "rb");
  t_entete_html lue;
  t_resume_html resume;
  // Reading the head moves the file to the first record, so it has to come before any
  // lire_enregistrement_fragment.
  ASSERT_TRUE(lire_tete_fragment(f, lue, resume));
  EXPECT_EQ(entete.client, lue.client);
  EXPECT_EQ(entete.application, lue.application);
  EXPECT_EQ(entete.titres, lue.titres);
  EXPECT_EQ(entete.scenario, lue.scenario);
  EXPECT_EQ(entete.utilisateur_service, lue.utilisateur_service);
  EXPECT_EQ(entete.debut, lue.debut);
  // The end time is never set in entete_complete, so this checks that an empty field does not
  // shift those after it.
  EXPECT_EQ(entete.fin, lue.fin);
  EXPECT_EQ(-1, lue.duree_connexion_ms);
  EXPECT_EQ(250, lue.duree_traitement_ms);
  EXPECT_TRUE(resume.present);
  EXPECT_EQ(2, resume.nb_tests);
  EXPECT_EQ(1, resume.nb_ko);
  EXPECT_EQ(1, resume.nb_ok);
  std::string theme;
  t_test_html test;
  ASSERT_EQ(enregistrement_fragment::THEME, lire_enregistrement_fragment(f, theme, test));
  EXPECT_EQ(ETRANGE, theme);
  ASSERT_EQ(enregistrement_fragment::TEST, lire_enregistrement_fragment(f, theme, test));
  attendre_tests_egaux(test_complet(), test);
  // The same object is read into again after the full test, so the steps, console and difference
  // of the first must not remain in the empty one.
  ASSERT_EQ(enregistrement_fragment::TEST, lire_enregistrement_fragment(f, theme, test));
  attendre_tests_egaux(t_test_html{}, test);
  EXPECT_EQ(enregistrement_fragment::FIN, lire_enregistrement_fragment(f, theme, test));
  std::fclose(f);
}

// Cut at every length: the head is read only when whole, and no record beyond the whole ones
// is taken for a test; the reading ends, never loops nor crashes.
TEST(FragmentHtml, UnFragmentCourtNeDonneQueSesEnregistrementsEntiers) {
  dossier_temporaire dossier;
  std::string chemin = ecrire_fragment(dossier, entete_complete(), t_resume_html{true, 2, 1, 1});
  std::string entier;
  {
    std::FILE* f = std::fopen(chemin.c_str(), "rb");
    char zone[4096];
    std::size_t lu;
    while ((lu = std::fread(zone, 1, sizeof zone, f)) > 0) entier.append(zone, lu);
    std::fclose(f);
  }
  int tetes_lues = 0;
  // The full length is left out on purpose: the whole fragment does give two tests, which the
  // limit below would refuse.
  for (std::size_t longueur = 0; longueur < entier.size(); ++longueur) {
    std::string coupe = dossier.ecrire("coupe", entier.substr(0, longueur));
    std::FILE* f = std::fopen(coupe.c_str(), "rb");
    t_entete_html entete;
    t_resume_html resume;
    if (lire_tete_fragment(f, entete, resume)) {
      ++tetes_lues;
      std::string theme;
      t_test_html test;
      int tests = 0;
      // A whole fragment gives three records and then FIN, so ten reads are ample, and the bound
      // keeps a reader that never reports an end from hanging the test.
      for (int i = 0; i < 10; ++i) {
        enregistrement_fragment e = lire_enregistrement_fragment(f, theme, test);
        // A cut may show as a plain end or as a damaged record, depending on where it falls; both
        // finish the reading.
        if (e == enregistrement_fragment::FIN || e == enregistrement_fragment::ABIME) break;
        if (e == enregistrement_fragment::TEST) ++tests;
      }
      // The last test is the empty one, whole once its last count is there: never both here.
      EXPECT_LT(tests, 2) << "longueur " << longueur;
    }
    std::fclose(f);
  }
  // Without this, a reader that refused every head would pass, because the checks on the records
  // would never run.
  EXPECT_GT(tetes_lues, 0);
}

TEST(FragmentHtml, UnAutreFichierNEstPasUnFragment) {
  dossier_temporaire dossier;
  // The refusal must come from the head alone, for an empty file, for an ordinary HTML page and
  // for a text that begins much like a fragment.
  for (const std::string& contenu : {""s, "<!DOCTYPE html>\n<html lang=\"fr\">"s, "VARNOK FRAGMENT HTML 2\nE"s}) {
    std::string chemin = dossier.ecrire("autre", contenu);
    std::FILE* f = std::fopen(chemin.c_str(), "rb");
    t_entete_html entete;
    t_resume_html resume;
    EXPECT_FALSE(lire_tete_fragment(f, entete, resume)) << contenu;
    std::fclose(f);
  }
}

}  // namespace
