# Ends the lock holder of verrouiller.sh and waits for it to be gone.
touch liberer
while kill -0 "$(cat verrou.pid)" 2> /dev/null; do sleep 0.05; done
