# Read as UTF-8, as a run with encodage=utf-8 reads it: identifiers count characters, aliases
# with accents are found, and the console shows the accents once.
ID ÉTÉ_001
TXT Été
THEO 1
SQLI select 1
ASSERT=
ID ÉTÉ_002
SYSTEM {répertoire} {écrits}
