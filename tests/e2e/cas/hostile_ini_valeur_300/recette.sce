TITLE Valeurs de 300 caracteres
SYSTEM echo {longue}
PAUSE {longue}
