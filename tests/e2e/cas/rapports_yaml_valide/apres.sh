# TAP's YAML blocks read by a real YAML parser: the C1 control characters a Windows-1252 text
# can hold (its five undefined bytes), DEL and the C0 controls are escaped as YAML says, and
# every value comes back whole; on a TAP line they become U+FFFD.
source "$CAS/../../rapports.sh"
echec=0
verifier_tap r.tap 0 2 0 || echec=1
valider_junit r.xml || echec=1
grep -q -F -x "$(printf 'not ok 1 - Y01 - C1 \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD, DEL \xEF\xBF\xBD, \xC3\xA9\xE2\x82\xAC')" r.tap ||
  { echo "TAP : ligne de Y01 mal ecrite"; echec=1; }
# Debian's interpreter first, which python3-yaml (outils/paquets.txt) serves.
python=
for candidat in /usr/bin/python3 python3; do
  "$candidat" -c 'import yaml' 2> /dev/null && { python=$candidat; break; }
done
if [ -z "$python" ]; then
  echo "python3-yaml absent (outils/paquets.txt) : lecture YAML sautee"
  [ $echec = 0 ] && exit 77
  exit $echec
fi
"$python" - r.tap << 'FIN' || echec=1
import sys, yaml
blocs, bloc = [], None
for ligne in open(sys.argv[1], encoding="utf-8", newline="\n").read().split("\n"):
    if ligne == "  ---":
        bloc = []
    elif ligne == "  ...":
        blocs.append(yaml.safe_load("\n".join(l[2:] for l in bloc)))
        bloc = None
    elif bloc is not None:
        bloc.append(ligne)
attendus = [
    ("theo", 'a\x81\x8d\x8f\x90\x9d\x7f\t\xe9\u20ac"\\b'),
    ("reel", "z\x81\x8d\x8f\x90\x9d\x7f\x01\x1b\xe9\u20ac"),
]
echec = len(blocs) != 2
for cle, valeur in attendus:
    if blocs[0].get(cle) != valeur:
        print(f"YAML : {cle} de Y01 : attendu {valeur!r}, obtenu {blocs[0].get(cle)!r}")
        echec = True
if "\x9d\xe9cho\n" not in blocs[0]["console"]:
    print(f"YAML : console de Y01 : {blocs[0]['console']!r}")
    echec = True
if (blocs[1]["theo"], blocs[1]["message"]) != ("\x90", "theo \x90, reel x"):
    print(f"YAML : Y02 : {blocs[1]!r}")
    echec = True
sys.exit(1 if echec else 0)
FIN
exit $echec
