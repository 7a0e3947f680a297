// Compiled, never run: a reason of record mode whose values do not match its format must not
// build. CTest compiles it as it is, and with VARNOK_FORMAT_FAUX, which must fail.
#include "scenario/enregistrement.cpp"

namespace {

[[maybe_unused]] std::string raison_d_echec() {
#ifdef VARNOK_FORMAT_FAUX
  return texte(textes::ENR_RAISON_ECHEC, "ligne 3", "?");  // a text for %lld
#else
  return texte(textes::ENR_RAISON_ECHEC, 3LL, "?");
#endif
}

}  // namespace
