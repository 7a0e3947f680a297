// The canonical rendering of database values shared by the engines: integers, reals and
// decimal texts into a 32-bit integer or a text, texts read as numbers, and PostgreSQL's values
// rendered by their type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// True for a decimal digit.
bool chiffre(char c);
// `texte` read whole as a real (the C locale's notation); false when it is not one.
bool lire_reel(std::string_view texte, double& valeur);

// The integer output of a one-value query. A number that does not fit 32 bits gives none
// (the query then fails with VALEUR_HORS_ENTIERS: a silent 0 would pass a THEO 0); what is no
// number at all gives 0, as NULL does.
// An integer as is; none when it does not fit.
std::optional<int32_t> entier_depuis_entier(int64_t valeur);
// A real truncated toward zero; none when that does not fit (the infinities too); 0 for NaN.
std::optional<int32_t> entier_depuis_reel(double valeur);
// A text read with the numeric format (optional sign, digits, optional '.' and decimals,
// blanks around allowed), truncated toward zero; 0 when it is not a number, none when it is
// one that does not fit.
std::optional<int32_t> entier_depuis_texte(std::string_view texte);
// Decimal digits of an integer.
std::string texte_depuis_entier(int64_t valeur);
// Plain decimal notation without exponent, the shortest digits that read back as the same
// value, no trailing '.': 12.0 gives 12, 0.5 gives 0.5, -3.25 gives -3.25, 1e30 gives 1 and
// thirty zeros. Infinities and NaN give "Inf", "-Inf" and "NaN".
std::string texte_depuis_reel(double valeur);
// A decimal number's text as Oracle's numeric format gives it: rounded to 24 decimals (half
// away from zero), no trailing zeros after the point, no trailing point, no exponent. A text
// that is not a plain decimal number (NaN, the infinities) is given back as it is.
std::string texte_depuis_numeric(std::string_view texte);

// PostgreSQL's values, as the server gives them in text form with the identifier of their type
// (a domain is described by its base type); NULL is the engine's to handle.
// The integer output: integers, reals, numerics and texts as the functions above read them
// (none when the number does not fit 32 bits; numeric's infinities fit none); 0 for a date and
// for the other types.
std::optional<int32_t> entier_depuis_postgres(uint32_t type, std::string_view texte);
// The text output: a numeric as texte_depuis_numeric gives it, a finite real as
// texte_depuis_reel, a date or a timestamp as texte_depuis_date_postgres in the session's
// DateStyle `style_dates`; any other value as the server gives it.
std::string texte_depuis_postgres(uint32_t type, std::string_view texte, std::string_view style_dates);
// True for the types whose text output reads the session's DateStyle.
bool type_date_postgres(uint32_t type);
// A date or timestamp's text as YYYY-MM-DD, from the server's text in the DateStyle `style`
// (ISO, SQL, Postgres or German, day or month first); dates before Christ keep their " BC".
// The server's text as it is when it is not a date (infinity).
std::string texte_depuis_date_postgres(std::string_view texte, std::string_view style);
