// The Oracle client layer over the test Oracle client: loading the client, logons, the reason
// each call gives, rollback at release, round trips.
// Values and statements are shown end to end by the oracle_* cases of tests/e2e.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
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
    oci_decharger();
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

// A session of the test client's service XE, closed when it goes.
struct session_xe {
  connexion_oci* connexion = nullptr;
  raison_echec raison;
  session_xe() { connexion = oci_connecter("XE", "scott", "tiger", raison); }
  ~session_xe() {
    if (connexion != nullptr) oci_deconnecter(connexion, raison);
  }
  bool executer(const char* sql) { return oci_executer(connexion, sql, raison); }
  bool entier(const std::string& sql, int32_t& valeur) { return oci_requete_entier(connexion, sql.c_str(), valeur, raison); }
  bool texte(const std::string& sql, std::string& valeur) { return oci_requete_texte(connexion, sql.c_str(), valeur, raison); }
};

TEST(Ocilib, ChargementRefuseSansClientComplet) {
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
    std::optional<std::string> raison = oci_charger(c.dossier);
    ASSERT_TRUE(raison.has_value()) << c.dossier;
    EXPECT_NE(raison->find(c.raison), std::string::npos) << *raison;
    raison_echec refus;
    EXPECT_EQ(oci_connecter("XE", "scott", "tiger", refus), nullptr);
    EXPECT_EQ(refus.code, 0);
    EXPECT_NE(refus.message, "");
    unsetenv("DOUBLE_OCI_ECHEC_ENVIRONNEMENT");
  }
  ASSERT_EQ(oci_charger(DOSSIER_CLIENT_DOUBLE), std::nullopt);
  EXPECT_EQ(oci_charger("/dossier/absent"), std::nullopt) << "already loaded";
}

TEST(Ocilib, OuvertureDeSession) {
  client_de_test client;
  ASSERT_EQ(oci_charger(DOSSIER_CLIENT_DOUBLE), std::nullopt);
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
      {"XE", "", "", 1017},
      {"XE", "scott", "TIGER", 1017},
      {"XE", "scott", "", 1005},
      {"INCONNU", "scott", "tiger", 12154},
      {"xe/avec/barres", "scott", "tiger", 12154},
  };
  for (const cas& c : table) {
    raison_echec raison{99, "avant"};
    connexion_oci* connexion = oci_connecter(c.base, c.user, c.pwd, raison);
    if (c.code < 0) {
      EXPECT_NE(connexion, nullptr) << c.base << " " << raison.message;
      EXPECT_EQ(raison.code, 0) << c.base;
      EXPECT_EQ(raison.message, "") << c.base;
      EXPECT_TRUE(oci_deconnecter(connexion, raison));
      continue;
    }
    EXPECT_EQ(connexion, nullptr) << c.base;
    EXPECT_EQ(raison.code, c.code) << c.base;
    // The client's message is kept as it gives it, its final newline included.
    EXPECT_EQ(raison.message.substr(0, 11), "ORA-" + std::string(c.code < 10000 ? "0" : "") + std::to_string(c.code) + ": ")
        << raison.message;
    EXPECT_EQ(raison.message.back(), '\n');
  }
}

TEST(Ocilib, AvertissementALOuvertureGardeParLaConnexion) {
  client_de_test client;
  ASSERT_EQ(oci_charger(DOSSIER_CLIENT_DOUBLE), std::nullopt);
  raison_echec raison;
  connexion_oci* sans = oci_connecter("XE", "scott", "tiger", raison);
  connexion_oci* averti = oci_connecter("EXPIRE", "scott", "tiger", raison);
  ASSERT_NE(sans, nullptr);
  ASSERT_NE(averti, nullptr);
  EXPECT_EQ(raison.code, 0) << "the warning is no failure";
  EXPECT_EQ(oci_avertissement(sans), nullptr);
  const raison_echec* avertissement = oci_avertissement(averti);
  ASSERT_NE(avertissement, nullptr);
  EXPECT_EQ(avertissement->code, 28002);
  EXPECT_EQ(avertissement->message, "ORA-28002: the password will expire within 7 days\n");
  // It stays with the connection, whatever the calls after it.
  int32_t entier = 0;
  EXPECT_FALSE(oci_requete_entier(averti, "select x from absente", entier, raison));
  EXPECT_EQ(oci_avertissement(averti)->code, 28002);
  EXPECT_EQ(oci_avertissement(nullptr), nullptr);
  EXPECT_TRUE(oci_deconnecter(sans, raison));
  EXPECT_TRUE(oci_deconnecter(averti, raison));
}

// LONG and CLOB values are read whole up to OCI_TAILLE_LONG bytes; past it, or for any text the
// client cut to its area, the query fails with the client's truncation warning.
TEST(Ocilib, TexteLongLuEntierOuRefuse) {
  client_de_test client;
  ASSERT_EQ(oci_charger(DOSSIER_CLIENT_DOUBLE), std::nullopt);
  session_xe session;
  ASSERT_NE(session.connexion, nullptr);
  ASSERT_TRUE(session.executer("create table docs (id number, c clob, l long)"));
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
      {"c", OCI_TAILLE_LONG, true},
      {"l", OCI_TAILLE_LONG, true},
      {"c", OCI_TAILLE_LONG + 1L, false},
      {"l", 3L * OCI_TAILLE_LONG, false},
  };
  for (const cas& c : table) {
    std::string valeur = texte_de(c.longueur);
    ASSERT_TRUE(session.executer("delete from docs"));
    ASSERT_TRUE(session.executer(("insert into docs values (1, " + valeur + ", " + valeur + ")").c_str()));
    std::string texte = "avant";
    EXPECT_EQ(session.texte(std::string("select ") + c.colonne + " from docs", texte), c.lu) << c.colonne << c.longueur;
    if (c.lu) {
      EXPECT_EQ(texte, std::string(static_cast<std::size_t>(c.longueur), 'a')) << c.colonne << c.longueur;
    } else {
      EXPECT_EQ(texte, "avant") << "nothing of a value cut is stored";
      EXPECT_EQ(session.raison.code, 24345);
      EXPECT_EQ(session.raison.message.substr(0, 11), "ORA-24345: ");
    }
  }
  // A text the client describes shorter than its value (an expression taken as VARCHAR2(4000)).
  std::string texte;
  EXPECT_FALSE(session.texte("select " + texte_de(4001) + " from dual", texte));
  EXPECT_EQ(session.raison.code, 24345);
  int32_t entier = 0;
  EXPECT_FALSE(session.entier("select " + texte_de(4001) + " from dual", entier));
  EXPECT_EQ(session.raison.code, 24345);
}

// oci_interrompre from another thread stops the call on the server: it fails with ORA-01013 well
// before its end, and the session goes on.
TEST(Ocilib, InterruptionDepuisUnAutreFil) {
  client_de_test client;
  ASSERT_EQ(oci_charger(DOSSIER_CLIENT_DOUBLE), std::nullopt);
  session_xe session;
  ASSERT_NE(session.connexion, nullptr);
  ASSERT_TRUE(session.executer("insert into t values (1)"));
  bool interrompu = false;
  std::thread interrupteur([connexion = session.connexion, &interrompu] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    interrompu = oci_interrompre(connexion);
  });
  auto debut = std::chrono::steady_clock::now();
  EXPECT_FALSE(session.executer("BEGIN DBMS_SESSION.SLEEP(30); END;"));
  interrupteur.join();
  EXPECT_TRUE(interrompu);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(20));
  EXPECT_EQ(session.raison.code, 1013);
  EXPECT_EQ(session.raison.message.substr(0, 11), "ORA-01013: ");
  int32_t nombre = 0;
  EXPECT_TRUE(session.entier("select count(*) from t", nombre));
  EXPECT_EQ(nombre, 1) << "the pending work outlives the break";
  EXPECT_FALSE(oci_interrompre(nullptr));
}

// Each call gives its own reason: the client's, the layer's own (code 0), or none at all for a
// failure that has none, never one of an earlier call.
TEST(Ocilib, RaisonDeChaqueAppel) {
  client_de_test client;
  ASSERT_EQ(oci_charger(DOSSIER_CLIENT_DOUBLE), std::nullopt);
  session_xe session;
  ASSERT_NE(session.connexion, nullptr);

  EXPECT_FALSE(session.executer("select * from absente"));
  EXPECT_EQ(session.raison.code, 942);
  EXPECT_TRUE(session.executer("insert into t values (5)"));
  EXPECT_EQ(session.raison.code, 0) << "a success gives no reason";
  EXPECT_EQ(session.raison.message, "");

  int32_t entier = 7;
  EXPECT_FALSE(session.entier("select x from absente", entier));
  EXPECT_EQ(session.raison.code, 942);
  for (const char* sans_raison : {"select x from t where x < 0", "insert into t values (6)"}) {
    EXPECT_FALSE(session.entier(sans_raison, entier)) << sans_raison;
    EXPECT_EQ(session.raison.code, 0) << sans_raison;
    EXPECT_EQ(session.raison.message, "") << sans_raison;
  }
  EXPECT_EQ(entier, 7) << "the output is left as it was";
  EXPECT_TRUE(session.entier("select count(*) from t where x = 6", entier)) << "a statement that is not a query runs";
  EXPECT_EQ(entier, 1);

  // The layer's own refusals carry code 0 and its message.
  raison_echec raison;
  EXPECT_FALSE(oci_executer(nullptr, "select 1 from dual", raison));
  EXPECT_EQ(raison.code, 0);
  EXPECT_NE(raison.message, "");
  EXPECT_FALSE(oci_requete_entier(session.connexion, nullptr, entier, raison));
  EXPECT_NE(raison.message, "");
  EXPECT_FALSE(oci_deconnecter(nullptr, raison));
  EXPECT_NE(raison.message, "");
}

// An integer output fails on a number it cannot hold, with the client's overflow error; a text
// that is no number gives 0 without failing.
TEST(Ocilib, EntierHorsDes32BitsEchoue) {
  client_de_test client;
  ASSERT_EQ(oci_charger(DOSSIER_CLIENT_DOUBLE), std::nullopt);
  session_xe session;
  ASSERT_NE(session.connexion, nullptr);
  for (const char* requete : {"select 3000000000 from dual", "select -2147483649 from dual",
                              "select '3000000000' from dual"}) {
    int32_t entier = 7;
    EXPECT_FALSE(session.entier(requete, entier)) << requete;
    EXPECT_EQ(session.raison.code, 22053) << requete;
    EXPECT_EQ(session.raison.message, "OCI-22053: overflow error\n") << requete;
    EXPECT_EQ(entier, 7) << "the output is left as it was: " << requete;
  }
  int32_t entier = 7;
  EXPECT_TRUE(session.entier("select 'abc' from dual", entier));
  EXPECT_EQ(entier, 0);
  EXPECT_EQ(session.raison.code, 0);
  EXPECT_EQ(session.raison.message, "");
}

TEST(Ocilib, LiberationAnnuleLeTravailEnAttente) {
  client_de_test client;
  ASSERT_EQ(oci_charger(DOSSIER_CLIENT_DOUBLE), std::nullopt);
  int32_t nombre = 0;
  {
    session_xe session;
    ASSERT_NE(session.connexion, nullptr);
    ASSERT_TRUE(session.executer("insert into t values (1)"));
    ASSERT_TRUE(session.executer("commit"));
    ASSERT_TRUE(session.executer("insert into t values (2)"));
    ASSERT_TRUE(session.entier("select count(*) from t", nombre));
    EXPECT_EQ(nombre, 2);
  }

  // The unloading closes a connection left open, with the same rollback.
  raison_echec raison;
  connexion_oci* connexion = oci_connecter("XE", "scott", "tiger", raison);
  ASSERT_NE(connexion, nullptr);
  ASSERT_TRUE(oci_requete_entier(connexion, "select count(*) from t", nombre, raison));
  EXPECT_EQ(nombre, 1);
  ASSERT_TRUE(oci_executer(connexion, "insert into t values (3)", raison));
  EXPECT_FALSE(oci_decharger());

  ASSERT_EQ(oci_charger(DOSSIER_CLIENT_DOUBLE), std::nullopt);
  session_xe session;
  ASSERT_NE(session.connexion, nullptr);
  ASSERT_TRUE(session.entier("select count(*) from t", nombre));
  EXPECT_EQ(nombre, 1);
}

TEST(Ocilib, AllersRetoursDuServeur) {
  client_de_test client;
  ASSERT_EQ(oci_charger(DOSSIER_CLIENT_DOUBLE), std::nullopt);
  auto session = [](auto travail) {
    session_xe s;
    ASSERT_NE(s.connexion, nullptr);
    travail(s);
  };
  session([](session_xe&) {});
  long depart = client.allers_retours();
  // Attach, session begin, rollback, session end, detach.
  session([](session_xe&) {});
  EXPECT_EQ(client.allers_retours() - depart, 5);

  depart = client.allers_retours();
  session([](session_xe& s) {
    int32_t entier = 0;
    std::string texte;
    EXPECT_TRUE(s.entier("select 42 from dual", entier));
    EXPECT_TRUE(s.texte("select 'abc' from dual", texte));
    EXPECT_FALSE(s.entier("select x from t where x < 0", entier));
    EXPECT_TRUE(s.executer("select x from t"));
  });
  // One trip for each statement: a query's first row comes with its execution.
  EXPECT_EQ(client.allers_retours() - depart, 5 + 4);
}

}  // namespace
