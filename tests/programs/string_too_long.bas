' A join longer than the longest text the evaluator builds (2^26 code units)
' is an error of its statement, which ON_ERROR_GOTO traps: the string keeps
' its last value.
DIM S$, N%
LABEL E
S$ = "x"
ON_ERROR_GOTO E
WHILE N% < 40
  S$ = S$ + S$
  N% = N% + 1
END_WHILE
E:
PRINT N%; " "; ERROR_NUMBER; " "; ERROR_LINE; " "; LEN(S$)
TERMINATE
