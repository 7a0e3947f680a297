// Reading keys of an INI configuration file, as the tool's settings and aliases need them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// The capacity that keeps a value whole, however long.
inline constexpr std::size_t SANS_COUPE = std::numeric_limits<std::size_t>::max();

// The value of `cle` in section `section` of the file `chemin`, or `defaut` when the file,
// the section or the key is missing; cut to `capacite` - 1 characters (a text area of
// `capacite` bytes), or whole with SANS_COUPE. The file is read again on every call.
// The rules are those of the Windows reader, which the Windows build calls instead: section and
// key names match without regard to case; blanks around names and values are dropped; one pair
// of quotes around a value is removed; a section's name runs to the last ']' of its line; LF,
// CR LF and a CR alone end a line; a name or value ends at a zero byte; only the first section
// of the name is searched, and the key's first line in it wins. A line starting with ';' is
// thus a comment only in that no key is looked up under a name starting with ';'.
// A UTF-8 byte-order mark at the start of the file is passed.
std::string lire_profil(const char* section, const char* cle, const char* defaut,
                        std::size_t capacite, const std::string& chemin);

// Several keys of one section, taken in one read of the file.
struct section_ini {
  bool marque_utf8 = false;  // the file begins with the UTF-8 byte-order mark
  std::vector<std::pair<std::string, std::string>> valeurs;  // key asked for, its value whole
};

// One read of the file `chemin` for the keys `cles` of `section`: for each key found, the
// value lire_profil would give with SANS_COUPE (same rules). Empty when the file is missing.
section_ini lire_section(const char* section, std::initializer_list<const char*> cles, const std::string& chemin);

// The value of `cle` (one of the keys asked for) in what lire_section read, null when the
// file held none.
const std::string* valeur_lue(const section_ini& section, const char* cle);
