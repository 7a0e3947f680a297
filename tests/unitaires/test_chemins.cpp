// Connection-string split, log path and configuration path rules.
#include <gtest/gtest.h>

#include <utility>

#include "bdd/bdd.h"
#include "commun/configuration.h"
#include "commun/plateforme.h"

namespace {

struct cas_decoupe {
  const char* chaine;
  int attendu;
  const char* user;
  const char* pwd;
  const char* tns;
};

TEST(DecouperConnexion, SepareAuPremierSlashEtAuPremierArobaseQuiLeSuit) {
  const cas_decoupe cas[] = {
      {"scott/tiger@ORCL", 1, "scott", "tiger", "ORCL"},
      {"scott/tiger@//hote:1521/service", 1, "scott", "tiger", "//hote:1521/service"},
      {"scott/ti@ger@ORCL", 1, "scott", "ti", "ger@ORCL"},
      {"a@b/pwd@T", 1, "a@b", "pwd", "T"},
      {"/@sqlite::memory:", 1, "", "", "sqlite::memory:"},
      {"u/p@", 1, "u", "p", ""},
      {"scott", 0, "", "", ""},
      {"scott/tiger", 0, "scott", "", ""},
      {"scott@ORCL", 0, "", "", ""},
      {"", 0, "", "", ""},
  };
  for (const cas_decoupe& c : cas) {
    std::string user, pwd, tns;
    EXPECT_EQ(decouper_connexion(c.chaine, user, pwd, tns), c.attendu) << c.chaine;
    EXPECT_EQ(user, c.user) << c.chaine;
    if (c.attendu == 1) {
      EXPECT_EQ(pwd, c.pwd) << c.chaine;
      EXPECT_EQ(tns, c.tns) << c.chaine;
    }
  }
}

TEST(FichierDeLaBase, LeFichierQuOuvreLeMoteurSansRienOuvrir) {
  const std::pair<const char*, const char*> cas[] = {
      {"/@sqlite:prod.db", "prod.db"},
      {"/@sqlite:./data/prod.db", "./data/prod.db"},
      {"/@sqlite::memory:", ""},
      {"/@sqlite:", ""},
      {"/@sqlite:file:prod.db?mode=rw", "prod.db"},
      {"/@sqlite:file:///srv/a%20b.db#x", "/srv/a b.db"},
      {"/@sqlite:file://localhost/srv/c.db", "/srv/c.db"},
      {"/@sqlite:file:///C:/base.db", "C:/base.db"},
      {"/@sqlite:file:x.db?mode=memory&cache=shared", ""},
      {"/@sqlite:file::memory:?cache=shared", ""},
      {"/@sqlite:caf\xE9.db", "caf\xC3\xA9.db"},  // the tool's Windows-1252, opened in UTF-8
      {"scott/tiger@ORCL", ""},
      {"u/p@postgresql://hote/base", ""},
      {"sqlite:prod.db", ""},  // malformed: no '/' nor '@'
  };
  for (const auto& [chaine, attendu] : cas) EXPECT_EQ(fichier_de_la_base(chaine), attendu) << chaine;
}

TEST(CheminLog, ExtensionDuNomDeFichierSeulement) {
  const std::pair<const char*, const char*> cas[] = {
      {"recette.sce", "recette.LOG"},
      {"lot.2.sce", "lot.2.LOG"},
      {"dossier/recette.sce", "dossier/recette.LOG"},
      {"fin.", "fin.LOG"},
      {"tests.old/scen", "tests.old/scen.LOG"},
      {"./recette", "./recette.LOG"},
      {"scen", "scen.LOG"},
      {"x.LOG", "x.LOG.LOG"},
      {"a.b/x.LOG", "a.b/x.LOG.LOG"},
      {".cache", ".LOG"},
  };
  for (auto [scenario, log] : cas) EXPECT_EQ(construire_chemin_log(scenario), log) << scenario;
}

bool present(const std::string&) { return true; }
bool absent(const std::string&) { return false; }

// The copy of the current folder is written with the system's separator ('\\' on Windows, where
// '/' is read as one too, as it is written in these cases).
TEST(CheminIni, CopieDuDossierCourantPuisCelleDeLExecutable) {
  const std::string ici = std::string(".") + SEPARATEUR_CHEMIN + "varnok.ini";
  EXPECT_EQ(construire_chemin_ini("/opt/v/varnok", absent), "/opt/v/varnok.ini");
  EXPECT_EQ(construire_chemin_ini("/opt/v/varnok", present), ici);
  EXPECT_EQ(construire_chemin_ini("/opt/v/varnok.exe", absent), "/opt/v/varnok.ini");
  EXPECT_EQ(construire_chemin_ini("/home/u/.local/bin/varnok", absent), "/home/u/.local/bin/varnok.ini");
  EXPECT_EQ(construire_chemin_ini("/home/u/.local/bin/varnok", present), ici);
  EXPECT_EQ(construire_chemin_ini("varnok", present), "varnok.ini");
}

}  // namespace

namespace {

TEST(ServiceAffichable, LeMotDePasseDUneUriNeSAffichePas) {
  const std::pair<const char*, const char*> cas[] = {
      {"ORCL", "ORCL"},
      {"//hote:1521/service", "//hote:1521/service"},
      {"sqlite:base.db", "sqlite:base.db"},
      {"postgresql://u:secret@hote:5432/base", "postgresql://u:***@hote:5432/base"},
      {"postgresql://u@hote/base", "postgresql://u@hote/base"},
      {"postgresql://hote:5432/base?user=u&password=secret&sslmode=off",
       "postgresql://hote:5432/base?user=u&password=***&sslmode=off"},
      {"postgresql:///base?host=/tmp&password=x", "postgresql:///base?host=/tmp&password=***"},
      // Only the password's own places change: a one-letter password, one equal to the user
      // name, one holding encoded and raw ':' or '=', an empty one.
      {"postgresql://u:p@hote/base", "postgresql://u:***@hote/base"},
      {"postgresql://varnok:varnok@hote/varnok", "postgresql://varnok:***@hote/varnok"},
      {"postgresql://u:x%2540%40%3A%2F%3Dy@/base", "postgresql://u:***@/base"},
      {"postgres://u:p:q=r@hote/base?password=z&sslmode=off", "postgres://u:***@hote/base?password=***&sslmode=off"},
      {"postgresql://u:@hote/base?password=", "postgresql://u:@hote/base?password="},
      {"postgresql://hote/base?application_name=password=x", "postgresql://hote/base?application_name=password=x"},
      // libpq ends the user information at the first '@' that no '/' comes before.
      {"postgresql://hote/base@x:y", "postgresql://hote/base@x:y"},
      // Other engines' service names carry no password.
      {"sqlite:file:base.db?password=x", "sqlite:file:base.db?password=x"},
  };
  for (auto [tns, affiche] : cas) EXPECT_EQ(service_affichable(tns), affiche) << tns;
}

}  // namespace
