// The scenario check of --verifier: follows the lines as a run would (keywords, continuation
// lines, variables defined so far, tests) and notes what a run would silently ignore or misread.
#include "scenario/verification.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "commun/configuration.h"
#include "commun/encodage.h"
#include "commun/run.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "scenario/lecteur.h"
#include "scenario/tables.h"
#include "substitution/alias.h"
#include "substitution/references.h"

namespace {

constexpr std::string_view BLANCS = " \t";
constexpr std::string_view OPERATEURS = "=<>!~";
// The verdict lines show an identifier's first 6 characters.
constexpr std::size_t LARGEUR_ID = 6;

bool est_lettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool est_chiffre(char c) { return c >= '0' && c <= '9'; }
char majuscule(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// A character of a variable name as scenarios write them: letters (accented ones included),
// digits and '_'.
bool est_car_nom(char c) {
  return est_lettre(c) || est_chiffre(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
// Identifiers also take '-' and '.' (T-01, 2.3).
bool est_car_id(char c) { return est_car_nom(c) || c == '-' || c == '.'; }

// SQL words that go on after a column name at the start of a line (ID from clients, THEME as t,
// TITLE is null): a value that begins with one of them continues a statement.
constexpr std::string_view MOTS_SQL_SUITE[] = {
    "and",  "as", "asc",  "between", "collate", "desc", "else",  "end",  "escape", "from",  "group", "having", "in",
    "into", "is", "join", "like",    "not",     "or",   "order", "over", "then",   "union", "using", "when",   "where"};
// SQL types, after a column name in a table definition (ID number).
constexpr std::string_view MOTS_SQL_TYPES[] = {"bigint",   "blob", "boolean",   "char",    "clob",    "date", "decimal",
                                               "float",    "int",  "integer",   "number",  "numeric", "raw",  "serial",
                                               "smallint", "text", "timestamp", "varchar", "varchar2"};
// Characters that go on after a column name (ID, nom / THEO = 1 / TXT || 'x').
constexpr std::string_view PONCTUATION_SQL = ",;()=<>!|+*/%";

template <std::size_t N>
bool parmi(std::string_view mot, const std::string_view (&mots)[N]) {
  return std::any_of(std::begin(mots), std::end(mots), [&](std::string_view m) {
    return m.size() == mot.size() &&
           std::equal(m.begin(), m.end(), mot.begin(), [](char a, char b) { return majuscule(a) == majuscule(b); });
  });
}

bool que_des(std::string_view texte, bool (*admis)(char)) {
  return !texte.empty() && std::all_of(texte.begin(), texte.end(), admis);
}

// `texte` without the blanks that end it.
std::string_view sans_blancs_finaux(std::string_view texte) {
  std::size_t fin = texte.find_last_not_of(BLANCS);
  return fin == std::string_view::npos ? std::string_view() : texte.substr(0, fin + 1);
}

// True when `a` becomes `b` by one letter changed, added or removed, or two neighbours swapped.
bool a_une_lettre_pres(std::string_view a, std::string_view b) {
  if (a.size() < b.size()) std::swap(a, b);
  if (a.size() - b.size() > 1) return false;
  std::size_t i = 0;
  while (i < b.size() && a[i] == b[i]) ++i;
  if (i == b.size()) return a.size() != b.size();
  if (a.size() != b.size()) return a.substr(i + 1) == b.substr(i);
  if (a.substr(i + 1) == b.substr(i + 1)) return true;
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
}

// The identifier as verdict lines show it: its first 6 characters, padded with blanks.
std::string id_affiche(const std::string& id) {
  std::string affiche = id.substr(0, LARGEUR_ID);
  affiche.resize(LARGEUR_ID, ' ');
  return affiche;
}

// A text of the scenario as a finding shows it: control characters in a visible form, so
// that a finding stays on one line.
std::string visible(std::string_view texte) {
  std::string zone;
  return texte_visible(std::string(texte), zone);
}

struct verificateur {
  const alias_connu& alias_defini;
  std::vector<constat> constats;

  std::set<std::string> variables;
  std::map<std::string, long long> ids;                                   // identifier, line of its first ID
  std::map<std::string, std::pair<std::string, long long>> ids_affiches;  // shown form, first identifier and line
  bool requete_vue = false;                                               // a SQLI or SQLS so far
  // The lines that hold a zero byte: the first, and how many.
  long long premiere_ligne_a_octet_nul = 0, lignes_a_octet_nul = 0;

  // The current test, from its ID line; a missing THEO or query is noted at its first ASSERT.
  long long ligne_id = 0;
  std::string id;
  bool assert_vu = false, theo_vu = false, requete_du_test = false;
  // The tables of the test: its first LIGNE line, whether a SQLT came, and the SQLT line that
  // no ASSERT has followed yet.
  long long premiere_ligne_table = 0, sqlt_sans_assert = 0;
  bool sqlt_du_test = false;
  bool derniere_requete_table = false;  // the last query read is a SQLT: its ASSERT needs no THEO

  // The label that verdicts show, from the last TXT line: that line (0 before any), whether it
  // says anything, and the ID line and identifier of the first test whose verdict showed it.
  long long ligne_txt = 0;
  bool txt_vide = true;
  long long txt_montre_par = 0;
  std::string id_txt_montre;

  // The scenario's own way of writing keyword lines, against which a line that a continuation
  // swallows is judged once the whole file is read: the characters it puts between keyword and
  // value, and the length of its longest identifier (6 at least).
  std::set<char> separateurs;
  std::size_t longueur_id = LARGEUR_ID;
  struct ligne_avalee {
    long long ligne;    // the statement line whose end swallows the next one
    std::string fin;    // that end, as the finding shows it
    std::string suite;  // the swallowed line
  };
  std::vector<ligne_avalee> avalees;

  explicit verificateur(const alias_connu& a) : alias_defini(a) {}

  // A finding composed from its format, which the compiler checks against the values.
  VARNOK_FORMAT_PRINTF(3, 4) void noter(long long ligne, const char* format, ...) {
    constat c{ligne, {}};
    va_list arguments;
    va_start(arguments, format);
    formater_liste(c.message, format, arguments);
    va_end(arguments);
    constats.push_back(std::move(c));
  }

  void noter_octet_nul(long long ligne, bool octet_nul) {
    if (!octet_nul) return;
    if (lignes_a_octet_nul++ == 0) premiere_ligne_a_octet_nul = ligne;
  }

  void clore_test() {
    if (ligne_id != 0 && !assert_vu) noter(ligne_id, textes::VERIF_TEST_SANS_ASSERT, visible(id).c_str());
    clore_sqlt();
    if (premiere_ligne_table != 0 && !sqlt_du_test) {
      noter(premiere_ligne_table, textes::VERIF_LIGNE_HORS_SQLT, visible(id).c_str());
    }
    premiere_ligne_table = 0;
    sqlt_du_test = false;
  }

  // A SQLT whose query is replaced by another, or whose test ends, before any ASSERT ran it.
  void clore_sqlt() {
    if (sqlt_sans_assert != 0) noter(sqlt_sans_assert, textes::VERIF_SQLT_SANS_ASSERT);
    sqlt_sans_assert = 0;
  }

  void verifier_ligne_table(long long ligne, std::string_view valeur) {
    if (premiere_ligne_table == 0) premiere_ligne_table = ligne;
    lecture_ligne lue = lire_ligne_table(valeur);
    if (!lue.lue) noter(ligne, textes::VERIF_LIGNE_ILLISIBLE, lue.raison.c_str());
    verifier_variables(ligne, valeur);
  }

  // A line that no keyword begins: a keyword after blanks, in lower case or one letter off.
  void verifier_ligne_ignoree(long long ligne, std::string_view texte) {
    std::size_t debut = texte.find_first_not_of(BLANCS);
    if (debut == std::string_view::npos) return;
    std::string_view reste = texte.substr(debut);
    if (debut > 0) {
      ligne_reconnue r = reconnaitre_ligne(reste);
      if (r.cle != mot_cle::AUCUN) {
        noter(ligne, textes::VERIF_APRES_BLANCS, nom_mot_cle(r.cle));
        return;
      }
    }
    std::size_t longueur = 0;
    while (longueur < reste.size() && est_lettre(reste[longueur])) ++longueur;
    if (longueur == 0) return;
    std::string mot(reste.substr(0, longueur));
    std::string mot_majuscule = mot;
    std::transform(mot.begin(), mot.end(), mot_majuscule.begin(), majuscule);
    ligne_reconnue r = reconnaitre_ligne(mot_majuscule);
    if (r.cle != mot_cle::AUCUN && std::strlen(nom_mot_cle(r.cle)) == longueur) {
      noter(ligne, textes::VERIF_MINUSCULES, mot.c_str(), nom_mot_cle(r.cle));
      return;
    }
    // Short keywords (ID, TXT, SET) are one letter away from too many words to be guessed.
    std::vector<std::string> proches;
    for (int k = 0; k < static_cast<int>(mot_cle::AUCUN); ++k) {
      std::string_view nom = nom_mot_cle(static_cast<mot_cle>(k));
      if (nom.size() >= 4 && a_une_lettre_pres(mot_majuscule, nom)) proches.emplace_back(nom);
    }
    if (proches.empty()) return;
    std::string liste;
    for (std::size_t i = 0; i < proches.size(); ++i) {
      if (i > 0) liste += i + 1 == proches.size() ? " ou " : ", ";
      liste += proches[i];
    }
    noter(ligne, textes::VERIF_PROCHE, mot.c_str(), liste.c_str());
  }

  // A letter or digit right after the keyword is taken as its separator (THEO5, SETTING); any
  // other character is one of the separators the scenario writes.
  void verifier_separateur(long long ligne, std::string_view texte, mot_cle cle) {
    std::size_t longueur = std::strlen(nom_mot_cle(cle));
    if (cle == mot_cle::ASSERT || texte.size() <= longueur) return;
    char c = texte[longueur];
    if (est_lettre(c) || est_chiffre(c)) {
      noter(ligne, textes::VERIF_SEPARATEUR, nom_mot_cle(cle), c);
    } else {
      separateurs.insert(c);
    }
  }

  // References of a text expanded from the scenario's variables, and an unterminated '{'.
  void verifier_variables(long long ligne, std::string_view texte) {
    std::string ignore;
    developper_references(texte, ignore, [&](std::string_view nom, std::string&) {
      std::string_view cherche = nom;
      if (!cherche.empty() && cherche.front() == '\'') cherche.remove_prefix(1);
      if (variables.count(std::string(cherche)) == 0) {
        noter(ligne, textes::VERIF_VARIABLE_INCONNUE, visible(nom).c_str(), visible(cherche).c_str());
      }
      return true;
    });
    verifier_accolade(ligne, texte);
  }

  void verifier_alias(long long ligne, std::string_view texte, mot_cle cle) {
    std::string ignore;
    developper_references(texte, ignore, [&](std::string_view vue, std::string&) {
      std::string nom(vue);
      if (alias_defini(nom)) return true;
      if (variables.count(nom) != 0) {
        noter(ligne, textes::VERIF_ALIAS_VARIABLE, visible(nom).c_str(), nom_mot_cle(cle));
      } else {
        noter(ligne, textes::VERIF_ALIAS_INCONNU, visible(nom).c_str());
      }
      return true;
    });
    verifier_accolade(ligne, texte);
  }

  // A '{' after the text's last '}' opens a reference that never ends.
  void verifier_accolade(long long ligne, std::string_view texte) {
    std::size_t ouvrante = texte.rfind('{');
    std::size_t fermante = texte.rfind('}');
    if (ouvrante != std::string_view::npos && (fermante == std::string_view::npos || ouvrante > fermante)) {
      noter(ligne, textes::VERIF_ACCOLADE_OUVERTE);
    }
  }

  // The continuation lines of a statement, as the reader joined them: one that holds a comment,
  // or a keyword, is statement text; and the file may end where one was due.
  void verifier_suites(const commande_lue& c) {
    for (const suite_lue& suite : c.suites) {
      noter_octet_nul(suite.ligne, suite.octet_nul);
      long long ligne = suite.ligne - 1;
      if (!suite.texte.empty() && suite.texte.front() == '#') {
        noter(ligne, textes::VERIF_SUITE_SUR_MOT_CLE, visible(suite.fin).c_str(), suite.ligne,
              textes::VERIF_SUITE_COMMENTAIRE);
      } else if (reconnaitre_ligne(suite.texte).cle != mot_cle::AUCUN) {
        avalees.push_back({ligne, visible(suite.fin), suite.texte});
      }
    }
    if (c.suite_manquante) noter(c.derniere_ligne, textes::VERIF_SUITE_FIN_FICHIER, visible(c.fin_manquante).c_str());
  }

  // Whether `texte`, a keyword line by its first characters, is one as the scenario writes
  // them: the keyword followed by one of the scenario's own separators and by a value that
  // makes sense for it, rather than statement text that happens to begin like a keyword
  // (SET nom = 'b' where id = 1, ID from clients).
  bool ligne_du_scenario(std::string_view texte) const {
    ligne_reconnue r = reconnaitre_ligne(texte);
    std::size_t longueur = std::strlen(nom_mot_cle(r.cle));
    if (r.cle == mot_cle::ASSERT) {
      return texte.size() > longueur &&
             (OPERATEURS.find(texte[longueur]) != std::string_view::npos || texte[longueur] == '?');
    }
    if (texte.size() <= longueur || separateurs.count(texte[longueur]) == 0) return false;
    std::string_view valeur = sans_blancs_finaux(texte.substr(longueur + 1));
    if (valeur.empty()) return false;
    std::size_t egal = valeur.find('=');
    switch (r.cle) {
      case mot_cle::ID:
        return valeur.size() <= longueur_id && que_des(valeur, est_car_id) && !parmi(valeur, MOTS_SQL_SUITE) &&
               !parmi(valeur, MOTS_SQL_TYPES);
      case mot_cle::SET: return egal != std::string_view::npos && que_des(valeur.substr(0, egal), est_car_nom);
      case mot_cle::SQLSET:
        return egal != std::string_view::npos && que_des(valeur.substr(0, egal), est_car_nom) &&
               egal + 1 < valeur.size();
      case mot_cle::SQLI:
      case mot_cle::SQLS:
      case mot_cle::SQLX:
      case mot_cle::SQLT: return true;
      case mot_cle::LIGNE:
      case mot_cle::TOLERANCE:
      case mot_cle::TITLE:
      case mot_cle::THEME:
      case mot_cle::TXT:
      case mot_cle::THEO:
      case mot_cle::PAUSE:
      case mot_cle::SYSTEM:
      case mot_cle::ECHO: {
        if (PONCTUATION_SQL.find(valeur[0]) != std::string_view::npos) return false;
        std::size_t mot = 0;
        while (mot < valeur.size() && est_lettre(valeur[mot])) ++mot;
        return !parmi(valeur.substr(0, mot), MOTS_SQL_SUITE);
      }
      case mot_cle::ASSERT:
      case mot_cle::AUCUN: return false;
    }
    return false;
  }

  // The keyword lines swallowed by a continuation that the scenario's style says were meant
  // as keyword lines.
  void juger_avalees() {
    for (const ligne_avalee& a : avalees) {
      if (!ligne_du_scenario(a.suite)) continue;
      noter(a.ligne, textes::VERIF_SUITE_SUR_MOT_CLE, a.fin.c_str(), a.ligne + 1,
            nom_mot_cle(reconnaitre_ligne(a.suite).cle));
    }
  }

  void verifier_id(long long ligne, std::string_view valeur) {
    clore_test();
    ligne_id = ligne;
    id.assign(valeur.substr(0, LG_CHAMP - 1));
    longueur_id = std::max(longueur_id, sans_blancs_finaux(id).size());
    assert_vu = theo_vu = requete_du_test = false;
    if (auto deja = ids.find(id); deja != ids.end()) {
      noter(ligne, textes::VERIF_ID_DOUBLE, visible(id).c_str(), deja->second);
      return;
    }
    ids.emplace(id, ligne);
    std::string affiche = id_affiche(id);
    if (auto meme = ids_affiches.find(affiche); meme != ids_affiches.end()) {
      noter(ligne, textes::VERIF_ID_SIX, visible(id).c_str(), visible(affiche).c_str(), visible(meme->second.first).c_str(),
            meme->second.second);
      return;
    }
    ids_affiches.emplace(affiche, std::make_pair(id, ligne));
  }

  void verifier_assert(long long ligne, std::string_view valeur) {
    sqlt_sans_assert = 0;
    if (ligne_id == 0) noter(ligne, textes::VERIF_ASSERT_AVANT_ID);
    if (!requete_vue) {
      noter(ligne, textes::VERIF_ASSERT_SANS_AUCUNE_REQUETE);
    } else if (ligne_id != 0 && !requete_du_test && !assert_vu) {
      noter(ligne, textes::VERIF_ASSERT_SANS_REQUETE, visible(id).c_str(), ligne_id);
    }
    if (ligne_id != 0 && !theo_vu && !assert_vu && !derniere_requete_table) noter(ligne, textes::VERIF_ASSERT_SANS_THEO, visible(id).c_str(), ligne_id);
    // Nothing is cleared between tests: a test without a TXT of its own shows the label that an
    // earlier test's verdict already showed.
    if (ligne_id != 0 && ligne_txt != 0 && !txt_vide) {
      if (txt_montre_par == 0) {
        txt_montre_par = ligne_id;
        id_txt_montre = id;
      } else if (txt_montre_par != ligne_id && !assert_vu) {
        noter(ligne, textes::VERIF_ASSERT_SANS_TXT, visible(id).c_str(), ligne_id, visible(id_txt_montre).c_str());
      }
    }
    assert_vu = true;

    if (valeur.empty()) {
      noter(ligne, textes::VERIF_SANS_OPERATEUR);
    } else if (valeur[0] == '?') {
      noter(ligne, textes::VERIF_ASSERT_QUESTION);
    } else if (valeur[0] == ' ' || valeur[0] == '\t') {
      noter(ligne, textes::VERIF_OPERATEUR_BLANC);
    } else if (OPERATEURS.find(valeur[0]) == std::string_view::npos) {
      noter(ligne, textes::VERIF_OPERATEUR_INCONNU, valeur[0]);
    } else if (valeur.size() > 1 && (OPERATEURS.find(valeur[1]) != std::string_view::npos || valeur[1] == '?') &&
               valeur.substr(0, 2) != "!=") {  // ASSERT!= means the '!' it is read as
      noter(ligne, textes::VERIF_OPERATEUR_SUIVI, valeur[0], valeur[1], valeur[0]);
    }
  }

  void verifier_commande(const commande_lue& c) {
    long long ligne = c.premiere_ligne;
    noter_octet_nul(ligne, c.octet_nul);
    std::string_view texte = c.ligne;
    if (c.cle == mot_cle::AUCUN) {
      if (texte.empty() || texte.front() != '#') verifier_ligne_ignoree(ligne, texte);
      return;
    }
    verifier_separateur(ligne, texte, c.cle);
    if (c.sans_egal) {
      noter(ligne, textes::VERIF_SANS_EGAL, nom_mot_cle(c.cle));
      return;
    }
    verifier_suites(c);
    std::string_view valeur = c.valeur;
    switch (c.cle) {
      case mot_cle::TITLE:
      case mot_cle::THEME: return;
      case mot_cle::TXT:
        ligne_txt = ligne;
        txt_vide = valeur.find_first_not_of(BLANCS) == std::string_view::npos;
        txt_montre_par = 0;
        return;
      case mot_cle::ID: verifier_id(ligne, valeur); return;
      case mot_cle::THEO:
        theo_vu = true;
        verifier_variables(ligne, valeur);
        return;
      case mot_cle::SQLI:
      case mot_cle::SQLS:
        clore_sqlt();
        derniere_requete_table = false;
        requete_vue = requete_du_test = true;
        verifier_variables(c.derniere_ligne, c.texte);
        return;
      case mot_cle::SQLX: verifier_variables(c.derniere_ligne, c.texte); return;
      case mot_cle::SQLT:
        clore_sqlt();
        requete_vue = requete_du_test = sqlt_du_test = derniere_requete_table = true;
        sqlt_sans_assert = ligne;
        verifier_variables(c.derniere_ligne, c.texte);
        return;
      case mot_cle::LIGNE: verifier_ligne_table(ligne, valeur); return;
      case mot_cle::TOLERANCE:
        if (lecture_tolerance lue = lire_tolerance(valeur); !lue.valeur) noter(ligne, textes::VERIF_TOLERANCE, lue.raison.c_str());
        return;
      case mot_cle::SQLSET:
        verifier_variables(c.derniere_ligne, c.texte);
        variables.emplace(c.nom);
        return;
      case mot_cle::SET:
        verifier_variables(ligne, c.texte);
        variables.emplace(c.nom);
        return;
      case mot_cle::PAUSE:
      case mot_cle::SYSTEM: verifier_alias(ligne, valeur, c.cle); return;
      case mot_cle::ECHO: verifier_variables(ligne, valeur); return;
      case mot_cle::ASSERT: verifier_assert(ligne, valeur); return;
      case mot_cle::AUCUN: return;
    }
  }

  // The finding of a scenario whose lines hold zero bytes (a run ends each line's text at its
  // first one): one, on the first such line, with their count.
  void noter_octets_nuls() {
    if (lignes_a_octet_nul > 0) noter(premiere_ligne_a_octet_nul, textes::VERIF_OCTETS_NULS, lignes_a_octet_nul);
  }
};

bool par_ligne(const constat& a, const constat& b) { return a.ligne < b.ligne; }

}  // namespace

std::vector<constat> verifier_scenario(lecteur_scenario& lecteur, const alias_connu& alias_defini) {
  verificateur v(alias_defini);
  lecteur.garder_suites = true;
  commande_lue commande;
  while (lire_commande(lecteur, commande)) v.verifier_commande(commande);
  v.clore_test();
  v.juger_avalees();
  std::stable_sort(v.constats.begin(), v.constats.end(), par_ligne);
  // The zero bytes come last among the findings of their line.
  std::size_t avant = v.constats.size();
  v.noter_octets_nuls();
  std::inplace_merge(v.constats.begin(), v.constats.begin() + static_cast<std::ptrdiff_t>(avant), v.constats.end(),
                     par_ligne);
  return std::move(v.constats);
}

namespace {

// The configuration file can be read: as for a run, only a regular file.
bool configuration_lisible(const std::string& chemin) {
  std::error_code erreur;
  if (!std::filesystem::is_regular_file(chemin, erreur)) return false;
  return fichier_ptr(std::fopen(chemin.c_str(), "rb")) != nullptr;
}

}  // namespace

int verifier_fichier_scenario(t_run& run, const std::string& chemin) {
  if (!configuration_lisible(chemin_ini())) {
    ecrire_console(run, textes::ERREUR_LECTURE_CONFIGURATION, chemin_ini().c_str());
    return 1;
  }
  // The scenario and the aliases are read in the character set a run would read them in.
  lire_encodages(run.encodages);
  fichier_ptr scenario(ouvrir_fichier_scenario(chemin));
  if (!scenario) {
    ecrire_console(run, textes::ERREUR_OUVERTURE_SCENARIO, chemin.c_str());
    return 1;
  }
  lecteur_scenario lecteur(scenario.get());
  // A run refuses a UTF-16 scenario: its lines would mean nothing here.
  if (lire_debut_scenario(lecteur) == debut_scenario::UTF16) {
    ecrire_console(run, textes::CONSTAT, chemin.c_str(), 1LL, textes::VERIF_UTF16);
    return 1;
  }
  choisir_encodage_scenario(run.encodages, lecteur);
  alias_connu alias_defini = [&run](const std::string& nom) {
    std::string valeur;
    return lire_alias(run.encodages, nom, valeur);
  };
  std::vector<constat> constats = verifier_scenario(lecteur, alias_defini);
  scenario.reset();
  for (const constat& c : constats) ecrire_console(run, textes::CONSTAT, chemin.c_str(), c.ligne, c.message.c_str());
  return constats.empty() ? 0 : 2;
}
