// The HTML fragment of a campaign's run: its page model as records (its head, then its themes
// and tests in their order) that the campaign reads back, one test at a time, into its page.
// Each text is its length then its bytes, so that any byte goes through.
#include <cstdio>
#include <string>

#include "rapports/html.h"

namespace {

// Saves a run's page model as tagged records and loads it back. On the writing side, themes and
// tests gather in page.zone and spill into page.corps, until terminer_fragment_html writes the
// mark and the head to the output and copies the records behind them. On the reading side,
// lire_tete_fragment must come first, as it leaves the file at the first record;
// lire_enregistrement_fragment is then called until it returns FIN or ABIME. Fields carry no
// names, so writer and reader must handle them in exactly the same order.
constexpr std::string_view MARQUE = "VARNOK FRAGMENT HTML 1\n";
// Records go to their file by lots of this many bytes; a text longer than LIMITE_TEXTE is no
// text of a run's (a damaged file), and ends the reading.
constexpr std::size_t LOT_FRAGMENT = 1 << 16;
constexpr long long LIMITE_TEXTE = 1LL << 30;
constexpr char THEME = 'T', TEST = 'C', TETE = 'E';

void ajouter_nombre(std::string& z, long long n) {
  z += std::to_string(n);
  z += ';';
}

// The length spares any escaping: "a;b" becomes "3:a;b", and its ';' is never taken for the end of
// a number.
void ajouter_texte(std::string& z, std::string_view texte) {
  z += std::to_string(texte.size());
  z += ':';
  z += texte;
}

void envoyer_si_plein(t_page_en_cours& page) {
  // Callers test the size after a whole record, so the zone can exceed the lot by the length of
  // that record.
  if (page.zone.size() < LOT_FRAGMENT) return;
  // A failed write is only noted here; terminer_fragment_html reports it. The zone is emptied
  // either way, so it does not grow after a failure.
  if (std::fwrite(page.zone.data(), 1, page.zone.size(), page.corps) != page.zone.size()) page.en_echec = true;
  page.zone.clear();
}

// The reading of one field; false at the end of the file or on bytes no writer gave. A number
// ends with ';', a text's length with ':'.
bool lire_nombre(std::FILE* f, long long& n, char fin = ';') {
  n = 0;
  bool negatif = false, chiffre = false;
  // "-12;" sets negatif, builds 1 then 12, and returns true at ';' with n = -12. The end of the
  // file matches no branch but the last, and gives false because it differs from fin. The
  // character that stops the loop is consumed.
  for (int c = std::getc(f);; c = std::getc(f)) {
    if (c == '-' && !chiffre && !negatif) {
      negatif = true;
    } else if (c >= '0' && c <= '9' && n < LIMITE_TEXTE) {
      n = n * 10 + (c - '0');
      chiffre = true;
    } else {
      if (negatif) n = -n;
      return chiffre && c == fin;
    }
  }
}

bool lire_texte(std::FILE* f, std::string& texte) {
  long long n = 0;
  // lire_nombre checks its limit before it adds a digit, so it can return a larger number:
  // "2000000000:" is read without error, and refused here.
  if (!lire_nombre(f, n, ':') || n < 0 || n > LIMITE_TEXTE) return false;
  texte.resize(static_cast<std::size_t>(n));
  return n == 0 || std::fread(texte.data(), 1, texte.size(), f) == texte.size();
}

template <typename T>
bool lire_entier(std::FILE* f, T& valeur) {
  long long n = 0;
  if (!lire_nombre(f, n)) return false;
  valeur = static_cast<T>(n);
  return true;
}

}  // namespace

void commencer_theme_fragment(t_page_en_cours& page, std::string_view nom) {
  page.zone += THEME;
  ajouter_texte(page.zone, nom);
  envoyer_si_plein(page);
}

void ajouter_test_fragment(t_page_en_cours& page, const t_test_html& test) {
  std::string& z = page.zone;
  z += TEST;
  ajouter_texte(z, test.id);
  ajouter_texte(z, test.libelle);
  ajouter_nombre(z, test.duree_ms);
  ajouter_texte(z, test.console);
  ajouter_nombre(z, static_cast<long long>(test.etapes.size()));
  for (const t_etape_html& etape : test.etapes) {
    // Enumerators travel as their numeric values, so reordering them would change the meaning of
    // fragments already written.
    ajouter_nombre(z, static_cast<int>(etape.genre));
    ajouter_nombre(z, etape.ligne);
    ajouter_texte(z, etape.assertion);
    ajouter_nombre(z, static_cast<int>(etape.obtenu));
    ajouter_texte(z, etape.theo);
    ajouter_texte(z, etape.reel);
    ajouter_texte(z, etape.instruction);
    ajouter_nombre(z, etape.code);
    ajouter_texte(z, etape.message);
  }
  ajouter_nombre(z, static_cast<long long>(test.difference.size()));
  for (const std::string& ligne : test.difference) ajouter_texte(z, ligne);
  envoyer_si_plein(page);
}

bool terminer_fragment_html(t_page_en_cours& page, const t_entete_html& entete, const t_resume_html& resume,
                            std::FILE* sortie) {
  bool reussi = !page.en_echec && (page.zone.empty() ||
                                   std::fwrite(page.zone.data(), 1, page.zone.size(), page.corps) == page.zone.size());
  page.zone.clear();
  // Write errors held back by buffering must show before the records are copied.
  reussi = reussi && std::fflush(page.corps) == 0;
  std::string z(MARQUE);
  z += TETE;
  for (const std::string* texte : {&entete.client, &entete.application, &entete.titre_global}) ajouter_texte(z, *texte);
  ajouter_nombre(z, static_cast<long long>(entete.titres.size()));
  for (const std::string& titre : entete.titres) ajouter_texte(z, titre);
  for (const std::string* texte :
       {&entete.scenario, &entete.utilisateur_service, &entete.moteur, &entete.debut, &entete.fin}) {
    ajouter_texte(z, *texte);
  }
  ajouter_nombre(z, entete.duree_connexion_ms);
  ajouter_nombre(z, entete.duree_traitement_ms);
  ajouter_nombre(z, resume.present ? 1 : 0);
  ajouter_nombre(z, resume.nb_tests);
  ajouter_nombre(z, resume.nb_ko);
  ajouter_nombre(z, resume.nb_ok);
  // The write stands before "&& reussi" so that it is attempted even after an earlier failure,
  // which still makes the result false.
  reussi = std::fwrite(z.data(), 1, z.size(), sortie) == z.size() && reussi;
  // Then the records, copied from their file by lots.
  reussi = reussi && copier_corps(page, sortie);
  return std::fflush(sortie) == 0 && reussi;
}

bool lire_tete_fragment(std::FILE* f, t_entete_html& entete, t_resume_html& resume) {
  std::string marque(MARQUE.size(), '\0');
  if (std::fread(marque.data(), 1, marque.size(), f) != marque.size() || marque != MARQUE || std::getc(f) != TETE) {
    return false;
  }
  bool lu = lire_texte(f, entete.client) && lire_texte(f, entete.application) && lire_texte(f, entete.titre_global);
  long long nb_titres = 0;
  lu = lu && lire_nombre(f, nb_titres) && nb_titres >= 0;
  // Stopping at the first failed read keeps a damaged count from adding titles past the end of the
  // file.
  for (long long i = 0; lu && i < nb_titres; ++i) lu = lire_texte(f, entete.titres.emplace_back());
  for (std::string* texte :
       {&entete.scenario, &entete.utilisateur_service, &entete.moteur, &entete.debut, &entete.fin}) {
    lu = lu && lire_texte(f, *texte);
  }
  int present = 0;
  lu = lu && lire_entier(f, entete.duree_connexion_ms) && lire_entier(f, entete.duree_traitement_ms) &&
       lire_entier(f, present) && lire_entier(f, resume.nb_tests) && lire_entier(f, resume.nb_ko) &&
       lire_entier(f, resume.nb_ok);
  resume.present = present != 0;
  return lu;
}

// FIN means that the file ended between two records; an end inside one gives ABIME. Nothing
// searches for the next record after ABIME, so reading must stop there. A theme record leaves
// `test` as it was, and a test record leaves `theme`.
enregistrement_fragment lire_enregistrement_fragment(std::FILE* f, std::string& theme, t_test_html& test) {
  int genre = std::getc(f);
  if (genre == EOF) return enregistrement_fragment::FIN;
  if (genre == THEME) return lire_texte(f, theme) ? enregistrement_fragment::THEME : enregistrement_fragment::ABIME;
  if (genre != TEST) return enregistrement_fragment::ABIME;
  // The caller may pass the same object each time, and the steps and difference lines below are
  // appended, so the previous test must be cleared.
  test = t_test_html{};
  long long nb = 0;
  bool lu = lire_texte(f, test.id) && lire_texte(f, test.libelle) && lire_entier(f, test.duree_ms) &&
            lire_texte(f, test.console) && lire_nombre(f, nb) && nb >= 0;
  for (long long i = 0; lu && i < nb; ++i) {
    t_etape_html& etape = test.etapes.emplace_back();
    int genre_etape = 0, obtenu = 0;
    // The last conditions refuse numbers outside the enumerators before the casts below. A refused
    // step stays in `test`, which must not be used after ABIME.
    lu = lire_entier(f, genre_etape) && lire_entier(f, etape.ligne) && lire_texte(f, etape.assertion) &&
         lire_entier(f, obtenu) && lire_texte(f, etape.theo) && lire_texte(f, etape.reel) &&
         lire_texte(f, etape.instruction) && lire_entier(f, etape.code) && lire_texte(f, etape.message) &&
         genre_etape >= 0 && genre_etape <= 1 && obtenu >= 0 && obtenu <= 2;
    etape.genre = static_cast<genre_etape_html>(genre_etape);
    etape.obtenu = static_cast<verdict_html>(obtenu);
  }
  lu = lu && lire_nombre(f, nb) && nb >= 0;
  for (long long i = 0; lu && i < nb; ++i) lu = lire_texte(f, test.difference.emplace_back());
  return lu ? enregistrement_fragment::TEST : enregistrement_fragment::ABIME;
}
