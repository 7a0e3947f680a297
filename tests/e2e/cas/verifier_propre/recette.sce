# A scenario with nothing to report: no output, exit code 0, no log, no connection
TITLE Recette
SET table=clients
SQLSET nb=select count(*) \
  from {table}
ID T001
TXT nombre de {clients}, non developpe
THEO {nb}
SQLI select count(*) from {table} where nom like '%\_%' escape '\'  
ASSERT=
ASSERT!   la suite de la ligne ne compte pas
ID:T002
TXT un libelle a lui
THEO x
SQLS select 'x'
ASSERT=
PAUSE {liste}
SYSTEM {liste} *.sce
ECHO {'table}

une ligne de texte libre
