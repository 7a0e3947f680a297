ID ÉTÉ_001
TXT La marque en tête fait lire le scénario en UTF-8, sans la clé encodage
ASSERT=
