# A symbolic link where the JUnit report's temporary file used to go, to a file of someone else's.
echo "a garder" > victime.txt
ln -s victime.txt r.xml.tmp
