# The server is gone whatever the run did.
bash arreter.sh
