ECHO unECHO deuxID C1TXT fins de ligne CR seulesTHEO 2SQLI select 1 + \1ASSERT=ID C2TXT CR LF et CR melangees
THEO 3
SQLI select 3ASSERT=