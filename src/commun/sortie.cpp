// Output helpers: one composed text, written to the log, the console, or both in a fixed order.
#include "commun/sortie.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "commun/encodage.h"
#include "commun/plateforme.h"
#include "commun/run.h"
#include "commun/textes.h"

namespace {

void composer(std::string& sortie, const char* format, va_list arguments) {
  va_list copie;
  va_copy(copie, arguments);
  if (sortie.capacity() < 256) sortie.reserve(256);
  sortie.resize(sortie.capacity());
  int longueur = std::vsnprintf(sortie.data(), sortie.size() + 1, format, arguments);
  if (longueur < 0) longueur = 0;
  if (static_cast<std::size_t>(longueur) > sortie.size()) {
    sortie.resize(static_cast<std::size_t>(longueur));
    std::vsnprintf(sortie.data(), sortie.size() + 1, format, copie);
  }
  va_end(copie);
  sortie.resize(static_cast<std::size_t>(longueur));
}

// What the console shows is also handed to the run's observers, even once the console is lost.
void vers_console(t_run& run, std::string_view texte) {
  emettre_console(run, texte);
  t_sortie& s = run.sortie;
  if (s.console_perdue) return;
  convertir_pour_console(texte, s.tampon_converti);
  std::fwrite(s.tampon_converti.data(), 1, s.tampon_converti.size(), stdout);
  if (std::ferror(stdout)) s.console_perdue = true;
}

// The whole line is converted once composed: the values it holds (labels, expected values,
// database texts) as well as the tool's own text, with the padding already counted in
// characters, so columns stay aligned on screen.
void vers_console(t_run& run) { vers_console(run, run.sortie.tampon); }

// A log that refuses a line (a full disk, a file-size limit) does not stop the run: the console
// says so once, and every later line is still offered to the log.
void signaler_echec_log(t_run& run) {
  t_sortie& s = run.sortie;
  if (s.echec_log_signale) return;
  s.echec_log_signale = true;
  vers_console(run, textes::ERREUR_ECRITURE_LOG);
}

void vers_log(t_run& run) {
  t_sortie& s = run.sortie;
  std::FILE* log = s.fichier_log.get();
  if (log == nullptr) return;
  // One system write per line, however long: a run stopped at any moment keeps whole lines.
  bool ecrit = false;
  if (!run.encodages.log_utf8) {
    ecrit = ecrire_d_un_trait(log, s.tampon.data(), s.tampon.size());
  } else {
    cp1252_vers_utf8(s.tampon, s.tampon_converti);
    ecrit = ecrire_d_un_trait(log, s.tampon_converti.data(), s.tampon_converti.size());
  }
  if (!ecrit) signaler_echec_log(run);
}

}  // namespace

std::string vers_oem(std::string_view texte) {
  std::string converti;
  convertir_pour_console(texte, converti);
  return converti;
}

std::string horodatage() {
  std::tm local = heure_locale(std::time(nullptr));
  char zone[80];
  std::snprintf(zone, sizeof zone, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  return zone;
}

std::string ligne_repetee(char caractere, int n) {
  return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, caractere);
}

namespace {

bool controle(char c) { return static_cast<unsigned char>(c) < 0x20; }

bool barre_a_doubler(char suivant) {
  return controle(suivant) || suivant == '\\' || suivant == 'n' || suivant == 'r' || suivant == 't' ||
         suivant == 'x' || suivant == '0';
}

}  // namespace

const char* texte_visible(const std::string& valeur, std::string& zone) {
  std::size_t premier = 0;
  while (premier < valeur.size() && !controle(valeur[premier])) ++premier;
  if (premier == valeur.size()) return valeur.c_str();
  zone.clear();
  for (std::size_t i = 0; i < valeur.size(); ++i) {
    char c = valeur[i];
    if (!controle(c)) {
      zone += c;
      if (c == '\\' && i + 1 < valeur.size() && barre_a_doubler(valeur[i + 1])) zone += '\\';
      continue;
    }
    switch (c) {
      case '\n': zone += "\\n"; break;
      case '\r': zone += "\\r"; break;
      case '\t': zone += "\\t"; break;
      case '\0': zone += "\\0"; break;
      default: {
        constexpr char HEX[] = "0123456789ABCDEF";
        unsigned char octet = static_cast<unsigned char>(c);
        zone += "\\x";
        zone += HEX[octet >> 4];
        zone += HEX[octet & 0xF];
      }
    }
  }
  return zone.c_str();
}

void formater(std::string& sortie, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  composer(sortie, format, arguments);
  va_end(arguments);
}

void formater_liste(std::string& sortie, const char* format, va_list arguments) { composer(sortie, format, arguments); }

void ecrire_log(t_run& run, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  composer(run.sortie.tampon, format, arguments);
  va_end(arguments);
  vers_log(run);
}

void ecrire_console(t_run& run, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  composer(run.sortie.tampon, format, arguments);
  va_end(arguments);
  vers_console(run);
}

void ecrire_console_seule(t_run& run, std::string_view texte) {
  t_sortie& s = run.sortie;
  if (s.console_perdue) return;
  convertir_pour_console(texte, s.tampon_converti);
  if (!ecrire_d_un_trait(stdout, s.tampon_converti.data(), s.tampon_converti.size())) s.console_perdue = true;
}

void ecrire_log_puis_console(t_run& run, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  composer(run.sortie.tampon, format, arguments);
  va_end(arguments);
  vers_log(run);
  vers_console(run);
}

void ecrire_console_puis_log(t_run& run, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  composer(run.sortie.tampon, format, arguments);
  va_end(arguments);
  vers_console(run);
  vers_log(run);
}

bool ouvrir_log(t_run& run, const std::string& chemin) {
  t_sortie& s = run.sortie;
  s.echec_log_signale = false;
  s.fichier_log.reset(std::fopen(chemin.c_str(), "a"));
  return s.fichier_log != nullptr;
}

void fermer_log(t_run& run) {
  // The release of the handle is the last write: a file system that reports a deferred failure
  // (a quota, a network share) reports it here.
  std::FILE* log = run.sortie.fichier_log.release();
  if (log != nullptr && std::fclose(log) != 0) signaler_echec_log(run);
}

bool log_incomplet(const t_run& run) { return run.sortie.echec_log_signale; }

void vider_console(t_run& run) {
  if (!run.sortie.console_perdue && std::fflush(stdout) != 0) run.sortie.console_perdue = true;
}
