# A statement whose continuation lines hold more than a statement text can.
longue=$(head -c 40000 /dev/zero | tr '\0' 'x')
sed -i "s/^@LONGUE@\$/$longue \\\\\\n$longue \\\\\\nselect 1/" recette.sce
