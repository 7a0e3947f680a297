# The largest limits accepted, almost 25 days: statements run as without any.
ID X1
TXT sous la plus grande limite
THEO 1
SQLI select count(*) from t
ASSERT=
