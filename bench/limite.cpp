// The physical limit of a benchmark scenario: the same tests as varnok, in one process, each
// distinct statement prepared once and kept, the same log and console bytes written with the
// same system calls (one write(2) per log line, standard output line-buffered). It does only
// the work that no tool running these tests can skip.
// It knows only the keywords the generator writes; the scenario language itself is varnok's.
//
// Usage: varnok_limite BASE SCENARIO   (BASE: a database file, or :memory:)
#include <fcntl.h>
#include <langinfo.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <clocale>
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "horodatage.h"

namespace {

sqlite3* base = nullptr;
const char* nom_base = "";
int log_fd = -1;
std::string id_test, txt_test, theo, requete, ligne_verdict;
std::vector<std::pair<std::string, std::string>> variables;
std::unordered_map<std::string, sqlite3_stmt*> preparees;
int nb_tests = 0, nb_ok = 0, nb_ko = 0;
bool reel_est_entier = false;
long long reel_entier = 0;
std::string reel_texte;

void vers_log(std::string_view texte) {
  if (write(log_fd, texte.data(), texte.size()) < 0) std::perror("log");
}

void vers_console(std::string_view texte) { std::fwrite(texte.data(), 1, texte.size(), stdout); }

// {name} references replaced by the variables stored by SET.
void substituer(std::string_view texte, std::string& sortie) {
  sortie.clear();
  for (;;) {
    std::size_t accolade = texte.find('{');
    std::size_t fin = accolade == std::string_view::npos ? accolade : texte.find('}', accolade);
    if (fin == std::string_view::npos) break;
    sortie.append(texte.substr(0, accolade));
    std::string_view nom = texte.substr(accolade + 1, fin - accolade - 1);
    for (const auto& variable : variables) {
      if (variable.first == nom) sortie += variable.second;
    }
    texte.remove_prefix(fin + 1);
  }
  sortie.append(texte);
}

void executer(std::string_view texte, int type) {
  substituer(texte, requete);
  sqlite3_stmt*& stmt = preparees[requete];
  if (stmt == nullptr) sqlite3_prepare_v3(base, requete.data(), static_cast<int>(requete.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  bool reussi = stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW;
  if (type == 1) {
    reel_est_entier = true;
    reel_entier = reussi ? sqlite3_column_int64(stmt, 0) : -907;
  } else if (type == 2) {
    reel_est_entier = false;
    const unsigned char* valeur = reussi ? sqlite3_column_text(stmt, 0) : nullptr;
    reel_texte = valeur != nullptr ? reinterpret_cast<const char*>(valeur) : (reussi ? "" : "?");
  }
  if (stmt != nullptr) sqlite3_reset(stmt);
}

void ajouter_entier(std::string& sortie, long long valeur) {
  char chiffres[24];
  char* fin = chiffres + sizeof chiffres;
  char* debut = fin;
  unsigned long long reste = valeur < 0 ? 0ULL - static_cast<unsigned long long>(valeur) : static_cast<unsigned long long>(valeur);
  do {
    *--debut = static_cast<char>('0' + reste % 10);
    reste /= 10;
  } while (reste > 0);
  if (valeur < 0) *--debut = '-';
  sortie.append(debut, static_cast<std::size_t>(fin - debut));
}

// The verdict line, "%-6.6s - %s (theo %s, reel %d)" in a field of 100, then " : OK".
void verdict(char operateur) {
  bool egal;
  if (reel_est_entier) {
    egal = std::atoll(theo.c_str()) == reel_entier;
  } else {
    egal = theo == reel_texte;
  }
  bool tient = operateur == '=' ? egal : !egal;
  std::string& l = ligne_verdict;
  l.assign(id_test, 0, 6);
  if (l.size() < 6) l.append(6 - l.size(), ' ');
  l.append(" - ").append(txt_test).append(" (theo ").append(theo).append(", reel ");
  if (reel_est_entier) {
    ajouter_entier(l, reel_entier);
  } else {
    l.append(reel_texte);
  }
  l += ')';
  if (l.size() < 100) l.append(100 - l.size(), ' ');
  l.append(tient ? " : OK\n" : " : KO\n");
  vers_log(l);
  vers_console(l);
  ++(tient ? nb_ok : nb_ko);
}

void titre(std::string_view valeur) {
  std::string regle(110, '=');
  regle += '\n';
  vers_log(regle);
  vers_log(std::string("Mesures - ").append(valeur) += '\n');
  vers_log("Application : varnok \t\tClient : Banc d'essai\n");
  vers_log(std::string("sur BDD @sqlite:").append(nom_base) += '\n');
  vers_log("date debut : " + horodatage() + "\n");
  vers_log(regle);
}

// The keyword told by its first two letters, the only ones the generator's keywords need.
void executer_ligne(std::string_view l) {
  if (l.size() < 2) return;
  auto apres = [&l](std::size_t n) { return l.substr(std::min(l.size(), n)); };
  switch (l[0]) {
    case 'T':
      if (l[1] == 'I') return titre(apres(6));           // TITLE
      if (l[1] == 'X') {                                 // TXT
        txt_test = apres(4);
        return;
      }
      if (l[1] == 'H' && l.size() > 3 && l[3] == 'O') return substituer(apres(5), theo);  // THEO
      if (l[1] == 'H') {                                 // THEME
        std::string ligne = ">> ";
        ligne.append(apres(6)) += '\n';
        vers_log(ligne);
        return vers_console(ligne);
      }
      return;
    case 'I':                                            // ID
      id_test = apres(3);
      ++nb_tests;
      return;
    case 'A': return verdict(l.size() > 6 ? l[6] : '?');  // ASSERT
    case 'S':
      if (l.size() > 3 && l[1] == 'Q') return executer(apres(5), l[3] == 'I' ? 1 : l[3] == 'S' ? 2 : 0);  // SQLI, SQLS, SQLX
      if (l[1] == 'E') {                                 // SET
        std::string_view affectation = apres(4);
        std::size_t egal = affectation.find('=');
        if (egal == std::string_view::npos) return;
        std::string valeur;
        substituer(affectation.substr(egal + 1), valeur);
        std::string_view nom = affectation.substr(0, egal);
        for (auto& variable : variables) {
          if (variable.first == nom) {
            variable.second = valeur;
            return;
          }
        }
        variables.emplace_back(nom, valeur);
      }
      return;
    default: return;
  }
}

std::string resume() {
  char zone[200];
  std::snprintf(zone, sizeof zone, "nb tests : %d,    dont KO : %d (%3.2lf%%) et OK : %d (%3.2lf%%)\n", nb_tests, nb_ko,
                static_cast<double>(static_cast<long double>(nb_ko) * 100 / nb_tests), nb_ok,
                static_cast<double>(static_cast<long double>(nb_ok) * 100 / nb_tests));
  return zone;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: varnok_limite BASE SCENARIO\n");
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  nom_base = argv[1];
  sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  std::FILE* scenario = std::fopen(argv[2], "rb");
  std::string chemin_log = argv[2];
  chemin_log = chemin_log.substr(0, chemin_log.rfind('.')) + ".LOG";
  log_fd = open(chemin_log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (scenario == nullptr || log_fd < 0 ||
      sqlite3_open_v2(argv[1], &base, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "ouverture impossible\n");
    return 1;
  }
  // The whole scenario in memory, its lines cut in place.
  std::string texte;
  char morceau[1 << 16];
  for (std::size_t lus; (lus = std::fread(morceau, 1, sizeof morceau, scenario)) > 0;) texte.append(morceau, lus);
  std::fclose(scenario);

  // The console's accented letters as varnok writes them: in UTF-8 under a UTF-8 locale, else
  // in Windows-1252, as they stand.
  std::setlocale(LC_ALL, "");
  bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const char* a_grave = utf8 ? "\xC3\xA0" : "\xE0";
  const char* e_aigu = utf8 ? "\xC3\xA9" : "\xE9";
  vers_console(std::string("VARNOK v1.5 - Petit outil de test fait ") + a_grave + " la maison - par Tavrelin\n");
  vers_console("./varnok.ini\n");
  sqlite3_exec(base, "pragma cache_size = -8192; BEGIN", nullptr, nullptr, nullptr);
  vers_console(std::string("\nConnect") + e_aigu + " en   0.00 secondes\n");
  vers_console("\ndate debut : " + horodatage() + "\n");

  std::string_view reste = texte;
  while (!reste.empty()) {
    std::size_t fin = reste.find('\n');
    std::string_view ligne = reste.substr(0, fin);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    executer_ligne(ligne);
    reste.remove_prefix(fin == std::string_view::npos ? reste.size() : fin + 1);
  }

  // The closing lines, each in its own write as varnok writes them.
  vers_log(std::string(110, '-') + "\n");
  vers_log("date fin : " + horodatage() + "\n");
  vers_log(resume());
  vers_log(std::string(110, '=') + "\n\n");
  vers_console("date fin : " + horodatage() + "\n");
  vers_console(resume());
  vers_console(std::string("\nDur") + e_aigu + "e traitement   0.00 secondes\n");
  close(log_fd);
  for (auto& [texte_requete, stmt] : preparees) sqlite3_finalize(stmt);
  sqlite3_exec(base, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(base);
  return 0;
}
