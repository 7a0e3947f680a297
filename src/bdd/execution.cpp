// Statements run on the session: the one-value query into an integer or a text, the
// whole-result query, and the plain statement in its three calls (create, execute, free).
#include <new>

#include "bdd/bdd.h"
#include "bdd/session_interne.h"
#include "commun/textes.h"

namespace {

// The engines take a statement as a zero-terminated text: one that holds a zero byte (from a
// variable) would run cut there, so it is refused whole.
bool sans_octet_nul(const std::string& texte) {
  if (texte.find('\0') == std::string::npos) return true;
  bdd_noter_erreur(0, textes::INSTRUCTION_OCTET_NUL);
  return false;
}

// One statement handed to the engine. A failed allocation while it runs (a result too large
// for the memory left) makes the statement fail with that reason, as the engine's own
// out-of-memory does; the output is then left as it was.
template <class Appel>
bool appeler_moteur(const std::string& texte, Appel appel) {
  bdd_debut_appel();
  if (!sans_octet_nul(texte)) return bdd_fin_appel(false);
  bool reussi = false;
  try {
    reussi = appel();
  } catch (const std::bad_alloc&) {
    bdd_noter_erreur(0, textes::MEMOIRE_INSUFFISANTE);
    reussi = false;
  }
  return bdd_fin_appel(reussi);
}

}  // namespace

bool bdd_requete_entier(connexion_bdd* session, const std::string& texte, int32_t& entier) {
  return appeler_moteur(texte, [&] { return bdd_moteur().requete_entier(bdd_session(session), texte.c_str(), &entier); });
}

bool bdd_requete_texte(connexion_bdd* session, const std::string& texte, std::string& zone_texte) {
  return appeler_moteur(texte,
                        [&] { return bdd_moteur().requete_texte(bdd_session(session), texte.c_str(), &zone_texte); });
}

namespace {

// The caller's receiver, between the engine and it: a row it cannot take for the memory left
// stops the rows there, and the query then fails with that reason.
struct receveur_garde {
  receveur_lignes recevoir;
  void* contexte;
  bool sans_memoire = false;
};

bool recevoir_garde(void* contexte, ligne_resultat& ligne) {
  auto* garde = static_cast<receveur_garde*>(contexte);
  try {
    return garde->recevoir(garde->contexte, ligne);
  } catch (const std::bad_alloc&) {
    garde->sans_memoire = true;
    return false;
  }
}

}  // namespace

bool bdd_requete_lignes(connexion_bdd* session, const std::string& texte, receveur_lignes recevoir, void* contexte) {
  receveur_garde garde{recevoir, contexte};
  return appeler_moteur(texte, [&] {
    bool reussi = bdd_moteur().requete_lignes(bdd_session(session), texte.c_str(), recevoir_garde, &garde);
    if (!garde.sans_memoire) return reussi;
    bdd_noter_erreur(0, textes::MEMOIRE_INSUFFISANTE);
    return false;
  });
}

instruction_bdd bdd_instruction_creer(connexion_bdd* session) {
  bdd_debut_appel();
  bdd_fin_appel(true);
  return {session};
}

bool bdd_instruction_executer(const instruction_bdd& instruction, const std::string& texte) {
  if (instruction.connexion == nullptr) {
    bdd_debut_appel();
    return bdd_fin_appel(false);
  }
  return appeler_moteur(texte, [&] { return bdd_moteur().executer(bdd_session(instruction.connexion), texte.c_str()); });
}

void bdd_instruction_liberer(instruction_bdd& instruction) {
  bdd_debut_appel();
  instruction.connexion = nullptr;
  bdd_fin_appel(true);
}
