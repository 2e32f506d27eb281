' The main form is visible: SHOW_MODAL of it is refused by the platform.
SHOW_MODAL 0
PRINT "not printed"
