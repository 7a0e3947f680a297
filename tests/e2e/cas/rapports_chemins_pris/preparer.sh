# An earlier run left its log: the report must not take its place either.
printf "ancien\n" > recette.LOG
