# A log that opens but takes nothing, as on a full disk: every test passes, yet under
# --code-retour the run fails, its log lacking the verdicts and the summary.
ln -s /dev/full recette.LOG
