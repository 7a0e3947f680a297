// Fuzz target of the record mode's rewrite: random scenario bytes and random values for random
// lines, placed by the reader; then every command of the result checked against the one it
// replaces: the same bytes, or for a THEO line rewritten, its value replaced and nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commun/encodage.h"
#include "scenario/enregistrement.h"
#include "scenario/lecteur.h"
#include "verifier.h"

namespace {

constexpr std::string_view MARQUE = "\xEF\xBB\xBF";

// The commands of `contenu` as the reader yields them, from its start (the mark passed).
struct commande_placee {
  long long ligne;
  mot_cle cle;
  place_theo place;
  std::uint64_t fin;
};
std::vector<commande_placee> commandes_de(std::string_view contenu, bool utf8) {
  lecteur_scenario lecteur{contenu};
  lire_debut_scenario(lecteur);
  lecteur.utf8 = utf8;
  std::vector<commande_placee> commandes;
  commande_lue c;
  while (lire_commande(lecteur, c)) {
    commandes.push_back({c.premiere_ligne, c.cle, {c.debut, c.debut_valeur, c.fin_vue, c.fin_texte, c.coupee}, c.fin});
  }
  return commandes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  FuzzedDataProvider fournisseur(donnees, taille);
  bool utf8 = fournisseur.ConsumeBool();
  std::vector<long long> lignes;
  std::vector<std::string> valeurs;
  long long ligne = 0;
  for (int n = fournisseur.ConsumeIntegralInRange(0, 4); n > 0; --n) {
    ligne += fournisseur.ConsumeIntegralInRange(1, 6);
    // The decisions never give a value with a line end, a zero byte or a Ctrl+Z.
    std::string valeur = fournisseur.ConsumeRandomLengthString(40);
    for (char& c : valeur) {
      if (c == '\n' || c == '\r' || c == '\0' || c == '\x1A') c = 'x';
    }
    lignes.push_back(ligne);
    valeurs.push_back(valeur);
  }
  const std::string contenu = fournisseur.ConsumeRemainingBytesAsString();
  utf8 = utf8 || contenu.starts_with(MARQUE);
  const std::vector<commande_placee> anciennes = commandes_de(contenu, utf8);
  // Each decision carries the place of the command that begins on its line, if there is one.
  std::vector<decision_theo> decisions;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    place_theo place;
    for (const commande_placee& c : anciennes) {
      if (c.ligne == lignes[i]) place = c.place;
    }
    decisions.push_back({lignes[i], true, valeurs[i], {}, place});
  }
  std::vector<decision_theo> apres = decisions;
  const std::string nouveau = reecrire_theo(contenu, utf8, apres);

  verifier(nouveau.substr(0, 3) == contenu.substr(0, 3) || !contenu.starts_with(MARQUE), "la marque d'ordre des octets reste");
  const std::vector<commande_placee> nouvelles = commandes_de(nouveau, utf8);
  verifier(anciennes.size() == nouvelles.size(), "le fichier garde ses commandes");
  std::size_t prochaine = 0;
  for (std::size_t i = 0; i < anciennes.size(); ++i) {
    const commande_placee& a = anciennes[i];
    const commande_placee& n = nouvelles[i];
    verifier(a.ligne == n.ligne && a.cle == n.cle, "chaque commande garde sa ligne et son mot cle");
    std::string_view octets_a = std::string_view(contenu).substr(a.place.debut, a.fin - a.place.debut);
    std::string_view octets_n = std::string_view(nouveau).substr(n.place.debut, n.fin - n.place.debut);
    while (prochaine < apres.size() && apres[prochaine].ligne < a.ligne) ++prochaine;
    bool reecrite = prochaine < apres.size() && apres[prochaine].ligne == a.ligne && apres[prochaine].reecrire;
    if (!reecrite) {
      verifier(octets_a == octets_n, "une commande non reecrite garde tous ses octets");
      continue;
    }
    verifier(a.cle == mot_cle::THEO, "seule une ligne THEO est reecrite");
    // The keyword and its separator stay, and so does what follows the text the run sees.
    verifier(std::string_view(nouveau).substr(n.place.debut, a.place.valeur - a.place.debut) ==
                 std::string_view(contenu).substr(a.place.debut, a.place.valeur - a.place.debut),
             "le mot cle et son separateur restent");
    verifier(std::string_view(nouveau).substr(n.place.fin_vue, n.fin - n.place.fin_vue) ==
                 std::string_view(contenu).substr(a.place.fin_vue, a.fin - a.place.fin_vue),
             "la fin d'une ligne reecrite reste");
    std::string attendue = utf8 ? cp1252_vers_utf8(apres[prochaine].valeur) : apres[prochaine].valeur;
    verifier(std::string_view(nouveau).substr(n.place.valeur, n.place.fin_vue - n.place.valeur) == attendue,
             "la valeur reecrite est celle obtenue");
  }
  return 0;
}
