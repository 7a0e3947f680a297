# The UTF-8 run and the verdicts of the other engines (see e2e/accents).
exec bash "$CAS/../../accents/verifier.sh" oracle
