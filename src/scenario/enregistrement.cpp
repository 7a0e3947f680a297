// Record mode: the assertions of the run with their THEO lines, the choice of the lines to
// rewrite, their rewriting byte for byte, and the rewriting of the scenario file in place.
#include "scenario/enregistrement.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "commun/encodage.h"
#include "commun/run.h"
#include "commun/observateur.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "scenario/commandes.h"
#include "scenario/lecteur.h"
#include "scenario/tables.h"

namespace {

decision_theo refus(long long ligne, std::string raison) {
  decision_theo d;
  d.ligne = ligne;
  d.raison = std::move(raison);
  return d;
}

// A reason composed from its format, which the compiler checks against the values.
VARNOK_FORMAT_PRINTF(1, 2) std::string texte(const char* format, ...) {
  std::string sortie;
  va_list arguments;
  va_start(arguments, format);
  formater_liste(sortie, format, arguments);
  va_end(arguments);
  return sortie;
}

// The first byte of `valeur` that a THEO line would not give back as it is, named: a line end
// or a zero byte would end its text, and Ctrl+Z the whole scenario on Windows (where a scenario
// recorded elsewhere may run). Null when there is none.
const char* octet_illisible(std::string_view valeur) {
  for (char c : valeur) {
    if (c == '\n') return textes::ENR_OCTET_SAUT;
    if (c == '\r') return textes::ENR_OCTET_RETOUR;
    if (c == '\0') return textes::ENR_OCTET_NUL;
    if (c == '\x1A') return textes::ENR_OCTET_CTRL_Z;
  }
  return nullptr;
}

// The decision for one THEO line from the assertions it governs, or none when all of them hold
// or were not performed.
bool decider_theo(long long ligne, const std::vector<const assertion_notee*>& groupe, decision_theo& decision) {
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
    long long l1 = std::min(a->ligne, premier_ko.ligne), l2 = std::max(a->ligne, premier_ko.ligne);
    return decision = refus(ligne, texte(textes::ENR_RAISON_RESULTATS, l1, l2)), true;
  }
  const std::string& reel = premier_ko.reel;
  if (premier_ko.reel_echec) {
    return decision = refus(ligne, texte(textes::ENR_RAISON_ECHEC, premier_ko.ligne, reel.c_str())), true;
  }
  if (reel.find_first_of("\r\n") != std::string::npos) {
    return decision = refus(ligne, texte(textes::ENR_RAISON_MULTILIGNE, premier_ko.ligne)), true;
  }
  if (const char* octet = octet_illisible(reel)) {
    std::string test = premier_ko.test.empty() ? std::string() : texte(textes::ENR_DU_TEST, premier_ko.test.c_str());
    return decision = refus(ligne, texte(textes::ENR_RAISON_ILLISIBLE, premier_ko.ligne, test.c_str(), octet)), true;
  }
  // THEO expands its value: a '{' would not come back as written.
  if (reel.find('{') != std::string::npos) {
    return decision = refus(ligne, texte(textes::ENR_RAISON_ACCOLADE, premier_ko.ligne)), true;
  }
  decision = refus(ligne, {});
  decision.reecrire = true;
  decision.valeur = reel;
  decision.place = premier_ko.place;
  return true;
}

// The decision for the LIGNE lines of one test from the table assertions that compared them.
bool decider_table(const std::vector<const assertion_table_notee*>& groupe, decision_theo& decision) {
  auto ko = std::find_if(groupe.begin(), groupe.end(), [](const assertion_table_notee* a) {
    return a->effectuee && !a->tient && a->operateur != '!';
  });
  if (ko == groupe.end()) {
    // A KO of ASSERT! alone: the tables are equal, and nothing is to be written.
    ko = std::find_if(groupe.begin(), groupe.end(), [](const assertion_table_notee* a) { return a->effectuee && !a->tient; });
    if (ko == groupe.end()) return false;
  }
  const assertion_table_notee& premier_ko = **ko;
  long long ligne = premier_ko.numeros.empty() ? premier_ko.ligne : premier_ko.numeros.front();
  decision = refus(ligne, "");
  decision.table = true;
  if (premier_ko.numeros.empty()) return decision.raison = textes::ENR_RAISON_SANS_LIGNE, true;
  for (bool tient : {false, true}) {
    for (const assertion_table_notee* a : groupe) {
      if (!a->effectuee || a->operateur != '!' || a->tient != tient) continue;
      const char* raison = tient ? textes::ENR_RAISON_AUTRE_OPERATEUR : textes::ENR_RAISON_OPERATEUR;
      return decision.raison = texte(raison, a->operateur, a->ligne), true;
    }
  }
  if (premier_ko.requete_echouee) return decision.raison = texte(textes::ENR_RAISON_ECHEC_TABLE, premier_ko.ligne), true;
  if (!premier_ko.obtenues_completes) {
    return decision.raison = texte(textes::ENR_RAISON_TROP_DE_LIGNES, premier_ko.ligne,
                                   static_cast<long long>(premier_ko.plafond_lignes),
                                   static_cast<long long>(premier_ko.plafond_octets / (1024 * 1024))),
           true;
  }
  std::vector<std::string> lignes;
  for (const ligne_table& cellules : premier_ko.obtenues) {
    for (const std::string& cellule : cellules) {
      if (const char* octet = octet_illisible(cellule)) {
        return decision.raison = texte(textes::ENR_RAISON_ILLISIBLE, premier_ko.ligne, "", octet), true;
      }
      // LIGNE expands its cells: a '{' would not come back as written.
      if (cellule.find('{') != std::string::npos) {
        return decision.raison = texte(textes::ENR_RAISON_ACCOLADE_LIGNE, premier_ko.ligne), true;
      }
    }
    lignes.push_back(ecrire_ligne_table(cellules));
  }
  decision.reecrire = true;
  decision.places = premier_ko.places;
  decision.lignes = std::move(lignes);
  return true;
}

// The LIGNE lines of `d` replaced in `contenu` from `copie` on, appended to `resultat`: the
// first one's place takes the rows obtained, one LIGNE line each with its line end, and the
// others go whole. False, with its reason in `d`, when the file does not allow it.
bool reecrire_table(std::string_view contenu, bool utf8, decision_theo& d, std::uint64_t& copie, std::string& resultat) {
  std::uint64_t avant = copie;
  for (const place_theo& p : d.places) {
    bool en_place = p.debut >= avant && p.debut <= p.fin_vue && p.fin_vue <= p.fin_texte && p.fin_texte <= p.fin &&
                    p.fin <= contenu.size();
    std::string_view vue = en_place ? contenu.substr(p.debut, p.fin_vue - p.debut) : std::string_view();
    if (reconnaitre_ligne(vue).cle != mot_cle::LIGNE) {
      d = refus(d.ligne, textes::ENR_RAISON_PLUS_LIGNE);
      d.table = true;
      return false;
    }
    avant = p.fin;
  }
  const place_theo& premiere = d.places.front();
  std::string_view fin_de_ligne = contenu.substr(premiere.fin_texte, premiere.fin - premiere.fin_texte);
  std::string separateur = fin_de_ligne.empty() ? std::string("\n") : std::string(fin_de_ligne);
  std::string lignes;
  for (std::size_t i = 0; i < d.lignes.size(); ++i) {
    std::string valeur = utf8 ? cp1252_vers_utf8(d.lignes[i]) : d.lignes[i];
    if (premiere.coupee || valeur.size() + decrire(mot_cle::LIGNE).decalage() > static_cast<std::size_t>(MAX_LIG_SCE - 2)) {
      d = refus(d.ligne, texte(textes::ENR_RAISON_TROP_LONGUE, MAX_LIG_SCE - 2));
      d.table = true;
      return false;
    }
    lignes.append(decrire(mot_cle::LIGNE).texte).append(" ").append(valeur);
    lignes += i + 1 < d.lignes.size() ? separateur : std::string(fin_de_ligne);
  }
  bool premiere_faite = false;
  for (const place_theo& p : d.places) {
    resultat.append(contenu.substr(copie, p.debut - copie));
    if (!premiere_faite) resultat += lignes;
    premiere_faite = true;
    copie = p.fin;
  }
  return true;
}


// The bytes of the open file `fichier` from where it stands to its end, or false with the
// reason in `erreur`.
bool lire_tout(std::FILE* fichier, std::string& contenu, std::string& erreur) {
  contenu.clear();
  char zone[65536];
  std::size_t lu;
  while ((lu = std::fread(zone, 1, sizeof zone, fichier)) > 0) contenu.append(zone, lu);
  if (!std::ferror(fichier)) return true;
  erreur = std::strerror(errno);
  return false;
}

// Keeps `contenu` whole in a new file beside `original`, with the rights of the open file
// `modele`, handed to the disk, then renamed over `original`. False, with the path that failed
// in `echec` and the reason in `erreur`, when it cannot be done; nothing is then left behind.
bool garder_original(const std::filesystem::path& original, std::string_view contenu, std::FILE* modele,
                     std::string& echec, std::string& erreur) {
  std::filesystem::path temporaire;
  fichier_ptr fichier;
  // A name that no file, nor link, bears yet: one left by a run that stopped is not reused.
  for (int n = 0; !fichier && n < 100; ++n) {
    temporaire = original;
    temporaire += ".tmp" + (n == 0 ? std::string() : std::to_string(n));
    fichier.reset(creer_fichier_comme(temporaire.string(), modele));
    if (!fichier && errno != EEXIST) break;
  }
  echec = temporaire.string();
  if (!fichier) {
    erreur = std::strerror(errno);
    return false;
  }
  bool ecrit = std::fwrite(contenu.data(), 1, contenu.size(), fichier.get()) == contenu.size();
  ecrit = ecrit && ecrire_sur_disque(fichier.get());
  if (!ecrit) erreur = std::strerror(errno);
  if (std::fclose(fichier.release()) != 0 && ecrit) {
    erreur = std::strerror(errno);
    ecrit = false;
  }
  if (ecrit && !remplacer_fichier(temporaire.string(), original.string())) {
    echec = original.string();
    erreur = textes::ENR_NON_REMPLACE;
    ecrit = false;
  }
  std::error_code ec;
  if (!ecrit) std::filesystem::remove(temporaire, ec);
  return ecrit;
}

// Writes `contenu` over the whole of `fichier`, open for update, and cuts what is left of the
// former text; handed to the disk. False, with the reason in `erreur`, when it fails.
bool reecrire_sur_place(std::FILE* fichier, std::string_view contenu, std::string& erreur) {
  bool ecrit = std::fseek(fichier, 0, SEEK_SET) == 0 &&
               std::fwrite(contenu.data(), 1, contenu.size(), fichier) == contenu.size() && std::fflush(fichier) == 0 &&
               tronquer_fichier(fichier, contenu.size()) && ecrire_sur_disque(fichier);
  if (!ecrit) erreur = std::strerror(errno);
  return ecrit;
}

}  // namespace

void enregistrement_theo::debut_scenario(t_run& /*run*/, std::FILE* scenario) {
  // A FIFO has no position: what it gives is read by the run alone.
  long debut = std::ftell(scenario);
  if (debut < 0) {
    erreur_garde = std::strerror(errno);
    return;
  }
  // The whole file, from its first byte (a byte-order mark the reader has passed included).
  scenario_garde = std::fseek(scenario, 0, SEEK_SET) == 0 && lire_tout(scenario, scenario_lu, erreur_garde);
  std::clearerr(scenario);
  if (std::fseek(scenario, debut, SEEK_SET) != 0) {
    erreur_garde = std::strerror(errno);
    scenario_garde = false;
  }
}

void enregistrement_theo::theo(t_run& /*run*/, const commande_lue& theo) {
  ligne_theo = theo.premiere_ligne;
  place_du_theo = {theo.debut, theo.debut_valeur, theo.fin_vue, theo.fin_texte, theo.coupee, theo.fin};
  theo_litteral = theo.valeur.find('{') == std::string_view::npos;
}

void enregistrement_theo::nouveau_test(t_run& /*run*/) {
  numeros_lignes.clear();
  places_lignes.clear();
}

void enregistrement_theo::ligne_table(t_run& /*run*/, const commande_lue& ligne) {
  numeros_lignes.push_back(ligne.premiere_ligne);
  places_lignes.push_back({ligne.debut, ligne.debut_valeur, ligne.fin_vue, ligne.fin_texte, ligne.coupee, ligne.fin});
}

void enregistrement_theo::noter_table(const t_verdict_vu& v) {
  assertion_table_notee a;
  a.ligne = v.ligne;
  a.operateur = v.operateur;
  a.effectuee = v.obtenu != verdict::NON_EFFECTUE;
  a.tient = v.obtenu == verdict::OK;
  a.requete_echouee = v.table == nullptr;
  a.numeros = numeros_lignes;
  a.places = places_lignes;
  if (v.table != nullptr && a.effectuee && !a.tient) {
    a.obtenues = v.table->obtenues;
    a.obtenues_completes = v.table->obtenues_completes;
    a.plafond_lignes = v.table->plafonds.lignes;
    a.plafond_octets = v.table->plafonds.octets;
  }
  assertions_tables.push_back(std::move(a));
}

void enregistrement_theo::verdict_rendu(t_run& run, const t_verdict_vu& v) {
  if (v.faute_de_memoire) return;
  if (v.sur_table) {
    noter_table(v);
    return;
  }
  assertion_notee a;
  a.ligne = v.ligne;
  a.ligne_theo = ligne_theo;
  a.place = place_du_theo;
  a.test = run.etat_test.id_test;
  a.theo_litteral = theo_litteral;
  a.operateur = v.operateur;
  a.effectuee = v.obtenu != verdict::NON_EFFECTUE;
  a.tient = v.obtenu == verdict::OK;
  const t_dernier_resultat& resultat = run.dernier_resultat;
  if (resultat.type_reel == type_resultat::ENTIER) {
    a.reel = std::to_string(resultat.reel_entier);
    a.reel_echec = resultat.reel_entier == ECHEC_ENTIER;
  } else if (resultat.type_reel == type_resultat::TEXTE) {
    a.reel = resultat.reel_texte;
    a.reel_echec = a.reel == ECHEC_TEXTE;
  }
  assertions.push_back(std::move(a));
}

std::vector<decision_theo> decider_reecritures(const std::vector<assertion_notee>& notees) {
  std::vector<decision_theo> decisions;
  std::map<long long, std::vector<const assertion_notee*>> par_theo;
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

std::vector<decision_theo> decider_tables(const std::vector<assertion_table_notee>& notees) {
  std::vector<decision_theo> decisions;
  std::map<long long, std::vector<const assertion_table_notee*>> par_table;
  for (const assertion_table_notee& a : notees) {
    // The assertions of one test share its LIGNE lines; those of a test without any, its ASSERT.
    par_table[a.numeros.empty() ? -a.ligne : a.numeros.front()].push_back(&a);
  }
  for (const auto& [cle, groupe] : par_table) {
    decision_theo decision;
    if (decider_table(groupe, decision)) decisions.push_back(std::move(decision));
  }
  return decisions;
}

std::string reecrire_theo(std::string_view contenu, bool utf8, std::vector<decision_theo>& decisions) {
  // A file that starts with the byte-order mark is UTF-8.
  utf8 = utf8 || contenu.starts_with("\xEF\xBB\xBF");
  std::string resultat;
  resultat.reserve(contenu.size());
  std::uint64_t copie = 0;  // what is copied of `contenu` so far
  for (decision_theo& d : decisions) {
    if (!d.reecrire) continue;
    if (d.table) {
      reecrire_table(contenu, utf8, d, copie, resultat);
      continue;
    }
    const place_theo& p = d.place;
    bool en_place = p.debut >= copie && p.debut <= p.valeur && p.valeur <= p.fin_vue && p.fin_vue <= p.fin_texte &&
                    p.fin_texte <= contenu.size();
    std::string_view vue = en_place ? contenu.substr(p.debut, p.fin_vue - p.debut) : std::string_view();
    if (reconnaitre_ligne(vue).cle != mot_cle::THEO) {
      d = refus(d.ligne, textes::ENR_RAISON_PLUS_THEO);
      continue;
    }
    std::string valeur = utf8 ? cp1252_vers_utf8(d.valeur) : d.valeur;
    // A THEO line without a character after its keyword gets a blank before its value.
    std::string separateur = p.valeur - p.debut < decrire(mot_cle::THEO).decalage() ? " " : "";
    // A line cut at the reader's capacity, followed by the rest of its text, is left alone too.
    std::uint64_t longueur = (p.fin_texte - p.debut) - (p.fin_vue - p.valeur) + separateur.size() + valeur.size();
    if (p.coupee || longueur > static_cast<std::uint64_t>(MAX_LIG_SCE - 2)) {
      d = refus(d.ligne, texte(textes::ENR_RAISON_TROP_LONGUE, MAX_LIG_SCE - 2));
      continue;
    }
    resultat.append(contenu.substr(copie, p.valeur - copie));
    resultat += separateur;
    resultat += valeur;
    copie = p.fin_vue;
  }
  resultat.append(contenu.substr(copie));
  return resultat;
}

int enregistrer_scenario(t_run& run, const enregistrement_theo& enregistrement, const std::string& chemin) {
  const enregistrement_theo& e = enregistrement;
  std::vector<decision_theo> decisions = decider_reecritures(e.assertions);
  std::vector<decision_theo> tables = decider_tables(e.assertions_tables);
  decisions.insert(decisions.end(), std::make_move_iterator(tables.begin()), std::make_move_iterator(tables.end()));
  std::stable_sort(decisions.begin(), decisions.end(),
                   [](const decision_theo& a, const decision_theo& b) { return a.ligne < b.ligne; });
  std::error_code ec;
  // The file itself, when the scenario is reached through a symbolic link.
  std::filesystem::path cible = chemin;
  if (std::filesystem::is_symlink(cible, ec)) cible = std::filesystem::canonical(chemin, ec);
  if (ec) cible = chemin;

  // A FIFO, read once by the run, has nothing more to give and nothing to replace.
  if (!std::filesystem::is_regular_file(cible, ec)) {
    ecrire_console(run, textes::ENR_IMPOSSIBLE, chemin.c_str(), textes::ENR_PAS_UN_FICHIER, chemin.c_str());
    return 1;
  }
  if (!e.scenario_garde) {
    ecrire_console(run, textes::ENR_IMPOSSIBLE, chemin.c_str(), e.erreur_garde.c_str(), chemin.c_str());
    return 1;
  }
  std::string nouveau = reecrire_theo(e.scenario_lu, run.encodages.scenario_utf8, decisions);
  int reecrites = static_cast<int>(
      std::count_if(decisions.begin(), decisions.end(), [](const decision_theo& d) { return d.reecrire && !d.table; }));
  int tables_reecrites = static_cast<int>(
      std::count_if(decisions.begin(), decisions.end(), [](const decision_theo& d) { return d.reecrire && d.table; }));

  // The file is read again through the handle that rewrites it, and rewritten only when it
  // still holds exactly what the run read: lines inserted or removed meanwhile would shift the
  // lines the values are meant for.
  std::string actuel, erreur;
  fichier_ptr fichier(std::fopen(cible.string().c_str(), reecrites + tables_reecrites > 0 ? "r+b" : "rb"));
  if (!fichier || !lire_tout(fichier.get(), actuel, erreur)) {
    if (!fichier) erreur = std::strerror(errno);
    ecrire_console(run, textes::ENR_IMPOSSIBLE, chemin.c_str(), erreur.c_str(), chemin.c_str());
    return 1;
  }
  if (actuel != e.scenario_lu) {
    ecrire_console(run, textes::ENR_CHANGE, chemin.c_str());
    return 1;
  }

  std::filesystem::path original = cible;
  original += ".orig";
  if (reecrites + tables_reecrites > 0) {
    // The copy first, whole and on the disk; then the scenario in place, which keeps its links,
    // owner and rights. Should the rewrite fail midway, the copy holds the original.
    std::string echec;
    if (!garder_original(original, actuel, fichier.get(), echec, erreur)) {
      ecrire_console(run, textes::ENR_IMPOSSIBLE, echec.c_str(), erreur.c_str(), chemin.c_str());
      return 1;
    }
    if (!reecrire_sur_place(fichier.get(), nouveau, erreur)) {
      ecrire_console(run, textes::ENR_INTERROMPU, chemin.c_str(), erreur.c_str(), original.string().c_str());
      return 1;
    }
    if (std::fclose(fichier.release()) != 0) {
      ecrire_console(run, textes::ENR_INTERROMPU, chemin.c_str(), std::strerror(errno), original.string().c_str());
      return 1;
    }
    if (reecrites > 0) ecrire_console(run, textes::ENR_RESUME, reecrites, chemin.c_str(), original.string().c_str());
    if (tables_reecrites > 0) {
      ecrire_console(run, textes::ENR_RESUME_TABLES, tables_reecrites, chemin.c_str(), original.string().c_str());
    }
  } else {
    ecrire_console(run, textes::ENR_RESUME_AUCUN, chemin.c_str());
  }
  for (const decision_theo& d : decisions) {
    if (d.reecrire) continue;
    ecrire_console(run, d.table ? textes::ENR_NON_REECRIT_TABLE : textes::ENR_NON_REECRIT, chemin.c_str(), d.ligne,
                   d.raison.c_str());
  }
  return 0;
}

