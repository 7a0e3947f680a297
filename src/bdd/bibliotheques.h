// The loader of the client libraries the engines load at run time (libpq, the Oracle client):
// a table of entry points filled whole or not at all, over the platform's four primitives.
#pragma once

#include <span>
#include <string>
#include <type_traits>

// One entry point of a library loaded at run time: the symbol's name and the function pointer
// that receives its address. ENTREE_BIBLIOTHEQUE(table, nom) names the symbol once, as the field
// `nom` of the table of function pointers `table`; ENTREE_FACULTATIVE the same for a symbol that
// older releases of the library lack, whose pointer then stays null.
struct entree_bibliotheque {
  const char* nom;
  void* emplacement;  // the address of a function pointer
  bool facultative = false;
};
template <class F>
  requires std::is_function_v<F>
constexpr entree_bibliotheque entree_de_bibliotheque(const char* nom, F*& emplacement, bool facultative = false) {
  return {nom, &emplacement, facultative};
}
#define ENTREE_BIBLIOTHEQUE(table, nom) entree_de_bibliotheque(#nom, (table).nom)
#define ENTREE_FACULTATIVE(table, nom) entree_de_bibliotheque(#nom, (table).nom, true)

// Why a library was not loaded: the first symbol found missing (empty when the library itself
// could not be opened), and the system's own words for the failure, the library or the symbol
// named in them.
struct echec_chargement {
  std::string manquant;
  std::string raison;
};

// Loads the shared library `nom` (a file name, found through the system's library search, or a
// path) and fills every entry of `entrees` with the address of its symbol. Returns the library,
// for liberer_bibliotheque. Null when the library cannot be loaded or a symbol that is not
// optional is missing: nothing then stays loaded, every entry is null, and `echec` tells why.
void* charger_bibliotheque(const char* nom, std::span<const entree_bibliotheque> entrees, echec_chargement& echec);
void liberer_bibliotheque(void* bibliotheque);
