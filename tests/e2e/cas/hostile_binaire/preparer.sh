# A binary file: every byte value, zero and the line ends included, four times over, then
# two lines of text that must still be read and carried out.
printf -v octets '\\%03o' {0..255}
printf "$octets$octets$octets$octets" > recette.sce
printf '\nID B1\nECHO lu apres le binaire\n' >> recette.sce
