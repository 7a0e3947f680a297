// Record mode: the assertions of the run with their THEO lines, the choice of the lines to
// rewrite, their rewriting byte for byte, and the replacement of the scenario file.
#include "scenario/enregistrement.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "commun/encodage.h"
#include "commun/etat.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "scenario/commandes.h"
#include "scenario/lecteur.h"

bool enregistrement_actif = false;

namespace {

// The assertions of the run, and the THEO line in force.
std::vector<assertion_notee> assertions;
int32_t ligne_theo = 0;
bool theo_litteral = true;

decision_theo refus(int32_t ligne, std::string raison) { return {ligne, false, {}, std::move(raison)}; }

template <class... Arguments>
std::string texte(const char* format, Arguments... arguments) {
  std::string sortie;
  formater(sortie, format, arguments...);
  return sortie;
}

// The decision for one THEO line from the assertions it governs, or none when all of them hold
// or were not performed.
bool decider_theo(int32_t ligne, const std::vector<const assertion_notee*>& groupe, decision_theo& decision) {
  auto ko = std::find_if(groupe.begin(), groupe.end(), [](const assertion_notee* a) { return a->effectuee && !a->tient; });
  if (ko == groupe.end()) return false;
  const assertion_notee& premier_ko = **ko;
  if (!premier_ko.theo_litteral) return decision = refus(ligne, textes::ENR_RAISON_REFERENCE), true;
  // A KO of another operator first, then one that holds and that a new value could break.
  for (bool tient : {false, true}) {
    for (const assertion_notee* a : groupe) {
      if (!a->effectuee || a->operateur == '=' || a->tient != tient) continue;
      const char* raison = tient ? textes::ENR_RAISON_AUTRE_OPERATEUR : textes::ENR_RAISON_OPERATEUR;
      return decision = refus(ligne, texte(raison, a->operateur, a->ligne)), true;
    }
  }
  for (const assertion_notee* a : groupe) {
    if (!a->effectuee || a->reel == premier_ko.reel) continue;
    int32_t l1 = std::min(a->ligne, premier_ko.ligne), l2 = std::max(a->ligne, premier_ko.ligne);
    return decision = refus(ligne, texte(textes::ENR_RAISON_RESULTATS, l1, l2)), true;
  }
  const std::string& reel = premier_ko.reel;
  if (premier_ko.reel_echec) {
    return decision = refus(ligne, texte(textes::ENR_RAISON_ECHEC, premier_ko.ligne, reel.c_str())), true;
  }
  if (reel.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos) {
    return decision = refus(ligne, texte(textes::ENR_RAISON_MULTILIGNE, premier_ko.ligne)), true;
  }
  // THEO expands its value: a '{' would not come back as written.
  if (reel.find('{') != std::string::npos) {
    return decision = refus(ligne, texte(textes::ENR_RAISON_ACCOLADE, premier_ko.ligne)), true;
  }
  decision = {ligne, true, reel, {}};
  return true;
}

// The bytes of a file read whole, or false with the reason in `erreur`.
bool lire_fichier(const std::string& chemin, std::string& contenu, std::string& erreur) {
  fichier_ptr fichier(std::fopen(chemin.c_str(), "rb"));
  if (!fichier) {
    erreur = std::strerror(errno);
    return false;
  }
  contenu.clear();
  char zone[65536];
  std::size_t lu;
  while ((lu = std::fread(zone, 1, sizeof zone, fichier.get())) > 0) contenu.append(zone, lu);
  if (!std::ferror(fichier.get())) return true;
  erreur = std::strerror(errno);
  return false;
}

// Writes `contenu` to a new file beside `cible` whose name no file bears yet; its path in
// `temporaire`. False, with the reason in `erreur`, when it cannot be written whole.
bool ecrire_temporaire(const std::filesystem::path& cible, std::string_view contenu, std::filesystem::path& temporaire,
                       std::string& erreur) {
  std::error_code ec;
  for (int n = 0;; ++n) {
    temporaire = cible;
    temporaire += ".tmp" + (n == 0 ? std::string() : std::to_string(n));
    if (!std::filesystem::exists(temporaire, ec) || n == 99) break;
  }
  fichier_ptr fichier(std::fopen(temporaire.string().c_str(), "wb"));
  if (!fichier) {
    erreur = std::strerror(errno);
    return false;
  }
  bool ecrit = std::fwrite(contenu.data(), 1, contenu.size(), fichier.get()) == contenu.size();
  ecrit = std::fflush(fichier.get()) == 0 && ecrit;
  if (!ecrit) erreur = std::strerror(errno);
  if (std::fclose(fichier.release()) != 0 && ecrit) {
    erreur = std::strerror(errno);
    ecrit = false;
  }
  if (!ecrit) std::filesystem::remove(temporaire, ec);
  return ecrit;
}

}  // namespace

void noter_theo(int32_t ligne, std::string_view valeur) {
  if (!enregistrement_actif) return;
  ligne_theo = ligne;
  theo_litteral = valeur.find('{') == std::string_view::npos;
}

void noter_assertion(int32_t ligne, char operateur, bool effectuee, bool tient) {
  if (!enregistrement_actif) return;
  assertion_notee a;
  a.ligne = ligne;
  a.ligne_theo = ligne_theo;
  a.theo_litteral = theo_litteral;
  a.operateur = operateur;
  a.effectuee = effectuee;
  a.tient = tient;
  if (dernier_resultat.type_reel == type_resultat::ENTIER) {
    a.reel = std::to_string(dernier_resultat.reel_entier);
    a.reel_echec = dernier_resultat.reel_entier == ECHEC_ENTIER;
  } else if (dernier_resultat.type_reel == type_resultat::TEXTE) {
    a.reel = dernier_resultat.reel_texte;
    a.reel_echec = a.reel == ECHEC_TEXTE;
  }
  assertions.push_back(std::move(a));
}

std::vector<decision_theo> decider_reecritures(const std::vector<assertion_notee>& notees) {
  std::vector<decision_theo> decisions;
  std::map<int32_t, std::vector<const assertion_notee*>> par_theo;
  for (const assertion_notee& a : notees) {
    if (a.ligne_theo != 0) {
      par_theo[a.ligne_theo].push_back(&a);
    } else if (a.effectuee && !a.tient) {
      decisions.push_back(refus(a.ligne, textes::ENR_RAISON_SANS_THEO));
    }
  }
  for (const auto& [ligne, groupe] : par_theo) {
    decision_theo decision;
    if (decider_theo(ligne, groupe, decision)) decisions.push_back(std::move(decision));
  }
  std::stable_sort(decisions.begin(), decisions.end(),
                   [](const decision_theo& a, const decision_theo& b) { return a.ligne < b.ligne; });
  return decisions;
}

std::vector<ligne_brute> decouper_lignes(std::string_view contenu, bool utf8) {
  std::vector<ligne_brute> lignes;
  std::size_t position = 0;
  auto suite_utf8 = [&](std::size_t i) { return utf8 && i < contenu.size() && (contenu[i] & 0xC0) == 0x80; };
  while (position < contenu.size()) {
    ligne_brute ligne{position, position, position};
    std::size_t lus = 0;  // characters taken, as the reader counts them
    bool fin_de_ligne = false;
    while (lus + 1 < static_cast<std::size_t>(MAX_LIG_SCE) && position < contenu.size()) {
      char c = contenu[position];
      ++lus;
      if (c == '\n' || c == '\r') {
        ligne.fin_texte = position++;
        if (c == '\r' && position < contenu.size() && contenu[position] == '\n') ++position;
        fin_de_ligne = true;
        break;
      }
      // In UTF-8, a character's continuation bytes belong to it.
      ++position;
      while (suite_utf8(position)) ++position;
    }
    if (!fin_de_ligne) ligne.fin_texte = position;
    ligne.fin = position;
    lignes.push_back(ligne);
  }
  return lignes;
}

std::string reecrire_theo(std::string_view contenu, bool utf8, std::vector<decision_theo>& decisions) {
  // The byte-order mark is not part of the first line, and makes the file UTF-8.
  constexpr std::string_view MARQUE = "\xEF\xBB\xBF";
  std::size_t depart = contenu.substr(0, MARQUE.size()) == MARQUE ? MARQUE.size() : 0;
  utf8 = utf8 || depart > 0;
  std::vector<ligne_brute> lignes = decouper_lignes(contenu.substr(depart), utf8);
  std::string resultat;
  resultat.reserve(contenu.size());
  std::size_t copie = 0;  // what is copied of `contenu` so far
  for (decision_theo& d : decisions) {
    if (!d.reecrire) continue;
    std::size_t index = static_cast<std::size_t>(d.ligne - 1);
    if (index >= lignes.size()) {
      d = refus(d.ligne, textes::ENR_RAISON_PLUS_THEO);
      continue;
    }
    ligne_brute ligne = lignes[index];
    ligne.debut += depart, ligne.fin_texte += depart, ligne.fin += depart;
    // The text the run saw ends at the line's first zero byte.
    std::string_view vue = contenu.substr(ligne.debut, ligne.fin_texte - ligne.debut);
    vue = vue.substr(0, vue.find('\0'));
    ligne_reconnue r = reconnaitre_ligne(vue);
    if (r.cle != mot_cle::THEO || ligne.debut < copie) {
      d = refus(d.ligne, textes::ENR_RAISON_PLUS_THEO);
      continue;
    }
    // The separator is one character, of several bytes in UTF-8.
    std::size_t debut_valeur = r.decalage;
    while (utf8 && debut_valeur < vue.size() && (vue[debut_valeur] & 0xC0) == 0x80) ++debut_valeur;
    std::string valeur = utf8 ? cp1252_vers_utf8(d.valeur) : d.valeur;
    std::string separateur = debut_valeur < 5 ? " " : "";
    // A line cut at the reader's capacity, without a line end of its own, is left alone too.
    bool coupee = ligne.fin == ligne.fin_texte && ligne.fin < contenu.size();
    std::size_t longueur = (ligne.fin_texte - ligne.debut) - (vue.size() - debut_valeur) + separateur.size() + valeur.size();
    if (coupee || longueur > static_cast<std::size_t>(MAX_LIG_SCE - 2)) {
      d = refus(d.ligne, texte(textes::ENR_RAISON_TROP_LONGUE, MAX_LIG_SCE - 2));
      continue;
    }
    resultat.append(contenu.substr(copie, ligne.debut + debut_valeur - copie));
    resultat += separateur;
    resultat += valeur;
    copie = ligne.debut + vue.size();
  }
  resultat.append(contenu.substr(copie));
  return resultat;
}

int enregistrer_scenario(const std::string& chemin) {
  std::vector<decision_theo> decisions = decider_reecritures(assertions);
  std::error_code ec;
  // The file itself, when the scenario is reached through a symbolic link.
  std::filesystem::path cible = chemin;
  if (std::filesystem::is_symlink(cible, ec)) cible = std::filesystem::canonical(chemin, ec);
  if (ec) cible = chemin;

  std::string ancien, erreur;
  // A FIFO, read once by the run, has nothing more to give and nothing to replace.
  if (!std::filesystem::is_regular_file(cible, ec)) {
    ecrire_console(textes::ENR_IMPOSSIBLE, chemin.c_str(), textes::ENR_PAS_UN_FICHIER, chemin.c_str());
    return 1;
  }
  if (!lire_fichier(cible.string(), ancien, erreur)) {
    ecrire_console(textes::ENR_IMPOSSIBLE, chemin.c_str(), erreur.c_str(), chemin.c_str());
    return 1;
  }
  std::string nouveau = reecrire_theo(ancien, encodages.scenario_utf8, decisions);
  int reecrites = static_cast<int>(std::count_if(decisions.begin(), decisions.end(), [](const decision_theo& d) { return d.reecrire; }));

  std::filesystem::path original = cible;
  original += ".orig";
  if (reecrites > 0) {
    std::filesystem::path temporaire_original, temporaire;
    bool fait = ecrire_temporaire(original, ancien, temporaire_original, erreur);
    if (fait && !ecrire_temporaire(cible, nouveau, temporaire, erreur)) {
      std::filesystem::remove(temporaire_original, ec);
      fait = false;
    }
    if (!fait) {
      std::filesystem::path echec = temporaire.empty() ? temporaire_original : temporaire;
      ecrire_console(textes::ENR_IMPOSSIBLE, echec.string().c_str(), erreur.c_str(), chemin.c_str());
      return 1;
    }
    // The new file keeps the permissions of the one it replaces.
    std::filesystem::permissions(temporaire, std::filesystem::status(cible, ec).permissions(), ec);
    if (!remplacer_fichier(temporaire_original.string(), original.string()) ||
        !remplacer_fichier(temporaire.string(), cible.string())) {
      std::filesystem::remove(temporaire_original, ec);
      std::filesystem::remove(temporaire, ec);
      ecrire_console(textes::ENR_IMPOSSIBLE, cible.string().c_str(), textes::ENR_NON_REMPLACE, chemin.c_str());
      return 1;
    }
    ecrire_console(textes::ENR_RESUME, reecrites, chemin.c_str(), original.string().c_str());
  } else {
    ecrire_console(textes::ENR_RESUME_AUCUN, chemin.c_str());
  }
  for (const decision_theo& d : decisions) {
    if (d.reecrire) continue;
    ecrire_console(textes::ENR_NON_REECRIT, chemin.c_str(), d.ligne, d.raison.c_str());
  }
  return 0;
}
