TITLE Marque d'octets UTF-8
ID M01
TXT Scénario enregistré en UTF-8 avec sa marque, sans la clé encodage
THEO crème
SQLS select 'crème' from dual
ASSERT=
ECHO Lu comme de l'UTF-8 : é è à ç ô œ €, et Ω hors de Windows-1252
