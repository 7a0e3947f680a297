// Line loop of executer_scenario: reads, numbers and recognises each line, then hands it to
// the command interpreter; joindre_suite reads the continuation lines of SQL statements.
#include "scenario/lecteur.h"

#include <cstring>

#include "commun/etat.h"
#include "scenario/commandes.h"

int32_t num_ligne = 0;

namespace {

struct mot_cle_decrit {
  const char* texte;
  std::size_t longueur;
  std::size_t decalage;
  mot_cle cle;
};

// SQLSET comes before SQLS: every SQLSET line also begins with SQLS.
constexpr mot_cle_decrit MOTS_CLES[] = {
    {"TITLE", 5, 6, mot_cle::TITLE},   {"THEME", 5, 6, mot_cle::THEME},   {"ID", 2, 3, mot_cle::ID},
    {"TXT", 3, 4, mot_cle::TXT},       {"THEO", 4, 5, mot_cle::THEO},     {"SQLI", 4, 5, mot_cle::SQLI},
    {"SQLSET", 6, 7, mot_cle::SQLSET}, {"SQLS", 4, 5, mot_cle::SQLS},     {"SQLX", 4, 5, mot_cle::SQLX},
    {"PAUSE", 5, 6, mot_cle::PAUSE},   {"ASSERT", 6, 6, mot_cle::ASSERT}, {"SYSTEM", 6, 7, mot_cle::SYSTEM},
    {"ECHO", 4, 5, mot_cle::ECHO},     {"SET", 3, 4, mot_cle::SET},
};

// The current physical line, and the joined statement (any text shorter than MAX_LIG_SCE
// followed by one more physical line).
char ligne[MAX_LIG_SCE];
char texte_joint[2 * MAX_LIG_SCE];

bool suite_attendue(std::size_t position_barre, std::size_t longueur) { return position_barre + 2 >= longueur; }

// Reads and drops the continuation lines of a statement too long to be held.
void sauter_suite() {
  for (;;) {
    std::size_t lu = lire_ligne_physique(fichier_scenario.get(), texte_joint, MAX_LIG_SCE);
    if (lu == 0) return;
    ++num_ligne;
    const char* barre = std::strrchr(texte_joint, '\\');
    if (barre == nullptr || !suite_attendue(static_cast<std::size_t>(barre - texte_joint), lu)) return;
  }
}

}  // namespace

ligne_reconnue reconnaitre_ligne(std::string_view texte) {
  if (!texte.empty() && texte.front() == '#') return {mot_cle::AUCUN, 0};
  for (const mot_cle_decrit& mot : MOTS_CLES) {
    if (texte.compare(0, mot.longueur, mot.texte) == 0) {
      return {mot.cle, mot.decalage < texte.size() ? mot.decalage : texte.size()};
    }
  }
  return {mot_cle::AUCUN, 0};
}

const char* nom_mot_cle(mot_cle cle) {
  for (const mot_cle_decrit& mot : MOTS_CLES) {
    if (mot.cle == cle) return mot.texte;
  }
  return "";
}

std::size_t lire_ligne_physique(std::FILE* fichier, char* zone, std::size_t capacite) {
  if (std::fgets(zone, static_cast<int>(capacite), fichier) == nullptr) return 0;
  std::size_t longueur = std::strlen(zone);
  if (longueur >= 2 && zone[longueur - 2] == '\r' && zone[longueur - 1] == '\n') {
    zone[longueur - 2] = '\n';
    zone[--longueur] = '\0';
  } else if (longueur > 0 && zone[longueur - 1] == '\r') {
    // The area filled up right after a CR: its LF, if it follows, belongs to this line.
    int suivant = std::getc(fichier);
    if (suivant == '\n') {
      zone[longueur - 1] = '\n';
    } else if (suivant != EOF) {
      std::ungetc(suivant, fichier);
    }
  }
  return longueur;
}

const char* joindre_suite(const char* texte, bool& trop_long) {
  trop_long = false;
  std::size_t longueur = std::strlen(texte);
  std::memmove(texte_joint, texte, longueur + 1);
  std::size_t recherche = 0;
  for (;;) {
    const char* barre = std::strrchr(texte_joint + recherche, '\\');
    if (barre == nullptr) break;
    std::size_t position = static_cast<std::size_t>(barre - texte_joint);
    if (!suite_attendue(position, longueur)) break;
    if (position > MAX_LIG_SCE - 1) {
      trop_long = true;
      sauter_suite();
      return texte_joint;
    }
    std::size_t lu = lire_ligne_physique(fichier_scenario.get(), texte_joint + position, MAX_LIG_SCE);
    if (lu == 0) {
      // The file ends where a continuation line was due: the statement ends before its backslash.
      texte_joint[position] = '\0';
      longueur = position;
      break;
    }
    ++num_ligne;
    longueur = position + lu;
    recherche = position;
  }
  if (char* fin = std::strchr(texte_joint, '\n')) *fin = '\0';
  if (std::strlen(texte_joint) > MAX_LIG_SCE - 1) trop_long = true;
  return texte_joint;
}

int executer_scenario() {
  debuter_scenario();
  while (lire_ligne_physique(fichier_scenario.get(), ligne, MAX_LIG_SCE) != 0) {
    if (char* fin = std::strchr(ligne, '\n')) *fin = '\0';
    ++num_ligne;
    ligne_reconnue reconnue = reconnaitre_ligne(ligne);
    if (reconnue.cle == mot_cle::AUCUN) continue;
    executer_commande(reconnue.cle, ligne, reconnue.decalage);
  }
  return 0;
}
