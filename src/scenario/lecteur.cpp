// The scenario reader: physical lines cut from the file's bytes, keywords recognised from the
// table, continuation lines joined; and the line loop of a run, which hands each command to the
// command interpreter.
#include "scenario/lecteur.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "commun/encodage.h"
#include "commun/plateforme.h"
#include "scenario/anticipation.h"
#include "scenario/commandes.h"

namespace {

// Bytes asked of the file at a time.
constexpr std::size_t TAILLE_MORCEAU = 1 << 16;
// The bytes a line may take: MAX_LIG_SCE - 1 characters of UTF-8, of 4 bytes at most, and
// what tells where it ends.
constexpr std::size_t OCTETS_LIGNE_MAX = 4 * MAX_LIG_SCE;

// One physical line: offsets in the file of its first byte, of the end of its text up to its
// first zero byte, of the end of its text, and past its line end; how it ended.
struct ligne_lue {
  std::uint64_t debut = 0, fin_vue = 0, fin_texte = 0, fin = 0;
  fin_de_ligne comment = fin_de_ligne::SAUT;
  bool octet_nul = false;
};

// Reads the next piece of the file after the bytes not yet passed.
void remplir(lecteur_scenario& l) {
  if (l.fichier == nullptr) {
    l.fin_fichier = true;
    return;
  }
  if (l.debut > 0) {
    l.octets.erase(0, l.debut);
    l.position += l.debut;
    l.debut = 0;
  }
  std::size_t lus = lire_morceau(l.fichier, l.morceau.data(), l.morceau.size());
  l.octets.append(l.morceau.data(), lus);
  if (lus == 0) l.fin_fichier = true;
}

// Reads the next physical line: `texte` is its text in Windows-1252, up to its first zero byte
// and without its line end, followed by a zero byte. In Windows-1252 it stays where the reader
// holds the file's bytes, its line end made its zero byte, until the reader reads the file
// again; a UTF-8 line, or one cut at the capacity, is copied into `zone`. False at the end of
// the text.
bool lire_ligne(lecteur_scenario& l, std::string& zone, std::string_view& texte, ligne_lue& lue) {
  if (l.termine) return false;
  ligne_en_cours en_cours;
  ligne_coupee coupe;
  for (;;) {
    coupe = couper_ligne(std::string_view(l.octets).substr(l.debut), l.capacite, l.utf8, l.fin_fichier, en_cours);
    if (coupe.comment != fin_de_ligne::A_SUIVRE) break;
    remplir(l);
  }
  if (coupe.comment == fin_de_ligne::FIN_DU_TEXTE) {
    l.termine = true;
    if (coupe.texte == 0) return false;
  }
  char* debut = l.octets.data() + l.debut;
  lue.octet_nul = coupe.vue < coupe.texte;
  std::string_view vue(debut, coupe.vue);
  if (l.utf8) {
    utf8_vers_cp1252(vue, zone);
    texte = zone;
  } else if (coupe.comment == fin_de_ligne::PLEINE) {
    // The next line begins right after its text.
    zone.assign(vue);
    texte = zone;
  } else {
    // Past the end of the bytes, the string's own terminator stands.
    if (coupe.texte < l.octets.size() - l.debut) debut[coupe.texte] = '\0';
    texte = vue;
  }
  lue.debut = l.position + l.debut;
  lue.fin_vue = lue.debut + vue.size();
  lue.fin_texte = lue.debut + coupe.texte;
  lue.fin = lue.debut + coupe.fin;
  lue.comment = coupe.comment;
  l.debut += coupe.fin;
  ++l.lignes;
  return true;
}

// The bytes that the first `caracteres` characters of the line just read take in the file.
std::size_t octets_des_caracteres(const lecteur_scenario& l, const ligne_lue& lue, std::size_t caracteres) {
  std::size_t vue = static_cast<std::size_t>(lue.fin_vue - lue.debut);
  if (!l.utf8) return std::min(caracteres, vue);
  std::string_view brute(l.octets.data() + (lue.debut - l.position), vue);
  std::size_t octets = 0;
  for (std::size_t i = 0; i < caracteres && octets < brute.size(); ++i) {
    octets += longueur_caractere_utf8(brute.substr(octets));
  }
  return octets;
}

// A statement goes on over the next physical line when the last backslash of its last line is
// that line's last character or is followed by exactly one more: `longueur` counts the line
// end of a continuation line, not that of the statement's own line, which the loop removed.
bool suite_attendue(std::size_t position_barre, std::size_t longueur) { return position_barre + 2 >= longueur; }

// Joins to the statement that begins at `depart` in the command's first line the continuation
// lines it calls for, in l.joint.
void joindre(lecteur_scenario& l, commande_lue& c, std::size_t depart) {
  // Most statements hold no backslash: they are their line's text.
  if (std::memchr(c.ligne.data() + depart, '\\', c.ligne.size() - depart) == nullptr) {
    c.texte = c.ligne.substr(depart);
    return;
  }
  std::string& joint = l.joint;
  joint.assign(c.ligne.substr(depart));
  std::size_t segment = 0;               // where the physical line last joined begins in `joint`
  std::size_t longueur = joint.size();   // its length, its line end counted
  for (;;) {
    std::size_t barre = joint.rfind('\\');
    if (barre == std::string::npos || barre < segment || !suite_attendue(barre, longueur)) break;
    if (c.ligne.data() != l.ligne.data()) {
      // The reader is about to read the file again, under the first line's text: it is kept.
      std::size_t decalage = static_cast<std::size_t>(c.valeur.data() - c.ligne.data());
      l.ligne.assign(c.ligne);
      c.ligne = l.ligne;
      c.valeur = c.ligne.substr(decalage);
    }
    // A statement that cannot be held: its continuation lines are read, each on its own.
    bool sauter = !l.garder_suites && (c.trop_long || barre > MAX_LIG_SCE - 1);
    c.trop_long = c.trop_long || sauter;
    ligne_lue lue;
    std::string_view suite;
    if (!lire_ligne(l, l.suite, suite, lue)) {
      // The file ends where a continuation line was due: the statement ends before its backslash.
      c.suite_manquante = true;
      c.fin_manquante = joint.substr(barre, 2);
      if (!sauter) joint.resize(barre);
      break;
    }
    c.derniere_ligne = l.lignes;
    c.fin = lue.fin;
    if (l.garder_suites) c.suites.push_back({l.lignes, std::string(suite), joint.substr(barre, 2), lue.octet_nul});
    if (sauter) {
      joint.assign(suite);
      segment = 0;
    } else {
      // The backslash and the character after it make way for the next line.
      joint.resize(barre);
      segment = barre;
      joint += suite;
    }
    bool saut = lue.comment == fin_de_ligne::SAUT && !lue.octet_nul;
    longueur = joint.size() + (saut ? 1 : 0);
  }
  if (!l.garder_suites && joint.size() > MAX_LIG_SCE - 1) c.trop_long = true;
  c.texte = joint;
}

// For each first character, the keywords of the table that begin with it: bit i for MOTS_CLES[i].
// A comment's '#' begins none.
constexpr auto MOTS_PAR_INITIALE = [] {
  std::array<std::uint32_t, 256> initiales{};
  for (std::size_t i = 0; i < std::size(MOTS_CLES); ++i) {
    initiales[static_cast<unsigned char>(MOTS_CLES[i].texte[0])] |= std::uint32_t{1} << i;
  }
  return initiales;
}();
static_assert(std::size(MOTS_CLES) <= 32 && MOTS_PAR_INITIALE['#'] == 0);

// The first eight bytes of a text as one number, the bytes past its end counted as zero: a
// keyword's first eight bytes are compared in one operation, however many keywords share them.
std::uint64_t huit_premiers(std::string_view texte) {
  std::uint64_t huit = 0;
  if (texte.size() >= 8) {
    std::memcpy(&huit, texte.data(), 8);
    return huit;
  }
  unsigned char octets[8] = {};
  for (std::size_t k = 0; k < texte.size(); ++k) octets[k] = static_cast<unsigned char>(texte[k]);
  std::memcpy(&huit, octets, 8);
  return huit;
}

// Each keyword's first eight bytes (or fewer) as huit_premiers reads them, and the mask of
// the bytes it has.
struct t_debut_mot {
  std::uint64_t octets = 0, masque = 0;
};
constexpr auto DEBUTS_MOTS = [] {
  std::array<t_debut_mot, std::size(MOTS_CLES)> debuts{};
  for (std::size_t i = 0; i < std::size(MOTS_CLES); ++i) {
    std::string_view mot = MOTS_CLES[i].texte;
    for (std::size_t k = 0; k < mot.size() && k < 8; ++k) {
      // The first byte in memory is the lowest of the number on a little-endian machine.
      unsigned decalage = static_cast<unsigned>(std::endian::native == std::endian::little ? 8 * k : 8 * (7 - k));
      debuts[i].octets |= std::uint64_t{static_cast<unsigned char>(mot[k])} << decalage;
      debuts[i].masque |= std::uint64_t{0xFF} << decalage;
    }
  }
  return debuts;
}();

}  // namespace

ligne_reconnue reconnaitre_ligne(std::string_view texte) {
  if (texte.empty()) return {mot_cle::AUCUN, 0};
  std::uint32_t parmi = MOTS_PAR_INITIALE[static_cast<unsigned char>(texte.front())];
  if (parmi == 0) return {mot_cle::AUCUN, 0};
  const std::uint64_t debut = huit_premiers(texte);
  // Only the keywords that begin with the line's first character are compared, in the table's
  // order; past its eighth byte (TOLERANCE), a keyword is compared byte by byte.
  for (; parmi != 0; parmi &= parmi - 1) {
    std::size_t i = static_cast<std::size_t>(std::countr_zero(parmi));
    const mot_cle_decrit& mot = MOTS_CLES[i];
    if ((debut & DEBUTS_MOTS[i].masque) != DEBUTS_MOTS[i].octets || texte.size() < mot.texte.size()) continue;
    if (mot.texte.size() > 8 && texte.substr(8, mot.texte.size() - 8) != mot.texte.substr(8)) continue;
    return {mot.cle, std::min(mot.decalage(), texte.size())};
  }
  return {mot_cle::AUCUN, 0};
}

lecteur_scenario::lecteur_scenario(std::FILE* f) : fichier(f) {
  morceau.resize(TAILLE_MORCEAU);
  octets.reserve(OCTETS_LIGNE_MAX + TAILLE_MORCEAU);
  ligne.reserve(MAX_LIG_SCE);
  nom.reserve(MAX_LIG_SCE);
  joint.reserve(2 * MAX_LIG_SCE);
  suite.reserve(MAX_LIG_SCE);
}

lecteur_scenario::lecteur_scenario(std::string_view contenu) : octets(contenu), fin_fichier(true) {}

bool lire_commande(lecteur_scenario& l, commande_lue& c) {
  ligne_lue lue;
  if (!lire_ligne(l, l.ligne, c.ligne, lue)) return false;
  ligne_reconnue r = reconnaitre_ligne(c.ligne);
  c.cle = r.cle;
  c.valeur = c.texte = c.ligne.substr(r.decalage);
  c.nom = {};
  c.sans_egal = c.trop_long = c.suite_manquante = false;
  c.fin_manquante.clear();
  c.suites.clear();
  c.octet_nul = lue.octet_nul;
  c.premiere_ligne = c.derniere_ligne = l.lignes;
  c.debut = lue.debut;
  c.debut_valeur = lue.debut + octets_des_caracteres(l, lue, r.decalage);
  c.fin_vue = lue.fin_vue;
  c.fin_texte = lue.fin_texte;
  c.fin = lue.fin;
  c.coupee = lue.comment == fin_de_ligne::PLEINE;
  if (r.cle == mot_cle::AUCUN) return true;

  forme_valeur forme = decrire(r.cle).forme;
  std::size_t depart = r.decalage;
  if (forme == forme_valeur::AFFECTATION || forme == forme_valeur::AFFECTATION_INSTRUCTION) {
    // The name ends at the first '=' after the keyword's separator.
    std::size_t egal = c.ligne.find('=', r.decalage);
    if (egal == std::string_view::npos) {
      c.sans_egal = true;
      c.texte = "";
      return true;
    }
    l.nom.assign(c.ligne.substr(r.decalage, egal - r.decalage));
    c.nom = l.nom;
    depart = egal + 1;
    c.texte = c.ligne.substr(depart);
  }
  if (forme == forme_valeur::INSTRUCTION || forme == forme_valeur::AFFECTATION_INSTRUCTION) joindre(l, c, depart);
  return true;
}

std::FILE* ouvrir_fichier_scenario(const std::string& chemin) {
  std::error_code erreur;
  std::filesystem::file_status etat = std::filesystem::status(chemin, erreur);
  if (!erreur && !std::filesystem::is_regular_file(etat) && !std::filesystem::is_fifo(etat)) return nullptr;
  return std::fopen(chemin.c_str(), "rb");
}

debut_scenario lire_debut_scenario(lecteur_scenario& l) {
  static constexpr std::size_t DEBUT_MAX = 512, DEBUT_MIN = 64;
  // The bytes that tell, once read: up to DEBUT_MAX, or to the first LF past the DEBUT_MIN-th
  // byte, so that a FIFO is not held waiting for more than its first lines.
  auto debut_lu = [&l](std::size_t& n) {
    n = std::min(l.octets.size(), DEBUT_MAX);
    std::size_t lf = n >= DEBUT_MIN ? l.octets.find('\n', DEBUT_MIN - 1) : std::string::npos;
    if (lf < n) n = lf + 1;
    return n == DEBUT_MAX || lf < DEBUT_MAX;
  };
  std::size_t n = 0;
  while (!debut_lu(n) && !l.fin_fichier) remplir(l);
  std::string_view debut = std::string_view(l.octets).substr(0, n);
  l.marque_utf8 = debut.starts_with("\xEF\xBB\xBF");
  if (l.marque_utf8) {
    l.debut = 3;
    return debut_scenario::MARQUE_UTF8;
  }
  return ressemble_a_utf16(debut) ? debut_scenario::UTF16 : debut_scenario::TEXTE;
}

void choisir_encodage_scenario(t_encodages& encodages, lecteur_scenario& l) {
  // An editor that saved the scenario in UTF-8 may have put a mark in front of it.
  if (l.marque_utf8) encodages.scenario_utf8 = true;
  if (!l.marque_utf8 && encodages.a_detecter) {
    // A file that can go back is searched from its start, then read again from it (the start is
    // the one place a stream goes back to surely); the bytes of any other (a FIFO) are kept.
    std::fpos_t ici;  // only asked for: a FIFO has no position
    ligne_non_ascii ligne;
    if (l.fichier != nullptr && std::fgetpos(l.fichier, &ici) == 0) {
      ligne = chercher_ligne_non_ascii(l.fichier, l.capacite - 1);
      l.octets.clear();
      l.debut = 0;
      l.position = 0;
      l.fin_fichier = l.termine = false;
    } else {
      std::string deja = l.octets.substr(l.debut), gardes;
      ligne = chercher_ligne_non_ascii(deja, l.fichier, l.capacite - 1, gardes);
      l.octets += gardes;
    }
    if (ligne.utf8) {
      encodages.scenario_utf8 = true;
      encodages.log_utf8 = true;
      encodages.ligne_utf8_scenario = ligne.numero;
    }
  }
  l.utf8 = encodages.scenario_utf8;
}

int executer_scenario(t_run& run, lecteur_scenario& lecteur) {
  debuter_scenario(run);
  // The line count goes on from where the run stands.
  lecteur.lignes = run.num_ligne;
  // The commands read ahead of their turn, for an engine that sends statements ahead: a file
  // that can go back is read ahead; a FIFO is not, as its writer may wait for the run.
  anticipation a;
  std::fpos_t ici;
  a.possible = lecteur.fichier == nullptr || std::fgetpos(lecteur.fichier, &ici) == 0;
  commande_lue lue;
  for (;;) {
    bool gardee = !a.gardees.empty();
    if (!gardee && !lire_commande(lecteur, lue)) break;
    const commande_lue* commande = gardee ? &a.gardees.front().commande : &lue;
    run.num_ligne = commande->derniere_ligne;
    switch (commande->cle) {
      case mot_cle::AUCUN: break;
      case mot_cle::SQLI:
      case mot_cle::SQLS:
      case mot_cle::SQLSET:
      case mot_cle::SQLX:
        commande = &anticiper(run, lecteur, a, *commande);
        gardee = !a.gardees.empty();
        executer_commande(run, *commande);
        break;
      default: executer_commande(run, *commande); break;
    }
    if (gardee) a.gardees.pop_front();
  }
  return 0;
}
