# The stop: once the first scenario has reached its long query (it writes pret.txt first), SIGINT
# to the campaign's own process, which Wine delivers to it alone as a Ctrl+C event: a stop that
# does not come from the console, as a CI runner or a service stops a job. Its runs only hear of
# it from the campaign.
ici=$(pwd)
(
  for _ in $(seq 600); do [ -f pret.txt ] && break; sleep 0.1; done
  for pid in $(pgrep -f -- "varnok.exe -j 2 --code-retour a_lent.sce"); do
    [ "$(readlink "/proc/$pid/cwd")" = "$ici" ] && kill -INT "$pid"
  done
) > /dev/null 2>&1 &
exit 0
