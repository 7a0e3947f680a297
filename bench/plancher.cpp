// The cost floor of a benchmark scenario: the same database work as varnok on the same .sce
// file, straight over the SQLite C API, and the same lines with the same flushing.
// It knows only the keywords the generator writes; the scenario language itself is varnok's.
//
// Usage: varnok_plancher BASE SCENARIO   (BASE: a database file, or :memory:)
// Every statement is prepared, stepped and finalized, nothing cached, in one transaction as
// varnok's session keeps one. Each log line is one write(2) on the log opened for appending,
// standard output is line-buffered: the system calls per verdict are those varnok must make.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "horodatage.h"

namespace {

// The scenario lines share this state: ID, TXT, THEO, SET and the SQL keywords fill it, and ASSERT
// reads it to give a verdict. Values stay until a later line replaces them, so lines must run in
// file order.
sqlite3* base = nullptr;
int log_fd = -1;
char ligne[60000];
// Shared by every composed line: each use overwrites the last, so a line must be written out
// before the next is composed.
char composition[70000];
std::string id_test, txt_test, theo, requete;
std::vector<std::pair<std::string, std::string>> variables;
int nb_tests = 0, nb_ok = 0, nb_ko = 0;
// Which result the next verdict reads: 1 for reel_entier, 2 for reel_texte, -1 before any query.
int type_reel = -1;
int reel_entier = 0;
std::string reel_texte;

void vers_log(const char* texte, std::size_t taille) {
  if (write(log_fd, texte, taille) < 0) std::perror("log");
}

void vers_console(const char* texte, std::size_t taille) { std::fwrite(texte, 1, taille, stdout); }

void log_puis_console(int taille) {
  vers_log(composition, static_cast<std::size_t>(taille));
  vers_console(composition, static_cast<std::size_t>(taille));
}

// {name} references replaced by the variables stored by SET.
void substituer(const char* texte, std::string& sortie) {
  sortie.clear();
  const char* accolade;
  // With cle=10, "where k = {cle}" becomes "where k = 10". An unknown name is replaced by nothing,
  // and a brace that is never closed is copied as it stands.
  while ((accolade = std::strchr(texte, '{')) != nullptr) {
    const char* fin = std::strchr(accolade, '}');
    if (fin == nullptr) break;
    sortie.append(texte, static_cast<std::size_t>(accolade - texte));
    std::string nom(accolade + 1, static_cast<std::size_t>(fin - accolade - 1));
    for (const auto& variable : variables) {
      if (variable.first == nom) sortie += variable.second;
    }
    texte = fin + 1;
  }
  sortie += texte;
}

void executer(const char* texte, int type) {
  substituer(texte, requete);
  sqlite3_stmt* stmt = nullptr;
  // Only the first row is fetched. A statement that returns no row leaves reussi false, which SQLX
  // (type 0) ignores.
  bool reussi = sqlite3_prepare_v2(base, requete.c_str(), -1, &stmt, nullptr) == SQLITE_OK && stmt != nullptr &&
                sqlite3_step(stmt) == SQLITE_ROW;
  if (type == 1) {
    reel_entier = reussi ? sqlite3_column_int(stmt, 0) : -907;
  } else if (type == 2) {
    const unsigned char* valeur = reussi ? sqlite3_column_text(stmt, 0) : nullptr;
    // An SQL NULL reads as empty text, a failed query or one without rows as "?". The text is
    // copied here because SQLite's pointer does not outlive the finalize below.
    reel_texte = valeur != nullptr ? reinterpret_cast<const char*>(valeur) : (reussi ? "" : "?");
  }
  sqlite3_finalize(stmt);
  // SQLX leaves the type alone, so a verdict after it still judges the last SQLI or SQLS.
  if (type != 0) type_reel = type;
}

void verdict(char operateur) {
  int ordre = 0;
  if (type_reel == 1) {
    // Only the leading number of THEO counts. In the fichier set, test 50 counts 50 rows but
    // expects "500": ordre is 1 and ASSERT= gives KO.
    int attendu = std::atoi(theo.c_str());
    ordre = attendu < reel_entier ? -1 : (attendu > reel_entier ? 1 : 0);
  } else {
    ordre = std::strcmp(theo.c_str(), reel_texte.c_str());
  }
  // Any operator other than '=' asks for a difference.
  bool tient = operateur == '=' ? ordre == 0 : ordre != 0;
  char texte[400];
  if (type_reel == 1) {
    std::snprintf(texte, sizeof texte, "%-6.6s - %s (theo %s, reel %d)", id_test.c_str(), txt_test.c_str(),
                  theo.c_str(), reel_entier);
  } else {
    std::snprintf(texte, sizeof texte, "%-6.6s - %s (theo %s, reel %s)", id_test.c_str(), txt_test.c_str(),
                  theo.c_str(), reel_texte.c_str());
  }
  // The text is padded to 100 columns so that verdicts line up. As texte holds at most 399 bytes,
  // the line fits in composition and the returned length is exactly what gets written.
  log_puis_console(std::snprintf(composition, sizeof composition, "%-100s : %s\n", texte, tient ? "OK" : "KO"));
  ++(tient ? nb_ok : nb_ko);
}

void ligne_log(const char* format, const char* a, const char* b = "") {
  // snprintf returns the length the full text needs, so the callers' lines have to fit in
  // composition.
  vers_log(composition, static_cast<std::size_t>(std::snprintf(composition, sizeof composition, format, a, b)));
}

void titre(const char* valeur) {
  std::string regle(110, '=');
  ligne_log("%s\n", regle.c_str());
  ligne_log("%s - %s\n", "Mesures", valeur);
  ligne_log("Application : %s \t\tClient : %s\n", "varnok", "Banc d'essai");
  ligne_log("sur BDD %s\n", "@sqlite");
  ligne_log("date debut : %s\n", horodatage().c_str());
  ligne_log("%s\n", regle.c_str());
}

bool commence(const char* texte, const char* mot) { return std::strncmp(texte, mot, std::strlen(mot)) == 0; }

// The line is modified in place by SET, hence the non-const pointer. Each offset skips the keyword
// and its space; ASSERT has no space, so its operator is l[6].
void executer_ligne(char* l) {
  if (l[0] == '#') return;
  if (commence(l, "TITLE")) return titre(l + 6);
  if (commence(l, "THEME")) return log_puis_console(std::snprintf(composition, sizeof composition, ">> %s\n", l + 6));
  if (commence(l, "ID")) {
    id_test = l + 3;
    ++nb_tests;
    return;
  }
  if (commence(l, "TXT")) {
    txt_test = l + 4;
    return;
  }
  if (commence(l, "THEO")) return substituer(l + 5, theo);
  if (commence(l, "SQLI")) return executer(l + 5, 1);
  if (commence(l, "SQLS")) return executer(l + 5, 2);
  if (commence(l, "SQLX")) return executer(l + 5, 0);
  if (commence(l, "ASSERT")) return verdict(l[6]);
  if (commence(l, "SET")) {
    // The first '=' separates name from value: "SET cle=10" is cut into "cle" at l + 4 and "10"
    // after it.
    char* egal = std::strchr(l, '=');
    if (egal == nullptr) return;
    *egal = '\0';
    std::string valeur;
    substituer(egal + 1, valeur);
    // A name already known has its value replaced, so each name is stored once and substituer
    // inserts a single value.
    for (auto& variable : variables) {
      if (variable.first == l + 4) {
        variable.second = valeur;
        return;
      }
    }
    variables.emplace_back(l + 4, valeur);
  }
}

// The writer is a parameter so that log and console get the same text. Percentages are taken over
// the ID lines read, not over the verdicts given.
void resume(void (*ecrire)(const char*, std::size_t)) {
  int taille = std::snprintf(composition, sizeof composition,
                             "nb tests : %d,    dont KO : %d (%3.2lf%%) et OK : %d (%3.2lf%%)\n", nb_tests, nb_ko,
                             nb_ko * 100.0 / nb_tests, nb_ok, nb_ok * 100.0 / nb_tests);
  ecrire(composition, static_cast<std::size_t>(taille));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: varnok_plancher BASE SCENARIO\n");
    return 2;
  }
  // Set before any output, so that each line leaves at its newline even when standard output is a
  // file or a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  std::FILE* scenario = std::fopen(argv[2], "r");
  std::string chemin_log = argv[2];
  // banc.sce logs to banc.LOG beside it; O_APPEND keeps the lines of earlier runs.
  chemin_log = chemin_log.substr(0, chemin_log.rfind('.')) + ".LOG";
  log_fd = open(chemin_log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Without SQLITE_OPEN_CREATE, a database file must already exist.
  if (scenario == nullptr || log_fd < 0 ||
      sqlite3_open_v2(argv[1], &base, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "ouverture impossible\n");
    return 1;
  }
  // The ROLLBACK at the end undoes what the scenario's SQLX lines created or changed, so the same
  // database can serve again.
  sqlite3_exec(base, "BEGIN", nullptr, nullptr, nullptr);

  while (std::fgets(ligne, sizeof ligne, scenario) != nullptr) {
    if (char* fin = std::strchr(ligne, '\n')) *fin = '\0';
    executer_ligne(ligne);
  }

  std::string regle(110, '-');
  ligne_log("%s\n", regle.c_str());
  ligne_log("date fin : %s\n", horodatage().c_str());
  resume(vers_log);
  std::printf("date fin : %s\n", horodatage().c_str());
  resume(vers_console);
  regle.assign(110, '=');
  ligne_log("%s\n\n", regle.c_str());
  std::fclose(scenario);
  close(log_fd);
  sqlite3_exec(base, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(base);
  return 0;
}
