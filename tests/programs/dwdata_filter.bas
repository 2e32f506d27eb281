' Sent with another dwData: the interpreter ignores it, and closing its
' window before any program ran ends it normally without a report.
PRINT "not printed"
GOTO NOWHERE
