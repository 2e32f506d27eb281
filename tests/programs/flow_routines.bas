' SUB and FNC: arguments, recursion through a SUB, results of FNCs, locals.
DIM MOVES%, T%, G, S$
HANOI(5, 1, 3)
G = 10
SCALE(3)
T% = TRIANGLE%(4) + TRIANGLE%(2)
S$ = GREET$("world")
TESTIII MOVES%, T%, G
TESTSSS S$, "", ""
TERMINATE

SUB HANOI(N%, FROM%, TO%)
  IF N% = 0
    EXIT_SUB
  END_IF
  DIM_LOCAL K%
  K% = N%
  FREE K%
  HANOI(N% - 1, FROM%, 6 - FROM% - TO%)
  MOVES% = MOVES% + 1
  ' The parameters are shared by all active calls: restore them.
  N% = N% + 1
END_SUB

SUB SCALE(F)
  DIM_LOCAL G
  G = F
END_SUB

FNC TRIANGLE%(N%)
  DIM_LOCAL K%, S%
  FOR K% = 1 TO N%
    S% = S% + K%
  NEXT K%
  RESULT S%
END_FNC

FNC GREET$(W$)
  RESULT "hello " + W$
END_FNC
