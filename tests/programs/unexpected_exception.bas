' An exception that no command expects (a failing platform call; the test
' instrument TOLVANE_FAULT_LINE provokes one at line 6) shows two boxes in
' French, sends the editor the first box's text on one line and ends the
' interpreter with status 1.
PRINT "before"
PRINT "not printed"
PRINT "not printed either"
