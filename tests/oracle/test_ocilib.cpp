// The OCILIB-like library over the test Oracle client: loading the client, logons, the
// per-thread error record and its outcome mark, rollback at release, round trips.
// Values and statements are shown end to end by the oracle_* cases of tests/e2e.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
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

TEST(Ocilib, AvertissementALOuvertureGardeParLaConnexion) {
  client_de_test client;
  ASSERT_TRUE(OCI_Initialize(nullptr, DOSSIER_CLIENT_DOUBLE, OCI_ENV_CONTEXT));
  OCI_Connection* sans = OCI_ConnectionCreate("XE", "scott", "tiger", OCI_SESSION_DEFAULT);
  OCI_Connection* averti = OCI_ConnectionCreate("EXPIRE", "scott", "tiger", OCI_SESSION_DEFAULT);
  ASSERT_NE(sans, nullptr);
  ASSERT_NE(averti, nullptr);
  EXPECT_FALSE(derniere_erreur().presente) << "the warning is no failure";
  EXPECT_EQ(OCI_ConnectionGetWarning(sans), nullptr);
  OCI_Error* avertissement = OCI_ConnectionGetWarning(averti);
  EXPECT_EQ(OCI_ErrorGetOCICode(avertissement), 28002);
  EXPECT_EQ(std::string(OCI_ErrorGetString(avertissement)), "ORA-28002: the password will expire within 7 days\n");
  // It stays with the connection, whatever the calls after it.
  int entier = 0;
  EXPECT_FALSE(OCI_Immediate(averti, "select x from absente", OCI_ARG_INT, &entier));
  EXPECT_EQ(OCI_ErrorGetOCICode(OCI_ConnectionGetWarning(averti)), 28002);
  EXPECT_EQ(OCI_ConnectionGetWarning(nullptr), nullptr);
  EXPECT_TRUE(OCI_ConnectionFree(sans));
  EXPECT_TRUE(OCI_ConnectionFree(averti));
}

// LONG and CLOB values are read whole up to OCI_SIZE_LONG bytes; past it, or for any text the
// client cut to its area, the query fails with the client's truncation warning.
TEST(Ocilib, TexteLongLuEntierOuRefuse) {
  client_de_test client;
  ASSERT_TRUE(OCI_Initialize(nullptr, DOSSIER_CLIENT_DOUBLE, OCI_ENV_CONTEXT));
  OCI_Connection* connexion = OCI_ConnectionCreate("XE", "scott", "tiger", OCI_SESSION_DEFAULT);
  ASSERT_NE(connexion, nullptr);
  ASSERT_TRUE(executer(connexion, "create table docs (id number, c clob, l long)"));
  // hex(zeroblob(n)) is a text of 2n zeros: 'a' repeated 2n times once replaced.
  auto texte_de = [](long longueur) {
    return "replace(hex(zeroblob(" + std::to_string(longueur / 2) + ")), '0', 'a')" + (longueur % 2 ? " || 'a'" : "");
  };
  struct cas {
    const char* colonne;
    long longueur;
    bool lu;
  };
  const cas table[] = {
      {"c", 5000, true},
      {"l", 6000, true},
      {"c", OCI_SIZE_LONG, true},
      {"l", OCI_SIZE_LONG, true},
      {"c", OCI_SIZE_LONG + 1L, false},
      {"l", 3L * OCI_SIZE_LONG, false},
  };
  for (const cas& c : table) {
    std::string valeur = texte_de(c.longueur);
    ASSERT_TRUE(executer(connexion, "delete from docs"));
    ASSERT_TRUE(executer(connexion, ("insert into docs values (1, " + valeur + ", " + valeur + ")").c_str()));
    std::string texte = "avant";
    std::string requete = std::string("select ") + c.colonne + " from docs";
    EXPECT_EQ(OCI_Immediate(connexion, requete.c_str(), OCI_ARG_TEXT, &texte), c.lu) << c.colonne << c.longueur;
    if (c.lu) {
      EXPECT_EQ(texte, std::string(static_cast<std::size_t>(c.longueur), 'a')) << c.colonne << c.longueur;
    } else {
      EXPECT_EQ(texte, "avant") << "nothing of a value cut is stored";
      EXPECT_EQ(derniere_erreur().code, 24345);
      EXPECT_EQ(derniere_erreur().message.substr(0, 11), "ORA-24345: ");
    }
  }
  // A text the client describes shorter than its value (an expression taken as VARCHAR2(4000)).
  std::string texte;
  EXPECT_FALSE(OCI_Immediate(connexion, ("select " + texte_de(4001) + " from dual").c_str(), OCI_ARG_TEXT, &texte));
  EXPECT_EQ(derniere_erreur().code, 24345);
  int entier = 0;
  EXPECT_FALSE(OCI_Immediate(connexion, ("select " + texte_de(4001) + " from dual").c_str(), OCI_ARG_INT, &entier));
  EXPECT_EQ(derniere_erreur().code, 24345);
  EXPECT_TRUE(OCI_ConnectionFree(connexion));
}

// OCI_Break from another thread stops the call on the server: it fails with ORA-01013 well before
// its end, and the session goes on.
TEST(Ocilib, InterruptionDepuisUnAutreFil) {
  client_de_test client;
  ASSERT_TRUE(OCI_Initialize(nullptr, DOSSIER_CLIENT_DOUBLE, OCI_ENV_CONTEXT));
  OCI_Connection* connexion = OCI_ConnectionCreate("XE", "scott", "tiger", OCI_SESSION_DEFAULT);
  ASSERT_NE(connexion, nullptr);
  ASSERT_TRUE(executer(connexion, "insert into t values (1)"));
  bool interrompu = false;
  std::thread interrupteur([connexion, &interrompu] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    interrompu = OCI_Break(connexion);
  });
  auto debut = std::chrono::steady_clock::now();
  OCI_Statement* instruction = OCI_StatementCreate(connexion);
  EXPECT_FALSE(OCI_ExecuteStmt(instruction, "BEGIN DBMS_SESSION.SLEEP(30); END;"));
  erreur_lue erreur = derniere_erreur();
  OCI_StatementFree(instruction);
  interrupteur.join();
  EXPECT_TRUE(interrompu);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(20));
  EXPECT_EQ(erreur.code, 1013);
  EXPECT_EQ(erreur.message.substr(0, 11), "ORA-01013: ");
  int nombre = 0;
  EXPECT_TRUE(OCI_Immediate(connexion, "select count(*) from t", OCI_ARG_INT, &nombre));
  EXPECT_EQ(nombre, 1) << "the pending work outlives the break";
  EXPECT_FALSE(OCI_Break(nullptr));
  EXPECT_TRUE(OCI_ConnectionFree(connexion));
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
