// Scenario commands: the TITLE block, themes, test state, queries and statements with their
// error lines, variables, pauses, operating-system commands and echoes.
#include "scenario/commandes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "bdd/bdd.h"
#include "commun/run.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "substitution/alias.h"
#include "substitution/variables.h"

namespace {

const char* id_visible(t_run& run) { return texte_visible(run.etat_test.id_test, run.zone_id); }

// Display fields keep their capacity of 99 characters.
void copier_champ(std::string& champ, std::string_view valeur) { champ.assign(valeur.substr(0, LG_CHAMP - 1)); }

void executer_title(t_run& run, const char* valeur) {
  copier_champ(run.parametres.titre, valeur);
  std::string regle = ligne_repetee('=', LG_REGLE);
  std::string bdd = run.identite.user + "@" + service_affichable(run.identite.tns);
  ecrire_log(run, textes::REGLE, regle.c_str());
  ecrire_log(run, textes::TITRE_LIGNE, run.parametres.titre_global.c_str(), run.parametres.titre.c_str());
  ecrire_log(run, textes::TITRE_APPLICATION, run.parametres.application.c_str(), run.parametres.client.c_str());
  ecrire_log(run, textes::TITRE_BDD, bdd.c_str());
  ecrire_log(run, textes::TITRE_DATE_DEBUT, horodatage().c_str());
  ecrire_log(run, textes::REGLE, regle.c_str());
  emettre_titre(run);
}

// The statement of an SQL command, joined and expanded, in `sortie`. False, after an error
// line, when it cannot be held whole: its joined lines beyond a statement text, or its
// expansion beyond the bound of a value.
bool preparer_instruction(t_run& run, const commande_lue& commande, std::string& sortie) {
  mot_cle cle = commande.cle;
  bool trop_long = commande.trop_long;
  const std::string* developpe = trop_long ? nullptr : substituer_variables(run.variables, commande.texte);
  if (developpe == nullptr) {
    int limite = trop_long ? MAX_LIG_SCE - 1 : static_cast<int>(LG_MAX_VALEUR);
    std::string erreur;
    formater(erreur, textes::ERREUR_TROP_LONG, run.num_ligne, id_visible(run), nom_mot_cle(cle), limite);
    ecrire_console_puis_log(run, "%s", erreur.c_str());
    std::string instruction = nom_mot_cle(cle);
    emettre_echec_instruction(run, {run.num_ligne, instruction, 0, erreur});
    return false;
  }
  sortie = *developpe;
  return true;
}

// A text, or a value, beyond the bound of a value: the line is ignored after an error line.
void signaler_valeur_trop_longue(t_run& run, const char* quoi) {
  ecrire_console_puis_log(run, textes::ERREUR_VALEUR_TROP_LONGUE, run.num_ligne, id_visible(run), quoi,
                          static_cast<int>(LG_MAX_VALEUR));
}

// The expansion of the value of THEO or ECHO, or null after an error line.
const std::string* developper_valeur(t_run& run, mot_cle cle, const char* valeur) {
  const std::string* developpe = substituer_variables(run.variables, valeur);
  if (developpe == nullptr) signaler_valeur_trop_longue(run, nom_mot_cle(cle));
  return developpe;
}

// Stores a variable of SET or SQLSET; a value beyond the bound is not stored, and the
// variable keeps its former value.
void stocker_variable(t_run& run, std::string_view nom, const std::string* valeur) {
  if (valeur == nullptr || valeur->size() > LG_MAX_VALEUR) {
    signaler_valeur_trop_longue(run, textes::VALEUR_DE_VARIABLE);
    return;
  }
  affecter_variable(run.variables, nom, *valeur);
}

// The failure line of a statement that began at `ligne`, its event and the client's message.
void signaler_echec_a(t_run& run, const char* format, const std::string& instruction, long long ligne) {
  ecrire_console_puis_log(run, format, ligne, id_visible(run), texte_visible(instruction, run.zone_valeur));
  const erreur_bdd* erreur = bdd_derniere_erreur(run.connexion);
  emettre_echec_instruction(run, {ligne, instruction, bdd_erreur_code(erreur), bdd_erreur_message(erreur)});
  afficher_erreur_oracle(run);
}

void signaler_echec(t_run& run, const char* format, const std::string& instruction) {
  signaler_echec_a(run, format, instruction, run.num_ligne);
}

// A statement too long to be held is not run, and counts as a failed one: a following ASSERT
// must not compare with the result of an earlier query.
void executer_sqli(t_run& run, const commande_lue& commande) {
  run.dernier_resultat.type_reel = type_resultat::ENTIER;
  if (preparer_instruction(run, commande, run.etat_test.sqlI)) {
    if (bdd_requete_entier(run.connexion, run.etat_test.sqlI, run.dernier_resultat.reel_entier)) return;
    signaler_echec(run, textes::ERREUR_SQLI, run.etat_test.sqlI);
  }
  run.dernier_resultat.reel_entier = ECHEC_ENTIER;
}

void executer_sqls(t_run& run, const commande_lue& commande) {
  run.dernier_resultat.type_reel = type_resultat::TEXTE;
  if (preparer_instruction(run, commande, run.etat_test.sqlS)) {
    if (bdd_requete_texte(run.connexion, run.etat_test.sqlS, run.dernier_resultat.reel_texte)) return;
    signaler_echec(run, textes::ERREUR_SQLS, run.etat_test.sqlS);
  }
  run.dernier_resultat.reel_texte = ECHEC_TEXTE;
}

// SQLT only holds its statement: each ASSERT after it runs the query, in the order it asks for.
void executer_sqlt(t_run& run, const commande_lue& commande) {
  t_table_test& table = run.table_test;
  run.dernier_resultat.type_reel = type_resultat::TABLE;
  table.ligne_sqlT = run.num_ligne;
  table.sqlT_pret = false;
  table.sqlT_pret = preparer_instruction(run, commande, table.sqlT);
}

// A LIGNE adds one row to the expected table. Its cells are expanded one by one, after the row
// is cut into cells, so that a variable holding '|' or '"' cannot change the table's shape.
void executer_ligne(t_run& run, const commande_lue& commande) {
  emettre_ligne_table(run, commande);
  const char* valeur = commande.valeur.data();
  lecture_ligne lue = lire_ligne_table(valeur);
  if (!lue.lue) {
    ecrire_console_puis_log(run, textes::ERREUR_LIGNE, run.num_ligne, id_visible(run), lue.raison.c_str());
    return;
  }
  for (std::string& cellule : lue.cellules) {
    if (cellule.find('{') == std::string::npos) continue;
    const std::string* developpe = substituer_variables(run.variables, cellule);
    if (developpe == nullptr) {
      signaler_valeur_trop_longue(run, nom_mot_cle(mot_cle::LIGNE));
      return;
    }
    cellule = *developpe;
  }
  run.table_test.attendues.push_back(std::move(lue.cellules));
}

// A TOLERANCE that is not one leaves the former tolerance in force.
void executer_tolerance(t_run& run, const char* valeur) {
  lecture_tolerance lue = lire_tolerance(valeur);
  if (!lue.valeur) {
    ecrire_console_puis_log(run, textes::ERREUR_TOLERANCE, run.num_ligne, id_visible(run), lue.raison.c_str());
    return;
  }
  run.table_test.tol = std::move(lue.valeur);
}

void executer_id(t_run& run, std::string_view valeur) {
  copier_champ(run.etat_test.id_test, valeur);
  run.table_test.attendues.clear();
  run.table_test.tol.reset();
  if (run.dernier_resultat.type_reel == type_resultat::TABLE) run.dernier_resultat.type_reel = type_resultat::AUCUN;
  ++run.compteurs.nb_tests;
  emettre_nouveau_test(run);
}

void executer_sqlx(t_run& run, const commande_lue& commande) {
  if (!preparer_instruction(run, commande, run.etat_test.sqlX)) return;
  instruction_bdd instruction = bdd_instruction_creer(run.connexion);
  // The failure is reported before the free, which clears the error record.
  if (!bdd_instruction_executer(instruction, run.etat_test.sqlX)) signaler_echec(run, textes::ERREUR_SQLX, run.etat_test.sqlX);
  bdd_instruction_liberer(instruction);
}

// A SET or SQLSET line without the '=' that ends its variable name is ignored after an error line.
bool nom_separe(t_run& run, const commande_lue& commande) {
  if (!commande.sans_egal) return true;
  ecrire_console_puis_log(run, textes::ERREUR_SANS_EGAL, run.num_ligne, id_visible(run), nom_mot_cle(commande.cle));
  return false;
}

void executer_sqlset(t_run& run, const commande_lue& commande) {
  if (!nom_separe(run, commande)) return;
  std::string_view nom = commande.nom;
  std::string requete;
  if (preparer_instruction(run, commande, requete)) {
    if (bdd_requete_texte(run.connexion, requete, run.dernier_resultat.reel_texte)) {
      stocker_variable(run, nom, &run.dernier_resultat.reel_texte);
      return;
    }
    signaler_echec(run, textes::ERREUR_SQLSET, requete);
  }
  run.dernier_resultat.reel_texte = ECHEC_TEXTE;
  affecter_variable(run.variables, nom, "");
}

void executer_set(t_run& run, const commande_lue& commande) {
  if (!nom_separe(run, commande)) return;
  stocker_variable(run, commande.nom, substituer_variables(run.variables, commande.texte));
}

void executer_pause(t_run& run, const char* valeur) {
  std::string developpe;
  const std::string* texte = substituer_alias(run, valeur, developpe);
  ecrire_console(run, textes::PAUSE, texte != nullptr ? texte->c_str() : valeur);
  vider_console(run);
  emettre_attente(run);
  std::getchar();
}

void executer_system(t_run& run, const char* valeur) {
  std::string developpe;
  const std::string* commande = substituer_alias(run, valeur, developpe);
  if (commande == nullptr) return;
  vider_console(run);
  emettre_attente(run);
  int statut = executer_commande_systeme(commande->c_str());
  (void)statut;  // the command's outcome is its own output
}

}  // namespace

void debuter_scenario(t_run& run) { run.dernier_resultat.type_reel = type_resultat::AUCUN; }

namespace {

// The receiver of the engine's rows: the comparison says when it needs no more.
bool ajouter(void* comparaison, ligne_resultat& ligne) {
  return ajouter_ligne(*static_cast<comparaison_table*>(comparaison), std::move(ligne));
}

}  // namespace

bool executer_requete_table(t_run& run, comparaison_table& comparaison) {
  const t_table_test& table = run.table_test;
  if (!table.sqlT_pret) return false;
  if (bdd_requete_lignes(run.connexion, table.sqlT, ajouter, &comparaison)) return true;
  signaler_echec_a(run, textes::ERREUR_SQLT, table.sqlT, table.ligne_sqlT);
  return false;
}

namespace {

void executer(t_run& run, const commande_lue& commande) {
  mot_cle cle = commande.cle;
  const char* valeur = commande.valeur.data();
  switch (cle) {
    case mot_cle::TITLE: executer_title(run, valeur); return;
    case mot_cle::THEME: emettre_theme(run, valeur); return;
    case mot_cle::ID: executer_id(run, commande.valeur); return;
    case mot_cle::TXT: copier_champ(run.etat_test.txt_test, commande.valeur); return;
    case mot_cle::THEO:
      if (const std::string* theo = developper_valeur(run, cle, valeur)) {
        run.etat_test.theo = *theo;
        emettre_theo(run, commande);
      }
      return;
    case mot_cle::SQLI: executer_sqli(run, commande); return;
    case mot_cle::SQLSET: executer_sqlset(run, commande); return;
    case mot_cle::SQLS: executer_sqls(run, commande); return;
    case mot_cle::SQLX: executer_sqlx(run, commande); return;
    case mot_cle::SQLT: executer_sqlt(run, commande); return;
    case mot_cle::PAUSE: executer_pause(run, valeur); return;
    case mot_cle::ASSERT: executer_assert(run, valeur); return;
    case mot_cle::SYSTEM: executer_system(run, valeur); return;
    case mot_cle::ECHO:
      if (const std::string* texte = developper_valeur(run, cle, valeur)) {
        ecrire_console(run, textes::ECHO, texte_visible(*texte, run.zone_valeur));
      }
      return;
    case mot_cle::SET: executer_set(run, commande); return;
    case mot_cle::LIGNE: executer_ligne(run, commande); return;
    case mot_cle::TOLERANCE: executer_tolerance(run, valeur); return;
    case mot_cle::AUCUN: return;
  }
}

// A command that ran out of memory fails as a failed statement does: an error line, the failure
// values of a query (-907, "?", an emptied variable), a verdict counted KO; the run goes on.
void echouer_faute_de_memoire(t_run& run, const commande_lue& commande, int32_t verdicts_avant) {
  mot_cle cle = commande.cle;
  ecrire_console_puis_log(run, textes::ERREUR_MEMOIRE, run.num_ligne, id_visible(run), nom_mot_cle(cle));
  std::string instruction = nom_mot_cle(cle);
  emettre_echec_instruction(run, {run.num_ligne, instruction, 0, textes::MEMOIRE_INSUFFISANTE});
  switch (cle) {
    case mot_cle::SQLI:
      run.dernier_resultat.type_reel = type_resultat::ENTIER;
      run.dernier_resultat.reel_entier = ECHEC_ENTIER;
      return;
    case mot_cle::SQLS:
      run.dernier_resultat.type_reel = type_resultat::TEXTE;
      run.dernier_resultat.reel_texte = ECHEC_TEXTE;
      return;
    case mot_cle::SQLT:
      run.dernier_resultat.type_reel = type_resultat::TABLE;
      run.table_test.sqlT_pret = false;
      return;
    case mot_cle::SQLSET:
      // The reader gave the name before anything was allocated here.
      run.dernier_resultat.reel_texte = ECHEC_TEXTE;
      affecter_variable(run.variables, commande.sans_egal ? commande.valeur : commande.nom, "");
      return;
    case mot_cle::ASSERT:
      if (run.compteurs.nb_ok + run.compteurs.nb_ko != verdicts_avant) return;
      {
        t_verdict_vu vu;
        vu.obtenu = verdict::KO;
        vu.ligne = run.num_ligne;
        vu.faute_de_memoire = true;
        rendre_verdict(run, vu);
      }
      return;
    default: return;
  }
}

}  // namespace

void executer_commande(t_run& run, const commande_lue& commande) {
  int32_t verdicts_avant = run.compteurs.nb_ok + run.compteurs.nb_ko;
  try {
    executer(run, commande);
  } catch (const std::bad_alloc&) {
    try {
      echouer_faute_de_memoire(run, commande, verdicts_avant);
    } catch (const std::bad_alloc&) {
      // Not even the error line could be composed: the command is given up, the run goes on.
    }
  }
}
