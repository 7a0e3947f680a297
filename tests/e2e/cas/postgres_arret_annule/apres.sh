# No session of the stopped run is left on the server while the second session still holds the
# row: its statement was cancelled, its connection then closed. Without the cancel request it
# would go on waiting for the row as long as the row is held.
bash "$CAS/../../../postgres/session_arretee.sh"
