# The scenario sits in a folder where no file can be made: its log cannot be opened.
mkdir lecture_seule
printf 'ECHO jamais lu\n' > lecture_seule/recette.sce
chmod 555 lecture_seule
