// Line loop of executer_scenario: reads, numbers and recognises each line, then hands it to
// the command interpreter; joindre_suite reads the continuation lines of SQL statements.
#include "scenario/lecteur.h"

#include <cstring>

#include "commun/encodage.h"
#include "commun/etat.h"
#include "commun/plateforme.h"
#include "scenario/commandes.h"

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

// The bytes read ahead of the line reader in the scenario `fichier_avance`, given back first.
lecture_avancee avance;
std::FILE* fichier_avance = nullptr;
bool marque_utf8 = false;

bool suite_attendue(std::size_t position_barre, std::size_t longueur) { return position_barre + 2 >= longueur; }

// Reads and drops the continuation lines of a statement too long to be held.
void sauter_suite() {
  for (;;) {
    if (lire_ligne_physique(fichier_scenario.get(), texte_joint, MAX_LIG_SCE) == 0) return;
    ++num_ligne;
    const char* barre = std::strrchr(texte_joint, '\\');
    if (barre == nullptr) return;
    if (!suite_attendue(static_cast<std::size_t>(barre - texte_joint), std::strlen(texte_joint))) return;
  }
}

// True when `texte` begins with the keyword of `mot`: a few bytes, compared in place.
bool commence_par(std::string_view texte, const mot_cle_decrit& mot) {
  if (texte.size() < mot.longueur) return false;
  for (std::size_t i = 0; i < mot.longueur; ++i) {
    if (texte[i] != mot.texte[i]) return false;
  }
  return true;
}

}  // namespace

ligne_reconnue reconnaitre_ligne(std::string_view texte) {
  if (texte.empty() || texte.front() == '#') return {mot_cle::AUCUN, 0};
  for (const mot_cle_decrit& mot : MOTS_CLES) {
    // The first character rules out most keywords before any whole comparison.
    if (texte.front() != mot.texte[0] || !commence_par(texte, mot)) continue;
    return {mot.cle, mot.decalage < texte.size() ? mot.decalage : texte.size()};
  }
  return {mot_cle::AUCUN, 0};
}

bool se_prolonge(std::string_view texte) {
  std::size_t barre = texte.rfind('\\');
  return barre != std::string_view::npos && suite_attendue(barre, texte.size());
}

const char* nom_mot_cle(mot_cle cle) {
  for (const mot_cle_decrit& mot : MOTS_CLES) {
    if (mot.cle == cle) return mot.texte;
  }
  return "";
}

debut_scenario lire_debut_scenario(std::FILE* fichier) {
  constexpr std::size_t DEBUT_MAX = 512, DEBUT_MIN = 64;
  avance = {};
  fichier_avance = fichier;
  marque_utf8 = false;
  // A FIFO is not held waiting for more than the first line past DEBUT_MIN bytes.
  while (avance.octets.size() < DEBUT_MAX) {
    int c = std::getc(fichier);
    if (c == EOF) break;
    avance.octets += static_cast<char>(c);
    if (c == '\n' && avance.octets.size() >= DEBUT_MIN) break;
  }
  debut_scenario debut = debut_scenario::TEXTE;
  if (avance.octets.starts_with("\xEF\xBB\xBF")) {
    marque_utf8 = true;
    avance.position = 3;
    debut = debut_scenario::MARQUE_UTF8;
  } else if (ressemble_a_utf16(avance.octets)) {
    debut = debut_scenario::UTF16;
  }
  // A file that can go back is read again from its start (past its mark), so that the stream's
  // position stays that of the lines the run has read, which record mode notes; only a FIFO
  // keeps the bytes it gave ahead.
  std::fpos_t ici;  // only asked for: a FIFO has no position
  if (std::fgetpos(fichier, &ici) == 0 && std::fseek(fichier, marque_utf8 ? 3 : 0, SEEK_SET) == 0) avance = {};
  return debut;
}

void choisir_encodage_scenario(std::FILE* fichier) {
  // An editor that saved the scenario in UTF-8 may have put a mark in front of it.
  if (marque_utf8) {
    encodages.scenario_utf8 = true;
    return;
  }
  if (!encodages.a_detecter || fichier != fichier_avance) return;
  // A file that can go back is searched from its start, then read again from it (the start is
  // the one place a text-mode stream goes back to surely: on Windows, the position of a
  // text-mode file with LF line ends is miscounted); the bytes of any other (a FIFO) are kept.
  std::fpos_t ici;  // only asked for: a FIFO has no position
  ligne_non_ascii ligne;
  if (std::fgetpos(fichier, &ici) == 0) {
    ligne = chercher_ligne_non_ascii(fichier, MAX_LIG_SCE - 1);
    avance = {};
  } else {
    std::string debut = avance.octets;
    ligne = chercher_ligne_non_ascii(debut, fichier, MAX_LIG_SCE - 1, avance.octets);
  }
  if (!ligne.utf8) return;
  encodages.scenario_utf8 = true;
  encodages.log_utf8 = true;
  encodages.ligne_utf8_scenario = ligne.numero;
}

std::size_t lire_ligne_physique(std::FILE* fichier, char* zone, std::size_t capacite) {
  if (fichier == fichier_avance) {
    if (avance.position < avance.octets.size()) {
      return encodages.scenario_utf8 ? lire_ligne_utf8(avance, fichier, zone, capacite)
                                     : lire_ligne_octets(avance, fichier, zone, capacite);
    }
    avance = {};
    fichier_avance = nullptr;
  }
  if (encodages.scenario_utf8) return lire_ligne_utf8(fichier, zone, capacite);
  return lire_ligne_texte(fichier, zone, capacite);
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
    if (lire_ligne_physique(fichier_scenario.get(), texte_joint + position, MAX_LIG_SCE) == 0) {
      // The file ends where a continuation line was due: the statement ends before its backslash.
      texte_joint[position] = '\0';
      longueur = position;
      break;
    }
    ++num_ligne;
    // The statement's text ends at the first zero byte a line may hold.
    longueur = position + std::strlen(texte_joint + position);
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
