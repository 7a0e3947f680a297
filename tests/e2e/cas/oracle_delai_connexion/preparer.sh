date +%s.%N > debut
