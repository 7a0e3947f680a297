// What the fuzz targets share: a property check that stops at the first broken one, so that
// libFuzzer reports it as a crash and keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void verifier(bool tenue, const char* propriete) {
  if (tenue) return;
  std::fprintf(stderr, "propriete non tenue : %s\n", propriete);
  std::abort();
}
