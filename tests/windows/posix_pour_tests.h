// Included before every test source of the Windows build (never in the tool): the few POSIX
// calls the unit tests use that the Windows runtime lacks, over its own equivalents.
#pragma once

#include <stdio.h>
#include <process.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <string>

// A stream that reads `taille` bytes of `tampon`: a temporary file holding them, removed when
// the stream is closed. Only reading modes are needed by the tests.
inline FILE* fmemopen(void* tampon, size_t taille, const char*) {
  static std::atomic<unsigned> numero{0};
  std::string chemin = (std::filesystem::temp_directory_path() /
                        ("varnok-memoire-" + std::to_string(_getpid()) + "-" + std::to_string(numero++)))
                           .string();
  FILE* flux = fopen(chemin.c_str(), "w+bD");
  if (flux == nullptr) return nullptr;
  if (taille > 0 && fwrite(tampon, 1, taille, flux) != taille) {
    fclose(flux);
    return nullptr;
  }
  rewind(flux);
  return flux;
}

inline int setenv(const char* nom, const char* valeur, int) { return _putenv_s(nom, valeur); }
inline int unsetenv(const char* nom) { return _putenv_s(nom, ""); }
