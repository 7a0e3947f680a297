# The pipe is still a pipe: the report refused it rather than replace it.
[ -p tube ] || { echo "tube remplace"; exit 1; }
