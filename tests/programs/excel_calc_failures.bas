' What the office refuses ends the statement in the handler of unexpected
' exceptions with the office's message: each line from line 7 on is a
' program of its own, on an instance of its own.
EXCEL_START
EXCEL_FILE_NEW 1
PRINT "started"
EXCEL_FILE_OPEN 2, "missing.xlsx"
EXCEL_FILE_OPEN 2, "notes.txt"
EXCEL_WRITE "A0", "x"
EXCEL_WRITE_FORMULA "B2", "=1+"
EXCEL_WRITE "A1:B1048576", "x"
EXCEL_WRITE_FORMULA "A1:A16385", "=1"
