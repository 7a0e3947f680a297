ECHO été œ€ : le texte du scénario converti lui aussi
