// The embedded engine: a SQLite database named by "sqlite:PATH" (a file that must exist,
// ":memory:", or a "file:" URI), with the session rules of an Oracle session. SQLite's texts are
// UTF-8: statements, paths and messages are converted at this boundary, results too.
#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "bdd/moteur.h"
#include "bdd/valeurs.h"
#include "commun/encodage.h"
#include "commun/plateforme.h"
#include "commun/sortie.h"
#include "commun/textes.h"

namespace {

// Prepared statements kept by a session for the texts it runs again: preparing is most of
// the cost of a small query, and a scenario often repeats the same texts. A text is kept from
// its second run on, so that texts run once cost no more than before; at most TAILLE_CACHE
// texts of at most LONGUEUR_MAX_CACHEE characters are kept, the least recently used one
// finalized first.
constexpr std::size_t TAILLE_CACHE = 128;
constexpr std::size_t LONGUEUR_MAX_CACHEE = 4096;
// The texts run so far, remembered by their hash alone: the hash chooses a set of VOIES_VUS
// places, where the oldest gives way to a new one.
constexpr std::size_t NB_ENSEMBLES_VUS = 512;
constexpr std::size_t VOIES_VUS = 4;

struct instruction_gardee {
  sqlite3_stmt* stmt = nullptr;
  uint64_t dernier_usage = 0;
  bool voit_dual = false;  // dual_necessaire(text)
};

// Lookups by std::string_view in a table keyed by std::string, without a copy of the text.
struct hachage_texte {
  using is_transparent = void;
  std::size_t operator()(std::string_view texte) const { return std::hash<std::string_view>{}(texte); }
};

struct session_sqlite : session_moteur {
  sqlite3* base = nullptr;
  // The view `dual` is created before the first statement that may see it (see
  // dual_necessaire). `dual_cree`: it exists; `dual_en_suspens`: it was created in the
  // transaction still open, so a rollback may undo it.
  bool dual_cree = false;
  bool dual_en_suspens = false;
  // The kept statements by their text, and the texts seen so far.
  std::unordered_map<std::string, instruction_gardee, hachage_texte, std::equal_to<>> gardees;
  std::array<std::size_t, NB_ENSEMBLES_VUS * VOIES_VUS> vus{};
  uint64_t horloge = 0;
  // delai_requete: 0 for none. While a statement runs under it, the progress handler stops it
  // once the process clock passes `echeance_ms`, and notes that it did.
  int delai_s = 0;
  bool surveillee = false;
  int64_t echeance_ms = 0;  // 64 bits: a limit of DELAI_MAX seconds fills 31 of them
  bool expiree = false;
  // The statement being prepared, in UTF-8, in an area reused from one statement to the next.
  std::string texte_utf8;
};

constexpr std::string_view PREFIXE = "sqlite:";
// "if not exists": after a transaction that created it ends, the view may be there or not.
constexpr const char* CREER_DUAL = "create temp view if not exists dual as select 'X' as dummy";
// At the opening: 8 MiB of pages kept in memory, where SQLite keeps 2 MiB, so that a file
// database of a few megabytes is read from the disk once; then the database header is read,
// so that a file that is not a database fails here.
constexpr const char* PREPARER_BASE = "pragma cache_size = -8192; pragma schema_version";
// How many virtual machine steps run between two looks at the clock: a few microseconds.
constexpr int PAS_ENTRE_CONTROLES = 1000;

// How long a database locked by another writer is waited for, when no limit of the run says:
// as an Oracle session waits for a row another one holds, a run waits for another run's
// transaction to end, up to a minute, before SQLite's busy error.
constexpr int ATTENTE_VERROU_MS = 60000;
// The statement of one command: kept by the session's cache (reset when the command is
// done), or prepared for this command alone (finalized when it is done).
struct instruction_sqlite {
  sqlite3_stmt* stmt = nullptr;
  bool gardee = false;
  instruction_sqlite() = default;
  instruction_sqlite(const instruction_sqlite&) = delete;
  instruction_sqlite& operator=(const instruction_sqlite&) = delete;
  ~instruction_sqlite() { finir(); }
  // A kept statement is reset: it holds no lock and no open read once the command is done,
  // as a finalized one would.
  void finir() {
    if (gardee) {
      sqlite3_reset(stmt);
    } else {
      sqlite3_finalize(stmt);
    }
    stmt = nullptr;
    gardee = false;
  }
};

bool reconnait(std::string_view tns) { return tns.substr(0, PREFIXE.size()) == PREFIXE; }

// The run has one thread: SQLite takes no mutex and keeps no memory statistics. Only possible
// before SQLite's own initialisation; later (a second session in the same process) the
// settings in place stay.
std::optional<std::string> initialiser() {
  sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  return std::nullopt;
}

void nettoyer() {}

// A message names tables and values as SQLite holds them, in UTF-8.
raison_echec raison_de(sqlite3* base) { return {sqlite3_errcode(base), utf8_vers_cp1252(sqlite3_errmsg(base))}; }

bool noter_erreur(sqlite3* base) {
  bdd_noter_erreur(raison_de(base));
  return false;
}

// Automatic commit is off: a transaction is open from the connection on, and a new one is
// opened after any statement that ended the previous one (COMMIT, ROLLBACK).
void ouvrir_transaction(sqlite3* base) {
  if (sqlite3_get_autocommit(base)) sqlite3_exec(base, "BEGIN", nullptr, nullptr, nullptr);
}

// Whether the file part of a database name, a plain path or a "file:" URI, is relative: SQLite
// then takes it from the current folder.
bool chemin_relatif(std::string_view nom) {
  if (nom.rfind("file:", 0) == 0) {
    nom.remove_prefix(5);
    nom = nom.substr(0, nom.find_first_of("?#"));
    if (nom.rfind("//", 0) == 0) return false;  // file://host/path: always from the root
  }
  return !nom.empty() && std::filesystem::path(std::string(nom)).is_relative();
}

// A database that cannot be opened names the file SQLite looked for, and where a relative
// path starts from: SQLite's own message says neither.
raison_echec raison_echec_ouverture(sqlite3* base, std::string_view nom) {
  raison_echec raison{sqlite3_errcode(base), {}};
  const char* format = chemin_relatif(nom) ? textes::SQLITE_FICHIER_RELATIF : textes::SQLITE_FICHIER;
  formater(raison.message, format, utf8_vers_cp1252(sqlite3_errmsg(base)).c_str(), std::string(nom).c_str());
  return raison;
}

// The progress handler of a session under delai_requete: stops the statement once its time is up.
int surveiller(void* argument) {
  session_sqlite* session = static_cast<session_sqlite*>(argument);
  if (!session->surveillee || horloge_ms() < session->echeance_ms) return 0;
  session->expiree = true;
  return 1;
}

// delai_connexion bounds the wait for another writer's lock while the database header is read;
// delai_requete is set on the session (see sous_delai), and a database locked by another writer
// is then waited for as long as a statement may run, after which SQLite's own busy error ends
// the statement.
ouverture_session ouvrir(const std::string& tns, const std::string&, const std::string&, const delais_session& delais) {
  ouverture_session ouverture;
  std::string chemin = cp1252_vers_utf8(std::string_view(tns).substr(PREFIXE.size()));
  // A plain path must name an existing database: a typo must not create an empty one.
  int options = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  if (chemin.rfind("file:", 0) == 0) options |= SQLITE_OPEN_CREATE;
  sqlite3* base = nullptr;
  if (sqlite3_open_v2(chemin.c_str(), &base, options, nullptr) != SQLITE_OK) {
    if (base == nullptr) {
      ouverture.raison = {SQLITE_NOMEM, sqlite3_errstr(SQLITE_NOMEM)};
    } else {
      if ((sqlite3_errcode(base) & 0xFF) == SQLITE_CANTOPEN) {
        ouverture.raison = raison_echec_ouverture(base, std::string_view(tns).substr(PREFIXE.size()));
      } else {
        ouverture.raison = raison_de(base);
      }
      sqlite3_close(base);
    }
    return ouverture;
  }
  // Reading the header: a file that is not a database fails here, and one that another writer
  // holds is waited for within delai_connexion.
  sqlite3_busy_timeout(base, delais.connexion > 0 ? delais.connexion * 1000 : ATTENTE_VERROU_MS);
  if (sqlite3_exec(base, PREPARER_BASE, nullptr, nullptr, nullptr) != SQLITE_OK) {
    ouverture.raison = raison_de(base);
    sqlite3_close(base);
    return ouverture;
  }
  sqlite3_busy_timeout(base, ATTENTE_VERROU_MS);
  ouvrir_transaction(base);
  auto* session = new session_sqlite;
  session->base = base;
  if (delais.requete > 0) {
    session->delai_s = delais.requete;
    sqlite3_busy_timeout(base, delais.requete * 1000);
    sqlite3_progress_handler(base, PAS_ENTRE_CONTROLES, surveiller, session);
  }
  ouverture.session = session;
  return ouverture;
}

// The engine's own view of a session handed back by the layer above.
session_sqlite* de(session_moteur* session) { return static_cast<session_sqlite*>(session); }

void fermer(session_moteur* moteur) {
  if (moteur == nullptr) return;
  session_sqlite* session = de(moteur);
  for (auto& [texte, gardee] : session->gardees) sqlite3_finalize(gardee.stmt);
  if (!sqlite3_get_autocommit(session->base)) {
    sqlite3_exec(session->base, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_close(session->base);
  delete session;
}

// True when `texte` holds `mot` (lower case), in any case.
bool contient_sans_casse(std::string_view texte, std::string_view mot) {
  for (std::size_t i = 0; i + mot.size() <= texte.size(); ++i) {
    std::size_t j = 0;
    while (j < mot.size() && (texte[i + j] | 0x20) == mot[j]) ++j;
    if (j == mot.size()) return true;
  }
  return false;
}

// Every session has the one-row view `dual`. It is created just before the first statement
// that names it, or that may look at the temporary schema where it lives (a name holding
// "temp", a pragma): until then no statement can tell it is missing, and none pays for
// SQLite looking each name up in a temporary schema first.
bool dual_necessaire(std::string_view texte) {
  return contient_sans_casse(texte, "dual") || contient_sans_casse(texte, "temp") ||
         contient_sans_casse(texte, "pragma");
}

bool creer_dual(session_sqlite* session) {
  if (sqlite3_exec(session->base, CREER_DUAL, nullptr, nullptr, nullptr) != SQLITE_OK) return noter_erreur(session->base);
  session->dual_cree = true;
  session->dual_en_suspens = true;
  return true;
}

// After each command. The view created inside the session's transaction goes away with a
// rollback of it: when the transaction has ended (COMMIT, ROLLBACK, or a failure that rolled
// it back), or after a statement naming a rollback (ROLLBACK TO a savepoint), the view is
// created again, if it is missing, before the next statement that needs it. Then the
// transaction is opened again if it has ended.
void terminer_commande(session_sqlite* session, std::string_view texte) {
  if (session->dual_en_suspens) {
    if (sqlite3_get_autocommit(session->base)) {
      session->dual_en_suspens = false;
      session->dual_cree = false;
    } else if (contient_sans_casse(texte, "rollback")) {
      session->dual_cree = false;
    }
  }
  ouvrir_transaction(session->base);
}

// Prepares the one statement of `texte` (Windows-1252). A text holding no statement, or more
// than one, fails.
bool preparer(session_sqlite* session, std::string_view texte, unsigned options, instruction_sqlite& instruction) {
  sqlite3* base = session->base;
  std::string& texte_utf8 = session->texte_utf8;
  cp1252_vers_utf8(texte, texte_utf8);
  const char* reste = nullptr;
  // The text is zero-terminated: its length with the zero spares SQLite a copy.
  if (sqlite3_prepare_v3(base, texte_utf8.c_str(), static_cast<int>(texte_utf8.size() + 1), options,
                         &instruction.stmt, &reste) != SQLITE_OK) {
    return noter_erreur(base);
  }
  if (instruction.stmt == nullptr) {
    bdd_noter_erreur(0, textes::INSTRUCTION_VIDE);
    return false;
  }
  // What follows the first statement may only be blanks, semicolons and comments.
  if (reste == nullptr || *reste == '\0') return true;
  instruction_sqlite suivante;
  if (sqlite3_prepare_v2(base, reste, -1, &suivante.stmt, nullptr) == SQLITE_OK && suivante.stmt == nullptr) {
    return true;
  }
  bdd_noter_erreur(0, textes::UNE_SEULE_INSTRUCTION);
  instruction.finir();
  return false;
}

// True when a text of hash `empreinte` ran before; it is remembered either way.
bool deja_vu(session_sqlite* session, std::size_t empreinte) {
  std::size_t* ensemble = &session->vus[empreinte % NB_ENSEMBLES_VUS * VOIES_VUS];
  for (std::size_t voie = 0; voie < VOIES_VUS; ++voie) {
    if (ensemble[voie] == empreinte) return true;
  }
  std::memmove(ensemble + 1, ensemble, (VOIES_VUS - 1) * sizeof *ensemble);
  ensemble[0] = empreinte;
  return false;
}

// Keeps the statement just prepared for `texte`, in place of the least recently used one
// when the cache is full.
void garder(session_sqlite* session, std::string_view texte, bool voit_dual, instruction_sqlite& instruction) {
  if (session->gardees.size() == TAILLE_CACHE) {
    auto ancienne = session->gardees.begin();
    for (auto i = session->gardees.begin(); i != session->gardees.end(); ++i) {
      if (i->second.dernier_usage < ancienne->second.dernier_usage) ancienne = i;
    }
    sqlite3_finalize(ancienne->second.stmt);
    session->gardees.erase(ancienne);
  }
  session->gardees.emplace(texte, instruction_gardee{instruction.stmt, session->horloge, voit_dual});
  instruction.gardee = true;
}

// The statement of `texte` for one command: the session's kept one when there is one, else
// prepared now (and kept when the text ran before). A kept statement gives the errors a new
// one would, at the same call: SQLite prepares it again at its next step when the schema it
// was made against has changed (a table dropped, created or altered, a temporary name put in
// front), and that step then fails with the error the preparation would have given.
bool obtenir(session_sqlite* session, const char* texte, instruction_sqlite& instruction) {
  std::string_view vue(texte);
  ++session->horloge;
  auto trouvee = session->gardees.find(vue);
  if (trouvee != session->gardees.end()) {
    instruction_gardee& gardee = trouvee->second;
    if (gardee.voit_dual && !session->dual_cree && !creer_dual(session)) return false;
    gardee.dernier_usage = session->horloge;
    instruction.stmt = gardee.stmt;
    instruction.gardee = true;
    return true;
  }
  bool voit_dual = dual_necessaire(vue);
  if (voit_dual && !session->dual_cree && !creer_dual(session)) return false;
  bool a_garder = deja_vu(session, hachage_texte{}(vue)) && vue.size() <= LONGUEUR_MAX_CACHEE;
  if (!preparer(session, vue, a_garder ? SQLITE_PREPARE_PERSISTENT : 0, instruction)) return false;
  if (a_garder) garder(session, vue, voit_dual, instruction);
  return true;
}

// Runs a statement that returns no rows to its end.
bool executer_jusqu_au_bout(sqlite3* base, sqlite3_stmt* stmt) {
  int resultat;
  while ((resultat = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  return resultat == SQLITE_DONE || noter_erreur(base);
}

// Executes `texte` as a one-value query and leaves `instruction` on its first row.
// False when it fails, is not a query (executed all the same) or yields no row.
bool premiere_ligne(session_sqlite* session, const char* texte, instruction_sqlite& instruction) {
  sqlite3* base = session->base;
  bool reussi = obtenir(session, texte, instruction);
  if (reussi) {
    if (sqlite3_column_count(instruction.stmt) == 0) {
      executer_jusqu_au_bout(base, instruction.stmt);
      reussi = false;
    } else {
      int resultat = sqlite3_step(instruction.stmt);
      reussi = resultat == SQLITE_ROW;
      if (resultat != SQLITE_ROW && resultat != SQLITE_DONE) noter_erreur(base);
    }
  }
  return reussi;
}

// A column's text as SQLite holds it, in UTF-8.
std::string_view texte_brut(sqlite3_stmt* stmt, int colonne = 0) {
  const unsigned char* texte = sqlite3_column_text(stmt, colonne);
  if (texte == nullptr) return {};
  return {reinterpret_cast<const char*>(texte), static_cast<std::size_t>(sqlite3_column_bytes(stmt, colonne))};
}

// None when the column holds a number that does not fit 32 bits.
std::optional<int32_t> entier_de_colonne(sqlite3_stmt* stmt) {
  switch (sqlite3_column_type(stmt, 0)) {
    case SQLITE_INTEGER: return entier_depuis_entier(sqlite3_column_int64(stmt, 0));
    case SQLITE_FLOAT: return entier_depuis_reel(sqlite3_column_double(stmt, 0));
    case SQLITE_TEXT:
      return entier_depuis_texte(texte_brut(stmt));
    default: return 0;
  }
}

// A column's value as a text: a NULL as an empty one.
void texte_de_colonne(sqlite3_stmt* stmt, std::string& zone, int colonne = 0) {
  switch (sqlite3_column_type(stmt, colonne)) {
    case SQLITE_NULL: zone.clear(); return;
    case SQLITE_INTEGER: zone = texte_depuis_entier(sqlite3_column_int64(stmt, colonne)); return;
    case SQLITE_FLOAT: zone = texte_depuis_reel(sqlite3_column_double(stmt, colonne)); return;
    case SQLITE_TEXT:
      utf8_vers_cp1252(texte_brut(stmt, colonne), zone);
      return;
    default: {
      // A blob's bytes are given as they are.
      const void* octets = sqlite3_column_blob(stmt, colonne);
      zone.assign(octets != nullptr ? static_cast<const char*>(octets) : "",
                  static_cast<std::size_t>(sqlite3_column_bytes(stmt, colonne)));
      return;
    }
  }
}

// Runs `travail` (one statement, to its first row) under delai_requete. Stopped by it, the
// statement fails with SQLite's interrupt code and the tool's own reason, which names the limit
// (SQLite's says only "interrupted") and, when SQLite rolled the pending work back with a
// statement that writes, says that too.
template <class Travail>
bool sous_delai(session_sqlite* session, Travail travail) {
  if (session->delai_s == 0) return travail();
  bool ecriture_en_attente = sqlite3_txn_state(session->base, nullptr) == SQLITE_TXN_WRITE;
  session->echeance_ms = horloge_ms() + session->delai_s * int64_t{1000};
  session->expiree = false;
  session->surveillee = true;
  bool reussi = travail();
  session->surveillee = false;
  if (!reussi && session->expiree) {
    bool annulee = ecriture_en_attente && sqlite3_get_autocommit(session->base);
    std::string raison;
    formater(raison, annulee ? textes::DELAI_DEPASSE_TRANSACTION_ANNULEE : textes::DELAI_DEPASSE, session->delai_s);
    bdd_noter_erreur(SQLITE_INTERRUPT, raison);
  }
  return reussi;
}

// Runs `texte` as a one-value query; on its first row, `lire` stores the first column, or
// returns false, its reason recorded, when that value has no form in the output.
template <class Lecture>
bool requete_valeur(session_moteur* moteur, const char* texte, Lecture lire) {
  session_sqlite* session = de(moteur);
  instruction_sqlite instruction;
  bool reussi = sous_delai(session, [&] { return premiere_ligne(session, texte, instruction); });
  if (reussi) reussi = lire(instruction.stmt);
  instruction.finir();
  terminer_commande(session, texte);
  return reussi;
}

bool requete_entier(session_moteur* moteur, const char* texte, int32_t* entier) {
  return requete_valeur(moteur, texte, [entier](sqlite3_stmt* stmt) {
    std::optional<int32_t> valeur = entier_de_colonne(stmt);
    if (!valeur) {
      bdd_noter_erreur(0, textes::VALEUR_HORS_ENTIERS);
      return false;
    }
    *entier = *valeur;
    return true;
  });
}

bool requete_texte(session_moteur* moteur, const char* texte, std::string* zone) {
  return requete_valeur(moteur, texte, [zone](sqlite3_stmt* stmt) {
    texte_de_colonne(stmt, *zone);
    return true;
  });
}

// Whole-result query: SQLite makes each row at its step, so a row the receiver does not want
// is never made.
bool requete_lignes(session_moteur* moteur, const char* texte, receveur_lignes recevoir, void* contexte) {
  session_sqlite* session = de(moteur);
  instruction_sqlite instruction;
  bool reussi = sous_delai(session, [&] {
    if (!obtenir(session, texte, instruction)) return false;
    sqlite3_stmt* stmt = instruction.stmt;
    int colonnes = sqlite3_column_count(stmt);
    if (colonnes == 0) {
      executer_jusqu_au_bout(session->base, stmt);
      return false;
    }
    ligne_resultat ligne;
    int resultat;
    while ((resultat = sqlite3_step(stmt)) == SQLITE_ROW) {
      ligne.resize(static_cast<std::size_t>(colonnes));
      for (int i = 0; i < colonnes; ++i) texte_de_colonne(stmt, ligne[static_cast<std::size_t>(i)], i);
      if (!recevoir(contexte, ligne)) return true;
    }
    return resultat == SQLITE_DONE || noter_erreur(session->base);
  });
  instruction.finir();
  terminer_commande(session, texte);
  return reussi;
}

bool executer(session_moteur* moteur, const char* texte) {
  session_sqlite* session = de(moteur);
  instruction_sqlite instruction;
  bool reussi = sous_delai(session, [&] {
    if (!obtenir(session, texte, instruction)) return false;
    // A query is executed without its rows being read.
    int resultat = sqlite3_step(instruction.stmt);
    return resultat == SQLITE_ROW || resultat == SQLITE_DONE || noter_erreur(session->base);
  });
  instruction.finir();
  terminer_commande(session, texte);
  return reussi;
}

// The opening waits at most delai_connexion for another writer's lock on the database.
const char* delai_connexion_refuse(const std::string&, int) { return nullptr; }

// The value of a hexadecimal digit, -1 for any other character.
int hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  char minuscule = static_cast<char>(c | 0x20);
  return minuscule >= 'a' && minuscule <= 'f' ? minuscule - 'a' + 10 : -1;
}

// The database file of "sqlite:PATH": the path itself, or the path part of a "file:" URI with
// its %HH escapes decoded (an authority, empty or "localhost", is not part of it); none for a
// database in memory, nor for the empty path of a private temporary database.
std::string fichier_base(const std::string& tns) {
  std::string chemin = cp1252_vers_utf8(std::string_view(tns).substr(PREFIXE.size()));
  if (chemin.rfind("file:", 0) != 0) return chemin == ":memory:" ? std::string() : chemin;
  std::string_view uri = std::string_view(chemin).substr(5);
  std::size_t fin = uri.find_first_of("?#");
  std::string_view requete = fin == std::string_view::npos ? std::string_view() : uri.substr(fin);
  uri = uri.substr(0, fin);
  if (requete.find("mode=memory") != std::string_view::npos) return {};
  if (uri.rfind("//", 0) == 0) {
    std::size_t barre = uri.find('/', 2);
    uri = barre == std::string_view::npos ? std::string_view() : uri.substr(barre);
  }
  std::string decode;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && hexa(uri[i + 1]) >= 0 && hexa(uri[i + 2]) >= 0) {
      decode += static_cast<char>(hexa(uri[i + 1]) * 16 + hexa(uri[i + 2]));
      i += 2;
    } else {
      decode += uri[i];
    }
  }
  // "file:///C:/base.db" names C:/base.db, the way SQLite reads it on Windows.
  if (decode.size() >= 3 && decode[0] == '/' && decode[2] == ':' && std::isalpha(static_cast<unsigned char>(decode[1]))) {
    decode.erase(0, 1);
  }
  return decode == ":memory:" ? std::string() : decode;
}

}  // namespace

extern const moteur_bdd MOTEUR_SQLITE = {
    .message_initialisation = textes::ERREUR_INITIALISATION,
    .reconnait = reconnait,
    .service_affichable = service_tel_quel,
    .initialiser = initialiser,
    .nettoyer = nettoyer,
    .delai_connexion_refuse = delai_connexion_refuse,
    .ouvrir = ouvrir,
    .fermer = fermer,
    .requete_entier = requete_entier,
    .requete_texte = requete_texte,
    .requete_lignes = requete_lignes,
    .executer = executer,
    .connexion_perdue = nullptr,  // an embedded database: no connection to lose
    .avertissement_ouverture = nullptr,
    .fichier_base = fichier_base,
};
