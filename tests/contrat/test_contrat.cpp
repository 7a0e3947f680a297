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
// FERMER): a plain statement, a one-value query, a whole-result query, or the end of the session.
enum class action { EXECUTER, ENTIER, TEXTE, LIGNES, FERMER };
struct pas {
  char session;
  action quoi;
  const char* sql = "";
  bool reussi = true;
  // The query's value, when it succeeds. LIGNES: the rows handed, one a line, cells separated by
  // '|' (an empty text: no row at all).
  const char* valeur = "";
  bool raison = false;      // when it fails: with a reason of its own (else none at all)
  int arret = 0;            // LIGNES: the receiver wants no more once it has this many rows (0: all)
};

struct cas_contrat {
  const char* nom;
  std::vector<pas> etapes;
};

constexpr bool AVEC_RAISON = true;
constexpr bool SANS_RAISON = false;

// 1000 rows (x, x) in the order of x.
constexpr const char* MILLE_LIGNES =
    "insert into {t} with recursive n(x) as (select 1 union all select x + 1 from n where x < 1000) select x, x from n";
// A value computed for each row that fails from row 501 on: it overflows 64 bits.
constexpr const char* ECHEC_APRES_500 = "select case when x > 500 then abs(y - x - 9223372036854775807 - 1) else x end from {t}";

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
    // Each cell as the one-value text query renders its column's value, whatever the engine:
    // integers, decimals without trailing zeros, text with accents, dates, NULL and the empty
    // text (NULL on Oracle) as empty cells. {v} is (i integer, d decimal(10,2), t varchar(20), j date).
    {"LignesRenduesCommeLaValeur",
     {
         {'A', action::EXECUTER, "insert into {v} values (1, 2.50, '\xE9t\xE9', '2024-03-01')"},
         {'A', action::EXECUTER, "insert into {v} values (2, -3.10, 'x', '1999-12-31')"},
         {'A', action::EXECUTER, "insert into {v} values (3, null, '', null)"},
         {'A', action::TEXTE, "select d from {v} where i = 1", true, "2.5"},
         {'A', action::TEXTE, "select t from {v} where i = 1", true, "\xE9t\xE9"},
         {'A', action::TEXTE, "select j from {v} where i = 1", true, "2024-03-01"},
         {'A', action::TEXTE, "select t from {v} where i = 3", true, ""},
         {'A', action::TEXTE, "select d from {v} where i = 3", true, ""},
         {'A', action::LIGNES, "select i, d, t, j from {v} order by i", true,
          "1|2.5|\xE9t\xE9|2024-03-01\n2|-3.1|x|1999-12-31\n3|||"},
         {'A', action::LIGNES, "select i * 2, d * 2 from {v} where i = 1", true, "2|5"},
         {'A', action::LIGNES, "select i from {v} where i < 0", true, ""},
     }},
    // A receiver that wants no more stops the query: what the later rows would do never happens
    // (the rows past 500 fail, far beyond a batch), and the session goes on.
    {"LignesArreteesTot",
     {
         {'A', action::EXECUTER, MILLE_LIGNES},
         {'A', action::LIGNES, ECHEC_APRES_500, true, "1\n2\n3", SANS_RAISON, 3},
         {'A', action::LIGNES, ECHEC_APRES_500, false, "", AVEC_RAISON},
         {'A', action::LIGNES, "select x from {t} where x > 995", true, "996\n997\n998\n999\n1000"},
         {'A', action::ENTIER, "select count(*) from {t}", true, "1000"},
         {'A', action::EXECUTER, "drop table {t}"},
     }},
    // A query that fails, at once or after rows were handed, undoes its own work alone: what came
    // before stays pending, and the session goes on. A statement that is not a query runs, and
    // fails with no reason.
    {"LignesEnEchec",
     {
         {'A', action::EXECUTER, "insert into {t} values (1, 1)"},
         {'A', action::EXECUTER, "insert into {t} values (2, 0)"},
         {'A', action::LIGNES, "select x from {t}_absente", false, "", AVEC_RAISON},
         {'A', action::LIGNES, "select case when y = 1 then x else abs(y - 9223372036854775807 - 1) end from {t}", false,
          "", AVEC_RAISON},
         {'A', action::LIGNES, "insert into {t} values (3, 3)", false, "", SANS_RAISON},
         {'A', action::LIGNES, "select x, y from {t}", true, "1|1\n2|0\n3|3"},
         {'A', action::EXECUTER, "commit"},
         {'B', action::ENTIER, "select count(*) from {t}", true, "3"},
     }},
};

// The rows a LIGNES step receives, in the form of its expected value.
struct lignes_recues {
  std::vector<std::string> lignes;
  int arret = 0;
};

bool recevoir(void* contexte, ligne_resultat& ligne) {
  auto* recues = static_cast<lignes_recues*>(contexte);
  std::string texte;
  for (std::size_t i = 0; i < ligne.size(); ++i) texte.append(i == 0 ? "" : "|").append(ligne[i]);
  recues->lignes.push_back(std::move(texte));
  return recues->arret == 0 || static_cast<int>(recues->lignes.size()) < recues->arret;
}

std::string en_texte(const std::vector<std::string>& lignes) {
  std::string texte;
  for (std::size_t i = 0; i < lignes.size(); ++i) texte.append(i == 0 ? "" : "\n").append(lignes[i]);
  return texte;
}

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

// A session's engine ready on its service, with the case's tables created empty.
class Banc : public testing::Test {
 protected:
  virtual moteur_essai moteur_choisi() const = 0;
  dossier_temporaire dossier;
  banc b;
  // A name of this test's own: tests running at once share the cluster's database.
  std::string table = "contrat_" + dossier.chemin.filename().string().substr(std::string("varnok-").size());
  session_moteur* sessions[2] = {nullptr, nullptr};
  raison_echec derniere;

  void SetUp() override {
    switch (moteur_choisi()) {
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
    executer_sans_echec(preparation, "drop table if exists {v}");
    executer_sans_echec(preparation, "commit");
    executer_sans_echec(preparation, "create table {t} (x integer primary key, y integer)");
    executer_sans_echec(preparation, "create table {v} (i integer, d decimal(10,2), t varchar(20), j date)");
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
        executer_sans_echec(nettoyage, "drop table if exists {v}");
        executer_sans_echec(nettoyage, "commit");
        b.moteur->fermer(nettoyage);
      }
    }
    if (b.moteur != nullptr) b.moteur->nettoyer();
    unsetenv("DOUBLE_OCI_SERVICES");
  }

  std::string texte_de(const char* sql) const {
    std::string texte = sql;
    for (const char* nom : {"{t}", "{v}"}) {
      std::string remplacant = nom[1] == 't' ? table : table + "_v";
      for (std::size_t t = texte.find(nom); t != std::string::npos; t = texte.find(nom, t)) {
        texte.replace(t, 3, remplacant);
      }
    }
    return texte;
  }

  session_moteur* ouvrir(delais_session delais = {}) {
    ouverture_session ouverture = b.moteur->ouvrir(b.tns, b.user, b.pwd, delais);
    derniere = ouverture.raison;
    return ouverture.session;
  }

  void executer_sans_echec(session_moteur* session, const char* sql) {
    bdd_debut_appel();
    bool reussi = bdd_fin_appel(b.moteur->executer(session, texte_de(sql).c_str()));
    ASSERT_TRUE(reussi) << sql << ": " << bdd_erreur_message(bdd_derniere_erreur());
  }
};

class Contrat : public Banc, public testing::WithParamInterface<std::tuple<moteur_essai, std::size_t>> {
 protected:
  moteur_essai moteur_choisi() const override { return std::get<0>(GetParam()); }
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
      case action::LIGNES: {
        lignes_recues recues{{}, p.arret};
        reussi = b.moteur->requete_lignes(session, sql.c_str(), recevoir, &recues);
        if (reussi) valeur = en_texte(recues.lignes);
        break;
      }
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

// How many rows the engines read ahead: a receiver that stops after 3 rows of 1000 costs what a
// one-value query costs; reading them all costs a batch, or a round trip, a hundred rows.
template <moteur_essai M>
class Lecture : public Banc {
 protected:
  moteur_essai moteur_choisi() const override { return M; }

  // Runs `sql` through requete_lignes on `session`; the rows received, or none on a failure.
  std::optional<std::vector<std::string>> lignes(session_moteur* session, const char* sql, int arret = 0) {
    lignes_recues recues{{}, arret};
    bdd_debut_appel();
    bool reussi = bdd_fin_appel(b.moteur->requete_lignes(session, texte_de(sql).c_str(), recevoir, &recues));
    if (!reussi) return std::nullopt;
    return recues.lignes;
  }

  // The time limit of a statement bounds a whole-result query whole, however fast each row
  // comes: endless rows end within it, with the limit as their reason, and the session goes on.
  void lignes_sans_fin_jusqu_au_delai() {
    session_moteur* session = ouvrir(delais_session{0, 1});
    ASSERT_NE(session, nullptr) << derniere.message;
    EXPECT_EQ(lignes(session, "with recursive n(x) as (select 1 union all select x + 1 from n) select x from n"),
              std::nullopt);
    std::string raison = bdd_erreur_message(bdd_derniere_erreur());
    EXPECT_NE(raison.find("d\xE9lai de 1 s d\xE9pass\xE9"), std::string::npos) << raison;
    EXPECT_EQ(lignes(session, "select 7"), (std::vector<std::string>{"7"}));
    b.moteur->fermer(session);
  }
};

// The server makes the rows of one batch of 100, and no more, for a receiver that stops after 3:
// the sequence counts them. Reading all 1000 rows takes the batches one after the other.
using LecturePostgres = Lecture<moteur_essai::POSTGRES>;
TEST_F(LecturePostgres, UnLotPourLesPremieresLignes) {
  session_moteur* session = ouvrir();
  ASSERT_NE(session, nullptr) << derniere.message;
  executer_sans_echec(session, MILLE_LIGNES);
  executer_sans_echec(session, "create temp sequence {t}_s");
  auto trois = lignes(session, "select nextval('{t}_s') from {t}", 3);
  ASSERT_TRUE(trois.has_value()) << bdd_erreur_message(bdd_derniere_erreur());
  EXPECT_EQ(*trois, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(lignes(session, "select last_value from {t}_s"), (std::vector<std::string>{"100"}));
  auto toutes = lignes(session, "select nextval('{t}_s') from {t}");
  ASSERT_TRUE(toutes.has_value()) << bdd_erreur_message(bdd_derniere_erreur());
  ASSERT_EQ(toutes->size(), 1000u);
  EXPECT_EQ(toutes->front(), "101");
  EXPECT_EQ(toutes->back(), "1100");
  b.moteur->fermer(session);
}

TEST_F(LecturePostgres, SansFinJusquAuDelai) { lignes_sans_fin_jusqu_au_delai(); }

using LectureSqlite = Lecture<moteur_essai::SQLITE>;
TEST_F(LectureSqlite, SansFinJusquAuDelai) { lignes_sans_fin_jusqu_au_delai(); }

// The stand-in counts the round trips as the client spends them: the execution brings the first
// 100 rows, each later round trip 100 more.
using LectureOracle = Lecture<moteur_essai::ORACLE>;
TEST_F(LectureOracle, CentLignesParAllerRetour) {
  std::string compteur = (dossier.chemin / "allers_retours").string();
  setenv("DOUBLE_OCI_ALLERS_RETOURS", compteur.c_str(), 1);
  auto allers_retours = [&compteur] {
    std::ifstream fichier(compteur);
    long n = -1;
    fichier >> n;
    return n;
  };
  // One session a measure: the stand-in writes its count when a session detaches.
  auto cout_de = [&](auto travail) {
    long avant = allers_retours();
    session_moteur* session = ouvrir();
    EXPECT_NE(session, nullptr) << derniere.message;
    if (session != nullptr) {
      travail(session);
      b.moteur->fermer(session);
    }
    return allers_retours() - avant;
  };
  session_moteur* remplissage = ouvrir();
  ASSERT_NE(remplissage, nullptr) << derniere.message;
  executer_sans_echec(remplissage, MILLE_LIGNES);
  executer_sans_echec(remplissage, "commit");
  b.moteur->fermer(remplissage);

  long une_valeur = cout_de([&](session_moteur* session) {
    std::string valeur;
    EXPECT_TRUE(b.moteur->requete_texte(session, texte_de("select x from {t}").c_str(), &valeur));
  });
  long trois_lignes = cout_de([&](session_moteur* session) {
    EXPECT_EQ(lignes(session, "select x from {t}", 3), (std::vector<std::string>{"1", "2", "3"}));
  });
  long mille_lignes = cout_de([&](session_moteur* session) {
    auto toutes = lignes(session, "select x from {t}");
    ASSERT_TRUE(toutes.has_value());
    EXPECT_EQ(toutes->size(), 1000u);
  });
  unsetenv("DOUBLE_OCI_ALLERS_RETOURS");
  EXPECT_EQ(trois_lignes, une_valeur);
  // Rows 101 to 1000 in nine round trips, and one more that finds the end.
  EXPECT_EQ(mille_lignes, une_valeur + 10);
}

}  // namespace
