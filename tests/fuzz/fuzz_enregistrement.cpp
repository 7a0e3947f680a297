// Fuzz target of the record mode's rewrite: random scenario bytes and random values for random
// lines, then every line of the result checked against the line it replaces: the same bytes,
// or for a THEO line rewritten, its value replaced and nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commun/encodage.h"
#include "commun/etat.h"
#include "scenario/enregistrement.h"
#include "scenario/lecteur.h"
#include "verifier.h"

namespace {

constexpr std::string_view MARQUE = "\xEF\xBB\xBF";

// Where the value of a THEO line begins: after the keyword and its one separator character
// (of several bytes in UTF-8), never past the text the run sees.
std::size_t debut_valeur(std::string_view vue, bool utf8) {
  std::size_t debut = reconnaitre_ligne(vue).decalage;
  while (utf8 && debut < vue.size() && (vue[debut] & 0xC0) == 0x80) ++debut;
  return debut;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  FuzzedDataProvider fournisseur(donnees, taille);
  bool utf8 = fournisseur.ConsumeBool();
  std::vector<decision_theo> decisions;
  int32_t ligne = 0;
  for (int n = fournisseur.ConsumeIntegralInRange(0, 4); n > 0; --n) {
    ligne += fournisseur.ConsumeIntegralInRange(1, 6);
    // The decisions never give a value with a line end, a zero byte or a Ctrl+Z.
    std::string valeur = fournisseur.ConsumeRandomLengthString(40);
    for (char& c : valeur) {
      if (c == '\n' || c == '\r' || c == '\0' || c == '\x1A') c = 'x';
    }
    decisions.push_back({ligne, true, valeur, {}});
  }
  const std::string contenu = fournisseur.ConsumeRemainingBytesAsString();
  std::vector<decision_theo> apres = decisions;
  const std::string nouveau = reecrire_theo(contenu, utf8, apres);

  std::size_t depart = contenu.substr(0, MARQUE.size()) == MARQUE ? MARQUE.size() : 0;
  utf8 = utf8 || depart > 0;
  verifier(nouveau.substr(0, depart) == contenu.substr(0, depart), "la marque d'ordre des octets reste");
  std::vector<ligne_brute> anciennes = decouper_lignes(std::string_view(contenu).substr(depart), utf8);
  std::vector<ligne_brute> nouvelles = decouper_lignes(std::string_view(nouveau).substr(depart), utf8);
  verifier(anciennes.size() == nouvelles.size(), "le fichier garde son nombre de lignes");

  std::size_t prochaine = 0;
  for (std::size_t i = 0; i < anciennes.size(); ++i) {
    std::string_view a = std::string_view(contenu).substr(depart + anciennes[i].debut, anciennes[i].fin - anciennes[i].debut);
    std::string_view n = std::string_view(nouveau).substr(depart + nouvelles[i].debut, nouvelles[i].fin - nouvelles[i].debut);
    while (prochaine < apres.size() && apres[prochaine].ligne < static_cast<int32_t>(i + 1)) ++prochaine;
    bool reecrite = prochaine < apres.size() && apres[prochaine].ligne == static_cast<int32_t>(i + 1) &&
                    apres[prochaine].reecrire;
    if (!reecrite) {
      verifier(a == n, "une ligne non reecrite garde tous ses octets");
      continue;
    }
    // The text the run sees ends at the first zero byte; what follows it, the line end
    // included, stays as it was.
    std::size_t fin_a = std::min(a.find('\0'), anciennes[i].fin_texte - anciennes[i].debut);
    std::size_t fin_n = std::min(n.find('\0'), nouvelles[i].fin_texte - nouvelles[i].debut);
    verifier(a.substr(fin_a) == n.substr(fin_n), "la fin d'une ligne reecrite reste");
    std::string_view vue_a = a.substr(0, fin_a), vue_n = n.substr(0, fin_n);
    verifier(reconnaitre_ligne(vue_n).cle == mot_cle::THEO, "une ligne reecrite reste une ligne THEO");
    std::size_t debut_a = debut_valeur(vue_a, utf8), debut_n = debut_valeur(vue_n, utf8);
    verifier(vue_n.substr(0, std::min(debut_a, debut_n)) == vue_a.substr(0, std::min(debut_a, debut_n)),
             "le mot cle et son separateur restent");
    std::string attendue = utf8 ? cp1252_vers_utf8(apres[prochaine].valeur) : apres[prochaine].valeur;
    verifier(vue_n.substr(debut_n) == attendue, "la valeur reecrite est celle obtenue");
  }
  return 0;
}
