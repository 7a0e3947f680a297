mkdir recette.LOG
