// Benchmark inputs: a scenario of N tests, the same tests as one sqlite3 shell script, the
// varnok.ini of the run, and the 100,000-row database of the file benchmark.
// What is measured on these inputs, and how, is run.sh's.
//
// Usage: varnok_generer memoire N FOLDER   tests on a small table the scenario creates first
//        varnok_generer fichier N FOLDER   tests on FOLDER/banc.db, by key and by range count
//        varnok_generer base FILE          creates the 100,000-row database FILE
//        varnok_generer oracle N FOLDER    the memoire tests for the Oracle client double
//        varnok_generer postgres N FOLDER CONNECTION   the memoire tests on a PostgreSQL server
// The scenario is FOLDER/banc.sce, the shell script FOLDER/banc.sql (verdicts computed in SQL),
// the same queries alone FOLDER/banc_simple.sql, the settings FOLDER/varnok.ini. The oracle set
// has no shell script: FOLDER/banc.db holds the small table with Oracle's column types,
// FOLDER/services.txt maps the service BANC to it, and beside banc.sce stand instructions.sce
// (N plain statements) and vide.sce (no command at all), whose round trips are the run's fixed
// ones. The postgres set has banc_psql.sql (the queries alone, for psql) and banc_pgtap.sql
// (the same checks for pg_prove). A test ID, TXT, THEO, SQLI or SQLS, ASSERT=; a THEME every
// 100 tests; one test in ten takes its key from SET cle=... and {cle}; one test in fifty
// expects a wrong value.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr long NB_LIGNES_MEMOIRE = 100;
constexpr long NB_CLIENTS = 100000;
constexpr long LARGEUR_INTERVALLE = 50;

struct sortie {
  std::FILE* f = nullptr;
  explicit sortie(const std::string& chemin) : f(std::fopen(chemin.c_str(), "w")) {
    if (f == nullptr) {
      std::perror(chemin.c_str());
      std::exit(1);
    }
  }
  ~sortie() { std::fclose(f); }
};

// One test as both tools see it: its query (with the key written as `cle`), its expected
// value and whether the result is read as an integer.
struct test_genere {
  std::string requete_avant, requete_apres;  // the query is requete_avant + key + requete_apres
  long cle;
  std::string theo;
  std::string libelle;
  bool entier;
};

test_genere test_memoire(long i) {
  long k = (i - 1) % NB_LIGNES_MEMOIRE + 1;
  test_genere t;
  t.cle = k;
  t.libelle = "Mesure " + std::to_string(k);
  t.entier = i % 2 == 1;
  if (t.entier) {
    t.requete_avant = "select n from mesures where k = ";
    t.theo = std::to_string(k * 7);
  } else {
    t.requete_avant = "select libelle from mesures where k = ";
    t.theo = "valeur " + std::to_string(k);
  }
  if (i % 50 == 0) t.theo += "0";
  return t;
}

test_genere test_fichier(long i) {
  long k = (i * 7919) % NB_CLIENTS + 1;
  test_genere t;
  t.cle = k;
  t.entier = i % 2 == 0;
  if (t.entier) {
    long fin = k + LARGEUR_INTERVALLE - 1;
    if (fin > NB_CLIENTS) fin = NB_CLIENTS;
    t.libelle = "Clients de " + std::to_string(k) + " a " + std::to_string(k + LARGEUR_INTERVALLE - 1);
    t.requete_avant = "select count(*) from clients where id between ";
    t.requete_apres = " and " + std::to_string(k + LARGEUR_INTERVALLE - 1);
    t.theo = std::to_string(fin - k + 1);
  } else {
    t.libelle = "Nom du client " + std::to_string(k);
    t.requete_avant = "select nom from clients where id = ";
    t.theo = "client " + std::to_string(k);
  }
  if (i % 50 == 0) t.theo += "0";
  return t;
}

// A text as a SQL literal.
std::string litteral(const std::string& texte) {
  std::string sortie = "'";
  for (char c : texte) {
    sortie += c;
    if (c == '\'') sortie += '\'';
  }
  return sortie + "'";
}

void ecrire_ini(const std::string& dossier, const std::string& connexion) {
  sortie ini(dossier + "/varnok.ini");
  std::fprintf(ini.f,
               "[config]\nclient=Banc d'essai\napplication=varnok\ntitre_global=Mesures\nconnexion_BDD=%s\n",
               connexion.c_str());
}

constexpr const char* CREER_MESURES = "create table mesures (k integer primary key, libelle text, n integer)";
constexpr const char* REMPLIR_MESURES =
    "insert into mesures with recursive s(i) as (select 1 union all select i + 1 from s where i < 100) "
    "select i, 'valeur ' || i, i * 7 from s";

// The tests of a set, in the scenario and, for each file given: the shell script that computes
// the verdicts in SQL (`sql`), the same queries alone (`simples`, the key written out), and the
// same checks as pgTAP assertions (`tap`).
void ecrire_tests(bool memoire, long n, std::FILE* sce, std::FILE* sql, std::FILE* simples = nullptr,
                  std::FILE* tap = nullptr) {
  for (long i = 1; i <= n; ++i) {
    test_genere t = memoire ? test_memoire(i) : test_fichier(i);
    if (i % 100 == 1) {
      std::fprintf(sce, "THEME Groupe %ld\n", i / 100 + 1);
      if (sql) std::fprintf(sql, "select '>> Groupe %ld';\n", i / 100 + 1);
    }
    bool variable = i % 10 == 0;
    std::string cle_sce = variable ? "{cle}" : std::to_string(t.cle);
    std::string cle_sql = variable ? "@cle" : std::to_string(t.cle);
    if (variable) {
      std::fprintf(sce, "SET cle=%ld\n", t.cle);
      if (sql) std::fprintf(sql, ".parameter set @cle %ld\n", t.cle);
    }
    std::fprintf(sce, "ID T%ld\nTXT %s\nTHEO %s\n%s %s%s%s\nASSERT=\n", i, t.libelle.c_str(), t.theo.c_str(),
                 t.entier ? "SQLI" : "SQLS", t.requete_avant.c_str(), cle_sce.c_str(), t.requete_apres.c_str());
    // An integer result is compared as an integer, with THEO read as its leading number.
    std::string attendu = t.entier ? std::to_string(std::atol(t.theo.c_str())) : litteral(t.theo);
    if (simples) std::fprintf(simples, "%s%ld%s;\n", t.requete_avant.c_str(), t.cle, t.requete_apres.c_str());
    if (tap) {
      std::fprintf(tap, "select is((%s%ld%s), %s, %s);\n", t.requete_avant.c_str(), t.cle, t.requete_apres.c_str(),
                   attendu.c_str(), litteral("T" + std::to_string(i) + " " + t.libelle).c_str());
    }
    if (!sql) continue;
    std::fprintf(sql,
                 "select printf('%%-100s : %%s', printf('%%-6.6s - %%s (theo %%s, reel %%s)', 'T%ld', %s, %s, r), "
                 "case when r = %s then 'OK' else 'KO' end) from (select (%s%s%s) as r);\n",
                 i, litteral(t.libelle).c_str(), litteral(t.theo).c_str(), attendu.c_str(), t.requete_avant.c_str(),
                 cle_sql.c_str(), t.requete_apres.c_str());
  }
}

void generer(bool memoire, long n, const std::string& dossier) {
  sortie sce(dossier + "/banc.sce");
  sortie sql(dossier + "/banc.sql");
  sortie simples(dossier + "/banc_simple.sql");
  std::fprintf(sce.f, "# %ld tests %s\nTITLE Banc %s %ld tests\n", n,
               memoire ? "sur une table en memoire" : "sur une base de 100000 lignes", memoire ? "memoire" : "fichier",
               n);
  // The shell runs in one transaction, as varnok's session does.
  for (std::FILE* script : {sql.f, simples.f}) std::fprintf(script, "BEGIN;\n");
  if (memoire) {
    std::fprintf(sce.f, "SQLX %s\nSQLX %s\n", CREER_MESURES, REMPLIR_MESURES);
    for (std::FILE* script : {sql.f, simples.f}) std::fprintf(script, "%s;\n%s;\n", CREER_MESURES, REMPLIR_MESURES);
  }
  ecrire_tests(memoire, n, sce.f, sql.f, simples.f);
  for (std::FILE* script : {sql.f, simples.f}) std::fprintf(script, "ROLLBACK;\n");
  ecrire_ini(dossier, memoire ? "/@sqlite::memory:" : "/@sqlite:banc.db");
}

int verifier(sqlite3* base, int code) {
  if (code != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", sqlite3_errmsg(base));
    std::exit(1);
  }
  return code;
}

void generer_oracle(long n, const std::string& dossier) {
  std::string chemin_base = dossier + "/banc.db";
  std::remove(chemin_base.c_str());
  sqlite3* base = nullptr;
  verifier(base, sqlite3_open(chemin_base.c_str(), &base));
  std::string remplir = "create table mesures (k number primary key, libelle varchar2(40), n number);" +
                        std::string(REMPLIR_MESURES) + ";";
  verifier(base, sqlite3_exec(base, remplir.c_str(), nullptr, nullptr, nullptr));
  sqlite3_close(base);
  {
    sortie sce(dossier + "/banc.sce");
    std::fprintf(sce.f, "# %ld tests sur le client Oracle de test\nTITLE Banc oracle %ld tests\n", n, n);
    ecrire_tests(true, n, sce.f, nullptr);
  }
  {
    sortie sce(dossier + "/instructions.sce");
    std::fprintf(sce.f, "# %ld instructions sur le client Oracle de test\n", n);
    for (long i = 1; i <= n; ++i) {
      std::fprintf(sce.f, "SQLX update mesures set n = n where k = %ld\n", (i - 1) % NB_LIGNES_MEMOIRE + 1);
    }
  }
  sortie(dossier + "/vide.sce");
  {
    sortie services(dossier + "/services.txt");
    std::fprintf(services.f, "BANC banc.db banc banc\n");
  }
  ecrire_ini(dossier, "banc/banc@BANC");
}

// The memoire tests on a PostgreSQL server: the scenario, the same queries for psql
// (banc_psql.sql) and the same checks for pg_prove (banc_pgtap.sql, pgTAP). Each creates and
// fills the table in its transaction and rolls everything back at the end.
void generer_postgres(long n, const std::string& dossier, const std::string& connexion) {
  sortie sce(dossier + "/banc.sce");
  sortie psql(dossier + "/banc_psql.sql");
  sortie tap(dossier + "/banc_pgtap.sql");
  std::fprintf(sce.f, "# %ld tests sur PostgreSQL\nTITLE Banc postgres %ld tests\nSQLX %s\nSQLX %s\n", n, n,
               CREER_MESURES, REMPLIR_MESURES);
  for (std::FILE* script : {psql.f, tap.f}) std::fprintf(script, "BEGIN;\n%s;\n%s;\n", CREER_MESURES, REMPLIR_MESURES);
  std::fprintf(tap.f, "select plan(%ld);\n", n);
  ecrire_tests(true, n, sce.f, nullptr, psql.f, tap.f);
  std::fprintf(psql.f, "ROLLBACK;\n");
  std::fprintf(tap.f, "select * from finish();\nROLLBACK;\n");
  ecrire_ini(dossier, connexion);
}

void creer_base(const std::string& chemin) {
  std::remove(chemin.c_str());
  sqlite3* base = nullptr;
  verifier(base, sqlite3_open(chemin.c_str(), &base));
  std::string remplir =
      "create table clients (id integer primary key, nom text not null, solde integer not null);"
      "insert into clients with recursive s(i) as (select 1 union all select i + 1 from s where i < " +
      std::to_string(NB_CLIENTS) + ") select i, 'client ' || i, (i * 37) % 1000 from s;";
  verifier(base, sqlite3_exec(base, remplir.c_str(), nullptr, nullptr, nullptr));
  sqlite3_close(base);
}

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: varnok_generer memoire|fichier|oracle N DOSSIER | varnok_generer postgres N DOSSIER CONNEXION"
               " | varnok_generer base FICHIER\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "base") == 0) {
    creer_base(argv[2]);
    return 0;
  }
  if (argc == 5 && std::strcmp(argv[1], "postgres") == 0) {
    long n = std::atol(argv[2]);
    if (n <= 0) usage();
    generer_postgres(n, argv[3], argv[4]);
    return 0;
  }
  if (argc != 4) usage();
  long n = std::atol(argv[2]);
  if (n <= 0) usage();
  if (std::strcmp(argv[1], "oracle") == 0) {
    generer_oracle(n, argv[3]);
    return 0;
  }
  bool memoire = std::strcmp(argv[1], "memoire") == 0;
  if (!memoire && std::strcmp(argv[1], "fichier") != 0) usage();
  generer(memoire, n, argv[3]);
  return 0;
}
