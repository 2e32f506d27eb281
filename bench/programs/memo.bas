' 10,000 lines printed to a MEMO (the interpreter alone: the peers have no
' such object). NUMBER_TICKS (milliseconds) is read around the loop and the
' time printed, so that start-up is not counted.
DIM I%, T0, T1
MEMO 1
PRINT_TARGET_IS 1
T0 = NUMBER_TICKS
FOR I% = 1 TO 10000
  PRINT "line number "; I%
NEXT I%
T1 = NUMBER_TICKS
PRINT_TARGET_IS 0
PRINT "ms="; T1 - T0; " N="; I% - 1
TERMINATE
