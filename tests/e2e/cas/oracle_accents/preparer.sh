# The accents scenario on this engine (see e2e/accents).
exec bash "$CAS/../../accents/preparer.sh" oracle
