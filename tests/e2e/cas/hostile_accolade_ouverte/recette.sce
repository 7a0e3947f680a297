SET v=valeur
SET w={v
ECHO w=[{w}]
ECHO echo [{v] [{v}] [{
ID A1
TXT theo et requete
THEO {v
SQLS select '{v'
ASSERT=
SQLSET s=select '{v {v}'
ECHO s=[{s}]
SQLI select '{
SQLX select '{v}{' \
 || '{v'
PAUSE pause [{bonjour] [{bonjour}]
SYSTEM {bonjour} et {bonjour
SYSTEM echo [{
