# The stop, as in windows_campagne_arret: once the first scenario has reached its long query (it
# writes pret.txt first), SIGINT to the campaign's own process alone (not to the cmd.exe that
# starts it with its temporary folder), which Wine delivers to it as a Ctrl+C event.
mkdir tmp
ici=$(pwd)
(
  for _ in $(seq 600); do [ -f pret.txt ] && break; sleep 0.1; done
  for pid in $(pgrep -f -- "^[^ ]*varnok\.exe -j 2 --code-retour --junit r\.xml "); do
    [ "$(readlink "/proc/$pid/cwd")" = "$ici" ] && kill -INT "$pid"
  done
) > /dev/null 2>&1 &
exit 0
