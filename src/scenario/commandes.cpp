// Scenario commands: the TITLE block, themes, test state, queries and statements with their
// error lines, variables, pauses, operating-system commands and echoes.
#include "scenario/commandes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "bdd/bdd.h"
#include "commun/etat.h"
#include "commun/rapports.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "scenario/enregistrement.h"
#include "substitution/alias.h"
#include "substitution/variables.h"

namespace {

// Areas of the identifier and of the value that a line shows with their control characters
// made visible.
std::string zone_id, zone_valeur;

const char* id_visible() { return texte_visible(etat_test.id_test, zone_id); }

// Display fields keep their capacity of 99 characters.
void copier_champ(std::string& champ, const char* valeur) {
  champ.assign(std::string_view(valeur).substr(0, LG_CHAMP - 1));
}

void executer_title(const char* valeur) {
  copier_champ(parametres.titre, valeur);
  std::string regle = ligne_repetee('=', LG_REGLE);
  std::string bdd = identite.user + "@" + service_affichable(identite.tns);
  ecrire_log(textes::REGLE, regle.c_str());
  ecrire_log(textes::TITRE_LIGNE, parametres.titre_global.c_str(), parametres.titre.c_str());
  ecrire_log(textes::TITRE_APPLICATION, parametres.application.c_str(), parametres.client.c_str());
  ecrire_log(textes::TITRE_BDD, bdd.c_str());
  ecrire_log(textes::TITRE_DATE_DEBUT, horodatage().c_str());
  ecrire_log(textes::REGLE, regle.c_str());
}

// The statement of an SQL command, joined and expanded, in `sortie`. False, after an error
// line, when it cannot be held whole: its joined lines beyond a statement text, or its
// expansion beyond the bound of a value.
bool preparer_instruction(mot_cle cle, const char* valeur, std::string& sortie) {
  bool trop_long = false;
  const char* joint = joindre_suite(valeur, trop_long);
  const std::string* developpe = trop_long ? nullptr : substituer_variables(joint);
  if (developpe == nullptr) {
    int limite = trop_long ? MAX_LIG_SCE - 1 : static_cast<int>(LG_MAX_VALEUR);
    std::string erreur;
    formater(erreur, textes::ERREUR_TROP_LONG, num_ligne, id_visible(), nom_mot_cle(cle), limite);
    ecrire_console_puis_log("%s", erreur.c_str());
    noter_echec_instruction(num_ligne, nom_mot_cle(cle), 0, erreur);
    return false;
  }
  sortie = *developpe;
  return true;
}

// A text, or a value, beyond the bound of a value: the line is ignored after an error line.
void signaler_valeur_trop_longue(const char* quoi) {
  ecrire_console_puis_log(textes::ERREUR_VALEUR_TROP_LONGUE, num_ligne, id_visible(), quoi,
                          static_cast<int>(LG_MAX_VALEUR));
}

// The expansion of the value of THEO or ECHO, or null after an error line.
const std::string* developper_valeur(mot_cle cle, const char* valeur) {
  const std::string* developpe = substituer_variables(valeur);
  if (developpe == nullptr) signaler_valeur_trop_longue(nom_mot_cle(cle));
  return developpe;
}

// Stores a variable of SET or SQLSET; a value beyond the bound is not stored, and the
// variable keeps its former value.
void stocker_variable(const char* nom, const std::string* valeur) {
  if (valeur == nullptr || valeur->size() > LG_MAX_VALEUR) {
    signaler_valeur_trop_longue(textes::VALEUR_DE_VARIABLE);
    return;
  }
  affecter_variable(nom, *valeur);
}

void signaler_echec(const char* format, const std::string& instruction) {
  ecrire_console_puis_log(format, num_ligne, id_visible(), texte_visible(instruction, zone_valeur));
  const erreur_bdd* erreur = bdd_derniere_erreur();
  noter_echec_instruction(num_ligne, instruction, bdd_erreur_code(erreur), bdd_erreur_message(erreur));
  afficher_erreur_oracle();
}

// A statement too long to be held is not run, and counts as a failed one: a following ASSERT
// must not compare with the result of an earlier query.
void executer_sqli(const char* valeur) {
  dernier_resultat.type_reel = type_resultat::ENTIER;
  if (preparer_instruction(mot_cle::SQLI, valeur, etat_test.sqlI)) {
    if (bdd_requete_entier(connexion, etat_test.sqlI, dernier_resultat.reel_entier)) return;
    signaler_echec(textes::ERREUR_SQLI, etat_test.sqlI);
  }
  dernier_resultat.reel_entier = ECHEC_ENTIER;
}

void executer_sqls(const char* valeur) {
  dernier_resultat.type_reel = type_resultat::TEXTE;
  if (preparer_instruction(mot_cle::SQLS, valeur, etat_test.sqlS)) {
    if (bdd_requete_texte(connexion, etat_test.sqlS, dernier_resultat.reel_texte)) return;
    signaler_echec(textes::ERREUR_SQLS, etat_test.sqlS);
  }
  dernier_resultat.reel_texte = ECHEC_TEXTE;
}

void executer_sqlx(const char* valeur) {
  if (!preparer_instruction(mot_cle::SQLX, valeur, etat_test.sqlX)) return;
  instruction_bdd instruction = bdd_instruction_creer(connexion);
  // The failure is reported before the free, which clears the error record.
  if (!bdd_instruction_executer(instruction, etat_test.sqlX)) signaler_echec(textes::ERREUR_SQLX, etat_test.sqlX);
  bdd_instruction_liberer(instruction);
}

// The '=' that ends the variable name of a SET or SQLSET line, searched from the start of the
// name, or null after an error line when the line has none.
char* separer_nom(mot_cle cle, char* ligne, std::size_t decalage) {
  char* egal = std::strchr(ligne + decalage, '=');
  if (egal == nullptr) {
    ecrire_console_puis_log(textes::ERREUR_SANS_EGAL, num_ligne, id_visible(), nom_mot_cle(cle));
    return nullptr;
  }
  *egal = '\0';
  return egal;
}

void executer_sqlset(char* ligne, std::size_t decalage) {
  char* egal = separer_nom(mot_cle::SQLSET, ligne, decalage);
  if (egal == nullptr) return;
  const char* nom = ligne + decalage;
  std::string requete;
  if (preparer_instruction(mot_cle::SQLSET, egal + 1, requete)) {
    if (bdd_requete_texte(connexion, requete, dernier_resultat.reel_texte)) {
      stocker_variable(nom, &dernier_resultat.reel_texte);
      return;
    }
    signaler_echec(textes::ERREUR_SQLSET, requete);
  }
  dernier_resultat.reel_texte = ECHEC_TEXTE;
  affecter_variable(nom, "");
}

void executer_set(char* ligne, std::size_t decalage) {
  char* egal = separer_nom(mot_cle::SET, ligne, decalage);
  if (egal == nullptr) return;
  stocker_variable(ligne + decalage, substituer_variables(egal + 1));
}

void executer_pause(const char* valeur) {
  const std::string* texte = substituer_alias(valeur);
  ecrire_console(textes::PAUSE, texte != nullptr ? texte->c_str() : valeur);
  vider_console();
  std::getchar();
}

void executer_system(const char* valeur) {
  const std::string* commande = substituer_alias(valeur);
  if (commande == nullptr) return;
  vider_console();
  int statut = executer_commande_systeme(commande->c_str());
  (void)statut;  // the command's outcome is its own output
}

}  // namespace

void debuter_scenario() { dernier_resultat.type_reel = type_resultat::AUCUN; }

namespace {

void executer(mot_cle cle, char* ligne, std::size_t decalage) {
  const char* valeur = ligne + decalage;
  switch (cle) {
    case mot_cle::TITLE: executer_title(valeur); return;
    case mot_cle::THEME:
      noter_theme(valeur);  // its line goes with the test that follows it
      ecrire_log_puis_console(textes::THEME, valeur);
      noter_fin_theme();
      return;
    case mot_cle::ID:
      copier_champ(etat_test.id_test, valeur);
      ++compteurs.nb_tests;
      noter_nouveau_test();
      return;
    case mot_cle::TXT: copier_champ(etat_test.txt_test, valeur); return;
    case mot_cle::THEO:
      if (const std::string* theo = developper_valeur(cle, valeur)) {
        etat_test.theo = *theo;
        noter_theo(num_ligne, valeur);
      }
      return;
    case mot_cle::SQLI: executer_sqli(valeur); return;
    case mot_cle::SQLSET: executer_sqlset(ligne, decalage); return;
    case mot_cle::SQLS: executer_sqls(valeur); return;
    case mot_cle::SQLX: executer_sqlx(valeur); return;
    case mot_cle::PAUSE: executer_pause(valeur); return;
    case mot_cle::ASSERT: executer_assert(valeur); return;
    case mot_cle::SYSTEM: executer_system(valeur); return;
    case mot_cle::ECHO:
      if (const std::string* texte = developper_valeur(cle, valeur)) {
        ecrire_console(textes::ECHO, texte_visible(*texte, zone_valeur));
      }
      return;
    case mot_cle::SET: executer_set(ligne, decalage); return;
    case mot_cle::AUCUN: return;
  }
}

// A command that ran out of memory fails as a failed statement does: an error line, the failure
// values of a query (-907, "?", an emptied variable), a verdict counted KO; the run goes on.
void echouer_faute_de_memoire(mot_cle cle, char* ligne, std::size_t decalage, int32_t verdicts_avant) {
  ecrire_console_puis_log(textes::ERREUR_MEMOIRE, num_ligne, id_visible(), nom_mot_cle(cle));
  noter_echec_instruction(static_cast<int>(num_ligne), nom_mot_cle(cle), 0, textes::MEMOIRE_INSUFFISANTE);
  switch (cle) {
    case mot_cle::SQLI:
      dernier_resultat.type_reel = type_resultat::ENTIER;
      dernier_resultat.reel_entier = ECHEC_ENTIER;
      return;
    case mot_cle::SQLS:
      dernier_resultat.type_reel = type_resultat::TEXTE;
      dernier_resultat.reel_texte = ECHEC_TEXTE;
      return;
    case mot_cle::SQLSET:
      // The line was cut at its '=' before anything was allocated: the name is in place.
      dernier_resultat.reel_texte = ECHEC_TEXTE;
      affecter_variable(ligne + decalage, "");
      return;
    case mot_cle::ASSERT:
      if (compteurs.nb_ok + compteurs.nb_ko != verdicts_avant) return;
      ++compteurs.nb_ko;
      noter_verdict(verdict::KO, "", "");
      return;
    default: return;
  }
}

}  // namespace

void executer_commande(mot_cle cle, char* ligne, std::size_t decalage) {
  int32_t verdicts_avant = compteurs.nb_ok + compteurs.nb_ko;
  try {
    executer(cle, ligne, decalage);
  } catch (const std::bad_alloc&) {
    try {
      echouer_faute_de_memoire(cle, ligne, decalage, verdicts_avant);
    } catch (const std::bad_alloc&) {
      // Not even the error line could be composed: the command is given up, the run goes on.
    }
  }
}
