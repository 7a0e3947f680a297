ID AB1
TXT tiret avant le point
THEO 1
SQLI select 1
ASSERT=
