' The platform refuses the focus to a hidden control: the error reaches the
' handler of unexpected exceptions, which ends the run with a report.
BUTTON 1
HIDE 1
PRINT "before"
SET_FOCUS 1
PRINT "not printed"
