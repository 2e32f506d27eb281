' A flood of clicks while one statement runs: each would nest one more
' GOSUB; past 999 the depth limit stops the program with its error, and
' nothing crashes or hangs.
LABEL C
BUTTON 1
ON_CLICK 1, C
PAUSE 2500
PRINT "not reached"
C:
PAUSE 10000
RETURN
