' A click that arrives while the main part waits in a loop (PAUSE lets
' events through) runs its handler as a GOSUB after the running statement;
' the loop then sees what the handler changed.
DIM N%
LABEL C
BUTTON 1
ON_CLICK 1, C
WHILE N% = 0
  PAUSE 50
END_WHILE
PRINT "after the loop "; NUMBER_CLICK; " "; NUMBER_EVENTS
TERMINATE
C:
N% = 1
PRINT "handler"
RETURN
