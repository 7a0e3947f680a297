# A scenario named with a backslash path, in a folder whose name holds a dot: its log goes
# beside it. In text mode a Ctrl+Z byte ends the file: the line after it is never read.
ID W1
TXT chemin Windows
THEO 2
SQLI select 1 + 1
ASSERT=
ECHO avant le Ctrl+Z
ECHO apres le Ctrl+Z
