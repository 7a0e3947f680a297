# A named pipe where the JUnit report should go: not a file, so never replaced.
mkfifo tube
