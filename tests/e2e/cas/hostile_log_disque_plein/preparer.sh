# A log that opens but takes nothing: every write fails as on a full disk. The run goes on,
# the console says once that the log could not be written, and keeps every line.
ln -s /dev/full recette.LOG
