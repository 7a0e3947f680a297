// The thin platform layer: executable path, console, whole-line writes, clock, the loader's
// primitives for shared libraries, path separator, format check. Every system difference lives behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Marks a printf-style function whose format is argument `f` and whose values start at
// argument `a`, so that the compiler checks every call's format against its values.
#if defined(__MINGW32__)
#define VARNOK_FORMAT_PRINTF(f, a) __attribute__((format(gnu_printf, f, a)))
#else
#define VARNOK_FORMAT_PRINTF(f, a) __attribute__((format(printf, f, a)))
#endif

// A file opened with fopen, closed when its handle goes.
struct fermeture_fichier {
  void operator()(std::FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};
using fichier_ptr = std::unique_ptr<std::FILE, fermeture_fichier>;

// Path separator of the configuration and log path rules, and every character the system
// accepts as one ('/' here; '\\' and '/' on Windows, where the first is the one written).
extern const char SEPARATEUR_CHEMIN;
extern const char* const SEPARATEURS_CHEMIN;

// The system's own way of asking a command for its help, taken as --help ("/?" on Windows),
// or null where the system has none (a word such as "/?" is then a file name like any other).
extern const char* const AIDE_DU_SYSTEME;

// Full path of the running executable, or an empty text when the platform cannot tell.
std::string chemin_executable();

// Prepares the console: opens the null device in place of a closed standard stream, takes the
// user's locale for the character set and makes standard output line-buffered even when it is
// a pipe or a file. Called once at start-up, before any file is opened.
void preparer_console();

// True when standard output is a terminal (a console window on Windows), false for a file, a
// pipe or the null device: what only a person watching needs (a status line rewritten in place)
// is written to a terminal alone.
bool sortie_sur_terminal();

// The Windows-1252 text converted to the console's character set, into `sortie` (its capacity
// reused): UTF-8 under a UTF-8 locale, unchanged bytes under any other.
void convertir_pour_console(std::string_view texte_cp1252, std::string& sortie);

// Hands `taille` bytes to `fichier` in one system write, after whatever the stream still
// buffers, with the interrupt and termination signals held back until it is done: a run
// stopped by them never leaves part of a line in the file. False when the file refused it.
bool ecrire_d_un_trait(std::FILE* fichier, const char* texte, std::size_t taille);

// Reads into `zone` the next bytes of `fichier`, at most `taille` (not 0): at least one unless
// the file is at its end or fails, and never more than the file has given so far, so that a
// FIFO's reader is not held waiting for bytes its writer has not written yet. Reads as getc
// does, through the stream's buffer; the stream's lock is not taken: only the run's one thread
// reads. Returns the number of bytes read, 0 at the end of the file or on a read error.
std::size_t lire_morceau(std::FILE* fichier, char* zone, std::size_t taille);

// The byte that ends a scenario before the end of its file, as the system's text mode reads it:
// Ctrl+Z (0x1A) on Windows; none here (-1, which no byte equals). The scenario is opened in
// binary, so that every line end reaches the reader as it is in the file, and the one line-end
// rule (couper_ligne) stops at this byte itself.
#if defined(_WIN32)
inline constexpr int OCTET_FIN_DE_TEXTE = 0x1A;
#else
inline constexpr int OCTET_FIN_DE_TEXTE = -1;
#endif

// The local date and time of `instant`.
std::tm heure_locale(std::time_t instant);

// Waits until the socket `descripteur` can be read (or written, when `en_ecriture`), at most
// `delai_ms` milliseconds (-1: no limit). Returns 0 when the wait expired, 1 otherwise
// (ready, or in error: the caller's next call on it tells which); -1, at once, when a stop
// signal is held by retenir_arrets.
int attendre_descripteur(int descripteur, bool en_ecriture, int delai_ms);

// Around a statement that runs on a database server: from retenir_arrets(true) on, a stop
// signal (Ctrl+C, SIGTERM) does not end the process at once but is held, and a wait of
// attendre_descripteur returns -1, so that the caller can cancel the statement on the server
// first. retenir_arrets(false) then ends the process by the signal held, if there is one.
void retenir_arrets(bool retenir);
// Runs `commande` through the system's command interpreter (/bin/sh -c here, cmd.exe on
// Windows) and waits for it, as the C library's system() does, with one difference: a stop
// signal that comes while it runs (Ctrl+C reaches both the command and the run) is held until
// the command has returned, then ends the run by that signal, where system() would let the run
// go on. A command that died of Ctrl+C (SIGINT, SIGQUIT; STATUS_CONTROL_C_EXIT on Windows)
// stops the run the same way, the stop having reached the command alone. Returns the
// command's status as system() does, -1 when it could not be started.
int executer_commande_systeme(const char* commande);

// For a call that blocks inside a client library, which attendre_descripteur cannot wake: while
// stops are held and `action` is set, a stop signal held also runs `action(contexte)`, once, on
// a thread of its own, never inside the signal handler, so that the action may call the client
// (to stop the call on the server). A stop already held when the action is set runs it at once.
// veiller_arret(nullptr, nullptr) ends the watch, once no action is running any more.
void veiller_arret(void (*action)(void*), void* contexte);
// Ends both directions of the socket `descripteur` without closing it: its owner's next read
// finds the connection closed.
void couper_descripteur(int descripteur);

// Milliseconds of wall-clock time elapsed since the process started.
int32_t horloge_ms();

// The primitives of the library loader (bdd/bibliotheques.cpp holds the loader itself): the
// shared library `nom` opened (a file name, found through the system's library search, or a
// path), null when it cannot be; the address of its symbol `nom`, null when it has none; its
// close; and the system's own words for the last of the first two calls that failed (dlerror(),
// or FormatMessage of GetLastError() on Windows), in Windows-1252 and on one line, empty when
// the system says nothing. Read it right after the failure, before any other system call.
void* ouvrir_bibliotheque(const char* nom);
void* symbole_de_bibliotheque(void* bibliotheque, const char* nom);
void fermer_bibliotheque(void* bibliotheque);
std::string erreur_de_bibliotheque();
// File name of the Oracle client library, found through the system's library search:
// libclntsh.so here, oci.dll on Windows.
const char* nom_client_oracle();
// File name of the PostgreSQL client library, loaded when a PostgreSQL service is chosen.
const char* nom_client_postgres();

// Name of this machine on the network, or an empty text when the platform cannot tell.
std::string nom_machine();

// Moves the file `source` to `cible`, replacing a file already there, in one step: a reader
// sees the former `cible` or the new one, never a part of it. False when it cannot be done.
bool remplacer_fichier(const std::string& source, const std::string& cible);

// Creates the file `chemin` for writing in binary, only when nothing (not even a symbolic link)
// bears that name yet, with the access rights of the open file `modele`: its mode, its owner
// and group where the system lets the new file be given them, and no right for the group when
// its group could not be given. On Windows the new file takes the rights of its folder, as any
// new file there. Null, with errno set, when it cannot be created.
std::FILE* creer_fichier_comme(const std::string& chemin, std::FILE* modele);
// Cuts `fichier`, open for writing with its stream flushed, to `taille` bytes.
bool tronquer_fichier(std::FILE* fichier, std::uint64_t taille);
// Hands what `fichier` holds to the disk: its stream flushed, then the system's own buffers.
bool ecrire_sur_disque(std::FILE* fichier);

// Creates a new file whose name is `debut`, a dot, six characters of its own and ".tmp", and
// opens it for writing in binary (for writing and reading with `en_lecture`, for a file the
// run reads back). It is never made over anything already there (a file, a
// symbolic link, a folder): a name that is taken is passed over for another. Its mode bits are
// those of the file `modele` when that exists, else those of any file the run creates (the
// umask applied). `chemin` receives its name. Null when no such file can be made.
fichier_ptr creer_fichier_unique(const std::string& debut, const std::string& modele, std::string& chemin,
                                 bool en_lecture = false);

// The files a stop signal removes before it ends the run (the reports not yet in place), at
// most NB_A_SUPPRIMER: `chemin` joins them (an empty path: none is removed any more), or
// leaves them with ne_plus_supprimer_a_l_arret. Taken at once: the signal may come the next
// moment.
inline constexpr int NB_A_SUPPRIMER = 4;
void supprimer_a_l_arret(const std::string& chemin);
void ne_plus_supprimer_a_l_arret(const std::string& chemin);

// True when the file `chemin` exists and the run may not write it, or its permissions give no
// one the right to (a file made read-only, which even an administrator's run leaves alone).
bool fichier_en_lecture_seule(const std::string& chemin);

// Makes the calling thread, a helper of the main flow, leave every stop signal to the main flow.
void laisser_arrets_au_fil_principal();

// The processes of a campaign: the tool's own executable started again, one run each.
// lancer_processus starts `chemin` with `arguments` (after the program name), its standard
// input the null device, its standard output and error both into `sortie` (an open file), with
// the environment of the run and `environnement` ("NOM=valeur") over it. Returns the process's
// id (above 0), or 0 when it could not be started.
std::intptr_t lancer_processus(const std::string& chemin, const std::vector<std::string>& arguments, std::FILE* sortie,
                      const std::vector<std::string>& environnement);
// How a process of lancer_processus ended: by its exit code, or by a signal (on Windows, a
// process ends by a code only; one ended by Ctrl+C or by transmettre_arret, whose code is
// STATUS_CONTROL_C_EXIT, reads as ended by SIGINT).
struct t_fin_processus {
  std::intptr_t id = 0;        // 0: none ended, a stop signal being held (retenir_arrets)
  bool par_signal = false;
  int code = 0;         // its exit code, or the number of the signal that ended it
};
// Waits until one of the processes `ids` (started, not yet waited for) ends, and says which and
// how. With `jusqu_a_l_arret`, returns at once with id 0 when a stop signal is held, or comes
// while it waits, under retenir_arrets(true); without it, waits for an end whatever comes.
t_fin_processus attendre_processus(const std::vector<std::intptr_t>& ids, bool jusqu_a_l_arret);
// Hands the stop signal held (SIGINT, SIGTERM) to the process `id`, which stops as a run stopped
// by it does. On Windows the console's Ctrl+C event reaches every process of the console itself;
// a stop that did not come from the console (delivered to the campaign alone) reaches the process
// through an event of its own, inherited at its start, which it takes as a Ctrl+C.
void transmettre_arret(std::intptr_t id);
// The number of the stop signal held by retenir_arrets, 0 for none.
int arret_retenu_numero();
