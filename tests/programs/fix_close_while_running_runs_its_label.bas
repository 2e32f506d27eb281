' Closing the window while statements run (a loop that lets messages
' through, as a busy handler does) runs the ON_CLOSE label first, as the
' jump of any event, and its own PAUSE waits in full; once the label has
' returned, no further statement runs.
DIM N%, CLOSED%
LABEL BYE
ON_CLOSE 0, BYE
PRINT "running"
WHILE 1 = 1
  N% = N% + 1
  IF CLOSED% = 1 THEN PRINT "went on"
  PAUSE 20
END_WHILE
BYE:
CLOSED% = 1
PRINT "bye"
PAUSE 300
PRINT "after the pause"
RETURN
