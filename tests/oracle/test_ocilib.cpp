// The OCILIB-like library over the test Oracle client: loading the client, logons, the
// per-thread error record and its outcome mark, rollback at release, round trips.
// Values and statements are shown end to end by the oracle_* cases of tests/e2e.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "bdd/ocilib.h"
#include "commun/plateforme.h"
#include "fichiers_temporaires.h"

namespace {

// A SQLite database served under the identifier XE, with the logons of the mapping file.
struct client_de_test {
  dossier_temporaire dossier;
  std::string compteur;

  client_de_test() {
    std::string base = (dossier.chemin / "base.db").string();
    sqlite3* connexion = nullptr;
    sqlite3_open(base.c_str(), &connexion);
    sqlite3_exec(connexion, "create table t (x number primary key)", nullptr, nullptr, nullptr);
    sqlite3_close(connexion);
    std::string services = dossier.ecrire("services",
                                          "XE      base.db  scott  tiger\n"
                                          "EXPIRE  base.db  scott  tiger  expire\n"
                                          "EXTERNE base.db  -      -\n");
    compteur = (dossier.chemin / "allers_retours").string();
    setenv("DOUBLE_OCI_SERVICES", services.c_str(), 1);
    setenv("DOUBLE_OCI_ALLERS_RETOURS", compteur.c_str(), 1);
  }
  ~client_de_test() {
    OCI_Cleanup();
    unsetenv("DOUBLE_OCI_SERVICES");
    unsetenv("DOUBLE_OCI_ALLERS_RETOURS");
  }
  // Round trips spent by the process so far, as the client wrote them at its last detach.
  long allers_retours() const {
    std::ifstream fichier(compteur);
    long n = -1;
    fichier >> n;
    return n;
  }
};

struct erreur_lue {
  bool presente;
  int code;
  std::string message;
};

erreur_lue derniere_erreur() {
  OCI_Error* erreur = OCI_GetLastError();
  const char* message = OCI_ErrorGetString(erreur);
  return {erreur != nullptr, OCI_ErrorGetOCICode(erreur), message != nullptr ? message : ""};
}

bool executer(OCI_Connection* connexion, const char* sql) {
  OCI_Statement* instruction = OCI_StatementCreate(connexion);
  bool reussi = OCI_ExecuteStmt(instruction, sql);
  OCI_StatementFree(instruction);
  return reussi;
}

TEST(Ocilib, InitialisationRefuseeSansClientComplet) {
  client_de_test client;
  struct cas {
    const char* dossier;
    const char* echec_environnement;
    const char* raison;
  };
  const cas table[] = {
      {"/dossier/absent", nullptr, nom_client_oracle()},
      {DOSSIER_CLIENT_INCOMPLET, nullptr, "OCIStmtFetch2"},
      {DOSSIER_CLIENT_DOUBLE, "1", "environment"},
  };
  for (const cas& c : table) {
    if (c.echec_environnement != nullptr) setenv("DOUBLE_OCI_ECHEC_ENVIRONNEMENT", c.echec_environnement, 1);
    EXPECT_FALSE(OCI_Initialize(nullptr, c.dossier, OCI_ENV_CONTEXT)) << c.dossier;
    erreur_lue erreur = derniere_erreur();
    EXPECT_TRUE(erreur.presente) << c.dossier;
    EXPECT_EQ(erreur.code, 0) << c.dossier;
    EXPECT_NE(erreur.message.find(c.raison), std::string::npos) << erreur.message;
    EXPECT_EQ(OCI_ConnectionCreate("XE", "scott", "tiger", OCI_SESSION_DEFAULT), nullptr);
    unsetenv("DOUBLE_OCI_ECHEC_ENVIRONNEMENT");
  }
  ASSERT_TRUE(OCI_Initialize(nullptr, DOSSIER_CLIENT_DOUBLE, OCI_ENV_CONTEXT));
  EXPECT_TRUE(OCI_Initialize(nullptr, "/dossier/absent", OCI_ENV_CONTEXT)) << "already loaded";
}

TEST(Ocilib, OuvertureDeSession) {
  client_de_test client;
  ASSERT_TRUE(OCI_Initialize(nullptr, DOSSIER_CLIENT_DOUBLE, OCI_ENV_CONTEXT));
  struct cas {
    const char* base;
    const char* user;
    const char* pwd;
    int code;  // -1: the session opens
  };
  const cas table[] = {
      {"XE", "scott", "tiger", -1},
      {"XE", "SCOTT", "tiger", -1},
      {"EXPIRE", "scott", "tiger", -1},  // a warning at logon leaves the session open
      {"EXTERNE", "", "", -1},           // neither user nor password: external credentials
      {"EXTERNE", nullptr, nullptr, -1},
      {"XE", "", "", 1017},
      {"XE", "scott", "TIGER", 1017},
      {"XE", "scott", "", 1005},
      {"INCONNU", "scott", "tiger", 12154},
      {"xe/avec/barres", "scott", "tiger", 12154},
  };
  for (const cas& c : table) {
    OCI_Connection* connexion = OCI_ConnectionCreate(c.base, c.user, c.pwd, OCI_SESSION_DEFAULT);
    erreur_lue erreur = derniere_erreur();
    if (c.code < 0) {
      EXPECT_NE(connexion, nullptr) << c.base << " " << erreur.message;
      EXPECT_FALSE(erreur.presente) << c.base;
      EXPECT_TRUE(OCI_ConnectionFree(connexion));
      continue;
    }
    EXPECT_EQ(connexion, nullptr) << c.base;
    EXPECT_EQ(erreur.code, c.code) << c.base;
    // The client's message is kept as it gives it, its final newline included.
    EXPECT_EQ(erreur.message.substr(0, 11),
              "ORA-" + std::string(c.code < 10000 ? "0" : "") + std::to_string(c.code) + ": ")
        << erreur.message;
    EXPECT_EQ(erreur.message.back(), '\n');
  }
}

TEST(Ocilib, EnregistrementDErreurEtMarqueDeLAppel) {
  client_de_test client;
  EXPECT_EQ(OCI_ErrorGetString(nullptr), nullptr);
  EXPECT_EQ(OCI_ErrorGetOCICode(nullptr), 0);
  ASSERT_TRUE(OCI_Initialize(nullptr, DOSSIER_CLIENT_DOUBLE, OCI_ENV_CONTEXT));
  OCI_Connection* connexion = OCI_ConnectionCreate("XE", "scott", "tiger", OCI_SESSION_DEFAULT);
  ASSERT_NE(connexion, nullptr);

  // A failed execution is reported until the next call, which the free is.
  OCI_Statement* instruction = OCI_StatementCreate(connexion);
  EXPECT_FALSE(OCI_ExecuteStmt(instruction, "select * from absente"));
  EXPECT_EQ(derniere_erreur().code, 942);
  EXPECT_EQ(derniere_erreur().code, 942) << "reading the record does not change it";
  OCI_StatementFree(instruction);
  EXPECT_FALSE(derniere_erreur().presente);

  // A failure with no reason of its own never shows an earlier one.
  int entier = 7;
  EXPECT_FALSE(OCI_Immediate(connexion, "select x from absente", OCI_ARG_INT, &entier));
  EXPECT_FALSE(OCI_Immediate(connexion, "select x from t", OCI_ARG_INT, &entier));
  erreur_lue sans_raison = derniere_erreur();
  EXPECT_TRUE(sans_raison.presente);
  EXPECT_EQ(sans_raison.code, 0);
  EXPECT_EQ(sans_raison.message, "");
  EXPECT_EQ(entier, 7) << "the output is left as it was";

  // Each thread has its own record.
  EXPECT_FALSE(OCI_Immediate(connexion, "select x from absente", OCI_ARG_INT, &entier));
  erreur_lue autre_fil;
  std::thread([&autre_fil] { autre_fil = derniere_erreur(); }).join();
  EXPECT_FALSE(autre_fil.presente);
  EXPECT_EQ(derniere_erreur().code, 942);

  // The library's own refusals carry code 0 and its message.
  EXPECT_EQ(OCI_StatementCreate(nullptr), nullptr);
  EXPECT_EQ(derniere_erreur().code, 0);
  EXPECT_NE(derniere_erreur().message, "");
  EXPECT_FALSE(OCI_Immediate(connexion, "select 1 from dual", 42, &entier));
  EXPECT_NE(derniere_erreur().message.find("42"), std::string::npos);
  EXPECT_TRUE(OCI_ConnectionFree(connexion));
}

// An integer output fails on a number it cannot hold, with the client's overflow error; a text
// that is no number gives 0 without failing.
TEST(Ocilib, EntierHorsDes32BitsEchoue) {
  client_de_test client;
  ASSERT_TRUE(OCI_Initialize(nullptr, DOSSIER_CLIENT_DOUBLE, OCI_ENV_CONTEXT));
  OCI_Connection* connexion = OCI_ConnectionCreate("XE", "scott", "tiger", OCI_SESSION_DEFAULT);
  ASSERT_NE(connexion, nullptr);
  for (const char* requete : {"select 3000000000 from dual", "select -2147483649 from dual",
                              "select '3000000000' from dual"}) {
    int entier = 7;
    EXPECT_FALSE(OCI_Immediate(connexion, requete, OCI_ARG_INT, &entier)) << requete;
    EXPECT_EQ(derniere_erreur().code, 22053) << requete;
    EXPECT_EQ(derniere_erreur().message, "OCI-22053: overflow error\n") << requete;
    EXPECT_EQ(entier, 7) << "the output is left as it was: " << requete;
  }
  int entier = 7;
  EXPECT_TRUE(OCI_Immediate(connexion, "select 'abc' from dual", OCI_ARG_INT, &entier));
  EXPECT_EQ(entier, 0);
  EXPECT_FALSE(derniere_erreur().presente);
  EXPECT_TRUE(OCI_ConnectionFree(connexion));
}

TEST(Ocilib, SansModeContexteAucunEnregistrementNEstDonne) {
  client_de_test client;
  ASSERT_TRUE(OCI_Initialize(nullptr, DOSSIER_CLIENT_DOUBLE, OCI_ENV_DEFAULT));
  EXPECT_EQ(OCI_ConnectionCreate("INCONNU", "scott", "tiger", OCI_SESSION_DEFAULT), nullptr);
  EXPECT_EQ(OCI_GetLastError(), nullptr);
}

TEST(Ocilib, LiberationAnnuleLeTravailEnAttente) {
  client_de_test client;
  ASSERT_TRUE(OCI_Initialize(nullptr, DOSSIER_CLIENT_DOUBLE, OCI_ENV_CONTEXT));
  OCI_Connection* connexion = OCI_ConnectionCreate("XE", "scott", "tiger", OCI_SESSION_DEFAULT);
  ASSERT_NE(connexion, nullptr);
  ASSERT_TRUE(executer(connexion, "insert into t values (1)"));
  ASSERT_TRUE(executer(connexion, "commit"));
  ASSERT_TRUE(executer(connexion, "insert into t values (2)"));
  int nombre = 0;
  ASSERT_TRUE(OCI_Immediate(connexion, "select count(*) from t", OCI_ARG_INT, &nombre));
  EXPECT_EQ(nombre, 2);
  EXPECT_TRUE(OCI_ConnectionFree(connexion));

  // The cleanup frees a connection left open, with the same rollback.
  connexion = OCI_ConnectionCreate("XE", "scott", "tiger", OCI_SESSION_DEFAULT);
  ASSERT_NE(connexion, nullptr);
  ASSERT_TRUE(OCI_Immediate(connexion, "select count(*) from t", OCI_ARG_INT, &nombre));
  EXPECT_EQ(nombre, 1);
  ASSERT_TRUE(executer(connexion, "insert into t values (3)"));
  EXPECT_FALSE(OCI_Cleanup());

  ASSERT_TRUE(OCI_Initialize(nullptr, DOSSIER_CLIENT_DOUBLE, OCI_ENV_CONTEXT));
  connexion = OCI_ConnectionCreate("XE", "scott", "tiger", OCI_SESSION_DEFAULT);
  ASSERT_NE(connexion, nullptr);
  ASSERT_TRUE(OCI_Immediate(connexion, "select count(*) from t", OCI_ARG_INT, &nombre));
  EXPECT_EQ(nombre, 1);
  EXPECT_TRUE(OCI_ConnectionFree(connexion));
}

TEST(Ocilib, AllersRetoursDuServeur) {
  client_de_test client;
  ASSERT_TRUE(OCI_Initialize(nullptr, DOSSIER_CLIENT_DOUBLE, OCI_ENV_CONTEXT));
  auto session = [](auto travail) {
    OCI_Connection* connexion = OCI_ConnectionCreate("XE", "scott", "tiger", OCI_SESSION_DEFAULT);
    ASSERT_NE(connexion, nullptr);
    travail(connexion);
    OCI_ConnectionFree(connexion);
  };
  session([](OCI_Connection*) {});
  long depart = client.allers_retours();
  // Attach, session begin, rollback, session end, detach.
  session([](OCI_Connection*) {});
  EXPECT_EQ(client.allers_retours() - depart, 5);

  depart = client.allers_retours();
  session([](OCI_Connection* connexion) {
    int entier = 0;
    std::string texte;
    EXPECT_TRUE(OCI_Immediate(connexion, "select 42 from dual", OCI_ARG_INT, &entier));
    EXPECT_TRUE(OCI_Immediate(connexion, "select 'abc' from dual", OCI_ARG_TEXT, &texte));
    EXPECT_FALSE(OCI_Immediate(connexion, "select x from t where x < 0", OCI_ARG_INT, &entier));
    EXPECT_TRUE(executer(connexion, "select x from t"));
  });
  // One trip for each statement: a query's first row comes with its execution.
  EXPECT_EQ(client.allers_retours() - depart, 5 + 4);
}

}  // namespace
