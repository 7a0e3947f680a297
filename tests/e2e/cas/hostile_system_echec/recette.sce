SYSTEM false
SYSTEM exit 3
SYSTEM {introuvable} 2> /dev/null; echo "introuvable : statut $?"
SYSTEM {introuvable} 2> /dev/null
ID S1
TXT apres les commandes en echec
THEO 1
SQLI select 1
ASSERT=
