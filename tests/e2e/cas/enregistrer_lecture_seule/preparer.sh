# The scenario sits in a folder where no file can be made; its log already exists there.
mkdir lecture_seule
mv recette.sce lecture_seule/
: > lecture_seule/recette.LOG
chmod 555 lecture_seule
