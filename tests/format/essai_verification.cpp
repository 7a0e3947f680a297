// Compiled, never run: a finding of the scenario check whose values do not match its format
// must not build. CTest compiles it as it is, and with VARNOK_FORMAT_FAUX, which must fail.
#include "scenario/verification.cpp"

namespace {

[[maybe_unused]] void noter_un_id_double(verificateur& v) {
#ifdef VARNOK_FORMAT_FAUX
  v.noter(2, textes::VERIF_ID_DOUBLE, "T1", int32_t{1});  // a 32-bit line number for %lld
#else
  v.noter(2, textes::VERIF_ID_DOUBLE, "T1", 1LL);
#endif
}

}  // namespace
