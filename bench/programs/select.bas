' A SELECT of five cases and a chain of IF and ELSE, 100,000 passes.
' NUMBER_TICKS (milliseconds) is read around the loop and the time printed,
' so that start-up is not counted.
DIM I%, M%, A%, B%, C%, T0, T1
T0 = NUMBER_TICKS
FOR I% = 1 TO 100000
  M% = MOD(I%, 5)
  SELECT M%
  CASE 0
    A% = A% + 1
  CASE 1
    B% = B% + 1
  CASE 2
    A% = A% + 2
  CASE 3
    B% = B% + 2
  CASE 4
    A% = A% + 3
  END_SELECT
  IF M% = 0
    C% = C% + 1
  ELSE
    IF M% = 1
      C% = C% + 2
    ELSE
      C% = C% + 3
    END_IF
  END_IF
NEXT I%
T1 = NUMBER_TICKS
PRINT "ms="; T1 - T0; " A="; A%; " B="; B%; " C="; C%
TERMINATE
