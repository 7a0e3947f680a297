# The scenario ends its own run by force through SYSTEM: the helper of the Windows build
# terminates the parent of its cmd.exe, exit code 1, as "taskkill /F" and the Task Manager do.
mkdir tmp
cp "$VARNOK_BUILD/tests/terminer_parent.exe" .
