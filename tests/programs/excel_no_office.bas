' Without the office EXCEL_START gives 111, which a program can trap;
' the commands then find no application.
LABEL E1
ON_ERROR_GOTO E1
EXCEL_START
E1:
PRINT "start: " + STR$(ERROR_NUMBER)
OFF_ERROR_GOTO
EXCEL_FILE_NEW 1
