// The session rules of bdd/moteur.h, one table of cases run through the entries of every engine:
// SQLite on a file of its own, PostgreSQL on the test cluster, Oracle on the client stand-in.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "bdd/bdd.h"
#include "bdd/moteur.h"
#include "bdd/ocilib.h"
#include "bdd/session_interne.h"
#include "fichiers_temporaires.h"

namespace {

// One step of a case, on session A or B (each opened at its first step, or again after
// FERMER): a plain statement, a one-value query, or the end of the session.
enum class action { EXECUTER, ENTIER, TEXTE, FERMER };
struct pas {
  char session;
  action quoi;
  const char* sql = "";
  bool reussi = true;
  const char* valeur = "";  // the query's value, when it succeeds
  bool raison = false;      // when it fails: with a reason of its own (else none at all)
};

struct cas_contrat {
  const char* nom;
  std::vector<pas> etapes;
};

constexpr bool AVEC_RAISON = true;
constexpr bool SANS_RAISON = false;

// In the texts, {t} is the case's table: (x integer primary key, y integer), empty and committed
// at the start. The row scan follows x on SQLite and the order of the inserts on PostgreSQL.
const cas_contrat CAS[] = {
    {"PasDeValidationAutomatique",
     {
         {'A', action::EXECUTER, "insert into {t} values (1, 1)"},
         {'B', action::ENTIER, "select count(*) from {t}", true, "0"},
         {'B', action::FERMER},
         {'A', action::EXECUTER, "commit"},
         {'B', action::ENTIER, "select count(*) from {t}", true, "1"},
     }},
    {"AnnulationALaFinDeLaSession",
     {
         {'A', action::EXECUTER, "insert into {t} values (1, 1)"},
         {'A', action::EXECUTER, "commit"},
         {'A', action::EXECUTER, "insert into {t} values (2, 2)"},
         {'A', action::ENTIER, "select count(*) from {t}", true, "2"},
         {'A', action::FERMER},
         {'B', action::ENTIER, "select count(*) from {t}", true, "1"},
     }},
    // A failed statement undoes its own work alone: the work before it stays, and the session
    // goes on; a statement that fails after some of its rows keeps none of them.
    {"AnnulationDeLInstructionSeule",
     {
         {'A', action::EXECUTER, "insert into {t} values (1, 1)"},
         {'A', action::EXECUTER, "insert into {t} values (1, 2)", false, "", AVEC_RAISON},
         {'A', action::ENTIER, "select count(*) from {t}", true, "1"},
         {'A', action::EXECUTER, "insert into {t} select 5, 5 union all select 1, 1", false, "", AVEC_RAISON},
         {'A', action::ENTIER, "select count(*) from {t} where x = 5", true, "0"},
         {'A', action::TEXTE, "select y from {t}", true, "1"},
         {'A', action::EXECUTER, "commit"},
         {'B', action::ENTIER, "select count(*) from {t}", true, "1"},
     }},
    // The second row's value overflows: computing it fails the query, as the control shows.
    {"AucuneLigneApresLaPremiere",
     {
         {'A', action::EXECUTER, "insert into {t} values (1, 1)"},
         {'A', action::EXECUTER, "insert into {t} values (2, 0)"},
         {'A', action::ENTIER, "select abs(y - 9223372036854775807 - 1) from {t} where y = 0", false, "", AVEC_RAISON},
         {'A', action::ENTIER, "select case when y = 1 then 7 else abs(y - 9223372036854775807 - 1) end from {t}", true,
          "7"},
         {'A', action::TEXTE, "select case when y = 1 then 'a' else cast(abs(y - 9223372036854775807 - 1) as varchar(30)) end from {t}",
          true, "a"},
     }},
    // Failures with no reason of their own: a query with no row, a statement that is no query,
    // which runs all the same.
    {"EchecsSansRaison",
     {
         {'A', action::EXECUTER, "insert into {t} values (1, 1)"},
         {'A', action::ENTIER, "select x from {t} where x < 0", false, "", SANS_RAISON},
         {'A', action::ENTIER, "insert into {t} values (3, 3)", false, "", SANS_RAISON},
         {'A', action::TEXTE, "update {t} set y = 4 where x = 3", false, "", SANS_RAISON},
         {'A', action::ENTIER, "select y from {t} where x = 3", true, "4"},
     }},
};

// An engine ready for the cases: the service, its logon, and why it cannot run here.
struct banc {
  const moteur_bdd* moteur = nullptr;
  std::string tns, user, pwd;
};

// The shell variable `nom` of the cluster's description file (lines NOM='value'), empty when it
// is not there.
std::string variable_grappe(const std::string& contenu, const std::string& nom) {
  std::string debut = "\n" + nom + "='";
  std::size_t position = ("\n" + contenu).find(debut);
  if (position == std::string::npos) return {};
  std::size_t valeur = position + debut.size() - 1;
  return contenu.substr(valeur, contenu.find('\'', valeur) - valeur);
}

enum class moteur_essai { SQLITE, POSTGRES, ORACLE };

std::string nom_moteur(moteur_essai m) {
  switch (m) {
    case moteur_essai::SQLITE: return "SQLite";
    case moteur_essai::POSTGRES: return "PostgreSQL";
    case moteur_essai::ORACLE: return "Oracle";
  }
  return {};
}

void PrintTo(moteur_essai m, std::ostream* sortie) { *sortie << nom_moteur(m); }

// A SQLite database file, created empty.
std::string creer_base(const dossier_temporaire& dossier) {
  std::string base = (dossier.chemin / "contrat.db").string();
  sqlite3* connexion = nullptr;
  sqlite3_open(base.c_str(), &connexion);
  sqlite3_exec(connexion, "pragma user_version = 1", nullptr, nullptr, nullptr);
  sqlite3_close(connexion);
  return base;
}

class Contrat : public testing::TestWithParam<std::tuple<moteur_essai, std::size_t>> {
 protected:
  dossier_temporaire dossier;
  banc b;
  // A name of this test's own: tests running at once share the cluster's database.
  std::string table = "contrat_" + dossier.chemin.filename().string().substr(std::string("varnok-").size());
  session_moteur* sessions[2] = {nullptr, nullptr};
  raison_echec derniere;

  void SetUp() override {
    switch (std::get<0>(GetParam())) {
      case moteur_essai::SQLITE:
        b = {&MOTEUR_SQLITE, "sqlite:" + creer_base(dossier), "", ""};
        break;
      case moteur_essai::POSTGRES: {
        std::ifstream fichier(GRAPPE_INFO);
        std::string contenu((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
        std::string hote = variable_grappe(contenu, "PG_HOTE");
        if (hote.empty()) GTEST_SKIP() << "no test cluster (" << GRAPPE_INFO << ")";
        b = {&MOTEUR_POSTGRES, "postgresql:///varnok?host=" + hote + "&port=" + variable_grappe(contenu, "PG_PORT"),
             "varnok", "secret"};
        break;
      }
      case moteur_essai::ORACLE: {
        creer_base(dossier);
        setenv("DOUBLE_OCI_SERVICES", dossier.ecrire("services", "XE contrat.db scott tiger\n").c_str(), 1);
        std::optional<std::string> raison = oci_charger(DOSSIER_CLIENT_DOUBLE);
        ASSERT_EQ(raison, std::nullopt);
        b = {&MOTEUR_ORACLE, "XE", "scott", "tiger"};
        break;
      }
    }
    ASSERT_EQ(b.moteur->initialiser(), std::nullopt);
    session_moteur* preparation = ouvrir();
    ASSERT_NE(preparation, nullptr) << derniere.message;
    executer_sans_echec(preparation, "drop table if exists {t}");
    executer_sans_echec(preparation, "commit");
    executer_sans_echec(preparation, "create table {t} (x integer primary key, y integer)");
    executer_sans_echec(preparation, "commit");
    b.moteur->fermer(preparation);
  }

  void TearDown() override {
    for (session_moteur*& s : sessions) {
      if (s != nullptr) b.moteur->fermer(s);
      s = nullptr;
    }
    if (b.moteur == &MOTEUR_POSTGRES) {
      if (session_moteur* nettoyage = ouvrir()) {
        executer_sans_echec(nettoyage, "drop table if exists {t}");
        executer_sans_echec(nettoyage, "commit");
        b.moteur->fermer(nettoyage);
      }
    }
    if (b.moteur != nullptr) b.moteur->nettoyer();
    unsetenv("DOUBLE_OCI_SERVICES");
  }

  std::string texte_de(const char* sql) const {
    std::string texte = sql;
    for (std::size_t t = texte.find("{t}"); t != std::string::npos; t = texte.find("{t}", t)) texte.replace(t, 3, table);
    return texte;
  }

  session_moteur* ouvrir() {
    ouverture_session ouverture = b.moteur->ouvrir(b.tns, b.user, b.pwd, delais_session{});
    derniere = ouverture.raison;
    return ouverture.session;
  }

  void executer_sans_echec(session_moteur* session, const char* sql) {
    bdd_debut_appel();
    bool reussi = bdd_fin_appel(b.moteur->executer(session, texte_de(sql).c_str()));
    ASSERT_TRUE(reussi) << sql << ": " << bdd_erreur_message(bdd_derniere_erreur());
  }
};

TEST_P(Contrat, Regle) {
  const cas_contrat& c = CAS[std::get<1>(GetParam())];
  int numero = 0;
  for (const pas& p : c.etapes) {
    ++numero;
    session_moteur*& session = sessions[p.session == 'A' ? 0 : 1];
    if (p.quoi == action::FERMER) {
      b.moteur->fermer(session);
      session = nullptr;
      continue;
    }
    if (session == nullptr) session = ouvrir();
    ASSERT_NE(session, nullptr) << "step " << numero << ": " << derniere.message;
    std::string sql = texte_de(p.sql);
    std::string valeur = "untouched";
    bdd_debut_appel();
    bool reussi = false;
    switch (p.quoi) {
      case action::EXECUTER: reussi = b.moteur->executer(session, sql.c_str()); break;
      case action::ENTIER: {
        int32_t entier = -99;
        reussi = b.moteur->requete_entier(session, sql.c_str(), &entier);
        if (reussi) valeur = std::to_string(entier);
        break;
      }
      case action::TEXTE: reussi = b.moteur->requete_texte(session, sql.c_str(), &valeur); break;
      case action::FERMER: break;
    }
    bdd_fin_appel(reussi);
    const erreur_bdd* erreur = bdd_derniere_erreur();
    std::string lieu = "step " + std::to_string(numero) + " (" + sql + ")";
    ASSERT_EQ(reussi, p.reussi) << lieu << ": " << bdd_erreur_message(erreur);
    if (reussi) {
      if (p.quoi != action::EXECUTER) {
        EXPECT_EQ(valeur, p.valeur) << lieu;
      }
      continue;
    }
    EXPECT_EQ(valeur, "untouched") << lieu << ": the output is left as it was";
    bool a_une_raison = bdd_erreur_code(erreur) != 0 || *bdd_erreur_message(erreur) != '\0';
    EXPECT_EQ(a_une_raison, p.raison) << lieu << ": " << bdd_erreur_message(erreur);
  }
}

INSTANTIATE_TEST_SUITE_P(Moteurs, Contrat,
                         testing::Combine(testing::Values(moteur_essai::SQLITE, moteur_essai::POSTGRES,
                                                          moteur_essai::ORACLE),
                                          testing::Range<std::size_t>(0, std::size(CAS))),
                         [](const testing::TestParamInfo<Contrat::ParamType>& info) {
                           return nom_moteur(std::get<0>(info.param)) + "_" + CAS[std::get<1>(info.param)].nom;
                         });

}  // namespace
