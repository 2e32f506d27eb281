' One million passes of three assignments: an integer, a real and a string.
' NUMBER_TICKS (milliseconds) is read around the loop and the time printed,
' so that start-up is not counted.
DIM K%, X, S$, A$, I%, T0, T1
A$ = "ab"
T0 = NUMBER_TICKS
FOR I% = 1 TO 1000000
  K% = K% + 3
  X = X * 1.000001 + 0.5
  S$ = A$ + "xy"
NEXT I%
T1 = NUMBER_TICKS
PRINT "ms="; T1 - T0; " K="; K%; " S="; S$
TERMINATE
