' 100,000 calls: 50,000 passes, each calling a SUB with two parameters and an
' FNC with one. NUMBER_TICKS (milliseconds) is read around the loop and the
' time printed, so that start-up is not counted.
DIM I%, S%, T, T0, T1
T0 = NUMBER_TICKS
FOR I% = 1 TO 50000
  ADD(I%, 2)
  T = T + TWICE%(I%)
NEXT I%
T1 = NUMBER_TICKS
PRINT "ms="; T1 - T0; " S="; S%; " T="; T
TERMINATE

SUB ADD(A%, B%)
  S% = S% + A% - B%
END_SUB

FNC TWICE%(N%)
  RESULT N% * 2
END_FNC
