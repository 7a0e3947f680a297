ID E1
TXT dans un dossier nomme en .sce
THEO 1
SQLI select 1
ASSERT=
