// Fuzz target of the scenario check: random physical lines (keywords, continuation lines,
// references, identifiers), checked as --verifier checks them; each finding must name a line
// of the scenario and fit on one line of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "scenario/verification.h"
#include "verifier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  // Lines as the reader gives them: up to a zero byte, with their LF when they have one.
  std::vector<std::string> lignes;
  std::string ligne;
  bool coupee = false;
  for (std::size_t i = 0; i < taille; ++i) {
    char c = static_cast<char>(donnees[i]);
    // CR LF and a CR alone end a line as LF does.
    if (c == '\r') {
      if (i + 1 < taille && donnees[i + 1] == '\n') ++i;
      c = '\n';
    }
    if (c == '\0') coupee = true;
    if (c == '\n') {
      lignes.push_back(ligne + '\n');
      ligne.clear();
      coupee = false;
    } else if (!coupee) {
      ligne += c;
    }
  }
  if (!ligne.empty()) lignes.push_back(ligne);

  // An alias is defined when its name begins with a letter, so that both answers occur.
  alias_connu alias = [](const std::string& nom) { return !nom.empty() && nom[0] >= 'a' && nom[0] <= 'z'; };
  int32_t precedente = 0;
  for (const constat& c : verifier_scenario(lignes, alias)) {
    verifier(c.ligne >= 1 && c.ligne <= static_cast<int32_t>(lignes.size()), "un constat nomme une ligne du scenario");
    verifier(c.ligne >= precedente, "les constats suivent l'ordre des lignes");
    verifier(!c.message.empty() && c.message.find_first_of("\r\n") == std::string::npos,
             "un constat tient sur une ligne");
    precedente = c.ligne;
  }
  return 0;
}
