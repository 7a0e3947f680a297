// The run's one database session: splitting the connection string, connecting through the
// engine its service name selects, the error record and its report, and the release.
#include <cstdio>
#include <optional>

#include "bdd/bdd.h"
#include "bdd/moteur.h"
#include "commun/run.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "commun/veille.h"
#include "bdd/session_interne.h"

// The run's session: the engine that serves it, its engine session (whose reason of the last
// failure is the error record), and whether its most recent call failed.
struct connexion_bdd {
  const moteur_bdd* moteur = nullptr;
  session_moteur* session = nullptr;
  bool echec = false;           // bdd_fin_appel: the most recent call failed
  bool perte_signalee = false;  // the session's connection was said lost
  bool pipeline = true;         // the run lets the engine send statements ahead (run.pipeline)
};

namespace {

// The warning of a time limit the engine cannot apply (`raison` null: applied, nothing shown).
void avertir_si(t_run& run, const char* raison, const char* cle, int secondes) {
  if (raison == nullptr) return;
  ecrire_console(run, textes::AVERTISSEMENT_DELAI, cle, secondes, raison);
}

// An engine's message as the console shows it: its control characters made visible as those
// of values are (a message that quotes a value could otherwise write lines of its own, a
// verdict or a summary), except its own final line end, which stays: the Oracle client's
// messages end with one.
std::string message_visible(const char* message) {
  std::string corps, zone, visible;
  std::string_view texte = message;
  bool fin_de_ligne = !texte.empty() && texte.back() == '\n';
  corps.assign(texte.substr(0, texte.size() - (fin_de_ligne ? 1 : 0)));
  visible = texte_visible(corps, zone);
  if (fin_de_ligne) visible += '\n';
  return visible;
}

// The message of an engine that cannot run here, on one line with the reason (the system's own
// words when a library would not load).
void afficher_echec_initialisation(t_run& run, const char* message, const std::string& raison) {
  std::string ligne = message;
  if (!raison.empty()) {
    if (ligne.ends_with('\n')) ligne.pop_back();
    ligne.append(" (").append(message_visible(raison.c_str())).append(")\n");
  }
  ecrire_console(run, "%s", ligne.c_str());
}

// Said once, after the error of the first failure that shows the connection gone: every later
// statement still runs, and fails with the same reason, which the line explains.
void signaler_perte_de_connexion(t_run& run, const erreur_bdd* erreur) {
  connexion_bdd* connexion = run.connexion;
  if (erreur == nullptr || connexion == nullptr || connexion->perte_signalee) return;
  auto perdue = connexion->moteur->connexion_perdue;
  if (perdue == nullptr || !perdue(connexion->session, erreur->code)) return;
  connexion->perte_signalee = true;
  ecrire_console_puis_log(run, "%s", textes::CONNEXION_PERDUE);
}

}  // namespace

// An engine call may wait long on the server or on a lock: the watch of the waits may act for
// the run meanwhile.
void bdd_debut_appel(connexion_bdd* connexion) {
  if (connexion != nullptr) connexion->session->raison_notee = false;
  entrer_attente();
}

bool bdd_fin_appel(connexion_bdd* connexion, bool reussi) {
  sortir_attente();
  if (connexion == nullptr) return reussi;
  connexion->echec = !reussi;
  // A failure with no reason of its own never shows the reason of an earlier one.
  session_moteur* session = connexion->session;
  if (!reussi && !session->raison_notee) session->raison = {};
  return reussi;
}

void bdd_noter_raison(connexion_bdd* connexion, int code, std::string_view message) {
  if (connexion != nullptr) bdd_noter_erreur(connexion->session, code, message);
}

const moteur_bdd& bdd_moteur(connexion_bdd* connexion) { return *connexion->moteur; }

std::size_t bdd_annonces_voulues(connexion_bdd* connexion) {
  if (connexion == nullptr || !connexion->pipeline || connexion->moteur->annonces_voulues == nullptr) return 0;
  return connexion->moteur->annonces_voulues(connexion->session);
}

void bdd_annoncer(connexion_bdd* connexion, std::vector<instruction_annoncee>&& suivantes) {
  if (connexion == nullptr || !connexion->pipeline || connexion->moteur->annoncer == nullptr) return;
  connexion->moteur->annoncer(connexion->session, std::move(suivantes));
}

session_moteur* bdd_session(connexion_bdd* session) { return session != nullptr ? session->session : nullptr; }

const erreur_bdd* bdd_derniere_erreur(const connexion_bdd* connexion) {
  return connexion != nullptr && connexion->echec ? &connexion->session->raison : nullptr;
}

int bdd_erreur_code(const erreur_bdd* erreur) { return erreur != nullptr ? erreur->code : 0; }

const char* bdd_erreur_message(const erreur_bdd* erreur) {
  return erreur != nullptr ? erreur->message.c_str() : "";
}

int decouper_connexion(const std::string& chaine, std::string& user, std::string& pwd, std::string& tns) {
  auto barre = chaine.find('/');
  if (barre == std::string::npos) return 0;
  user = chaine.substr(0, barre);
  auto arobase = chaine.find('@', barre + 1);
  if (arobase == std::string::npos) return 0;
  pwd = chaine.substr(barre + 1, arobase - barre - 1);
  tns = chaine.substr(arobase + 1);
  return 1;
}

std::string service_affichable(const std::string& tns) { return moteur_pour(tns).service_affichable(tns); }

const char* nom_du_moteur(const std::string& tns) { return moteur_pour(tns).nom; }

int connecter_bdd(t_run& run, const std::string& chaine) {
  t_identite& identite = run.identite;
  if (decouper_connexion(chaine, identite.user, identite.pwd, identite.tns) == 0) {
    // The echo stops after the first '/': the password is never shown.
    auto barre = chaine.find('/');
    std::string echo = barre == std::string::npos ? chaine : chaine.substr(0, barre + 1);
    ecrire_console(run, "%s\n", echo.c_str());
    ecrire_console(run, textes::CHAINE_MAL_FORMEE, echo.c_str());
    return 1;
  }

  const moteur_bdd& moteur = moteur_pour(identite.tns);
  if (std::optional<std::string> raison = moteur.initialiser()) {
    afficher_echec_initialisation(run, moteur.message_initialisation, *raison);
    return 1;
  }
  run.moteur = &moteur;

  delais_session limites{run.delais.connexion, run.delais.requete};
  if (limites.connexion > 0) {
    auto refuse = moteur.delai_connexion_refuse;
    const char* raison = refuse != nullptr ? refuse(identite.tns, limites.connexion) : textes::MOTEUR_SANS_DELAI;
    avertir_si(run, raison, "delai_connexion", limites.connexion);
    if (raison != nullptr) limites.connexion = 0;
  }
  bdd_debut_appel(nullptr);
  ouverture_session ouverture = moteur.ouvrir(identite.tns, identite.user, identite.pwd, limites);
  if (bdd_fin_appel(nullptr, ouverture.session != nullptr)) {
    avertir_si(run, ouverture.requete_sans_delai, "delai_requete", limites.requete);
    run.connexion = new connexion_bdd{&moteur, ouverture.session};
    run.connexion->pipeline = run.pipeline;
    return 0;
  }
  ecrire_console(run, textes::ERREUR_CONNEXION, ouverture.raison.code, message_visible(ouverture.raison.message.c_str()).c_str());
  return 1;
}

void afficher_avertissement_connexion(t_run& run) {
  connexion_bdd* connexion = run.connexion;
  if (connexion == nullptr || connexion->moteur->avertissement_ouverture == nullptr) return;
  std::string avertissement = connexion->moteur->avertissement_ouverture(connexion->session);
  if (avertissement.empty()) return;
  // The client's messages end with a line break; one that does not gets it here.
  if (avertissement.back() != '\n') avertissement += '\n';
  ecrire_console(run, textes::AVERTISSEMENT_CONNEXION, message_visible(avertissement.c_str()).c_str());
}

std::string fichier_de_la_base(const std::string& chaine) {
  t_identite parties;
  if (decouper_connexion(chaine, parties.user, parties.pwd, parties.tns) == 0) return {};
  const moteur_bdd& moteur = moteur_pour(parties.tns);
  return moteur.fichier_base != nullptr ? moteur.fichier_base(parties.tns) : std::string();
}

void afficher_erreur_oracle(t_run& run) {
  const erreur_bdd* erreur = bdd_derniere_erreur(run.connexion);
  ecrire_console(run, textes::ERREUR_ORACLE, bdd_erreur_code(erreur), message_visible(bdd_erreur_message(erreur)).c_str());
  signaler_perte_de_connexion(run, erreur);
}

void liberer_bdd(t_run& run) {
  if (run.moteur == nullptr) return;
  if (run.connexion != nullptr) {
    bdd_debut_appel(nullptr);
    run.moteur->fermer(run.connexion->session);
    bdd_fin_appel(nullptr, true);
    delete run.connexion;
    run.connexion = nullptr;
  }
  run.moteur->nettoyer();
  run.moteur = nullptr;
}
