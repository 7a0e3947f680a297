# Values of a one-value query on PostgreSQL, in the rendering every engine shares
TITLE Valeurs
THEME Sortie entiere
ID E01
TXT entiers tels quels
THEO 42
SQLI select 42
ASSERT=
THEO -7
SQLI select (-7)::smallint
ASSERT=
THEO 2147483647
SQLI select 2147483647::bigint
ASSERT=
THEO -2147483648
SQLI select (-2147483648)::bigint
ASSERT=
ID E02
TXT entier hors des 32 bits : echec
THEO -907
SQLI select 4294967296
ASSERT=
SQLI select 2147483648.5
ASSERT=
ID E03
TXT numeric et reels tronques vers zero
THEO 3
SQLI select 3.9
ASSERT=
THEO -3
SQLI select -3.9
ASSERT=
THEO 2
SQLI select 2.75::float8
ASSERT=
THEO -2
SQLI select (-2.75)::real
ASSERT=
THEO -907
SQLI select 'Infinity'::float8
ASSERT=
THEO 0
SQLI select 'NaN'::numeric
ASSERT=
ID E04
TXT texte lu comme un nombre
THEO 17
SQLI select '17'
ASSERT=
THEO 12
SQLI select ' 12.9 '::varchar
ASSERT=
THEO 0
SQLI select 'abc'
ASSERT=
SQLI select '1e3'::text
ASSERT=
ID E05
TXT NULL et autres types : 0
SQLI select null
ASSERT=
SQLI select date '2024-03-05'
ASSERT=
SQLI select true
ASSERT=
SQLI select '6ba7b810-9dad-11d1-80b4-00c04fd430c8'::uuid
ASSERT=
ID E06
TXT un domaine se lit comme son type de base
THEO 5
SQLI select 5::information_schema.cardinal_number
ASSERT=
THEME Sortie texte
ID T01
TXT numeric sans zeros de fin ni point final
THEO 12.5
SQLS select 12.50
ASSERT=
THEO 12
SQLS select 12.000
ASSERT=
THEO 0.5
SQLS select 0.5
ASSERT=
THEO -3.25
SQLS select -3.25
ASSERT=
THEO 100
SQLS select 100::numeric
ASSERT=
ID T02
TXT numeric arrondi a 24 decimales
THEO 0.666666666666666666666667
SQLS select 2::numeric(40,30) / 3
ASSERT=
THEO 1
SQLS select 0.9999999999999999999999995
ASSERT=
THEO 0
SQLS select -0.00000000000000000000000001
ASSERT=
ID T03
TXT numeric sans exposant, NaN tel quel
THEO 123456789012345678901234567890123456789012
SQLS select 123456789012345678901234567890123456789012::numeric
ASSERT=
THEO 0.00000000000000000001
SQLS select 1e-20
ASSERT=
THEO NaN
SQLS select 'NaN'::numeric
ASSERT=
ID T04
TXT reels dans leur forme decimale la plus courte
THEO 0.1
SQLS select 0.1::float8
ASSERT=
SQLS select 0.1::real
ASSERT=
THEO 0.0000001
SQLS select 1e-7::float8
ASSERT=
THEO 25000000000
SQLS select 2.5e10::float8
ASSERT=
THEO -Infinity
SQLS select '-Infinity'::float8
ASSERT=
ID T05
TXT entiers en decimal, meme au-dela des 32 bits
THEO 9223372036854775807
SQLS select 9223372036854775807
ASSERT=
ID T06
TXT dates et horodatages en AAAA-MM-JJ
THEO 2024-03-05
SQLS select date '2024-03-05'
ASSERT=
SQLS select timestamp '2024-03-05 23:59:59.5'
ASSERT=
SQLS select timestamptz '2024-03-05 23:30:00+00'
ASSERT=
SQLX set time zone 'Asia/Tokyo'
THEO 2024-03-06
SQLS select timestamptz '2024-03-05 23:30:00+00'
ASSERT=
ID T07
TXT quel que soit le DateStyle de la session
THEO 2024-03-05
SQLX set datestyle = 'German, DMY'
SQLS select date '2024-03-05'
ASSERT=
SQLX set datestyle = 'SQL, DMY'
SQLS select timestamp '2024-03-05 10:00'
ASSERT=
SQLX set datestyle = 'SQL, MDY'
SQLS select date '2024-03-05'
ASSERT=
SQLX set datestyle = 'Postgres, MDY'
SQLS select timestamptz '2024-03-05 10:00'
ASSERT=
SQLS select date '2024-03-05'
ASSERT=
SQLX set datestyle = 'Postgres, DMY'
SQLS select timestamp '2024-03-05 10:00'
ASSERT=
SQLX set datestyle = 'ISO, MDY'
THEO 0044-03-15 BC
SQLS select date '0044-03-15 BC'
ASSERT=
THEO infinity
SQLS select date 'infinity'
ASSERT=
ID T08
TXT textes tels que stockes
THEO café
SQLS select 'café'
ASSERT=
THEO abc  
SQLS select 'abc'::char(5)
ASSERT=
THEO
SQLS select null::text
ASSERT=
SQLS select ''
ASSERT=
ID T09
TXT booleens et autres types : le texte du serveur
THEO t
SQLS select true
ASSERT=
THEO 1 day 02:00:00
SQLS select interval '1 day 2 hours'
ASSERT=
THEO 6ba7b810-9dad-11d1-80b4-00c04fd430c8
SQLS select '6BA7B810-9DAD-11D1-80B4-00C04FD430C8'::uuid
ASSERT=
THEME Premiere ligne, premiere colonne
ID P01
TXT la premiere ligne de plusieurs
THEO 3
SQLI select x from generate_series(3, 5) x
ASSERT=
ID P02
TXT la premiere colonne de plusieurs
THEO premier
SQLS select 'premier', 'second'
ASSERT=
ID P03
TXT le serveur ne produit que la premiere ligne
SQLX create temporary sequence s
SQLI select nextval('s') from generate_series(1, 5)
THEO 1
SQLI select last_value from s
ASSERT=
ID P04
TXT la vue dual de la session
THEO X
SQLS select dummy from dual
ASSERT=
THEO 2
SQLI select 1 + 1 from dual
ASSERT=
ID P05
TXT une requete qu'un curseur refuse rend sa premiere ligne
SQLX create temporary table r (x integer)
THEO 7
SQLI insert into r values (7), (8) returning x
ASSERT=
THEO 2
SQLI select count(*) from r
ASSERT=
