// Fuzz target of the connection string: decouper_connexion's split, and the service name as it
// may be shown (service_affichable), which must keep no password written in a PostgreSQL URI.
#include <algorithm>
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

  if (bien_formee == 1 && (tns.starts_with("postgresql://") || tns.starts_with("postgres://"))) {
    std::string affiche = service_affichable(tns);
    // With no '@', the URI has no user information: each password= parameter of its query that
    // holds a value shows as ***.
    std::size_t requete = affiche.find('?');
    if (tns.find('@') == std::string::npos && requete != std::string::npos) {
      for (std::size_t debut = requete + 1; debut <= affiche.size();) {
        std::size_t fin = std::min(affiche.find('&', debut), affiche.size());
        std::string_view parametre = std::string_view(affiche).substr(debut, fin - debut);
        if (parametre.starts_with("password=") && parametre.size() > 9) {
          verifier(parametre == "password=***", "un parametre password= est masque");
        }
        debut = fin + 1;
      }
    }
  }
  return 0;
}
