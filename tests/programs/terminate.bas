' TERMINATE sent by the editor ends the interpreter without a report.
PRINT "bye"
TERMINATE
