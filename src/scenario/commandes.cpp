// Scenario commands: the TITLE block, themes, test state, queries and statements with their
// error lines, variables, pauses, operating-system commands and echoes.
#include "scenario/commandes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bdd/bdd.h"
#include "commun/etat.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "substitution/alias.h"
#include "substitution/variables.h"

t_dernier_resultat dernier_resultat;

namespace {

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
// line, when it cannot be held whole.
bool preparer_instruction(mot_cle cle, const char* valeur, std::string& sortie) {
  bool trop_long = false;
  const char* joint = joindre_suite(valeur, trop_long);
  if (trop_long) {
    ecrire_console_puis_log(textes::ERREUR_TROP_LONG, num_ligne, etat_test.id_test.c_str(), nom_mot_cle(cle),
                            MAX_LIG_SCE - 1);
    return false;
  }
  sortie = substituer_variables(joint);
  return true;
}

void signaler_echec(const char* format, const std::string& instruction) {
  ecrire_console_puis_log(format, num_ligne, etat_test.id_test.c_str(), instruction.c_str());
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
  instruction_bdd* instruction = bdd_instruction_creer(connexion);
  // The failure is reported before the free, which clears the error record.
  if (!bdd_instruction_executer(instruction, etat_test.sqlX)) signaler_echec(textes::ERREUR_SQLX, etat_test.sqlX);
  bdd_instruction_liberer(instruction);
}

// The '=' that ends the variable name of a SET or SQLSET line, searched from the start of the
// name, or null after an error line when the line has none.
char* separer_nom(mot_cle cle, char* ligne, std::size_t decalage) {
  char* egal = std::strchr(ligne + decalage, '=');
  if (egal == nullptr) {
    ecrire_console_puis_log(textes::ERREUR_SANS_EGAL, num_ligne, etat_test.id_test.c_str(), nom_mot_cle(cle));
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
      affecter_variable(nom, dernier_resultat.reel_texte);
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
  affecter_variable(ligne + decalage, substituer_variables(egal + 1));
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
  int statut = std::system(commande->c_str());
  (void)statut;  // the command's outcome is its own output
}

}  // namespace

void debuter_scenario() { dernier_resultat.type_reel = type_resultat::AUCUN; }

void executer_commande(mot_cle cle, char* ligne, std::size_t decalage) {
  const char* valeur = ligne + decalage;
  switch (cle) {
    case mot_cle::TITLE: executer_title(valeur); return;
    case mot_cle::THEME: ecrire_log_puis_console(textes::THEME, valeur); return;
    case mot_cle::ID:
      copier_champ(etat_test.id_test, valeur);
      ++compteurs.nb_tests;
      return;
    case mot_cle::TXT: copier_champ(etat_test.txt_test, valeur); return;
    case mot_cle::THEO: etat_test.theo = substituer_variables(valeur); return;
    case mot_cle::SQLI: executer_sqli(valeur); return;
    case mot_cle::SQLSET: executer_sqlset(ligne, decalage); return;
    case mot_cle::SQLS: executer_sqls(valeur); return;
    case mot_cle::SQLX: executer_sqlx(valeur); return;
    case mot_cle::PAUSE: executer_pause(valeur); return;
    case mot_cle::ASSERT: executer_assert(valeur); return;
    case mot_cle::SYSTEM: executer_system(valeur); return;
    case mot_cle::ECHO: ecrire_console(textes::ECHO, substituer_variables(valeur).c_str()); return;
    case mot_cle::SET: executer_set(ligne, decalage); return;
    case mot_cle::AUCUN: return;
  }
}
