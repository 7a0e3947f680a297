# A log that opens but takes nothing: every write fails as on a full disk. The run goes on,
# and the console keeps every line.
ln -s /dev/full recette.LOG
