ID T1
TXT sans assertion
THEO 1
ASSERT=
INCONNU x
