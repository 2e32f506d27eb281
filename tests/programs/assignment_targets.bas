' Assignments to array elements of every kind and rank, each statement run
' several times (its later runs take what its first run kept), and the
' mistakes of element targets, each trapped twice, with number and line.
DIM I%, K%, A%(5), R(5), S$(5), M%(3,3), N(2,2), T$(2,2), C%(2,2,2), D(2,2,2), U$(2,2,2), X
LABEL E1, E2, E3, E4, E5, E6, E7, E8, E9, E10
FOR I% = 1 TO 3
  A%(I%) = I% * 10
  R( I% - 1 ) = I% / 4
  S$(I%) = "s" + STR$(I%) + " "
  M%(I%, MAX(I%, 2)) = I% + 100
  N(I% - 1, 3 - I%) = I% * 1.5
  T$(I% - 1,1) = "t" + STR$(I%)
  C%(1, I% - 1, 2) = I% * 7
  D(I% - 1, I% - 1, I% - 1) = 0.1 * I%
  U$(2, 1, I% - 1) = S$(I%) + "u"
  A%(IDX%(I%)) = A%(IDX%(I%)) + 1
NEXT I%
FOR I% = 0 TO 3
  PRINT I%; " "; A%(I%); " "; R(I%); " ["; S$(I%); "] "; M%(I%, 2); " "; M%(I%, 3)
NEXT I%
FOR I% = 0 TO 2
  PRINT N(I%, 2 - I%); " "; T$(I%, 1); " "; C%(1, I%, 2); " "; D(I%, I%, I%); " "; U$(2, 1, I%)
NEXT I%
FOR K% = 1 TO 2
  ON_ERROR_GOTO E1
  A%(9) = 1
E1:
  PRINT "E1 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E2
  M%(1) = 1
E2:
  PRINT "E2 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E3
  Q%(1) = 1
E3:
  PRINT "E3 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E4
  A%(1 +) = 1
E4:
  PRINT "E4 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E5
  A%(1) = 1 +
E5:
  PRINT "E5 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E6
  S$(1) = 1 +
E6:
  PRINT "E6 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E7
  X(1) = 2
E7:
  PRINT "E7 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E8
  C%(1, 2) = 3
E8:
  PRINT "E8 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E9
  D(1, 1, -1) = 3
E9:
  PRINT "E9 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E10
  A%) = 3
E10:
  PRINT "E10 "; ERROR_NUMBER; " "; ERROR_LINE
NEXT K%
PRINT A%(1); " "; A%(4); " "; S$(1); " "; X
TERMINATE

FNC IDX%(N%)
  RESULT N% + 1
END_FNC
