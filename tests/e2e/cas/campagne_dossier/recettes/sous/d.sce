ID S1
TXT jamais lu
