// Shared helpers of every part: console conversion, dates, rule lines, and the only ways
// output reaches the log and the console (each log write is flushed at once).
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "commun/plateforme.h"

struct t_run;

// The state of the output funnel, held by the run (its field `sortie`), written only here.
struct t_sortie {
  fichier_ptr fichier_log;     // ouvrir_log, fermer_log
  // Once the console has refused a write (a pipe whose reader has gone), nothing more is
  // written to it: the run and its log go on.
  bool console_perdue = false;
  bool echec_log_signale = false;  // the console has said that the log refused a line
  // Composition area reused by every write, and the area of its conversion for the console or
  // a UTF-8 log: no allocation once they have grown.
  std::string tampon, tampon_converti;
};

// The Windows-1252 text converted to the console's character set.
std::string vers_oem(std::string_view texte);

// The current local date and time as "%02d/%02d/%04d %02d:%02d:%02d"; reads the clock each call.
std::string horodatage();

// `n` copies of `caractere`.
std::string ligne_repetee(char caractere, int n);

// `valeur` as a verdict, ECHO or error line shows it: the text itself when it holds no control
// character (a byte below 0x20), else a copy in `zone` where each one is written \n, \r, \t,
// \0 or \xNN, and a backslash that would read as the start of such a form (one followed by a
// backslash, n, r, t, x, 0 or a control character) is doubled. A value can then neither cut a
// line in two nor end early at a zero byte.
const char* texte_visible(const std::string& valeur, std::string& zone);

// printf-style composition into `sortie`, whose capacity is reused.
void formater(std::string& sortie, const char* format, ...) VARNOK_FORMAT_PRINTF(2, 3);
// The same with the values of a printf-style function of its caller, which carries the
// format attribute so that each of its calls is checked.
void formater_liste(std::string& sortie, const char* format, va_list arguments) VARNOK_FORMAT_PRINTF(2, 0);

// printf-style writes. The text is composed once; each log write is handed to the system
// before returning, so a run that is stopped keeps every line it had written. The console
// receives the composed text converted with vers_oem; the log receives it as it is, or in
// UTF-8 with encodage=utf-8.
// Every console write is also handed to the run's observers.
void ecrire_log(t_run& run, const char* format, ...) VARNOK_FORMAT_PRINTF(2, 3);
void ecrire_console(t_run& run, const char* format, ...) VARNOK_FORMAT_PRINTF(2, 3);
// A text for the console alone, converted as every console text, written at once (even without
// a line end) and handed to no observer: what a person watching sees and no report keeps, such
// as a status line rewritten in place.
void ecrire_console_seule(t_run& run, std::string_view texte);
// The same line to both: verdicts and themes go to the log first.
void ecrire_log_puis_console(t_run& run, const char* format, ...) VARNOK_FORMAT_PRINTF(2, 3);
// Execution error lines reach the console first.
void ecrire_console_puis_log(t_run& run, const char* format, ...) VARNOK_FORMAT_PRINTF(2, 3);
// The log of the run: opened for appending into sortie.fichier_log (false when it cannot be), and
// closed, the close checked like each write. A write or a close the log refuses does not stop
// the run: the console says so once, and every later line is still offered to it.
bool ouvrir_log(t_run& run, const std::string& chemin);
void fermer_log(t_run& run);
// True once the log refused a write or its close: it lacks lines of the run.
bool log_incomplet(const t_run& run);
// Everything printed so far reaches the console (before a command or a wait takes over).
void vider_console(t_run& run);
