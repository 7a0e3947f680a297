# The JUnit report's system-out takes the console's text: the message stays one line there too.
source "$CAS/../../rapports.sh"
sortie=$(junit '//testcase/system-out' r.xml)
if grep -a -q -E '^(M0 |nb tests : 9,)' <<< "$sortie"; then echo "ligne forgee dans system-out"; exit 1; fi
grep -a -q -F 'MSG no such table: t\nM0 ' <<< "$sortie" || { echo "message absent de system-out"; exit 1; }
