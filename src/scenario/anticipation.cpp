// The look-ahead of a run: which of the statements after the one being sent have texts known now,
// and those texts, expanded as they will be when their turn comes.
#include "scenario/anticipation.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bdd/bdd.h"
#include "substitution/references.h"
#include "substitution/variables.h"

namespace {

// Commands read ahead at most, whatever they are (comments, texts of tests): the memory of the
// look-ahead stays bounded however far apart the statements stand.
constexpr std::size_t COMMANDES_ANTICIPEES = 4096;

// A copy of `c` whose views point into texts of its own, each followed by a zero byte as the
// reader's are.
void garder(anticipation& a, const commande_lue& c, bool devant) {
  commande_gardee& g = devant ? a.gardees.emplace_front() : a.gardees.emplace_back();
  g.ligne.assign(c.ligne);
  g.valeur.assign(c.valeur);
  g.nom.assign(c.nom);
  g.texte.assign(c.texte);
  g.commande = c;
  g.commande.ligne = g.ligne;
  g.commande.valeur = g.valeur;
  g.commande.nom = g.nom;
  g.commande.texte = g.texte;
}

// The variables as the commands read ahead will find them: the values SET will have given them,
// and the names whose value is not known before a statement answers (SQLSET).
struct variables_a_venir {
  std::unordered_map<std::string, std::string, hachage_nom, std::equal_to<>> valeurs;
  std::unordered_set<std::string, hachage_nom, std::equal_to<>> inconnues;
  void inconnue(std::string_view nom) {
    valeurs.erase(std::string(nom));
    inconnues.emplace(nom);
  }
};

enum class developpement { CONNU, TROP_LONG, INCONNU };

// `texte` expanded as substituer_variables() will expand it when its turn comes, into `sortie`.
developpement developper(t_variables& variables, const variables_a_venir& a_venir, std::string_view texte,
                         std::string& sortie) {
  sortie.clear();
  bool inconnu = false;
  bool dans_la_borne = developper_references(texte, sortie, [&](std::string_view nom, std::string& s) {
    std::string_view simple = nom.starts_with('\'') ? nom.substr(1) : nom;
    if (a_venir.inconnues.find(simple) != a_venir.inconnues.end()) {
      inconnu = true;
      return false;
    }
    std::string doublee;
    const std::string* valeur = nullptr;
    if (auto trouvee = a_venir.valeurs.find(simple); trouvee != a_venir.valeurs.end()) {
      valeur = &trouvee->second;
      if (nom.starts_with('\'')) valeur = &(doublee = doubler_quotes(*valeur));
    } else {
      valeur = valeur_variable(variables, nom);
    }
    if (valeur == nullptr) return true;
    if (s.size() > LG_MAX_VALEUR || valeur->size() > LG_MAX_VALEUR - s.size()) return false;
    s.append(*valeur);
    return true;
  });
  if (inconnu) return developpement::INCONNU;
  if (!dans_la_borne || sortie.size() > LG_MAX_VALEUR) return developpement::TROP_LONG;
  return developpement::CONNU;
}

// The command at `rang` of `a`, read from the scenario when it is not yet; null past its end.
const commande_lue* commande_a(lecteur_scenario& lecteur, anticipation& a, std::size_t rang) {
  while (a.gardees.size() <= rang) {
    if (a.fin) return nullptr;
    commande_lue lue;
    if (!lire_commande(lecteur, lue)) {
      a.fin = true;
      return nullptr;
    }
    garder(a, lue, false);
  }
  return &a.gardees[rang].commande;
}

}  // namespace

const commande_lue& anticiper(t_run& run, lecteur_scenario& lecteur, anticipation& a, const commande_lue& commande) {
  if (!a.possible) return commande;
  std::size_t voulues = bdd_annonces_voulues(run.connexion);
  if (voulues == 0) return commande;
  if (a.gardees.empty() || &a.gardees.front().commande != &commande) garder(a, commande, true);
  const commande_lue& courante = a.gardees.front().commande;

  variables_a_venir a_venir;
  type_resultat type = run.dernier_resultat.type_reel;
  switch (courante.cle) {
    case mot_cle::SQLI: type = type_resultat::ENTIER; break;
    case mot_cle::SQLS: type = type_resultat::TEXTE; break;
    case mot_cle::SQLSET:
      if (!courante.sans_egal) a_venir.inconnue(courante.nom);
      break;
    default: break;
  }
  std::vector<instruction_annoncee> suivantes;
  std::string texte;
  bool fin_du_lot = false;
  for (std::size_t rang = 1; !fin_du_lot && suivantes.size() < voulues && rang < COMMANDES_ANTICIPEES; ++rang) {
    const commande_lue* c = commande_a(lecteur, a, rang);
    if (c == nullptr) break;
    appel_annonce appel = appel_annonce::VALEUR;
    switch (c->cle) {
      case mot_cle::PAUSE:
      case mot_cle::SYSTEM:
      case mot_cle::SQLT: fin_du_lot = true; continue;
      case mot_cle::ASSERT:
        fin_du_lot = type == type_resultat::TABLE;
        continue;
      case mot_cle::ID:
        if (type == type_resultat::TABLE) type = type_resultat::AUCUN;
        continue;
      case mot_cle::SET:
        if (c->sans_egal) continue;
        switch (developper(run.variables, a_venir, c->texte, texte)) {
          case developpement::INCONNU: a_venir.inconnue(c->nom); break;
          case developpement::TROP_LONG: break;  // not stored: the variable keeps its value
          case developpement::CONNU:
            a_venir.inconnues.erase(std::string(c->nom));
            a_venir.valeurs[std::string(c->nom)] = texte;
            break;
        }
        continue;
      case mot_cle::SQLSET:
        if (c->sans_egal) continue;
        break;
      case mot_cle::SQLI: type = type_resultat::ENTIER; break;
      case mot_cle::SQLS: type = type_resultat::TEXTE; break;
      case mot_cle::SQLX: appel = appel_annonce::EXECUTION; break;
      default: continue;  // no statement, and nothing a statement's text depends on
    }
    if (!c->trop_long) {
      developpement d = developper(run.variables, a_venir, c->texte, texte);
      if (d == developpement::INCONNU) break;
      // A statement too long, or holding a zero byte, is refused before any engine sees it.
      if (d == developpement::CONNU && texte.find('\0') == std::string::npos) suivantes.push_back({appel, texte});
    }
    if (c->cle == mot_cle::SQLSET) a_venir.inconnue(c->nom);
  }
  bdd_annoncer(run.connexion, std::move(suivantes));
  return courante;
}
