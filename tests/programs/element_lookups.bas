' Array elements stored and read by statements that run many times, so that
' their later runs take what their first run kept: arrays freed and declared
' again (another size, another number of dimensions), entries before them
' freed, a SUB's local array of a global array's name, indices whose
' evaluation declares and frees variables, indices out of range, negative
' or not whole, reals stored into integer elements, a FNC's local array of
' a global array's name.
DIM Q%, I%, K%, A%(4), R(3), S$(3), B%(2, 2)
LABEL E1, E2, E3, E4, E5, E6, E7, E8
FOR K% = 1 TO 3
  FOR I% = 0 TO 4
    A%(I%) = I% * K% + 0.5
  NEXT I%
  PRINT K%; ": "; A%(0); " "; A%(1); " "; A%(4); " "; A%(K%) + A%(K% - 1)
  FOR I% = 0 TO 3
    R(I%) = A%(I%) / 4
    S$(I%) = S$(I%) + "<" + STR$(A%(I%)) + ">"
    B%(I% / 2, K% - 1) = A%(I%) * 10
  NEXT I%
  PRINT R(1); " "; R(3); " "; S$(2); " "; B%(0, K% - 1); " "; B%(2, K% - 1)
  FREE Q%
  FREE A%
  DIM A%(K% + 4), Q%
  PRINT A%(K% + 4); " "; R(1); " "; S$(1)
NEXT K%
' Halves and other reals into integer elements; indices that are not whole.
A%(1) = 2.5
A%(2) = 3.5
A%(3) = -2.5
A%(4) = 2147483647
A%(2.5) = A%(2) + 10
A%(0.5 + 0.25) = 7
PRINT A%(0); " "; A%(1); " "; A%(2); " "; A%(3); " "; A%(4)
' The index's evaluation declares and frees a routine's locals.
FOR I% = 1 TO 3
  A%(IDX%(I%)) = A%(IDX%(I%)) + I%
  R(IDX%(I%) - 1) = R(IDX%(I%) - 1) + 0.5
NEXT I%
PRINT A%(2); " "; A%(3); " "; A%(4); " "; R(1); " "; R(3)
' A SUB's local array of the global's name, called several times.
FOR I% = 1 TO 2
  FILL(I%)
  PRINT "global "; A%(1); " "; A%(2)
NEXT I%
' The array declared again with two dimensions: the same statements now fail.
FREE A%
DIM A%(3, 3)
FOR K% = 1 TO 2
  ON_ERROR_GOTO E1
  A%(1) = 5
E1:
  PRINT "E1 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E2
  A%(1, 4) = 5
E2:
  PRINT "E2 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E3
  R(-1) = 5
E3:
  PRINT "E3 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E4
  S$(4) = "x"
E4:
  PRINT "E4 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E5
  I% = R(3.5) + 1
E5:
  PRINT "E5 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E6
  S$(1) = S$(9)
E6:
  PRINT "E6 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E7
  I%(1) = 5
E7:
  PRINT "E7 "; ERROR_NUMBER; " "; ERROR_LINE
  ON_ERROR_GOTO E8
  R = 5
E8:
  PRINT "E8 "; ERROR_NUMBER; " "; ERROR_LINE
  A%(K%, 3) = K% * 11 + SUMOF%(K%)
NEXT K%
PRINT A%(1, 3); " "; A%(2, 3); " "; S$(1); " "; R(1); " "; R(2)
TERMINATE

FNC IDX%(N%)
  DIM_LOCAL T%
  T% = N% + 1
  RESULT T%
END_FNC

FNC SUMOF%(N%)
  DIM_LOCAL R(2), J%
  FOR J% = 0 TO 2
    R(J%) = R(J%) + N% + J%
  NEXT J%
  RESULT R(0) + R(1) + R(2)
END_FNC

SUB FILL(N%)
  DIM_LOCAL A%(2), J%
  FOR J% = 0 TO 2
    A%(J%) = A%(J%) + N% * 100 + J%
  NEXT J%
  PRINT "local "; A%(0); " "; A%(1); " "; A%(2)
END_SUB
