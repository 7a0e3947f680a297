printf "ceci n est pas une base de donnees, mais un texte assez long pour en avoir l air................................................................................................\n" > texte.db
