' A stand-alone program ends after the two boxes of an exception that no
' command expects, with status 1 (TOLVANE_FAULT_LINE provokes it at line 5).
PRINT "before"
PRINT "before too"
PRINT "not printed"
