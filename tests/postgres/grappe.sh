#!/usr/bin/env bash
# Throwaway PostgreSQL cluster for the tests: initdb into a fresh temporary folder, a server that
# listens only on a Unix socket inside that folder, then its stop and the removal of the folder.
#
# Usage: grappe.sh demarrer INFO   starts a cluster and, once it accepts connections, writes INFO
#                                  (shell lines PG_BIN, PG_HOTE, PG_PORT, PG_DOSSIER, PG_COMPTE);
#                                  exit 77 when no server can be started here (nothing is faked)
#        grappe.sh arreter INFO    stops the cluster INFO describes, removes its folder and INFO
# The cluster has the superuser postgres (trusted on the socket) and the role varnok, password
# "secret", owner of the database varnok. When run as root the server runs as the postgres account.
set -u

action=${1:-}
info=${2:-}
[ -n "$action" ] && [ -n "$info" ] || { echo "usage : grappe.sh demarrer|arreter INFO" >&2; exit 2; }

# Runs a command as the account that owns the cluster.
en_compte() {
  if [ "$PG_COMPTE" = "$(id -un)" ]; then "$@"; else runuser -u "$PG_COMPTE" -- "$@"; fi
}

arreter() {
  [ -f "$info" ] || return 0
  # shellcheck disable=SC1090
  . "$info"
  if [ -f "$PG_DOSSIER/donnees/postmaster.pid" ]; then
    en_compte "$PG_BIN/pg_ctl" -D "$PG_DOSSIER/donnees" -m fast -w -t 30 stop > /dev/null 2>&1 \
      || en_compte "$PG_BIN/pg_ctl" -D "$PG_DOSSIER/donnees" -m immediate -w stop > /dev/null 2>&1
  fi
  case "$PG_DOSSIER" in /tmp/varnok-pg.*) rm -rf "$PG_DOSSIER" ;; esac
  rm -f "$info"
}

# The folder of initdb and pg_ctl: the PATH first, then the newest Debian server package.
trouver_binaires() {
  local pg_ctl
  pg_ctl=$(command -v pg_ctl 2>/dev/null)
  if [ -n "$pg_ctl" ] && [ -x "$(dirname "$(readlink -f "$pg_ctl")")/initdb" ]; then
    dirname "$(readlink -f "$pg_ctl")"
    return 0
  fi
  local dossier
  dossier=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -n "$dossier" ] && [ -x "$dossier/initdb" ] && [ -x "$dossier/pg_ctl" ] && echo "$dossier"
}

sauter() {
  echo "serveur PostgreSQL non demarre : $1"
  [ -n "${PG_DOSSIER:-}" ] && [ -f "$PG_DOSSIER/serveur.log" ] && tail -n 20 "$PG_DOSSIER/serveur.log"
  [ -n "${PG_DOSSIER:-}" ] && rm -rf "$PG_DOSSIER"
  exit 77
}

demarrer() {
  arreter  # what a run stopped short may have left
  PG_BIN=$(trouver_binaires) || PG_BIN=
  [ -n "$PG_BIN" ] || sauter "initdb et pg_ctl introuvables"
  PSQL="$PG_BIN/psql"
  [ -x "$PSQL" ] || PSQL=$(command -v psql) || sauter "psql introuvable"
  PG_COMPTE=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    id postgres > /dev/null 2>&1 || sauter "le compte postgres n'existe pas"
    PG_COMPTE=postgres
  fi
  PG_PORT=5432
  # A short path of its own: a Unix socket path holds at most 107 bytes.
  PG_DOSSIER=$(mktemp -d /tmp/varnok-pg.XXXXXX) || sauter "dossier temporaire non cree"
  chmod 755 "$PG_DOSSIER"
  [ "$PG_COMPTE" = "$(id -un)" ] || chown "$PG_COMPTE" "$PG_DOSSIER"
  PG_HOTE=$PG_DOSSIER

  en_compte "$PG_BIN/initdb" -D "$PG_DOSSIER/donnees" -U postgres -E UTF8 --locale=C --no-sync \
    --auth=trust > "$PG_DOSSIER/initdb.log" 2>&1 || { cat "$PG_DOSSIER/initdb.log"; sauter "initdb a echoue"; }
  en_compte tee -a "$PG_DOSSIER/donnees/postgresql.conf" > /dev/null <<CONF
listen_addresses = ''
unix_socket_directories = '$PG_DOSSIER'
port = $PG_PORT
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
lc_messages = 'C'
timezone = 'UTC'
CONF
  en_compte tee "$PG_DOSSIER/donnees/pg_hba.conf" > /dev/null <<HBA
local all postgres trust
local all all scram-sha-256
HBA
  en_compte "$PG_BIN/pg_ctl" -D "$PG_DOSSIER/donnees" -l "$PG_DOSSIER/serveur.log" -w -t 60 start > /dev/null 2>&1 \
    || sauter "pg_ctl start a echoue"
  if ! "$PSQL" -X -q -h "$PG_HOTE" -p "$PG_PORT" -U postgres -d postgres -v ON_ERROR_STOP=1 \
      -c "create role varnok login createdb password 'secret'" -c "create database varnok owner varnok" > /dev/null; then
    en_compte "$PG_BIN/pg_ctl" -D "$PG_DOSSIER/donnees" -m immediate -w stop > /dev/null 2>&1
    sauter "role varnok non cree"
  fi
  mkdir -p "$(dirname "$info")"
  if ! cat > "$info.tmp" <<INFO
PG_BIN='$PG_BIN'
PG_PSQL='$PSQL'
PG_HOTE='$PG_HOTE'
PG_PORT='$PG_PORT'
PG_DOSSIER='$PG_DOSSIER'
PG_COMPTE='$PG_COMPTE'
INFO
  then
    en_compte "$PG_BIN/pg_ctl" -D "$PG_DOSSIER/donnees" -m immediate -w stop > /dev/null 2>&1
    sauter "$info non ecrit"
  fi
  mv "$info.tmp" "$info"
  echo "serveur PostgreSQL demarre sur $PG_HOTE"
}

case "$action" in
  demarrer) demarrer ;;
  arreter) arreter ;;
  *) echo "action inconnue : $action" >&2; exit 2 ;;
esac
