// Whole results: LIGNE cells read and written, numbers compared exactly under a tolerance, the
// result's rows compared one at a time with bounded memory, and the difference shown on a KO.
#include "scenario/tables.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "commun/sortie.h"
#include "commun/textes.h"

namespace {

bool blanc(char c) { return c == ' ' || c == '\t'; }

std::string_view sans_blancs(std::string_view texte) {
  while (!texte.empty() && blanc(texte.front())) texte.remove_prefix(1);
  while (!texte.empty() && blanc(texte.back())) texte.remove_suffix(1);
  return texte;
}

std::string texte(const char* format, std::size_t cellule) {
  std::string sortie;
  formater(sortie, format, cellule);
  return sortie;
}

// ---- Numbers -----------------------------------------------------------------------------

bool est_chiffre(char c) { return c >= '0' && c <= '9'; }

// A number of the form lit_comme_nombre accepts, its digits without the zeros that do not count.
struct nombre {
  bool negatif = false;
  std::string_view entiere;    // no leading zero
  std::string_view decimales;  // no trailing zero
};

std::optional<nombre> lire_nombre(std::string_view texte) {
  nombre n;
  if (!texte.empty() && (texte.front() == '+' || texte.front() == '-')) {
    n.negatif = texte.front() == '-';
    texte.remove_prefix(1);
  }
  std::size_t point = texte.find('.');
  std::string_view entiere = texte.substr(0, point);
  std::string_view decimales = point == std::string_view::npos ? std::string_view() : texte.substr(point + 1);
  if (entiere.empty() && decimales.empty()) return std::nullopt;
  if (!std::all_of(entiere.begin(), entiere.end(), est_chiffre)) return std::nullopt;
  if (!std::all_of(decimales.begin(), decimales.end(), est_chiffre)) return std::nullopt;
  while (!entiere.empty() && entiere.front() == '0') entiere.remove_prefix(1);
  while (!decimales.empty() && decimales.back() == '0') decimales.remove_suffix(1);
  n.entiere = entiere;
  n.decimales = decimales;
  // -0 is 0.
  if (entiere.empty() && decimales.empty()) n.negatif = false;
  return n;
}

// The number's digits scaled by ten to the power `echelle` (at least its decimals' count): a
// whole number, written without leading zeros ("" for 0).
std::string mise_a_l_echelle(std::string_view entiere, std::string_view decimales, std::size_t echelle) {
  std::string chiffres;
  chiffres.reserve(entiere.size() + echelle);
  chiffres.append(entiere).append(decimales).append(echelle - decimales.size(), '0');
  std::size_t premier = chiffres.find_first_not_of('0');
  return premier == std::string::npos ? std::string() : chiffres.substr(premier);
}

// Whole numbers without leading zeros, compared.
int comparer_entiers(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  int ordre = a.compare(b);
  return ordre < 0 ? -1 : (ordre > 0 ? 1 : 0);
}

std::string sans_zeros_en_tete(std::string chiffres) {
  std::size_t premier = chiffres.find_first_not_of('0');
  chiffres.erase(0, premier == std::string::npos ? chiffres.size() : premier);
  return chiffres;
}

std::string additionner(std::string_view a, std::string_view b) {
  std::string somme;
  int retenue = 0;
  for (std::size_t k = 0; k < std::max(a.size(), b.size()) || retenue; ++k) {
    int chiffre_a = k < a.size() ? a[a.size() - 1 - k] - '0' : 0;
    int chiffre_b = k < b.size() ? b[b.size() - 1 - k] - '0' : 0;
    int total = chiffre_a + chiffre_b + retenue;
    somme += static_cast<char>('0' + total % 10);
    retenue = total / 10;
  }
  std::reverse(somme.begin(), somme.end());
  return sans_zeros_en_tete(std::move(somme));
}

// a - b, for a >= b.
std::string soustraire(std::string_view a, std::string_view b) {
  std::string difference;
  int emprunt = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    int chiffre_b = k < b.size() ? b[b.size() - 1 - k] - '0' : 0;
    int total = (a[a.size() - 1 - k] - '0') - chiffre_b - emprunt;
    emprunt = total < 0;
    difference += static_cast<char>('0' + (total + 10) % 10);
  }
  std::reverse(difference.begin(), difference.end());
  return sans_zeros_en_tete(std::move(difference));
}

// |a - b| <= t, exactly: the three numbers scaled to whole numbers by the same power of ten.
bool dans_la_tolerance(const nombre& a, const nombre& b, const tolerance& t) {
  std::size_t echelle = std::max({a.decimales.size(), b.decimales.size(), t.decimales.size()});
  std::string grand = mise_a_l_echelle(a.entiere, a.decimales, echelle);
  std::string petit = mise_a_l_echelle(b.entiere, b.decimales, echelle);
  std::string ecart;
  if (a.negatif != b.negatif) {
    ecart = additionner(grand, petit);
  } else {
    if (comparer_entiers(grand, petit) < 0) std::swap(grand, petit);
    ecart = soustraire(grand, petit);
  }
  return comparer_entiers(ecart, mise_a_l_echelle(t.entiere, t.decimales, echelle)) <= 0;
}

// ---- Writing cells -----------------------------------------------------------------------

bool a_guillemeter(const std::string& cellule) {
  if (cellule.empty()) return false;
  return blanc(cellule.front()) || blanc(cellule.back()) || cellule.find_first_of("|\"") != std::string::npos;
}

std::string cellule_ecrite(const std::string& cellule) {
  if (!a_guillemeter(cellule)) return cellule;
  std::string ecrite = "\"";
  for (char c : cellule) {
    ecrite += c;
    if (c == '"') ecrite += '"';
  }
  return ecrite + '"';
}

// What stands before cell k of a row of n cells: " | ", without the blank that would begin the
// line (an empty first cell) or end it (an empty last cell).
std::string_view separateur(const ligne_table& cellules, std::size_t k) {
  bool premiere_vide = k == 1 && cellules[0].empty();
  bool derniere_vide = k + 1 == cellules.size() && cellules[k].empty();
  if (premiere_vide && derniere_vide) return "|";
  if (premiere_vide) return "| ";
  if (derniere_vide) return " |";
  return " | ";
}

// Where a cell stands in a written row, and its width.
struct place_cellule {
  std::size_t debut = 0;
  std::size_t largeur = 0;
};

// The row as ecrire_ligne_table writes it; `visible`: with the control characters made visible
// as texte_visible shows the whole row, cell by cell so that `places` can say where each one is.
std::string composer_ligne(const ligne_table& cellules, bool visible, std::vector<place_cellule>* places) {
  if (cellules.empty() || (cellules.size() == 1 && cellules[0].empty())) {
    if (places) places->push_back({0, 2});
    return "\"\"";
  }
  // texte_visible changes nothing of a text without control characters, backslashes included:
  // whether the row holds one decides for every cell, as it would for the whole row.
  bool controles = false;
  for (const std::string& cellule : cellules) {
    controles = controles || std::any_of(cellule.begin(), cellule.end(),
                                         [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  }
  visible = visible && controles;
  std::string ligne, zone;
  for (std::size_t k = 0; k < cellules.size(); ++k) {
    if (k > 0) ligne += separateur(cellules, k);
    std::string ecrite = cellule_ecrite(cellules[k]);
    // A control character put first makes texte_visible rewrite the cell; its own four
    // characters (\x01) are then dropped. What follows the cell in the row (a blank, or the
    // end) never doubles a backslash, and neither does the end of this text.
    if (visible) ecrite = std::string(texte_visible("\x01" + ecrite, zone)).substr(4);
    if (places) places->push_back({ligne.size(), ecrite.size()});
    ligne += ecrite;
  }
  return ligne;
}

// ---- Comparison --------------------------------------------------------------------------

// The order of a sorted comparison: cell by cell as texts, a row that is the start of another first.
bool avant(const ligne_table& a, const ligne_table& b) { return a < b; }

std::vector<std::size_t> ordre_trie(const std::vector<ligne_table>& lignes) {
  std::vector<std::size_t> ordre(lignes.size());
  std::iota(ordre.begin(), ordre.end(), std::size_t{0});
  std::stable_sort(ordre.begin(), ordre.end(),
                   [&lignes](std::size_t a, std::size_t b) { return avant(lignes[a], lignes[b]); });
  return ordre;
}

// One more difference; its rows are copied only when it is among those shown.
void noter_difference(resultat_comparaison& resultat, genre_difference genre, std::int64_t ligne,
                      const ligne_table* attendue, const ligne_table* obtenue,
                      const std::optional<tolerance>& tol = std::nullopt) {
  ++resultat.differences_en_tout;
  if (resultat.differences.size() >= static_cast<std::size_t>(PLAFOND_DIFFERENCES)) return;
  difference_table difference{genre, ligne, attendue ? *attendue : ligne_table(), obtenue ? *obtenue : ligne_table(), {}};
  if (genre == genre_difference::CHANGEE && difference.attendue.size() == difference.obtenue.size()) {
    for (std::size_t k = 0; k < difference.obtenue.size(); ++k) {
      if (!valeurs_egales(difference.attendue[k], difference.obtenue[k], tol)) difference.cellules.push_back(k);
    }
  }
  resultat.differences.push_back(std::move(difference));
}

// Lets every held row go, their memory with them.
void lacher_tenues(comparaison_table& comparaison) {
  std::vector<ligne_table>().swap(comparaison.tenues);
  comparaison.octets_tenus = 0;
  comparaison.debordee = true;
}

// Holds one more row of the result, unless that would pass the caps, which lets them all go.
void tenir(comparaison_table& comparaison, ligne_table&& ligne) {
  if (comparaison.debordee) return;
  std::int64_t octets = octets_ligne(ligne);
  if (static_cast<std::int64_t>(comparaison.tenues.size()) + 1 > comparaison.plafonds.lignes ||
      comparaison.octets_tenus + octets > comparaison.plafonds.octets) {
    lacher_tenues(comparaison);
    return;
  }
  comparaison.octets_tenus += octets;
  comparaison.tenues.push_back(std::move(ligne));
}

void comparer_dans_l_ordre(comparaison_table& comparaison, ligne_table&& ligne) {
  resultat_comparaison& resultat = comparaison.resultat;
  std::size_t place = static_cast<std::size_t>(resultat.lignes_obtenues - 1);
  if (place >= comparaison.attendues.size()) {
    noter_difference(resultat, genre_difference::EN_TROP, resultat.lignes_obtenues, nullptr, &ligne);
  } else if (!lignes_egales(comparaison.attendues[place], ligne, comparaison.tol)) {
    noter_difference(resultat, genre_difference::CHANGEE, resultat.lignes_obtenues, &comparaison.attendues[place],
                     &ligne, comparaison.tol);
  }
  if (comparaison.garder_obtenues) tenir(comparaison, std::move(ligne));
}

// Both sides sorted, then walked side by side: a row found on both sides is equal, the lower
// of two that differ is a row of its side alone.
void comparer_sans_ordre(comparaison_table& comparaison) {
  resultat_comparaison& resultat = comparaison.resultat;
  const std::vector<ligne_table>& attendues = comparaison.attendues;
  const std::vector<ligne_table>& obtenues = comparaison.tenues;
  std::vector<std::size_t> ordre_a = ordre_trie(attendues), ordre_o = ordre_trie(obtenues);
  std::size_t a = 0, o = 0;
  auto manquante = [&](std::size_t k) {
    noter_difference(resultat, genre_difference::MANQUANTE, static_cast<std::int64_t>(k + 1), &attendues[k], nullptr);
  };
  auto en_trop = [&](std::size_t k) {
    noter_difference(resultat, genre_difference::EN_TROP, static_cast<std::int64_t>(k + 1), nullptr, &obtenues[k]);
  };
  while (a < ordre_a.size() && o < ordre_o.size()) {
    const ligne_table& attendue = attendues[ordre_a[a]];
    const ligne_table& obtenue = obtenues[ordre_o[o]];
    if (lignes_egales(attendue, obtenue, comparaison.tol)) {
      ++a, ++o;
    } else if (avant(attendue, obtenue)) {
      manquante(ordre_a[a++]);
    } else {
      en_trop(ordre_o[o++]);
    }
  }
  for (; a < ordre_a.size(); ++a) manquante(ordre_a[a]);
  for (; o < ordre_o.size(); ++o) en_trop(ordre_o[o]);
}

std::string decompte(std::int64_t lignes, bool plafonne) {
  std::string sortie;
  formater(sortie, plafonne ? textes::TABLE_PLUS_DE_LIGNES : (lignes > 1 ? textes::TABLE_LIGNES : textes::TABLE_LIGNE),
           static_cast<long long>(lignes));
  return sortie;
}

}  // namespace

lecture_ligne lire_ligne_table(std::string_view valeur) {
  lecture_ligne lecture;
  std::size_t i = 0, n = valeur.size();
  while (true) {
    std::size_t numero = lecture.cellules.size() + 1;
    while (i < n && blanc(valeur[i])) ++i;
    std::string cellule;
    if (i < n && valeur[i] == '"') {
      for (++i;; ++i) {
        if (i == n) return {false, {}, texte(textes::LIGNE_GUILLEMET_OUVERT, numero)};
        if (valeur[i] != '"') {
          cellule += valeur[i];
        } else if (i + 1 < n && valeur[i + 1] == '"') {
          cellule += '"', ++i;
        } else {
          break;
        }
      }
      ++i;
      while (i < n && blanc(valeur[i])) ++i;
      if (i < n && valeur[i] != '|') return {false, {}, texte(textes::LIGNE_APRES_GUILLEMET, numero)};
    } else {
      std::size_t fin = valeur.find('|', i);
      std::string_view brute = sans_blancs(valeur.substr(i, fin == std::string_view::npos ? n - i : fin - i));
      if (brute.find('"') != std::string_view::npos) return {false, {}, texte(textes::LIGNE_GUILLEMET_NU, numero)};
      cellule = brute;
      i = fin == std::string_view::npos ? n : fin;
    }
    lecture.cellules.push_back(std::move(cellule));
    if (i == n) break;
    ++i;  // the '|'
  }
  lecture.lue = true;
  return lecture;
}

std::string ecrire_ligne_table(const ligne_table& cellules) { return composer_ligne(cellules, false, nullptr); }

bool lit_comme_nombre(std::string_view texte) { return lire_nombre(texte).has_value(); }

lecture_tolerance lire_tolerance(std::string_view valeur) {
  std::string_view nue = sans_blancs(valeur);
  auto refus = [](const char* raison) { return lecture_tolerance{std::nullopt, raison}; };
  if (nue.empty()) return refus(textes::TOL_VIDE);
  std::optional<nombre> lu = lire_nombre(nue);
  if (lu && nue.front() == '-') return refus(textes::TOL_NEGATIVE);
  if (lu) return {tolerance{std::string(lu->entiere), std::string(lu->decimales)}, {}};
  std::string avec_point(nue);
  std::replace(avec_point.begin(), avec_point.end(), ',', '.');
  if (nue.find(',') != std::string_view::npos && lit_comme_nombre(avec_point)) return refus(textes::TOL_VIRGULE);
  std::size_t e = nue.find_first_of("eE");
  if (e != std::string_view::npos && lit_comme_nombre(nue.substr(0, e))) return refus(textes::TOL_EXPOSANT);
  return refus(textes::TOL_PAS_UN_NOMBRE);
}

bool valeurs_egales(std::string_view attendue, std::string_view obtenue, const std::optional<tolerance>& tol) {
  if (attendue == obtenue) return true;
  if (!tol) return false;
  std::optional<nombre> a = lire_nombre(attendue), b = lire_nombre(obtenue);
  return a && b && dans_la_tolerance(*a, *b, *tol);
}

bool lignes_egales(const ligne_table& attendue, const ligne_table& obtenue, const std::optional<tolerance>& tol) {
  if (attendue.size() != obtenue.size()) return false;
  for (std::size_t k = 0; k < attendue.size(); ++k) {
    if (!valeurs_egales(attendue[k], obtenue[k], tol)) return false;
  }
  return true;
}

std::int64_t octets_ligne(const ligne_table& ligne) {
  std::int64_t octets = sizeof(ligne_table);
  for (const std::string& cellule : ligne) octets += static_cast<std::int64_t>(sizeof(std::string) + cellule.size());
  return octets;
}

comparaison_table commencer_comparaison(std::vector<ligne_table> attendues, ordre_comparaison ordre,
                                        std::optional<tolerance> tol, bool garder_obtenues,
                                        plafonds_comparaison plafonds) {
  comparaison_table comparaison;
  comparaison.resultat.lignes_attendues = static_cast<std::int64_t>(attendues.size());
  comparaison.resultat.plafonds = plafonds;
  comparaison.attendues = std::move(attendues);
  comparaison.ordre = ordre;
  comparaison.tol = std::move(tol);
  comparaison.plafonds = plafonds;
  comparaison.garder_obtenues = garder_obtenues;
  return comparaison;
}

bool ajouter_ligne(comparaison_table& comparaison, ligne_table ligne) {
  resultat_comparaison& resultat = comparaison.resultat;
  if (resultat.compte_plafonne) return false;
  if (resultat.lignes_obtenues >= resultat.lignes_attendues + comparaison.plafonds.surplus) {
    // One row past the cap: there are more than lignes_obtenues, and nothing more is needed.
    resultat.compte_plafonne = true;
    lacher_tenues(comparaison);
    return false;
  }
  ++resultat.lignes_obtenues;
  if (comparaison.ordre == ordre_comparaison::ORDONNE) {
    comparer_dans_l_ordre(comparaison, std::move(ligne));
  } else {
    tenir(comparaison, std::move(ligne));
  }
  return true;
}

resultat_comparaison terminer_comparaison(comparaison_table& comparaison) {
  resultat_comparaison& resultat = comparaison.resultat;
  if (comparaison.ordre == ordre_comparaison::ORDONNE) {
    for (std::int64_t k = resultat.lignes_obtenues; k < resultat.lignes_attendues; ++k) {
      noter_difference(resultat, genre_difference::MANQUANTE, k + 1, &comparaison.attendues[static_cast<std::size_t>(k)],
                       nullptr);
    }
    resultat.issue = resultat.differences_en_tout == 0 ? issue_comparaison::EGALES : issue_comparaison::DIFFERENTES;
  } else if (!comparaison.debordee) {
    comparer_sans_ordre(comparaison);
    resultat.issue = resultat.differences_en_tout == 0 ? issue_comparaison::EGALES : issue_comparaison::DIFFERENTES;
  } else {
    // Too many rows to sort: only a different count still tells the tables apart.
    resultat.trop_pour_trier = true;
    bool autant = resultat.lignes_obtenues == resultat.lignes_attendues && !resultat.compte_plafonne;
    resultat.issue = autant ? issue_comparaison::TROP_DE_LIGNES : issue_comparaison::DIFFERENTES;
  }
  resultat.obtenues_completes = comparaison.garder_obtenues && !comparaison.debordee;
  if (resultat.obtenues_completes) resultat.obtenues = std::move(comparaison.tenues);
  resultat_comparaison fini = std::move(resultat);
  comparaison = comparaison_table();
  return fini;
}

std::int64_t lignes_tenues(const comparaison_table& comparaison) {
  return static_cast<std::int64_t>(comparaison.tenues.size());
}

std::string decompte_attendu(const resultat_comparaison& resultat) { return decompte(resultat.lignes_attendues, false); }

std::string decompte_obtenu(const resultat_comparaison& resultat) {
  return decompte(resultat.lignes_obtenues, resultat.compte_plafonne);
}

std::vector<std::string> lignes_difference(const resultat_comparaison& resultat) {
  std::vector<std::string> lignes;
  std::string ligne;
  for (const difference_table& difference : resultat.differences) {
    long long numero = difference.ligne;
    switch (difference.genre) {
      case genre_difference::CHANGEE: {
        formater(ligne, textes::TABLE_ATTENDU, numero, composer_ligne(difference.attendue, true, nullptr).c_str());
        lignes.push_back(ligne);
        std::vector<place_cellule> places;
        std::string obtenue = composer_ligne(difference.obtenue, true, &places);
        formater(ligne, textes::TABLE_OBTENU, numero, obtenue.c_str());
        std::size_t marge = ligne.size() - obtenue.size();
        lignes.push_back(ligne);
        if (difference.attendue.size() != difference.obtenue.size()) {
          formater(ligne, textes::TABLE_COLONNES, numero, difference.attendue.size(), difference.obtenue.size());
          lignes.push_back(ligne);
          break;
        }
        // A '^' under each character of every cell that differs (one under an empty cell).
        std::string pointeurs;
        for (std::size_t k : difference.cellules) {
          pointeurs.resize(marge + places[k].debut, ' ');
          pointeurs.append(std::max<std::size_t>(places[k].largeur, 1), '^');
        }
        lignes.push_back(pointeurs);
        break;
      }
      case genre_difference::EN_TROP:
        formater(ligne, textes::TABLE_EN_TROP, numero, composer_ligne(difference.obtenue, true, nullptr).c_str());
        lignes.push_back(ligne);
        break;
      case genre_difference::MANQUANTE:
        formater(ligne, textes::TABLE_MANQUANTE, numero, composer_ligne(difference.attendue, true, nullptr).c_str());
        lignes.push_back(ligne);
        break;
    }
  }
  auto restantes = static_cast<long long>(resultat.differences_en_tout) - static_cast<long long>(resultat.differences.size());
  if (restantes > 0) {
    formater(ligne, resultat.compte_plafonne ? textes::TABLE_PLUS_D_AUTRES : textes::TABLE_AUTRES, restantes);
    lignes.push_back(ligne);
  }
  if (resultat.trop_pour_trier) {
    formater(ligne, textes::TABLE_TROP_POUR_TRIER, static_cast<long long>(resultat.plafonds.lignes),
             static_cast<long long>(resultat.plafonds.octets / (1024 * 1024)));
    lignes.push_back(ligne);
  }
  return lignes;
}
