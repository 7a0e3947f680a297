// Output helpers: one composed text, written to the log, the console, or both in a fixed order.
#include "commun/sortie.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "commun/encodage.h"
#include "commun/plateforme.h"
#include "commun/run.h"
#include "commun/textes.h"

namespace {

// The former composition, kept for what the hand composition below does not do (reals, flags
// other than '-', a width or precision given as an argument).
void composer_printf(std::string& sortie, const char* format, va_list arguments) {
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

// The composed bytes, written into the area's own characters: it grows only when a line is
// longer than any before it, and takes its exact size once the line is done.
struct t_ecriture {
  std::string& zone;
  std::size_t taille = 0;

  char* place(std::size_t n) {
    if (taille + n > zone.size()) zone.resize(std::max({zone.size() * 2, taille + n, std::size_t{256}}));
    char* ici = zone.data() + taille;
    taille += n;
    return ici;
  }
  // `texte` in a field of `largeur` bytes, padded with blanks on the right (`gauche`) or the left.
  void champ(const char* texte, std::size_t n, int largeur, bool gauche) {
    std::size_t blancs = largeur > 0 && static_cast<std::size_t>(largeur) > n ? static_cast<std::size_t>(largeur) - n : 0;
    char* ici = place(n + blancs);
    if (!gauche && blancs > 0) {
      std::memset(ici, ' ', blancs);
      ici += blancs;
    }
    std::memcpy(ici, texte, n);
    if (gauche && blancs > 0) std::memset(ici + n, ' ', blancs);
  }
};

// The length of `texte`, up to `borne` bytes: no byte past the precision is read.
std::size_t longueur_bornee(const char* texte, std::size_t borne) {
  const void* nul = std::memchr(texte, '\0', borne);
  return nul == nullptr ? borne : static_cast<std::size_t>(static_cast<const char*>(nul) - texte);
}

// The decimal digits of `valeur`, a minus sign before them when `negatif`, ending at `fin`.
char* chiffres(unsigned long long valeur, bool negatif, char* fin) {
  char* debut = fin;
  do {
    *--debut = static_cast<char>('0' + valeur % 10);
    valeur /= 10;
  } while (valeur > 0);
  if (negatif) *--debut = '-';
  return debut;
}

// The conversions of the tool's texts composed by hand: text (%s, with a precision), integer
// (%d, %i, %u with the modifiers l, ll and z), character (%c) and %%, each in a field of a fixed
// width, padded on the left or, with '-', on the right, as printf pads them. False at any other
// directive, which composer then hands with the whole format to vsnprintf: the bytes are
// printf's in every case.
bool composer_a_la_main(std::string& sortie, const char* format, va_list arguments) {
  t_ecriture e{sortie};
  const char* p = format;
  // No piece of the format's own text is longer than the format.
  const std::size_t longueur_format = std::strlen(format);
  for (;;) {
    // The format's own text up to the next directive, copied as it is read: its pieces are short.
    char* ici = e.place(longueur_format);
    char* debut = ici;
    while (*p != '\0' && *p != '%') *ici++ = *p++;
    e.taille -= longueur_format - static_cast<std::size_t>(ici - debut);
    if (*p == '\0') break;
    ++p;
    if (*p == '%') {
      *e.place(1) = '%';
      ++p;
      continue;
    }
    bool gauche = *p == '-';
    if (gauche) ++p;
    // The other flags ('0', '+', ' ', '#') are printf's.
    if (*p == '0' || *p == '+' || *p == ' ' || *p == '#') return false;
    int largeur = 0, precision = -1;
    while (*p >= '0' && *p <= '9' && largeur < 100000) largeur = largeur * 10 + (*p++ - '0');
    if (*p == '.') {
      ++p;
      precision = 0;
      while (*p >= '0' && *p <= '9' && precision < 100000) precision = precision * 10 + (*p++ - '0');
    }
    int longs = 0;        // l, ll
    bool taille = false;  // z
    while (*p == 'l' && longs < 2) ++longs, ++p;
    if (longs == 0 && *p == 'z') taille = true, ++p;
    // A format that ends in the middle of a directive is printf's as well.
    char conversion = *p;
    if (conversion == '\0') return false;
    ++p;
    char zone[24];
    char* fin = zone + sizeof zone;
    if (conversion == 's' && longs == 0 && !taille) {
      const char* texte = va_arg(arguments, const char*);
      if (texte == nullptr) return false;  // printf's "(null)"
      std::size_t n = precision < 0 ? std::strlen(texte) : longueur_bornee(texte, static_cast<std::size_t>(precision));
      e.champ(texte, n, largeur, gauche);
    } else if ((conversion == 'd' || conversion == 'i') && precision < 0) {
      long long valeur = taille ? static_cast<long long>(va_arg(arguments, std::ptrdiff_t))
                         : longs == 2 ? va_arg(arguments, long long)
                         : longs == 1 ? va_arg(arguments, long)
                                      : va_arg(arguments, int);
      unsigned long long absolue = valeur < 0 ? 0ULL - static_cast<unsigned long long>(valeur)
                                              : static_cast<unsigned long long>(valeur);
      char* debut = chiffres(absolue, valeur < 0, fin);
      e.champ(debut, static_cast<std::size_t>(fin - debut), largeur, gauche);
    } else if (conversion == 'u' && precision < 0) {
      unsigned long long valeur = taille ? va_arg(arguments, std::size_t)
                                  : longs == 2 ? va_arg(arguments, unsigned long long)
                                  : longs == 1 ? va_arg(arguments, unsigned long)
                                               : va_arg(arguments, unsigned int);
      char* debut = chiffres(valeur, false, fin);
      e.champ(debut, static_cast<std::size_t>(fin - debut), largeur, gauche);
    } else if (conversion == 'c' && longs == 0 && !taille && precision < 0) {
      char c = static_cast<char>(va_arg(arguments, int));
      e.champ(&c, 1, largeur, gauche);
    } else {
      return false;
    }
  }
  sortie.resize(e.taille);
  return true;
}

void composer(std::string& sortie, const char* format, va_list arguments) {
  va_list copie;
  va_copy(copie, arguments);
  if (!composer_a_la_main(sortie, format, arguments)) composer_printf(sortie, format, copie);
  va_end(copie);
}

// What the console shows is also handed to the run's observers, even once the console is lost.
void vers_console(t_run& run, std::string_view texte) {
  emettre_console(run, texte);
  t_sortie& s = run.sortie;
  if (s.console_perdue) return;
  // Every console character set holds ASCII as it is: an ASCII line is written untouched.
  std::string_view ecrit = texte;
  if (!tout_ascii(texte)) {
    convertir_pour_console(texte, s.tampon_converti);
    ecrit = s.tampon_converti;
  }
  std::fwrite(ecrit.data(), 1, ecrit.size(), stdout);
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
  if (!run.encodages.log_utf8 || tout_ascii(s.tampon)) {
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
