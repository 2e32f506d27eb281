' A nested FOR sum of 1000 by 1000. NUMBER_TICKS (milliseconds) is read
' around the loops and the time printed, so that start-up is not counted.
DIM I%, J%, S, T0, T1
T0 = NUMBER_TICKS
FOR I% = 1 TO 1000
  FOR J% = 1 TO 1000
    S = S + J%
  NEXT J%
NEXT I%
T1 = NUMBER_TICKS
PRINT "ms="; T1 - T0; " S="; S
TERMINATE
