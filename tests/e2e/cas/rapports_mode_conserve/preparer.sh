# A private report left by an earlier run.
echo ancien > prive.xml
chmod 600 prive.xml
