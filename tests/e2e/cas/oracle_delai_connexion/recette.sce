ECHO jamais lu
