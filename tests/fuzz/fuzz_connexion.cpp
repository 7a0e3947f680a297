// Fuzz target of the connection string: decouper_connexion's split, and the service name as it
// may be shown (service_affichable), which must keep no password written in a URI parameter.
#include <cstdint>
#include <string>

#include "bdd/bdd.h"
#include "verifier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  const std::string chaine(reinterpret_cast<const char*>(donnees), taille);
  std::string user = "?", pwd = "?", tns = "?";
  int bien_formee = decouper_connexion(chaine, user, pwd, tns);
  std::size_t barre = chaine.find('/');
  bool attendue = barre != std::string::npos && chaine.find('@', barre + 1) != std::string::npos;
  verifier(bien_formee == (attendue ? 1 : 0), "bien formee si et seulement si un '@' suit le premier '/'");
  if (bien_formee == 1) {
    verifier(user + "/" + pwd + "@" + tns == chaine, "les trois parties refont la chaine");
    verifier(user.find('/') == std::string::npos, "le nom s'arrete au premier '/'");
    verifier(pwd.find('@') == std::string::npos, "le mot de passe s'arrete au premier '@'");
  }

  std::string affiche = service_affichable(chaine);
  for (std::size_t position = affiche.find("password="); position != std::string::npos;
       position = affiche.find("password=", position + 1)) {
    std::string_view reste = std::string_view(affiche).substr(position + 9);
    verifier(reste.substr(0, 3) == "***", "un parametre password= est masque");
  }
  return 0;
}
