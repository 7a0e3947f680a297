// Values of the test Oracle client: exact decimal numbers in the client's 22-byte NUMBER form,
// number formats of the 9/0/D kind, and dates with their text formats.
// Errors come back as the client's numbers and texts, for the entry points to record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bdd/client_oracle.h"

// An error as the client reports it: its number and its message, ending with a newline.
struct erreur_oracle {
  sb4 code = 0;
  std::string message;
};
erreur_oracle erreur_ora(sb4 code, std::string_view texte);  // "ORA-nnnnn: texte\n"
erreur_oracle erreur_oci(sb4 code, std::string_view texte);  // "OCI-nnnnn: texte\n"

// An exact decimal number: value = 0.chiffres x 10^point, with `chiffres` free of leading and
// trailing zeros (empty for zero).
struct decimal {
  bool negatif = false;
  std::string chiffres;
  int point = 0;
  bool zero() const { return chiffres.empty(); }
};

decimal decimal_depuis_entier(int64_t valeur);
// The shortest decimal that reads back as `valeur`; none for NaN and infinities.
std::optional<decimal> decimal_depuis_reel(double valeur);
// A number literal: optional sign, digits with an optional '.', optional exponent; blanks around.
std::optional<decimal> decimal_depuis_litteral(std::string_view texte);

// The client's NUMBER bytes (a length byte, an exponent byte, base-100 digits), rounded to 38
// significant digits; an error for numbers beyond the NUMBER range.
std::optional<erreur_oracle> encoder(const decimal& nombre, OCINumber& sortie);
decimal decoder(const OCINumber& nombre);

// TO_CHAR(nombre, format) and TO_NUMBER(texte, format) for formats made of an optional FM, the
// digits 9 and 0, and one decimal separator '.' or 'D'.
std::optional<erreur_oracle> nombre_en_texte(const decimal& nombre, std::string_view format, std::string& sortie);
std::optional<erreur_oracle> texte_en_nombre(std::string_view texte, std::string_view format, decimal& sortie);
// The client's text of a number when no format is given: ".5", "-3.25", "12".
std::string nombre_en_texte_defaut(const decimal& nombre);
// The integer part of a number in an integer of `octets` bytes, signed or not.
std::optional<erreur_oracle> nombre_en_entier(const decimal& nombre, uword octets, bool signe, void* sortie);

// A date and time of day, with fractions of a second for timestamps.
struct instant {
  int annee = 1, mois = 1, jour = 1, heure = 0, minute = 0, seconde = 0;
  long nanos = 0;
};
// "YYYY-MM-DD", then optionally " HH:MM[:SS[.fraction]]" (or 'T' in place of the blank).
std::optional<instant> instant_depuis_texte(std::string_view texte);
// The instant in a date format (YYYY, YY, RR, MM, MON, DD, HH24, HH, HH12, MI, SS, FF, FF1-9,
// AM, PM, punctuation and quoted text); an error for any other element.
std::optional<erreur_oracle> instant_en_texte(const instant& valeur, std::string_view format, int precision,
                                              std::string& sortie);
