' Loops and blocks: nested FOR, WHILE, REPEAT, SELECT and the EXIT_ commands.
DIM I%, J%, S%, W%, R%, C%, K$
FOR I% = 1 TO 10
  FOR J% = 1 TO I%
    S% = S% + J%
  NEXT J%
NEXT I%
TESTIII S%, I%, J%
' EXIT_FOR leaves the innermost FOR around it, from inside a WHILE.
FOR I% = 1 TO 100
  WHILE 1 = 1
    IF I% = 7 THEN EXIT_FOR
    EXIT_WHILE
  END_WHILE
NEXT I%
REPEAT
  R% = R% + 1
  IF R% = 5
    EXIT_REPEAT
  END_IF
UNTIL R% > 100
WHILE W% < 3
  W% = W% + 1
END_WHILE
TESTIII I%, R%, W%
' SELECT goes to the matching CASE; without one, nothing runs.
FOR I% = 0 TO 3
  SELECT I%
  CASE 1
    K$ = K$ + "one "
  CASE 2
    K$ = K$ + "two "
  CASE 3
    K$ = K$ + "three"
  END_SELECT
NEXT I%
FOR I% = 3 TO 1 STEP -1
  C% = C% * 10 + I%
NEXT I%
TESTSSS K$, STR$(C%), STR$(I%)
TERMINATE
