' The main form is visible: SHOW_MODAL of it is refused by the platform, and
' the handler of unexpected exceptions ends the run with a report.
SHOW_MODAL 0
PRINT "not printed"
