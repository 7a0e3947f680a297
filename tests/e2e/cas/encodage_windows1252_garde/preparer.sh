# The UTF-8 scenario of encodage_utf8_detecte, with encodage=windows-1252: read byte for byte
# as Windows-1252, as before, whatever its bytes.
cp "$CAS/../encodage_utf8_detecte/recette.sce" .
