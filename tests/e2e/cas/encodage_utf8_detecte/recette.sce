# Recette des clients, enregistree en UTF-8 sans marque par un editeur de Linux
TITLE Clients
ID N1
TXT Client Noël trouvé
THEO 1
SQLI select count(*) from clients where nom='Noël'
ASSERT=
ID N2
TXT Nom lu en base
THEO Noël
SQLS select nom from clients where id=1
ASSERT=
ECHO Fin : é è ê à ç œ € et Ω hors de Windows-1252
