// The session and statement layers over the embedded engine: value conversions, failures and
// the error record they leave, and the session's transaction rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "bdd/bdd.h"
#include "commun/run.h"
#include "fichiers_temporaires.h"

namespace {

// The run whose session the tests open and use.
t_run run;

struct session_sqlite {
  explicit session_sqlite(const std::string& tns) {
    testing::internal::CaptureStdout();
    ouvert = connecter_bdd(run, "/@" + tns) == 0;
    console = testing::internal::GetCapturedStdout();
  }
  ~session_sqlite() { liberer_bdd(run); }
  bool ouvert;
  std::string console;
};

bool executer(const std::string& texte) {
  instruction_bdd instruction = bdd_instruction_creer(run.connexion);
  bool reussi = bdd_instruction_executer(instruction, texte);
  bdd_instruction_liberer(instruction);
  return reussi;
}

// A query's outcome as the error report shows it: its integer, or the code and message of
// its failure.
std::string resultat_entier(const std::string& texte) {
  int32_t entier = -907;
  if (bdd_requete_entier(run.connexion, texte, entier)) return std::to_string(entier);
  const erreur_bdd* erreur = bdd_derniere_erreur(run.connexion);
  return "erreur " + std::to_string(bdd_erreur_code(erreur)) + " " + bdd_erreur_message(erreur);
}

// The engine keeps a statement from the second run of its text on: three runs go through
// a new statement, the one kept, and the kept one again.
constexpr int RUNS_JUSQU_AU_CACHE = 3;

TEST(MoteurSqlite, ConversionsEnEntierEtEnTexte) {
  session_sqlite session("sqlite::memory:");
  ASSERT_TRUE(session.ouvert) << session.console;
  // HORS: a number beyond 32 bits, for which the integer query fails.
  constexpr std::optional<int32_t> HORS = std::nullopt;
  struct cas {
    const char* expression;
    std::optional<int32_t> entier;
    const char* texte;
  };
  const cas table[] = {
      {"42", 42, "42"},
      {"null", 0, ""},
      {"-2147483648", -2147483648, "-2147483648"},
      {"2147483647", 2147483647, "2147483647"},
      {"2147483648", HORS, "2147483648"},
      {"-2147483649", HORS, "-2147483649"},
      {"9223372036854775807", HORS, "9223372036854775807"},
      {"'3000000000'", HORS, "3000000000"},
      {"-2147483648.9", -2147483648, "-2147483648.9"},
      {"3.99", 3, "3.99"},
      {"-3.99", -3, "-3.99"},
      {"12.0", 12, "12"},
      {"0.5", 0, "0.5"},
      {"-3.25", -3, "-3.25"},
      {"1e300", HORS, nullptr},
      {"'17'", 17, "17"},
      {"' -17.8 '", -17, " -17.8 "},
      {"'+5'", 5, "+5"},
      {"'.5'", 0, ".5"},
      {"'abc'", 0, "abc"},
      {"'12abc'", 0, "12abc"},
      {"'3,5'", 0, "3,5"},
      {"''", 0, ""},
      {"x'41'", 0, "A"},
      {"'premier', 'second'", 0, "premier"},
      {"dummy from dual", 0, "X"},
  };
  for (const cas& c : table) {
    std::string requete = std::string("select ") + c.expression;
    int32_t entier = -1;
    if (c.entier) {
      EXPECT_TRUE(bdd_requete_entier(run.connexion, requete, entier)) << requete;
      EXPECT_EQ(entier, *c.entier) << requete;
    } else {
      EXPECT_EQ(resultat_entier(requete), "erreur 0 valeur hors des entiers 32 bits") << requete;
    }
    if (c.texte == nullptr) continue;
    std::string texte = "ancien";
    EXPECT_TRUE(bdd_requete_texte(run.connexion, requete, texte)) << requete;
    EXPECT_EQ(texte, c.texte) << requete;
  }
}

// The scenario's texts are Windows-1252, SQLite's UTF-8: statements and results cross over.
TEST(MoteurSqlite, TextesConvertisALaFrontiere) {
  session_sqlite session("sqlite::memory:");
  ASSERT_TRUE(session.ouvert) << session.console;
  struct cas {
    const char* expression;
    std::string texte;
  };
  const cas table[] = {
      {"'\xE9t\xE9 \x9C\x80'", "\xE9t\xE9 \x9C\x80"},     // été œ€ there and back
      {"hex('\xE9\x80')", "C3A9E282AC"},                  // stored as UTF-8
      {"length('\xE9\x9C\x80')", "3"},                     // three characters, not seven bytes
      {"cast(x'CEA9' as text) || 'mega'", "\xBFmega"},     // Ω: not in Windows-1252
      {"cast(x'FF41' as text)", "\xBF" "A"},               // invalid UTF-8 stored
      {"cast(x'C3' as text)", "\xBF"},                     // a sequence cut short
      {"cast(x'41C3A900E9' as text)", std::string("A\xE9\0\xBF", 4)},  // a zero byte, then a cut one
  };
  for (const cas& c : table) {
    std::string requete = std::string("select ") + c.expression;
    std::string texte;
    EXPECT_TRUE(bdd_requete_texte(run.connexion, requete, texte)) << requete;
    EXPECT_EQ(texte, c.texte) << requete;
  }
  int32_t entier = 0;
  EXPECT_FALSE(bdd_requete_entier(run.connexion, "select x from caf\xE9", entier));
  EXPECT_STREQ(bdd_erreur_message(bdd_derniere_erreur(run.connexion)), "no such table: caf\xE9");
}

TEST(MoteurSqlite, EchecsEtEnregistrementDErreur) {
  session_sqlite session("sqlite::memory:");
  ASSERT_TRUE(session.ouvert);
  ASSERT_TRUE(executer("create table t (x integer primary key)"));
  EXPECT_EQ(bdd_derniere_erreur(run.connexion), nullptr);

  struct cas {
    const char* texte;
    int code;
    const char* message;
  };
  const cas table[] = {
      {"select x from t where x < 0", 0, ""},                     // no row
      {"select * from absente", 1, "no such table: absente"},     // rejected
      {"insert into t values (null)", 0, ""},                     // not a query: executed all the same
      {"select from", 1, "near \"from\": syntax error"},
      {"select x from t where x = 1 and 0", 0, ""},               // no row after an error: code 0
      {"select abs(-9223372036854775807 - 1)", 1, "integer overflow"},  // error at the first row
      {"", 0, "instruction SQL vide"},
      {"select 1; select 2", 0, "une seule instruction SQL par commande"},
  };
  // Each text fails alike whether its statement is new or kept.
  for (int tour = 0; tour < RUNS_JUSQU_AU_CACHE; ++tour) {
    for (const cas& c : table) {
      int32_t entier = 1234;
      EXPECT_FALSE(bdd_requete_entier(run.connexion, c.texte, entier)) << c.texte;
      EXPECT_EQ(entier, 1234) << "the output is untouched: " << c.texte;
      const erreur_bdd* erreur = bdd_derniere_erreur(run.connexion);
      ASSERT_NE(erreur, nullptr) << c.texte;
      EXPECT_EQ(bdd_erreur_code(erreur), c.code) << c.texte << ", run " << tour;
      EXPECT_STREQ(bdd_erreur_message(erreur), c.message) << c.texte << ", run " << tour;
    }
  }
  int32_t compte = 0;
  EXPECT_TRUE(bdd_requete_entier(run.connexion, "select count(*) from t", compte));
  EXPECT_EQ(compte, RUNS_JUSQU_AU_CACHE) << "the insert given to a one-value query stands";
  EXPECT_EQ(bdd_derniere_erreur(run.connexion), nullptr);
  EXPECT_EQ(bdd_erreur_code(nullptr), 0);
  EXPECT_STREQ(bdd_erreur_message(nullptr), "");

  // The plain statement: a failure is readable until the free, which clears the record.
  instruction_bdd instruction = bdd_instruction_creer(run.connexion);
  EXPECT_FALSE(bdd_instruction_executer(instruction, "insert into t values (1)"));
  EXPECT_EQ(bdd_erreur_code(bdd_derniere_erreur(run.connexion)), 19);
  bdd_instruction_liberer(instruction);
  EXPECT_EQ(bdd_derniere_erreur(run.connexion), nullptr);
  EXPECT_TRUE(executer("select 1")) << "a query given to a plain statement succeeds";
  EXPECT_TRUE(executer("select 1;  -- commentaire\n ;")) << "blanks, semicolons and comments may follow";
}

TEST(MoteurSqlite, UneInstructionGardeeSuitLesChangementsDeSchema) {
  session_sqlite session("sqlite::memory:");
  ASSERT_TRUE(session.ouvert);
  ASSERT_TRUE(executer("create table t (x integer)"));
  ASSERT_TRUE(executer("insert into t values (7)"));
  struct etape {
    const char* instruction;  // run first, when not null
    const char* requete;
    const char* attendu;      // of each of the query's runs
  };
  const etape etapes[] = {
      {nullptr, "select * from t", "7"},
      {"drop table t", "select * from t", "erreur 1 no such table: t"},
      {"create table t (y integer, x integer)", "select * from t", "erreur 0 "},  // no row
      {"insert into t values (8, 9)", "select * from t", "8"},
      {"alter table t rename column y to z", "select z from t", "8"},
      {nullptr, "select y from t", "erreur 1 no such column: y"},
      {"create temp table t (x integer)", "select * from t", "erreur 0 "},  // the temporary t comes first
      {"insert into temp.t values (3)", "select * from t", "3"},
      {"drop table temp.t", "select * from t", "8"},
      {"create index i on t (z)", "select x from t where z = 8", "9"},
      {nullptr, "select count(*) from t", "1"},
      {"delete from t", "select count(*) from t", "0"},
  };
  for (const etape& e : etapes) {
    if (e.instruction != nullptr) {
      ASSERT_TRUE(executer(e.instruction)) << e.instruction;
    }
    for (int tour = 0; tour < RUNS_JUSQU_AU_CACHE; ++tour) {
      EXPECT_EQ(resultat_entier(e.requete), e.attendu) << e.requete << " after " << (e.instruction ? e.instruction : "")
                                                       << ", run " << tour;
    }
  }
}

TEST(MoteurSqlite, InstructionsGardeesEtTransactions) {
  dossier_temporaire dossier;
  std::string base = dossier.ecrire("base.db", "");
  session_sqlite session("sqlite:" + base);
  ASSERT_TRUE(session.ouvert);
  ASSERT_TRUE(executer("create table t (x integer)"));
  for (int tour = 0; tour < RUNS_JUSQU_AU_CACHE; ++tour) {
    ASSERT_TRUE(executer("insert into t values (1)"));
    EXPECT_EQ(resultat_entier("select count(*) from t"), std::to_string(tour + 1));
  }
  // Nothing is left running: the commit and the rollback go through.
  ASSERT_TRUE(executer("commit"));
  ASSERT_TRUE(executer("insert into t values (1)"));
  ASSERT_TRUE(executer("rollback"));
  EXPECT_EQ(resultat_entier("select count(*) from t"), "3");
  ASSERT_TRUE(executer("savepoint a"));
  ASSERT_TRUE(executer("insert into t values (1)"));
  ASSERT_TRUE(executer("rollback to a"));
  EXPECT_EQ(resultat_entier("select count(*) from t"), "3");
  // A failure at the step of a kept statement leaves the earlier pending work in place.
  ASSERT_TRUE(executer("create unique index u on t (x) where x > 1"));
  ASSERT_TRUE(executer("insert into t values (2)"));
  for (int tour = 0; tour < RUNS_JUSQU_AU_CACHE; ++tour) {
    EXPECT_FALSE(executer("insert into t values (2)"));
    EXPECT_EQ(resultat_entier("insert into t values (2)"), "erreur 19 UNIQUE constraint failed: t.x") << tour;
  }
  EXPECT_EQ(resultat_entier("select count(*) from t"), "4");
  // More texts than the cache keeps: each still gives its own value.
  for (int tour = 0; tour < RUNS_JUSQU_AU_CACHE; ++tour) {
    for (int i = 0; i < 300; i += 1 + tour) {
      ASSERT_EQ(resultat_entier("select " + std::to_string(i) + " + count(*) from t"), std::to_string(i + 4));
    }
  }
}

TEST(MoteurSqlite, LaVueDualEtSesTransactions) {
  session_sqlite session("sqlite::memory:");
  ASSERT_TRUE(session.ouvert);
  ASSERT_TRUE(executer("create table t (x integer primary key)"));
  ASSERT_TRUE(executer("insert into t values (5)"));
  // The view is there for the first statement that can see it, and changes nothing else.
  EXPECT_EQ(resultat_entier("select count(*) from sqlite_temp_master where name = 'dual'"), "1");
  EXPECT_EQ(resultat_entier("select last_insert_rowid()"), "5");
  EXPECT_EQ(resultat_entier("select count(*) from DUAL"), "1");
  // A rollback of the transaction, or of a savepoint, that created the view does not take it away.
  const char* retours[][2] = {{"savepoint a", "rollback to a"}, {"savepoint b", "rollback"}, {"commit", "rollback"}};
  for (const auto& retour : retours) {
    ASSERT_TRUE(executer(retour[0]));
    for (int tour = 0; tour < RUNS_JUSQU_AU_CACHE; ++tour) {
      std::string texte;
      EXPECT_TRUE(bdd_requete_texte(run.connexion, "select dummy from dual", texte));
      EXPECT_EQ(texte, "X");
    }
    ASSERT_TRUE(executer(retour[1]));
    std::string texte;
    EXPECT_TRUE(bdd_requete_texte(run.connexion, "select dummy from dual", texte)) << retour[1];
    EXPECT_EQ(texte, "X") << retour[1];
    EXPECT_EQ(resultat_entier("select count(*) from sqlite_temp_master"), "1") << retour[1];
  }
  EXPECT_FALSE(executer("create temp view dual as select 1")) << "the view is the session's";
}

TEST(MoteurSqlite, SeulLeTravailValideSurvitALaSession) {
  dossier_temporaire dossier;
  std::string base = dossier.ecrire("base.db", "");
  {
    session_sqlite session("sqlite:" + base);
    ASSERT_TRUE(session.ouvert) << session.console;
    ASSERT_TRUE(executer("create table t (x integer)"));
    ASSERT_TRUE(executer("insert into t values (1)"));
    ASSERT_TRUE(executer("commit"));
    ASSERT_TRUE(executer("insert into t values (2)"));
    EXPECT_FALSE(executer("insert into absente values (3)"));
    int32_t compte = 0;
    ASSERT_TRUE(bdd_requete_entier(run.connexion, "select count(*) from t", compte));
    EXPECT_EQ(compte, 2) << "a failed statement leaves earlier pending work in place";
  }
  {
    session_sqlite session("sqlite:" + base);
    ASSERT_TRUE(session.ouvert);
    std::string valeurs;
    ASSERT_TRUE(bdd_requete_texte(run.connexion, "select group_concat(x) from t", valeurs));
    EXPECT_EQ(valeurs, "1");
  }
}

TEST(MoteurSqlite, OuvertureRefusee) {
  dossier_temporaire dossier;
  struct cas {
    std::string tns;
    std::string console;
  };
  const cas table[] = {
      // A file that cannot be opened is named, as the engine was given it.
      {"sqlite:" + (dossier.chemin / "absente.db").string(),
       "Erreur de connexion 14 : unable to open database file (fichier " + (dossier.chemin / "absente.db").string() +
           ")\n"},
      {"sqlite:" + dossier.ecrire("texte.db", std::string(200, 't')), "Erreur de connexion 26 : file is not a database\n"},
  };
  for (const cas& c : table) {
    session_sqlite session(c.tns);
    EXPECT_FALSE(session.ouvert) << c.tns;
    EXPECT_EQ(session.console, c.console) << c.tns;
  }
  EXPECT_FALSE(std::filesystem::exists(dossier.chemin / "absente.db"));
  // A path written in Windows-1252 names the file the system knows by that name: made here
  // through a Unicode name, UTF-8 bytes on Linux and UTF-16 on Windows.
  std::filesystem::path accentuee = dossier.chemin / std::filesystem::path(u8"r\u00E9sultats.db");
  std::ofstream(accentuee, std::ios::binary).close();
  ASSERT_TRUE(std::filesystem::exists(accentuee));
  {
    // One session at a time: the run has one connection, and each is released before the next.
    session_sqlite chemin_accentue("sqlite:" + dossier.chemin.string() + "/r\xE9sultats.db");
    EXPECT_TRUE(chemin_accentue.ouvert) << chemin_accentue.console;
  }
  {
    session_sqlite uri("sqlite:file:" + (dossier.chemin / "nouvelle.db").string() + "?mode=rwc");
    EXPECT_TRUE(uri.ouvert) << uri.console;
  }
}

}  // namespace
