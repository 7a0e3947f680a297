ID T01
SQLI select 1
