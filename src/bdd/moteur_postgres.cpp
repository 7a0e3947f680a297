// The PostgreSQL engine: service names that are libpq connection URIs (postgresql://...,
// postgres://...), run with the session rules of an Oracle session over the client layer bdd/libpq.h.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "bdd/libpq.h"
#include "bdd/moteur.h"
#include "bdd/valeurs.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"

// Statement-level rollback. PostgreSQL aborts the whole transaction at the first error, Oracle
// undoes only the failing statement. Each statement of the scenario therefore runs just after a
// savepoint of ours, sent in the same pipeline (one network write, one round trip): on success
// the savepoint is released at the head of the next pipeline, on failure the next pipeline
// starts by rolling back to it, so a failure costs no round trip of its own either. The
// statement goes alone through the extended protocol, so its text, its error positions and
// its results are its own; it is never glued to other SQL text. After a statement that ends
// the transaction or handles savepoints itself (COMMIT, ROLLBACK, SAVEPOINT, RELEASE) ours is
// left alone: releasing it would release the scenario's own savepoints too.
enum class etat_point {
  AUCUN,        // no savepoint of ours to settle
  A_LIBERER,    // ours holds the last statement's work, which succeeded: release it
  A_ANNULER,    // the last statement failed after ours: roll back to it (it then stays set)
  A_ABANDONNER  // the transaction failed without a savepoint of ours: roll it back whole
};

// The fixed statements of the protection and of the cursor are prepared once per session, then
// run by name: the server parses them no more. A DEALLOCATE of the scenario, direct or run by
// its code, removes them, and running one that is gone fails the transaction. The head of a
// pipeline, where that failure would cost the last statement's work, runs them only while they
// are known to be there: no code of the scenario has run since one of them last ran. The
// cursor's FETCH and CLOSE, which run under the savepoint of the statement, are run by name
// while they may be there: a FETCH found gone has run nothing of the query, which is run again
// from the texts; a CLOSE found gone fails as any CLOSE that fails (the row read is kept, the
// statement undone).
enum class etat_preparees {
  ABSENTES,    // not prepared, or one was found gone: their texts are sent
  PRESENTES,   // known to be there
  A_VERIFIER   // code of the scenario ran since one last ran
};

namespace {

// One pipeline of the scenario's statement: at its head the commands of the protection, which
// settle the previous statement and set a savepoint for this one, then the statement's own
// commands, each in a slot that ajouter() gives and the caller names.
struct pipeline_protege {
  std::vector<commande> commandes;
  std::vector<bilan> bilans;  // once sent, one for each command
  std::size_t protection = 0;  // the protection's commands, at the head
  bool protege = false;        // once sent: they all succeeded

  std::size_t ajouter(commande c) {
    commandes.push_back(std::move(c));
    return commandes.size() - 1;
  }
};

// The slots of a one-value query in its pipeline: the cursor opened on the query, its first row
// read, the cursor closed.
struct places_curseur {
  std::size_t ouverture;
  std::size_t lecture;
  std::size_t fermeture;
};

// A statement sent ahead of its call (see Pipelining below): what was announced, its pipeline,
// where its commands stand in it, and what of it libpq took.
struct groupe_en_vol {
  instruction_annoncee instruction;
  pipeline_protege p;
  places_curseur curseur{};  // a one-value query: its cursor's commands
  std::size_t place = 0;     // a plain statement: its command
  envoi_pipeline envoi;
};

}  // namespace

struct session_pg : session_moteur {
  PGconn* pg = nullptr;
  etat_point point = etat_point::AUCUN;
  // The server's warnings while the scenario's statement runs.
  avis_pg avis;
  int delai_s = 0;  // delai_requete, 0 for none
  etat_preparees preparees = etat_preparees::ABSENTES;
  // Pipelining: the statements announced for the calls after the next one, and those sent
  // ahead, in the order of their calls, their answers not read yet.
  std::vector<instruction_annoncee> annoncees;
  std::deque<groupe_en_vol> en_vol;
  // The first statements of en_vol that a cancel request of the time limit may still stop: it
  // was sent for a statement the server had ended by then, and it stops the next one the server
  // runs, if any runs when it comes.
  std::size_t exposees_a_l_annulation = 0;
};

namespace {

constexpr const char* CREER_DUAL = "CREATE TEMP VIEW dual AS SELECT 'X'::varchar(1) AS dummy";
constexpr const char* ANNULER_POINT = "ROLLBACK TO SAVEPOINT varnok_instruction";
// A one-value query is read through a cursor, so the server makes its first row and no more; a
// whole-result query through the same cursor, a batch of rows at a time, so the server makes no
// more rows than the batch of the last one wanted. Its batches and its close are sent as texts:
// the query's code runs at each batch, and a statement found gone there could not be told from
// the query's own failure.
constexpr const char* OUVRIR_CURSEUR = "DECLARE varnok_curseur NO SCROLL CURSOR FOR ";
constexpr int LIGNES_PAR_LOT = 100;
constexpr const char* FERMER_CURSEUR_LIGNES = "CLOSE varnok_curseur";

// A fixed statement, and the name it is prepared under.
struct instruction_fixe {
  const char* nom;
  const char* texte;
};
constexpr instruction_fixe POINT = {"varnok_poser_point", "SAVEPOINT varnok_instruction"};
constexpr instruction_fixe LIBERER_POINT = {"varnok_liberer_point", "RELEASE SAVEPOINT varnok_instruction"};
constexpr instruction_fixe LIRE_CURSEUR = {"varnok_lire_curseur", "FETCH FORWARD 1 FROM varnok_curseur"};
constexpr instruction_fixe FERMER_CURSEUR = {"varnok_fermer_curseur", "CLOSE varnok_curseur"};

// The SQLSTATE of a prepared statement that does not exist.
const int CODE_PREPAREE_ABSENTE = code_sqlstate("26000");

// ---------------------------------------------------------------------------------------------
// Statement-level rollback around each statement of the scenario.

// A fixed statement, run by its name or sent as text.
commande fixe(const instruction_fixe& instruction, bool preparee) {
  return {instruction.texte, false, preparee ? instruction.nom : nullptr};
}

// True when the command of `place` ran by the name of a prepared statement that is gone.
bool preparee_absente(const pipeline_protege& p, std::size_t place) {
  const commande& c = p.commandes[place];
  const bilan& b = p.bilans[place];
  return c.nom != nullptr && !c.preparer && b.etat == issue::ECHOUEE && b.code == CODE_PREPAREE_ABSENTE &&
         b.message.find(c.nom) != std::string::npos;
}

// After a pipeline: true when one of the prepared statements was found gone; the texts are sent
// from then on (the others may still be there: preparing them again could fail).
bool preparee_perdue(session_pg* session, const pipeline_protege& p) {
  for (std::size_t place = 0; place < p.commandes.size(); ++place) {
    if (preparee_absente(p, place)) {
      session->preparees = etat_preparees::ABSENTES;
      return true;
    }
  }
  return false;
}

// The commands that settle the previous statement and set a savepoint for the next one.
void ajouter_protection(session_pg* session, std::vector<commande>& commandes) {
  switch (session->point) {
    case etat_point::A_LIBERER: {
      bool preparees = session->preparees == etat_preparees::PRESENTES;
      commandes.push_back(fixe(LIBERER_POINT, preparees));
      commandes.push_back(fixe(POINT, preparees));
      return;
    }
    case etat_point::A_ANNULER: commandes.push_back({ANNULER_POINT}); return;
    case etat_point::A_ABANDONNER:
      commandes.push_back({"ROLLBACK"});
      commandes.push_back({"BEGIN"});
      commandes.push_back(fixe(POINT, false));
      return;
    case etat_point::AUCUN:
      // Automatic commit is off: a transaction is open before any statement of the scenario.
      if (pq.PQtransactionStatus(session->pg) == PQTRANS_IDLE) commandes.push_back({"BEGIN"});
      commandes.push_back(fixe(POINT, false));
      return;
  }
}

// True when the commands of the protection all succeeded; else the first failure is recorded.
bool protection_reussie(session_pg* session, const pipeline_protege& p) {
  for (std::size_t i = 0; i < p.protection; ++i) {
    if (p.bilans[i].etat != issue::REUSSIE) {
      bdd_noter_erreur(session, p.bilans[i].code, p.bilans[i].message);
      return false;
    }
  }
  return true;
}

// True when the statement of this command tag left the savepoints as they were: not one that
// ends the transaction or handles savepoints itself.
bool laisse_les_points(const std::string& etiquette) {
  for (const char* debut : {"SAVEPOINT", "RELEASE", "ROLLBACK", "COMMIT", "PREPARE TRANSACTION"}) {
    if (etiquette.rfind(debut, 0) == 0) return false;
  }
  return true;
}

// The transaction's state once the pipeline `p` has been read. While later pipelines are on their
// way libpq has none to tell (its queue is busy): the outcome of `p` tells it then, a failure the
// server gave leaving the transaction in error (the statements sent ahead never end it).
PGTransactionStatusType transaction_apres(session_pg* session, const pipeline_protege* p) {
  if (p == nullptr || session->en_vol.empty()) return pq.PQtransactionStatus(session->pg);
  if (pq.PQstatus(session->pg) != CONNECTION_OK) return PQTRANS_UNKNOWN;
  for (const bilan& b : p->bilans) {
    if (b.etat == issue::SAUTEE || (b.etat == issue::ECHOUEE && b.code != 0)) return PQTRANS_INERROR;
  }
  return PQTRANS_INTRANS;
}

// What the next statement must settle, once the scenario's statement has run (in `p`, when
// later pipelines may be on their way).
void noter_point(session_pg* session, bool protege, const bilan& instruction, const pipeline_protege* p = nullptr) {
  switch (transaction_apres(session, p)) {
    case PQTRANS_INERROR:
      session->point = protege ? etat_point::A_ANNULER : etat_point::A_ABANDONNER;
      return;
    case PQTRANS_INTRANS:
      session->point = protege && instruction.etat == issue::REUSSIE && laisse_les_points(instruction.etiquette)
                           ? etat_point::A_LIBERER
                           : etat_point::AUCUN;
      return;
    default: session->point = etat_point::AUCUN; return;  // no transaction, or no connection
  }
}

void commencer_ecoute(session_pg* session) {
  session->avis.averti = false;
  session->avis.code = 0;
  session->avis.message.clear();
}

// The outcome of a statement that ran: its error, or the warning it raised, is recorded.
bool resultat_instruction(session_pg* session, const bilan& instruction) {
  switch (instruction.etat) {
    case issue::REUSSIE: break;
    case issue::VIDE: bdd_noter_erreur(session, 0, textes::INSTRUCTION_VIDE); return false;
    case issue::ECHOUEE:
    case issue::SAUTEE: bdd_noter_erreur(session, instruction.code, instruction.message); return false;
  }
  if (!session->avis.averti) return true;
  bdd_noter_erreur(session, session->avis.code, session->avis.message);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Pipelining: statements sent ahead of their turn.
//
// Before a statement is sent, the interpreter announces the ones that follow it whose texts are
// known now. The statement's pipeline goes out, then each announced statement in a pipeline of
// its own (its protection, its commands, a Sync), before any answer is read: one round trip for
// the lot. Each answer is read when its statement's call comes, in the scenario's order, with
// the time limit of that statement from the moment its turn comes. One pipeline a statement
// keeps the server's work on each apart: after a failure, the transaction in error refuses every
// command of the statements behind it (25P02, "current transaction is aborted"), so nothing of
// them runs; what was sent ahead of a failure is taken back, and sent again behind the
// statement that comes next, once the failure is settled as without pipelining. The protection
// of a statement sent ahead takes the one before it for a success: it releases that savepoint
// and sets its own, as texts (the statement before may run code that drops what the session
// prepared). A statement that ends or changes the transaction, or the prepared statements, is
// never sent ahead, nor with others behind it.

// Statements and bytes sent ahead at most: what they bring back stays well within what the
// socket's buffers hold, so that the server never waits for its answers to be read while
// varnok is still sending.
constexpr std::size_t INSTRUCTIONS_EN_VOL = 256;
constexpr std::size_t OCTETS_EN_VOL = 1 << 16;
constexpr std::size_t OCTETS_PAR_COMMANDE = 40;  // Parse, Bind, Describe and Execute around a command's text

// True when `texte`, by its first word (past blanks and comments), is a statement that ends or
// changes the transaction, handles savepoints or prepared statements, or that pipelines do not
// carry: it waits for the answers of the statements before it, and those after it for its own.
bool change_la_transaction(std::string_view texte) {
  std::size_t i = 0;
  for (;;) {
    while (i < texte.size() && std::isspace(static_cast<unsigned char>(texte[i])) != 0) ++i;
    if (texte.substr(i, 2) == "--") {
      i = texte.find('\n', i);
      if (i == std::string_view::npos) return false;
    } else if (texte.substr(i, 2) == "/*") {
      int profondeur = 0;
      do {
        if (texte.substr(i, 2) == "/*") ++profondeur, i += 2;
        else if (texte.substr(i, 2) == "*/") --profondeur, i += 2;
        else ++i;
      } while (profondeur > 0 && i < texte.size());
    } else {
      break;
    }
  }
  auto mot_suivant = [&texte](std::size_t& debut) {
    while (debut < texte.size() && std::isspace(static_cast<unsigned char>(texte[debut])) != 0) ++debut;
    std::string mot;
    for (; debut < texte.size() && std::isalpha(static_cast<unsigned char>(texte[debut])) != 0; ++debut) {
      mot += static_cast<char>(std::toupper(static_cast<unsigned char>(texte[debut])));
    }
    return mot;
  };
  std::string premier = mot_suivant(i);
  for (const char* mot : {"ABORT", "BEGIN", "COMMIT", "COPY", "DEALLOCATE", "DISCARD", "END", "PREPARE", "RELEASE",
                          "ROLLBACK", "SAVEPOINT", "START"}) {
    if (premier == mot) return true;
  }
  if (premier != "SET") return false;
  std::string second = mot_suivant(i);
  return second == "TRANSACTION" || second == "SESSION";
}

// The pipeline of a statement sent ahead: the protection that takes the statement before it for
// a success, then the commands of its call.
groupe_en_vol groupe_pour(instruction_annoncee instruction) {
  groupe_en_vol g;
  g.p.commandes.push_back(fixe(LIBERER_POINT, false));
  g.p.commandes.push_back(fixe(POINT, false));
  g.p.protection = g.p.commandes.size();
  const std::string& texte = instruction.texte;
  if (instruction.appel == appel_annonce::VALEUR) {
    commande lecture = fixe(LIRE_CURSEUR, false);
    lecture.de_l_utilisateur = true;
    g.curseur = {g.p.ajouter({std::string(OUVRIR_CURSEUR) + texte, true}), g.p.ajouter(std::move(lecture)),
                 g.p.ajouter(fixe(FERMER_CURSEUR, false))};
  } else {
    g.place = g.p.ajouter({texte, true});
  }
  g.instruction = std::move(instruction);
  return g;
}

// After the pipeline of the statement `texte` went out: the statements announced behind it, each
// in a pipeline of its own, up to the first that must wait and within the bounds in flight.
void envoyer_annoncees(session_pg* session, const char* texte) {
  std::vector<instruction_annoncee> annoncees = std::move(session->annoncees);
  session->annoncees.clear();
  if (change_la_transaction(texte)) return;
  std::size_t octets = 0;
  for (instruction_annoncee& instruction : annoncees) {
    if (session->en_vol.size() >= INSTRUCTIONS_EN_VOL || change_la_transaction(instruction.texte)) return;
    groupe_en_vol g = groupe_pour(std::move(instruction));
    for (const commande& c : g.p.commandes) octets += c.texte.size() + OCTETS_PAR_COMMANDE;
    if (octets > OCTETS_EN_VOL && !session->en_vol.empty()) return;
    g.envoi = envoyer_pipeline(session->pg, g.p.commandes);
    bool entier = g.envoi.envoyees == g.p.commandes.size() && g.envoi.synchronise;
    session->en_vol.push_back(std::move(g));
    if (!entier) return;
  }
}

// Stop signals are held while statements are on their way, so that one that comes between two
// calls cancels on the server what runs there before it ends the run (lire_pipeline).
void garder_arrets(session_pg* session) { retenir_arrets(!session->en_vol.empty()); }

// A statement that ran code of the scenario, with the fixed statements sent as texts: they may be gone.
void code_execute(session_pg* session) {
  if (session->preparees == etat_preparees::PRESENTES) session->preparees = etat_preparees::A_VERIFIER;
}

// True when none of `bilans` failed by a cancel request: one sent while they were read was
// not theirs, and may stop what the server runs after them.
bool annulation_sans_reponse(const std::vector<bilan>& bilans) {
  return std::none_of(bilans.begin(), bilans.end(), [](const bilan& b) { return b.annulee_sur_demande; });
}

// Reads the answers of the statement sent ahead `g`, its time limit counted from now.
// The cancel request of the statement before may have come to the server once that one had
// ended, and stopped this one, sent behind: when its first failure is that cancel, in the
// commands that run its code (not the CLOSE of a query read whole), it ran nothing that stays
// (its savepoint undoes it) and it is taken back as a statement refused behind a failure is,
// to be sent again when its call comes. Its own time limit, or a stop, cancels it for good.
void lire_groupe(session_pg* session, groupe_en_vol& g) {
  bool exposee = session->exposees_a_l_annulation > 0;
  if (exposee) --session->exposees_a_l_annulation;
  commencer_ecoute(session);
  bool annulation_envoyee = false;
  g.p.bilans = lire_pipeline(session->pg, session->avis, g.p.commandes, g.envoi, session->delai_s, std::nullopt,
                             &annulation_envoyee);
  g.p.protege = std::all_of(g.p.bilans.begin(), g.p.bilans.begin() + static_cast<std::ptrdiff_t>(g.p.protection),
                            [](const bilan& b) { return b.etat == issue::REUSSIE; });
  auto echec = std::find_if(g.p.bilans.begin(), g.p.bilans.end(),
                            [](const bilan& b) { return b.etat == issue::ECHOUEE || b.etat == issue::SAUTEE; });
  // A failure leaves the transaction in error: the server refuses what follows, and a cancel
  // request still to come finds nothing of ours running.
  if (echec != g.p.bilans.end()) session->exposees_a_l_annulation = 0;
  std::size_t derniere = g.instruction.appel == appel_annonce::VALEUR ? g.curseur.lecture : g.place;
  if (exposee && !annulation_envoyee && g.p.protege && echec != g.p.bilans.end() && echec->annulee_sur_demande &&
      static_cast<std::size_t>(echec - g.p.bilans.begin()) <= derniere) {
    code_execute(session);
    noter_point(session, true, *echec, &g.p);
    g.p.protege = false;
    return;
  }
  if (annulation_envoyee && annulation_sans_reponse(g.p.bilans)) {
    session->exposees_a_l_annulation = session->en_vol.size();
  }
}

// Reads every statement still on its way, so that the session is free for a new pipeline: those
// that did not run are announced again, to go behind the next statement sent; one that ran (a
// call that never came) is settled as any statement that ran.
void vider_en_vol(session_pg* session) {
  while (!session->en_vol.empty()) {
    groupe_en_vol g = std::move(session->en_vol.front());
    session->en_vol.pop_front();
    lire_groupe(session, g);
    if (!g.p.protege) {
      session->annoncees.push_back(std::move(g.instruction));
      continue;
    }
    code_execute(session);
    auto echec = std::find_if(g.p.bilans.begin() + static_cast<std::ptrdiff_t>(g.p.protection), g.p.bilans.end(),
                              [](const bilan& b) { return b.etat != issue::REUSSIE; });
    noter_point(session, true, echec != g.p.bilans.end() ? *echec : g.p.bilans.back(), &g.p);
  }
  garder_arrets(session);
}

// The answers of the statement sent ahead whose call this is, read now; none when it was not
// sent ahead, or did not run (a statement before it failed): it is then sent as without
// pipelining, the statements after it taken back to go behind it.
std::optional<groupe_en_vol> prendre_en_vol(session_pg* session, appel_annonce appel, const char* texte) {
  if (session->en_vol.empty()) return std::nullopt;
  groupe_en_vol& tete = session->en_vol.front();
  if (tete.instruction.appel != appel || tete.instruction.texte != texte) {
    // Not the call announced: nothing more sent ahead is taken for the calls to come.
    vider_en_vol(session);
    session->annoncees.clear();
    return std::nullopt;
  }
  groupe_en_vol g = std::move(tete);
  session->en_vol.pop_front();
  lire_groupe(session, g);
  if (!g.p.protege) {
    session->annoncees.clear();
    vider_en_vol(session);
    return std::nullopt;
  }
  code_execute(session);
  garder_arrets(session);
  return g;
}

// A pipeline that starts with the protection the session's state calls for.
pipeline_protege pipeline_pour(session_pg* session) {
  vider_en_vol(session);
  pipeline_protege p;
  ajouter_protection(session, p.commandes);
  p.protection = p.commandes.size();
  return p;
}

// Sends the pipeline and reads back what each command gave. When the protection failed, its
// first failure is recorded and nothing after it ran.
// The time limit runs from `debut_ms` when it is given (a statement sent in several pipelines).
// With `suivi`, the text of the scenario's statement it carries, the statements announced go out
// behind it.
void envoyer(session_pg* session, pipeline_protege& p, std::optional<int64_t> debut_ms = std::nullopt,
             const char* suivi = nullptr) {
  commencer_ecoute(session);
  retenir_arrets(true);
  envoi_pipeline envoi = envoyer_pipeline(session->pg, p.commandes);
  if (suivi != nullptr) envoyer_annoncees(session, suivi);
  bool annulation_envoyee = false;
  p.bilans = lire_pipeline(session->pg, session->avis, p.commandes, envoi, session->delai_s, debut_ms,
                           &annulation_envoyee);
  session->exposees_a_l_annulation =
      annulation_envoyee && annulation_sans_reponse(p.bilans) ? session->en_vol.size() : 0;
  garder_arrets(session);
  p.protege = protection_reussie(session, p);
}

// Runs the scenario's statement `texte` alone, rows read one at a time (the first one kept in
// `instruction`, each one handed to `receveur` when it is given). False when the protection
// failed (reason recorded, statement not run).
// With `suivi`, the statements announced go out behind it.
bool executer_protege(session_pg* session, const char* texte, bilan& instruction, receveur_pg receveur = nullptr,
                      void* contexte = nullptr, std::optional<int64_t> debut_ms = std::nullopt, bool suivi = false) {
  pipeline_protege p = pipeline_pour(session);
  commande c{texte, true};
  c.receveur = receveur;
  c.contexte = contexte;
  std::size_t place_instruction = p.ajouter(std::move(c));
  envoyer(session, p, debut_ms, suivi ? texte : nullptr);
  if (!preparee_perdue(session, p)) code_execute(session);
  instruction = p.bilans[place_instruction];
  noter_point(session, p.protege, instruction, &p);
  return p.protege;
}

// ---------------------------------------------------------------------------------------------
// Values: the canonical rendering of the engines (bdd/valeurs.h).

// None when the value is a number that does not fit 32 bits.
std::optional<int32_t> entier_de(const bilan& valeur) {
  if (valeur.nulle) return 0;
  return entier_depuis_postgres(valeur.type, valeur.valeur);
}

// A value that is not NULL, of type `type`, as the server gives it in text form.
std::string texte_de(session_pg* session, Oid type, std::string_view valeur) {
  const char* style = type_date_postgres(type) ? pq.PQparameterStatus(session->pg, "DateStyle") : nullptr;
  return texte_depuis_postgres(type, valeur, style != nullptr ? style : "ISO, MDY");
}

std::string texte_de(session_pg* session, const bilan& valeur) {
  if (valeur.nulle) return {};
  return texte_de(session, valeur.type, valeur.valeur);
}

// ---------------------------------------------------------------------------------------------
// The engine's entries.

bool reconnait(std::string_view tns) { return tns.starts_with("postgresql://") || tns.starts_with("postgres://"); }

std::optional<std::string> initialiser() { return charger_libpq(); }

void nettoyer() { liberer_libpq(); }

// The opening is bounded by the engine's own wait loop, the statements by the wait for the
// server's answers, past which the statement is cancelled.
const char* delai_connexion_refuse(const std::string&, int) { return nullptr; }

ouverture_session ouvrir(const std::string& tns, const std::string& user, const std::string& pwd,
                         const delais_session& delais) {
  ouverture_session ouverture;
  if (arobase_dans_hote(tns)) {
    ouverture.raison = {0, textes::URI_AROBASE_DANS_HOTE};
    return ouverture;
  }
  // Entries after the URI win over what it says; empty ones leave libpq's defaults (its
  // environment, its password file). The texts of the tool are Windows-1252, so is the
  // client encoding unless the URI asks for another.
  const char* cles[] = {"client_encoding", "fallback_application_name", "dbname", "user", "password", nullptr};
  const char* valeurs[] = {"WIN1252", "varnok", tns.c_str(), user.c_str(), pwd.c_str(), nullptr};
  auto* session = new session_pg();
  // Notices are the server's; they are not printed (a WARNING is kept while a statement runs).
  PGconn* pg = connecter_pg(cles, valeurs, delais.connexion, session->avis, tns, user, pwd, ouverture.raison);
  if (pg == nullptr) {
    delete session;
    return ouverture;
  }
  session->pg = pg;
  if (pq.PQenterPipelineMode(pg) != 1) {
    ouverture.raison = raison_connexion(pg, tns, user, pwd);
    pq.PQfinish(pg);
    delete session;
    return ouverture;
  }
  // Oracle's one-row table, for this session only, outside the scenario's transaction so that
  // a ROLLBACK keeps it; a server that refuses it (a read-only standby) goes without.
  // The fixed statements are prepared in the same pipeline; when the view is refused they are
  // skipped, and their texts are sent.
  std::vector<commande> preparation = {{CREER_DUAL}};
  for (const instruction_fixe* instruction : {&POINT, &LIBERER_POINT, &LIRE_CURSEUR, &FERMER_CURSEUR}) {
    preparation.push_back({instruction->texte, false, instruction->nom, true});
  }
  std::vector<bilan> bilans = executer_pipeline(session->pg, session->avis, preparation);
  bool preparees = std::all_of(bilans.begin() + 1, bilans.end(),
                               [](const bilan& b) { return b.etat == issue::REUSSIE; });
  session->preparees = preparees ? etat_preparees::PRESENTES : etat_preparees::ABSENTES;
  if (pq.PQstatus(pg) != CONNECTION_OK) {
    ouverture.raison = raison_connexion(pg, tns, user, pwd);
    pq.PQfinish(pg);
    delete session;
    return ouverture;
  }
  session->delai_s = delais.requete;
  ouverture.session = session;
  return ouverture;
}

void fermer(session_moteur* moteur) {
  session_pg* session = static_cast<session_pg*>(moteur);
  if (session == nullptr) return;
  vider_en_vol(session);
  PGTransactionStatusType transaction = pq.PQtransactionStatus(session->pg);
  if (transaction == PQTRANS_INTRANS || transaction == PQTRANS_INERROR) {
    executer_pipeline(session->pg, session->avis, {{"ROLLBACK"}}, session->delai_s);
  }
  pq.PQfinish(session->pg);
  delete session;
}

// What a one-value query's pipeline gave, once read: its outcome, or none when the FETCH was
// found gone (nothing of the query ran), the query to be sent again with the texts.
std::optional<bool> conclure_premiere_ligne(session_pg* session, const pipeline_protege& p, const places_curseur& curseur,
                                            bool preparees, const char* texte, bilan& ligne) {
  if (preparee_perdue(session, p)) {
    // The FETCH found gone ran nothing of the query: once rolled back to the savepoint, the
    // query is run again with the texts.
    if (p.protege && preparee_absente(p, curseur.lecture)) {
      noter_point(session, p.protege, p.bilans[curseur.lecture], &p);
      return std::nullopt;
    }
  } else if (preparees) {
    // The CLOSE ran after the query's code: the prepared statements were still there.
    session->preparees = p.bilans[curseur.fermeture].etat == issue::REUSSIE ? etat_preparees::PRESENTES
                                                                            : etat_preparees::A_VERIFIER;
  } else {
    code_execute(session);
  }
  const bilan& ouverture = p.bilans[curseur.ouverture];
  if (!p.protege || ouverture.etat == issue::REUSSIE) {
    ligne = p.bilans[curseur.lecture];
    noter_point(session, p.protege, ligne, &p);
    if (!p.protege) return false;
    if (!resultat_instruction(session, ligne)) return false;
    return ligne.ligne;
  }
  noter_point(session, p.protege, ouverture, &p);
  if (ouverture.etat != issue::ECHOUEE || pq.PQstatus(session->pg) != CONNECTION_OK) {
    return resultat_instruction(session, ouverture);
  }
  if (!executer_protege(session, texte, ligne, nullptr, nullptr, std::nullopt, true)) return false;
  if (!resultat_instruction(session, ligne)) return false;
  return ligne.requete && ligne.ligne;
}

// One-value query: the first row of a cursor on `texte`. A text the cursor refuses (not a
// query, or in error) is run again as it stands, once rolled back to the savepoint: that run
// gives the statement's own outcome (its error, or its changes when it is not a query).
bool premiere_ligne(session_pg* session, const char* texte, bilan& ligne) {
  if (std::optional<groupe_en_vol> g = prendre_en_vol(session, appel_annonce::VALEUR, texte)) {
    // Sent ahead with the texts of the fixed statements, which cannot be found gone.
    if (std::optional<bool> reussi = conclure_premiere_ligne(session, g->p, g->curseur, false, texte, ligne)) {
      return *reussi;
    }
  }
  // At most two pipelines: a second one only after the FETCH was found gone, and that one sends
  // the texts of the fixed statements, which cannot be found gone.
  for (;;) {
    pipeline_protege p = pipeline_pour(session);
    bool preparees = session->preparees != etat_preparees::ABSENTES;
    commande lecture = fixe(LIRE_CURSEUR, preparees);
    lecture.de_l_utilisateur = true;
    places_curseur curseur{p.ajouter({std::string(OUVRIR_CURSEUR) + texte, true}), p.ajouter(std::move(lecture)),
                           p.ajouter(fixe(FERMER_CURSEUR, preparees))};
    envoyer(session, p, std::nullopt, texte);
    if (std::optional<bool> reussi = conclure_premiere_ligne(session, p, curseur, preparees, texte, ligne)) {
      return *reussi;
    }
  }
}

bool requete_entier(session_moteur* moteur, const char* texte, int32_t* entier) {
  session_pg* session = static_cast<session_pg*>(moteur);
  bilan ligne;
  if (!premiere_ligne(session, texte, ligne)) return false;
  std::optional<int32_t> valeur = entier_de(ligne);
  if (!valeur) {
    bdd_noter_erreur(session, 0, textes::VALEUR_HORS_ENTIERS);
    return false;
  }
  *entier = *valeur;
  return true;
}

bool requete_texte(session_moteur* moteur, const char* texte, std::string* zone) {
  session_pg* session = static_cast<session_pg*>(moteur);
  bilan ligne;
  if (!premiere_ligne(session, texte, ligne)) return false;
  *zone = texte_de(session, ligne);
  return true;
}

// A whole-result query in progress: where its rows go, and what the batch under way brought.
struct lecture_lignes {
  session_pg* session;
  receveur_lignes recevoir;
  void* contexte;
  ligne_resultat ligne;
  int dans_le_lot = 0;   // rows the batch under way brought so far
  bool arretee = false;  // the receiver wants no more
  bool sans_memoire = false;  // a row could not be rendered for the memory left: stopped there
};

// Each row libpq gives, rendered as the one-value text query renders each of its values.
bool recevoir_ligne_pg(void* contexte, const PGresult* resultat, int numero) {
  auto* lecture = static_cast<lecture_lignes*>(contexte);
  ++lecture->dans_le_lot;
  int colonnes = pq.PQnfields(resultat);
  // Nothing may leave the reading of a pipeline half done: a failed allocation stops the rows.
  try {
    lecture->ligne.resize(static_cast<std::size_t>(colonnes));
    for (int i = 0; i < colonnes; ++i) {
      std::string& cellule = lecture->ligne[static_cast<std::size_t>(i)];
      if (pq.PQgetisnull(resultat, numero, i) != 0) {
        cellule.clear();
        continue;
      }
      std::string_view valeur(pq.PQgetvalue(resultat, numero, i),
                              static_cast<std::size_t>(pq.PQgetlength(resultat, numero, i)));
      cellule = texte_de(lecture->session, pq.PQftype(resultat, i), valeur);
    }
  } catch (const std::bad_alloc&) {
    lecture->sans_memoire = true;
  }
  lecture->arretee = lecture->sans_memoire || !lecture->recevoir(lecture->contexte, lecture->ligne);
  return !lecture->arretee;
}

// The FETCH of the next batch, its rows going to `lecture`.
commande lot_suivant(lecture_lignes& lecture) {
  lecture.dans_le_lot = 0;
  static const std::string lire_lot = "FETCH FORWARD " + std::to_string(LIGNES_PAR_LOT) + " FROM varnok_curseur";
  commande c{lire_lot, true};
  c.receveur = recevoir_ligne_pg;
  c.contexte = &lecture;
  return c;
}

// Whole-result query: the cursor opened on `texte` after the protection, with its first batch in
// the same pipeline; then one pipeline a batch while the receiver wants rows and the last batch
// was full, all under the statement's savepoint; then the cursor closed. A text the cursor
// refuses is run again as it stands, as the one-value query does, its rows handed as they come.
bool requete_lignes(session_moteur* moteur, const char* texte, receveur_lignes recevoir, void* contexte) {
  session_pg* session = static_cast<session_pg*>(moteur);
  int64_t debut_ms = horloge_ms();
  lecture_lignes lecture{session, recevoir, contexte, {}};
  pipeline_protege p = pipeline_pour(session);
  std::size_t ouverture = p.ajouter({std::string(OUVRIR_CURSEUR) + texte, true});
  std::size_t premier_lot = p.ajouter(lot_suivant(lecture));
  envoyer(session, p, debut_ms);
  if (!preparee_perdue(session, p) && session->preparees == etat_preparees::PRESENTES) {
    session->preparees = etat_preparees::A_VERIFIER;
  }
  const bilan& curseur = p.bilans[ouverture];
  if (!p.protege || curseur.etat != issue::REUSSIE) {
    noter_point(session, p.protege, curseur);
    if (!p.protege) return false;
    if (curseur.etat != issue::ECHOUEE || pq.PQstatus(session->pg) != CONNECTION_OK) {
      return resultat_instruction(session, curseur);
    }
    lecture.dans_le_lot = 0;
    bilan instruction;
    if (!executer_protege(session, texte, instruction, recevoir_ligne_pg, &lecture, debut_ms)) return false;
    if (!resultat_instruction(session, instruction)) return false;
    if (lecture.sans_memoire) bdd_noter_erreur(session, 0, textes::MEMOIRE_INSUFFISANTE);
    return instruction.requete && !lecture.sans_memoire;
  }
  bilan lot = p.bilans[premier_lot];
  bool reussi;
  for (;;) {
    noter_point(session, true, lot);
    reussi = resultat_instruction(session, lot);
    if (reussi && lecture.sans_memoire) {
      bdd_noter_erreur(session, 0, textes::MEMOIRE_INSUFFISANTE);
      reussi = false;
    }
    if (!reussi || lecture.arretee || lecture.dans_le_lot < LIGNES_PAR_LOT) break;
    // Each batch comes fast, and the limit is watched only while one is awaited: between two of
    // them, the time the query has taken is looked at too, so that endless rows end within it.
    if (session->delai_s > 0 && horloge_ms() - debut_ms >= session->delai_s * int64_t{1000}) {
      std::string raison;
      formater(raison, textes::DELAI_DEPASSE, session->delai_s);
      bdd_noter_erreur(session, CODE_ANNULEE, raison);
      reussi = false;
      break;
    }
    pipeline_protege suite;
    std::size_t place = suite.ajouter(lot_suivant(lecture));
    envoyer(session, suite, debut_ms);
    lot = suite.bilans[place];
  }
  // A failure that left the transaction in error is undone with the cursor by the next
  // statement's protection; otherwise the cursor is closed now, so that the next statements find
  // the table free and the cursor's name unused.
  if (pq.PQstatus(session->pg) != CONNECTION_OK || pq.PQtransactionStatus(session->pg) != PQTRANS_INTRANS) {
    return reussi;
  }
  pipeline_protege fermeture;
  std::size_t place = fermeture.ajouter({FERMER_CURSEUR_LIGNES});
  envoyer(session, fermeture, debut_ms);
  const bilan& fermee = fermeture.bilans[place];
  noter_point(session, true, fermee);
  if (!reussi) return false;
  return resultat_instruction(session, fermee);
}

bool executer(session_moteur* moteur, const char* texte) {
  session_pg* session = static_cast<session_pg*>(moteur);
  bilan instruction;
  if (std::optional<groupe_en_vol> g = prendre_en_vol(session, appel_annonce::EXECUTION, texte)) {
    instruction = g->p.bilans[g->place];
    noter_point(session, true, instruction, &g->p);
    return resultat_instruction(session, instruction);
  }
  if (!executer_protege(session, texte, instruction, nullptr, nullptr, std::nullopt, true)) return false;
  return resultat_instruction(session, instruction);
}

std::size_t annonces_voulues(session_moteur* moteur) {
  return static_cast<session_pg*>(moteur)->en_vol.empty() ? INSTRUCTIONS_EN_VOL : 0;
}

void annoncer(session_moteur* moteur, std::vector<instruction_annoncee>&& suivantes) {
  static_cast<session_pg*>(moteur)->annoncees = std::move(suivantes);
}

// libpq marks the connection bad once the server has closed it (a backend terminated, a server
// stopped) or the engine gave it up (a server that no longer answers).
bool connexion_perdue(session_moteur* moteur, int) {
  return pq.PQstatus(static_cast<session_pg*>(moteur)->pg) == CONNECTION_BAD;
}

}  // namespace

extern const moteur_bdd MOTEUR_POSTGRES = {
    .nom = "PostgreSQL",
    .message_initialisation = textes::ERREUR_INITIALISATION_POSTGRES,
    .reconnait = reconnait,
    .service_affichable = service_affichable_postgres,
    .initialiser = initialiser,
    .nettoyer = nettoyer,
    .delai_connexion_refuse = delai_connexion_refuse,
    .ouvrir = ouvrir,
    .fermer = fermer,
    .requete_entier = requete_entier,
    .requete_texte = requete_texte,
    .requete_lignes = requete_lignes,
    .executer = executer,
    .connexion_perdue = connexion_perdue,
    .avertissement_ouverture = nullptr,
    .fichier_base = nullptr,
    .annonces_voulues = annonces_voulues,
    .annoncer = annoncer,
};
