// INI reader of the configuration file on POSIX systems: [section] headers and key=value lines,
// read as the Windows reader (GetPrivateProfileStringA) reads them, which the Windows build uses.
#include "commun/ini.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "commun/encodage.h"
#include "commun/plateforme.h"

namespace {

constexpr std::string_view BLANCS = " \t\r\n\v\f";

std::string_view sans_blancs(std::string_view texte) {
  auto debut = texte.find_first_not_of(BLANCS);
  if (debut == std::string_view::npos) return {};
  auto fin = texte.find_last_not_of(BLANCS);
  return texte.substr(debut, fin - debut + 1);
}

bool egal_sans_casse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string coupe(std::string_view texte, std::size_t capacite) {
  if (capacite == 0) return {};
  return std::string(texte.substr(0, capacite - 1));
}

// A name or value ends at its first zero byte, as a C string does for the Windows reader.
std::string_view jusqu_au_zero(std::string_view texte) { return texte.substr(0, texte.find('\0')); }

// The next line of `reste`, of any length and without its line end, by the line-end rule of
// the scenario; false at the end of the text. A zero byte never joins a line to the next one.
bool lire_ligne(std::string_view& reste, std::string_view& ligne) {
  ligne_en_cours en_cours;
  ligne_coupee coupe = couper_ligne(reste, SANS_COUPE, false, true, en_cours);
  if (coupe.fin == 0) return false;
  ligne = reste.substr(0, coupe.texte);
  reste.remove_prefix(coupe.fin);
  return true;
}

// The bytes of `fichier` from where it stands to its end.
std::string lire_tout(std::FILE* fichier) {
  std::string contenu;
  char zone[4096];
  while (std::size_t lus = std::fread(zone, 1, sizeof zone, fichier)) contenu.append(zone, lus);
  return contenu;
}

// The configuration file opened for reading, or null. Only a regular file is read: a device
// such as /dev/zero would give lines without end, and a FIFO would hold the run until a writer came.
fichier_ptr ouvrir_configuration(const std::string& chemin) {
  std::error_code erreur;
  if (!std::filesystem::is_regular_file(chemin, erreur)) return nullptr;
  return fichier_ptr(std::fopen(chemin.c_str(), "rb"));
}

// Reads the pairs of the sections named `section` of the file, in the file's order, and
// hands each to `prendre` (key and value without their blanks, the value without its
// quotes) until it returns true. A UTF-8 byte-order mark at the start of the file is passed;
// `marque` tells whether there was one. False when the file cannot be opened.
template <class Prise>
bool parcourir_section(const char* section, const std::string& chemin, Prise prendre, bool* marque = nullptr) {
  fichier_ptr fichier = ouvrir_configuration(chemin);
  if (!fichier) return false;
  bool marque_passee = passer_marque_utf8(fichier.get());
  if (marque != nullptr) *marque = marque_passee;

  // Only the first section of that name is searched: the key's first line in it wins.
  bool dans_section = false;
  const std::string contenu = lire_tout(fichier.get());
  std::string_view reste = contenu, ligne;
  while (lire_ligne(reste, ligne)) {
    std::string_view texte = sans_blancs(ligne);
    if (texte.empty()) continue;
    if (texte.front() == '[') {
      // The name runs to the last ']' of the line; a line without one is no header.
      auto fin = texte.rfind(']');
      if (fin == std::string_view::npos) continue;
      if (dans_section) break;
      dans_section = egal_sans_casse(jusqu_au_zero(sans_blancs(texte.substr(1, fin - 1))), section);
      continue;
    }
    if (!dans_section) continue;
    auto egal = texte.find('=');
    if (egal == std::string_view::npos) continue;
    std::string_view valeur = jusqu_au_zero(sans_blancs(texte.substr(egal + 1)));
    if (valeur.size() >= 2 && (valeur.front() == '"' || valeur.front() == '\'') &&
        valeur.back() == valeur.front()) {
      valeur = valeur.substr(1, valeur.size() - 2);
    }
    if (prendre(jusqu_au_zero(sans_blancs(texte.substr(0, egal))), valeur)) break;
  }
  return true;
}

}  // namespace

std::string lire_profil(const char* section, const char* cle, const char* defaut,
                        std::size_t capacite, const std::string& chemin) {
  std::string trouvee;
  bool presente = false;
  parcourir_section(section, chemin, [&](std::string_view nom, std::string_view valeur) {
    if (!egal_sans_casse(nom, cle)) return false;
    trouvee = coupe(valeur, capacite);
    presente = true;
    return true;
  });
  return presente ? trouvee : coupe(defaut, capacite);
}

section_ini lire_section(const char* section, std::initializer_list<const char*> cles, const std::string& chemin) {
  section_ini lue;
  std::size_t restantes = cles.size();
  parcourir_section(
      section, chemin,
      [&](std::string_view nom, std::string_view valeur) {
        for (const char* cle : cles) {
          if (egal_sans_casse(nom, cle) && valeur_lue(lue, cle) == nullptr) {
            lue.valeurs.emplace_back(cle, valeur);
            --restantes;
          }
        }
        return restantes == 0;
      },
      &lue.marque_utf8);
  return lue;
}

const std::string* valeur_lue(const section_ini& section, const char* cle) {
  for (const auto& [nom, valeur] : section.valeurs) {
    if (egal_sans_casse(nom, cle)) return &valeur;
  }
  return nullptr;
}
