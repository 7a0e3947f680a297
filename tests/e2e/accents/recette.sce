# Accents everywhere: the same scenario, in UTF-8 here and in Windows-1252 once converted,
# gives the same verdicts on every engine. Ω stands for a character outside Windows-1252.
TITLE Recette des accents é è à ç ô œ € Ω
THEME Libellés, valeurs attendues et littéraux
ID A01
TXT Littéral accentué : é è à ç ô œ €
THEO Noël à Pâques, 12 € le cœur
SQLS select 'Noël à Pâques, 12 € le cœur' from dual
ASSERT=
ID A02
TXT Longueur en caractères, non en octets
THEO 7
SQLI select length('çàœ€éèô') from dual
ASSERT=
ID A03
TXT Ω dans THEO et dans un littéral : ¿ dès la lecture
THEO Ωmega
SQLS select 'Ωmega' from dual
ASSERT=
ID A04
TXT Un échec accentué garde ses colonnes
THEO élève
SQLS select 'éleve' from dual
ASSERT=
ID A05
TXT Libellé de plus de 99 caractères : àààààààààà éééééééééé èèèèèèèèèè ççççççççç ôôôôôôôôôô œœœœœœœœœœ €€€€€€€€€€ la fin est coupée ici
THEO 1
SQLI select 1 from dual
ASSERT=
THEME Données enregistrées
ID B01
TXT Données accentuées enregistrées
THEO Hélène Lefèvre-Bœuf
SQLS select nom from clients where id = 1
ASSERT=
ID B02
TXT Recherche sur un littéral accentué
THEO 1
SQLI select count(*) from clients where ville = 'Besançon'
ASSERT=
SQLX insert into clients (id, nom, ville) values (4, 'Zoé Maïté', 'Orléans')
ID B03
TXT Écrit puis relu
THEO 2
SQLI select count(*) from clients where ville = 'Orléans'
ASSERT=
ID B04
TXT Ω enregistré en base : ¿ à la lecture, ou refusé par le serveur
THEO Ωmega
SQLS select nom from clients where id = 3
ASSERT=
THEME Variables et alias
SET plat=crème brûlée
SQLSET ville=select ville from clients where id = 2
ID C01
TXT Variable accentuée dans THEO et dans le SQL
THEO {plat} à {ville}
SQLS select '{'plat} à ' || ville from clients where id = 2
ASSERT=
ECHO Écho : {plat} à {ville}, Ω
PAUSE {salut}
