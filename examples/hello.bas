' The first program: a greeting and a count, then the window stays open
' until it is closed.
DIM I%
PRINT "Hello from Tolvane"
FOR I% = 1 TO 5
  PRINT "Line "; I%
NEXT I%
END
