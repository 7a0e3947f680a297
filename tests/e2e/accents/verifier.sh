#!/usr/bin/env bash
# Checks of an accents case after its golden run (called by its apres.sh, in its temporary
# folder): the same scenario in UTF-8 with encodage=utf-8, run under a UTF-8 locale in utf8/,
# must print and log valid UTF-8 that reads, once converted back, byte for byte as the
# Windows-1252 run; its verdict lines must take on screen the width they have in Windows-1252;
# and the verdicts of engine $1 must be those of the SQLite case.
# Usage: verifier.sh ENGINE   (sqlite, oracle or postgres)
set -u
moteur=$1
echec=0
cd utf8 || exit 1
LC_ALL=C.UTF-8 "$VARNOK" recette.sce < /dev/null > sortie.console 2> sortie.erreurs
code=$?
fins_de_ligne_lf sortie.console recette.LOG
[ "$code" = 0 ] || { echo "UTF-8 : code de sortie $code"; echec=1; }
[ -s sortie.erreurs ] && { echo "UTF-8 : sortie d'erreur :"; cat sortie.erreurs; echec=1; }

for fichier in sortie.console recette.LOG; do
  # The Windows console is in its OEM code page whatever the configuration says.
  if [ "$MODE_WINDOWS" = 1 ] && [ "$fichier" = sortie.console ]; then
    cp "$fichier" "$fichier.cp1252"
  elif ! iconv -f UTF-8 -t WINDOWS-1252 "$fichier" > "$fichier.cp1252"; then
    echo "UTF-8 : $fichier n'est pas de l'UTF-8 que Windows-1252 peut tenir"
    echec=1
  fi
  diff -a -u --label "Windows-1252 ($fichier)" --label "UTF-8 ($fichier, reconverti)" \
    <(masquer "../$fichier") <(masquer "$fichier.cp1252") || echec=1
done

# Display width of each verdict line: what the Windows-1252 line counts in bytes.
verdicts_console() { grep -a -E ' : (OK|KO|NON EFFECTUE)$' "$1"; }
largeurs() { while IFS= read -r ligne; do printf '%s\n' "$ligne" | LC_ALL=C.UTF-8 wc -L; done; }
if [ "$MODE_WINDOWS" = 0 ] && ! diff -u --label "octets (Windows-1252)" --label "largeur affichee (UTF-8)" \
    <(verdicts_console ../sortie.console | LC_ALL=C awk '{ print length($0) }') \
    <(verdicts_console sortie.console | largeurs); then
  echo "UTF-8 : les colonnes des verdicts ne sont pas alignees a l'ecran"
  echec=1
fi

# The same verdicts as on SQLite. PostgreSQL's server refuses to send Ω, which WIN1252 cannot
# hold: B04 fails there, with the server's conversion error, and the summary differs by it.
verdicts() { lignes_lf "$1" | grep -a -E ' : (OK|KO|NON EFFECTUE)$|^nb tests : '; }
exclus='^$'
if [ "$moteur" = postgres ]; then
  exclus='^B04 |^nb tests : '
  grep -a -q -E '^B04 .* : KO$' ../recette.LOG || { echo "B04 devrait echouer sur PostgreSQL"; echec=1; }
  grep -a -q 'has no equivalent in encoding "WIN1252"' ../sortie.console ||
    { echo "l'erreur de conversion du serveur manque"; echec=1; }
fi
if [ "$moteur" != sqlite ]; then
  diff -a -u --label "SQLite" --label "$moteur" \
    <(verdicts "$CAS/../accents_sqlite/attendu.log" | grep -a -v -E "$exclus") \
    <(verdicts ../recette.LOG | grep -a -v -E "$exclus") || echec=1
fi
exit $echec
