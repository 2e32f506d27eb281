' Whole-number expressions evaluated again and again, as loops do: sums,
' products and comparisons of integer variables and literals, integer
' array elements, results that cross 1E15, an integer variable that a SUB
' hides with a local of its own name, and an index that leaves the array.
' The same program runs with the expressions reduced by the rules alone
' (whole_number_forms_by_rules), to the same printed values.
DIM A%, B%, C%, N%, S, T%(5), L$
A% = 1
FOR N% = 1 TO 6
  B% = A% * 40000
  S = B% * B% * 30 + A%
  IF A% * 3 - 1 >= 8
    L$ = L$ + "y"
  ELSE
    L$ = L$ + "n"
  END_IF
  PRINT A%; " "; B%; " "; S; " "; B% * B%; " "; B% * B% * 30; " "; A% * A% - 3
  A% = A% * 7 - 4
NEXT N%
PRINT L$
FOR N% = 0 TO 5
  T%(N%) = N% * N% - 3
NEXT N%
C% = 0
FOR N% = 5 TO 0 STEP -1
  IF T%(N%) > 0
    C% = C% + T%(N%)
  END_IF
  PRINT T%(N%) + N%; " ";
NEXT N%
PRINT C%
A% = 5
SHOW(2)
SHOW(3)
PRINT A% + 1; " "; A% * A%
N% = 2
WHILE N% < 9
  C% = T%(N%) * 2
  N% = N% + 2
END_WHILE
PRINT C%
TERMINATE

SUB SHOW(K%)
  DIM_LOCAL A%
  A% = K% * 100
  PRINT A% + 1; " "; T%(K%) * A%
  IF A% < 250
    PRINT "below"
  END_IF
  FREE A%
END_SUB
