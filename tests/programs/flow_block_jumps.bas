' Jumps out of and into blocks: loops left by GOTO from nested IF, SELECT
' and WHILE start afresh at their next entry, a NEXT reached by GOTO goes on
' from the variable's value, and a NEXT whose FOR never ran is an error.
DIM I%, J%, P%, K%, W%, S%
LABEL AGAIN, OUT, BACK, ENDW, INSIDE, LATER
AGAIN:
K% = K% + 1
FOR I% = 1 TO 5
  FOR J% = 1 TO 5
    P% = P% + 1
    IF J% = 2
      IF I% = 3
        GOTO OUT
      END_IF
    END_IF
  NEXT J%
NEXT I%
OUT:
IF K% < 2 THEN GOTO AGAIN
TESTIII P%, I%, J%
BACK:
WHILE W% < 10
  W% = W% + 1
  SELECT W%
  CASE 3
    GOTO ENDW
  CASE 5
    S% = S% + 100
  END_SELECT
  S% = S% + 1
END_WHILE
ENDW:
IF W% = 3 THEN GOTO BACK
TESTIII W%, S%, 0
P% = 0
FOR I% = 1 TO 3
INSIDE:
  P% = P% + 1
NEXT I%
IF P% = 3 THEN GOTO INSIDE
TESTIII P%, I%, 0
GOTO LATER
FOR J% = 1 TO 2
LATER:
NEXT J%
TESTIII 0, 0, 0
