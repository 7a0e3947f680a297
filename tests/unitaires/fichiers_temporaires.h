// Test helper: a private temporary folder, removed with everything in it at the end of a test.
#pragma once

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

struct dossier_temporaire {
  std::filesystem::path chemin;
  dossier_temporaire() {
    // A new folder of a random name, made by this test alone (an existing one is never reused).
    std::random_device hasard;
    do {
      chemin = std::filesystem::temp_directory_path() / ("varnok-" + std::to_string(hasard()));
    } while (!std::filesystem::create_directory(chemin));
  }
  ~dossier_temporaire() { std::filesystem::remove_all(chemin); }
  // Writes `contenu` into the file `nom` of the folder and returns its path.
  std::string ecrire(const std::string& nom, const std::string& contenu) const {
    std::string fichier = (chemin / nom).string();
    std::FILE* f = std::fopen(fichier.c_str(), "wb");
    std::fwrite(contenu.data(), 1, contenu.size(), f);
    std::fclose(f);
    return fichier;
  }
};
