#!/usr/bin/env bash
# Installs the build into a temporary prefix with cmake --install, checks the files laid out
# there, then runs the installed demo as the README tells an installed user to: from a copy of
# share/doc/varnok, whose varnok.ini the run takes from the current folder.
# Usage: demo.sh BUILD_FOLDER
set -u
build=$(realpath "$1")
export LC_ALL=C TZ=UTC
prefixe=$(mktemp -d)
travail=$(mktemp -d)
trap 'rm -rf "$prefixe" "$travail"' EXIT

cmake --install "$build" --prefix "$prefixe" > /dev/null || { echo "cmake --install a echoue"; exit 1; }
echec=0
for fichier in bin/varnok share/man/man1/varnok.1 share/doc/varnok/README.md share/doc/varnok/varnok.ini \
               share/doc/varnok/demo.sce share/doc/varnok/demo.sql share/doc/varnok/demo.db; do
  [ -f "$prefixe/$fichier" ] || { echo "$fichier n'est pas installe"; echec=1; }
done
[ -x "$prefixe/bin/varnok" ] || { echo "bin/varnok n'est pas executable"; echec=1; }
[ "$echec" = 0 ] || exit 1

cp -r "$prefixe/share/doc/varnok/." "$travail/"
cd "$travail" || exit 1
"$prefixe/bin/varnok" demo.sce < /dev/null > console 2> erreurs
code=$?
[ "$code" = 0 ] || { echo "la demo installee sort avec le code $code"; cat console; echec=1; }
[ -s erreurs ] && { echo "la demo installee a ecrit sur la sortie d'erreur :"; cat erreurs; echec=1; }
[ "$(sed -n 2p console)" = ./varnok.ini ] || { echo "configuration lue : $(sed -n 2p console)"; echec=1; }
grep -q ' : OK$' console || { echo "la demo installee n'a donne aucun verdict OK"; echec=1; }
grep -q ' : OK$' demo.LOG || { echo "le journal demo.LOG de la demo installee manque ses verdicts"; echec=1; }
exit $echec
