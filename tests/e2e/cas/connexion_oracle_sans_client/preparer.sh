# A machine with an Oracle client registered would attempt a real connection.
ldconfig -p 2>/dev/null | grep -q "libclntsh\.so " && exit 77
exit 0
