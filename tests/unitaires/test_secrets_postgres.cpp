// The passwords of a PostgreSQL connection in libpq's messages: masked where they stand as a
// whole value, never inside another word. Needs libpq (skipped where it is not installed).
#include <gtest/gtest.h>

#include <string>

#include "bdd/bdd.h"
#include "commun/run.h"
#include "bdd/libpq.h"

namespace {

constexpr const char* REFUS =
    "connection to server on socket \"/tmp/varnok-pg.Ab1/.s.PGSQL.5432\" failed: FATAL:  password "
    "authentication failed for user \"varnok\"";

TEST(SecretsPostgres, SeulesLesValeursEntieres) {
  if (charger_libpq()) GTEST_SKIP() << "libpq absente";
  struct cas {
    const char* tns;
    const char* user;
    const char* pwd;
    std::string message;
    std::string attendu;
  };
  const cas table[] = {
      // A one-letter password and a common word leave the message whole.
      {"postgresql:///varnok", "varnok", "p", REFUS, REFUS},
      {"postgresql:///varnok", "varnok", "postgres", REFUS, REFUS},
      {"postgresql:///varnok", "varnok", "postgres", "FATAL:  database \"postgres\" does not exist",
       "FATAL:  database \"***\" does not exist"},
      {"postgresql:///varnok", "varnok", "ret", "the secret is safe", "the secret is safe"},
      // A password equal to the user name: the message still names the user.
      {"postgresql:///varnok", "varnok", "varnok", REFUS, REFUS},
      {"postgresql://varnok:varnok@/varnok", "", "", REFUS, REFUS},
      // Written encoded in the URI: masked as written and as libpq decodes it (x%40@:/=y).
      {"postgresql://u:x%2540%40%3A%2F%3Dy@h/db", "", "", "bad value \"x%2540%40%3A%2F%3Dy\" here",
       "bad value \"***\" here"},
      {"postgresql://u:x%2540%40%3A%2F%3Dy@h/db", "", "", "bad value \"x%40@:/=y\"", "bad value \"***\""},
      {"postgresql://h/db?password=a%26b&sslmode=off", "", "", "token 'a&b' and 'a%26b'", "token '***' and '***'"},
      // The URI quoted whole, and a piece of it, show only the password's places masked.
      {"postgresql://u:s3cret@h/db", "", "", "invalid URI \"postgresql://u:s3cret@h/db\"",
       "invalid URI \"postgresql://u:***@h/db\""},
      {"postgresql://u:s3cret@h/db", "", "", "could not parse u:s3cret@h", "could not parse u:***@h"},
      // The password of the connection string, when libpq names it.
      {"postgresql://h/db", "u", "Secret123", "option value \"Secret123\".", "option value \"***\"."},
  };
  for (const cas& c : table) {
    EXPECT_EQ(sans_secrets(c.message, c.tns, c.user, c.pwd), c.attendu) << c.tns << " / " << c.pwd;
  }
}

// libpq's own message for a malformed percent-encoding quotes the password as written.
TEST(SecretsPostgres, MessageDeLibpqALaConnexion) {
  if (charger_libpq()) GTEST_SKIP() << "libpq absente";
  t_run run;
  testing::internal::CaptureStdout();
  EXPECT_EQ(connecter_bdd(run, "/@postgresql://u:p%4@localhost/db"), 1);
  std::string console = testing::internal::GetCapturedStdout();
  liberer_bdd(run);
  EXPECT_EQ(console, "Erreur de connexion 0 : invalid percent-encoded token: \"***\"\n");
}

}  // namespace
