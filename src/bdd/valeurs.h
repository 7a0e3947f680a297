// The canonical rendering of database values shared by the engines: integers and reals
// into a 32-bit integer or a text, and texts read as numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// An integer as is when it fits 32 bits, else 0.
int32_t entier_depuis_entier(int64_t valeur);
// A real truncated toward zero when it fits 32 bits, else 0 (NaN and infinities too).
int32_t entier_depuis_reel(double valeur);
// A text read with the numeric format (optional sign, digits, optional '.' and decimals,
// blanks around allowed), truncated toward zero; 0 when it is not a number or does not fit.
int32_t entier_depuis_texte(std::string_view texte);
// Decimal digits of an integer.
std::string texte_depuis_entier(int64_t valeur);
// Plain decimal notation without exponent, the shortest digits that read back as the same
// value, no trailing '.': 12.0 gives 12, 0.5 gives 0.5, -3.25 gives -3.25, 1e30 gives 1 and
// thirty zeros. Infinities and NaN give "Inf", "-Inf" and "NaN".
std::string texte_depuis_reel(double valeur);
