' Closing the window during a long PAUSE ends the interpreter at once: the
' pause does not run to its end, and no statement after it runs.
PAUSE 30000
PRINT "after the pause"
