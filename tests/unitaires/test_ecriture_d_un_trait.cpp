// Whole-line writes under a stop signal: the line being written is finished, then the signal
// ends the process with its own default action.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "commun/plateforme.h"

namespace {

// A signal that this test process was started with ignored stays ignored in varnok too.
bool ignore(int signal) {
  struct sigaction actuelle {};
  sigaction(signal, nullptr, &actuelle);
  return actuelle.sa_handler == SIG_IGN;
}

// A line far larger than a pipe holds.
const std::string LIGNE = std::string(1 << 20, 'x') + "\n";

// A child that writes LIGNE into the pipe `tube` in one whole-line write, then exits 0; the
// parent keeps the reading end.
pid_t enfant_qui_ecrit(int tube[2]) {
  pid_t enfant = fork();
  if (enfant == 0) {
    close(tube[0]);
    std::FILE* sortie = fdopen(tube[1], "w");
    ecrire_d_un_trait(sortie, LIGNE.data(), LIGNE.size());
    _exit(0);
  }
  close(tube[1]);
  return enfant;
}

// A child writes one line far larger than a pipe holds; it blocks inside the write until the
// parent reads. The signal sent meanwhile must wait for the whole line.
TEST(EcrireDUnTrait, UnSignalDArretAttendLaFinDeLaLigne) {
  for (int signal : {SIGTERM, SIGINT}) {
    if (ignore(signal)) continue;
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    pid_t enfant = enfant_qui_ecrit(tube);
    ASSERT_GE(enfant, 0);
    char morceau[65536];
    ssize_t lu = read(tube[0], morceau, 1);  // the child is now inside its write
    ASSERT_EQ(lu, 1);
    std::size_t total = 1;
    usleep(20000);
    kill(enfant, signal);
    usleep(20000);
    while ((lu = read(tube[0], morceau, sizeof morceau)) > 0) total += static_cast<std::size_t>(lu);
    close(tube[0]);
    int statut = 0;
    waitpid(enfant, &statut, 0);
    EXPECT_EQ(total, LIGNE.size()) << signal;
    ASSERT_TRUE(WIFSIGNALED(statut)) << signal;
    EXPECT_EQ(WTERMSIG(statut), signal);
  }
}

// A reader that has stalled for good: the signal held during the write acts within a bounded
// time all the same, by its own default action.
TEST(EcrireDUnTrait, UnSignalDArretNAttendPasUnLecteurArrete) {
  for (int signal : {SIGTERM, SIGINT}) {
    if (ignore(signal)) continue;
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    pid_t enfant = enfant_qui_ecrit(tube);
    ASSERT_GE(enfant, 0);
    char octet;
    ASSERT_EQ(read(tube[0], &octet, 1), 1);  // the child is inside its write, and no more is read
    usleep(20000);
    kill(enfant, signal);
    int statut = 0;
    pid_t fini = 0;
    for (int attente = 0; attente < 200 && fini == 0; ++attente) {
      usleep(50000);
      fini = waitpid(enfant, &statut, WNOHANG);
    }
    if (fini == 0) {
      kill(enfant, SIGKILL);
      waitpid(enfant, &statut, 0);
    }
    close(tube[0]);
    ASSERT_EQ(fini, enfant) << "still held after 10 s by signal " << signal;
    ASSERT_TRUE(WIFSIGNALED(statut)) << signal;
    EXPECT_EQ(WTERMSIG(statut), signal);
  }
}

// A stop signal held around a statement: the wait returns -1, as it would to cancel the
// statement, and the end of the hold ends the process by that signal.
TEST(RetenirArrets, LAttenteRendLaMainPuisLeSignalArrete) {
  if (ignore(SIGTERM)) GTEST_SKIP() << "SIGTERM ignored by the test process";
  int tube[2], tenus[2];
  ASSERT_EQ(pipe(tube), 0);
  ASSERT_EQ(pipe(tenus), 0);
  pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    retenir_arrets(true);
    if (write(tenus[1], "t", 1) != 1) _exit(4);  // the stops are held from here on
    int pret = attendre_descripteur(tube[0], false, -1);  // nothing ever comes
    if (pret != -1) _exit(2);
    retenir_arrets(false);
    _exit(3);
  }
  char octet;
  ASSERT_EQ(read(tenus[0], &octet, 1), 1);
  kill(enfant, SIGTERM);
  int statut = 0;
  waitpid(enfant, &statut, 0);
  for (int descripteur : {tube[0], tube[1], tenus[0], tenus[1]}) close(descripteur);
  ASSERT_TRUE(WIFSIGNALED(statut)) << "exit code " << WEXITSTATUS(statut);
  EXPECT_EQ(WTERMSIG(statut), SIGTERM);
}

// Outside a write the signal acts at once, as without any handler.
TEST(EcrireDUnTrait, HorsEcritureLeSignalArreteAussitot) {
  if (ignore(SIGTERM)) GTEST_SKIP() << "SIGTERM ignored by the test process";
  int ecrite[2];
  ASSERT_EQ(pipe(ecrite), 0);
  pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    std::FILE* nul = std::fopen("/dev/null", "w");
    ecrire_d_un_trait(nul, "ligne\n", 6);
    if (write(ecrite[1], "e", 1) != 1) _exit(4);  // the line is written, the handler in place
    for (;;) pause();
  }
  char octet;
  ASSERT_EQ(read(ecrite[0], &octet, 1), 1);
  kill(enfant, SIGTERM);
  int statut = 0;
  waitpid(enfant, &statut, 0);
  close(ecrite[0]);
  close(ecrite[1]);
  ASSERT_TRUE(WIFSIGNALED(statut));
  EXPECT_EQ(WTERMSIG(statut), SIGTERM);
}

}  // namespace
