// Reading one key of an INI configuration file, as the tool's settings and aliases need it.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

// The capacity that keeps a value whole, however long.
inline constexpr std::size_t SANS_COUPE = std::numeric_limits<std::size_t>::max();

// The value of `cle` in section `section` of the file `chemin`, or `defaut` when the file,
// the section or the key is missing; cut to `capacite` - 1 characters (a text area of
// `capacite` bytes), or whole with SANS_COUPE. The file is read again on every call.
// Section and key names match without regard to case; blanks around keys and values are
// dropped; one pair of quotes around a value is removed; lines starting with ';' are comments;
// CR LF files read like LF ones. The first matching key of the first matching section wins.
// A UTF-8 byte-order mark at the start of the file is passed.
std::string lire_profil(const char* section, const char* cle, const char* defaut,
                        std::size_t capacite, const std::string& chemin);

// True when the file `chemin` begins with the UTF-8 byte-order mark.
bool commence_par_marque_utf8(const std::string& chemin);
