# A report through a symbolic link, a report on a folder.
mkdir dossier sous
echo ancien > sous/vrai.xml
ln -s sous/vrai.xml lien.xml
