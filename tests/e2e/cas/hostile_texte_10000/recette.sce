ID X1
TXT texte de 10000 caracteres
THEO court
SQLS select replace(hex(zeroblob(5000)), '00', 'xy')
ASSERT!
SQLSET v=select replace(hex(zeroblob(5000)), '00', 'xy')
SQLI select length('{v}')
THEO 10000
ASSERT=
