# Each SET quadruples v through two quoted references: from its eleventh doubling on, the value
# would pass 1 MiB, is refused with an error line, and v keeps its last value (4^10 quotes).
TITLE Variables bornees
ID V1
TXT doublements
SET v='
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET v={'v}{'v}
SET x=ancienne
SET x={v}{v}
THEO {x}
THEO {v}{v}
SQLS select 'ancienne'
ASSERT=
ECHO {v}{v}
ECHO x vaut toujours {x}
ID V2
TXT requete hors borne
THEO -907
SQLI select length('{v}{v}')
ASSERT=
SQLX insert into t values ('{v}{v}{v}')
SQLSET y=select '{v}{v}' from dual
ECHO y vide : [{y}]
SET z=avant
SQLSET z=select printf('%1048577s', 'a')
ECHO z vaut toujours {z}
