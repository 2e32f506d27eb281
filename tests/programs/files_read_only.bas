' A read-only file is neither replaced, deleted nor written, whoever runs
' the program: saving and deleting give their errors, opening it for
' writing is a failure no command expects.
LABEL E1, E2, E3
FILE_OPEN_WRITE 2, "results.txt"
FILE_OPEN_WRITE 1, "locked.txt"
FILE_WRITELN 1, "kept"
FILE_CLOSE 1
FILE_READ_ONLY "locked.txt"
LIST 1
ON_ERROR_GOTO E1
FILE_SAVE 1, "locked.txt"
E1:
FILE_WRITELN 2, "105? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E2
FILE_DELETE "LOCKED.TXT"
E2:
FILE_WRITELN 2, "63? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E3
FILE_COPY "results.txt", "locked.txt"
E3:
FILE_WRITELN 2, "113? " + STR$(ERROR_NUMBER)
OFF_ERROR_GOTO
FILE_OPEN_APPEND 3, "locked.txt"
PRINT "not reached"
