' Recursion through FNC: every call hands its result to its own caller.
' Parameters are shared by all active calls of a routine (and each takes
' its value as soon as its argument is evaluated), so SUM% puts its N% back
' for its caller before it returns and GCD% computes the remainder first.
DIM D%, S%, G%, R$, M%
D% = DEPTH%(3)
PRINT D%
S% = SUM%(10)
PRINT S%
G% = GCD%(1071, 462)
PRINT G%
R$ = STARS$(4)
PRINT R$
PRINT DEPTH%(5) + SUM%(4)
PRINT HALF(HALF(10))
TERMINATE

FNC DEPTH%(N%)
  IF N% = 0
    RESULT 0
    EXIT_FNC
  END_IF
  RESULT DEPTH%(N% - 1) + 1
END_FNC

FNC SUM%(N%)
  IF N% = 0
    RESULT 0
  ELSE
    RESULT SUM%(N% - 1) + N% + 1
    N% = N% + 1
  END_IF
END_FNC

FNC GCD%(A%, B%)
  IF B% = 0
    RESULT A%
  ELSE
    M% = MOD(A%, B%)
    RESULT GCD%(B%, M%)
  END_IF
END_FNC

FNC STARS$(N%)
  IF N% = 0
    RESULT ""
  ELSE
    RESULT STARS$(N% - 1) + "*"
  END_IF
END_FNC

FNC HALF(X)
  RESULT X / 2
END_FNC
