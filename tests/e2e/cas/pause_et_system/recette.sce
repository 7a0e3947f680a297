PAUSE premiere pause
PAUSE la lettre et le retour de la premiere reponse servent aux deux suivantes
PAUSE troisieme
PAUSE {inconnu} alias non defini
SYSTEM {repertoire}
SYSTEM echo un{vide}deux
SYSTEM {repertoire} {etoile}
SYSTEM commande_qui_n_existe_pas 2>/dev/null
ECHO fin
PAUSE fin de l'entree
