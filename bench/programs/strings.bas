' Strings built and searched, 100,000 passes: a join of three parts with
' STR$, MID$ of the result, INSTR in it, LEN of the part taken, and a join
' kept short with LEFT$. NUMBER_TICKS (milliseconds) is read around the
' loop and the time printed, so that start-up is not counted.
DIM S$, T$, R$, I%, K%, L%, T0, T1
T0 = NUMBER_TICKS
FOR I% = 1 TO 100000
  S$ = "item" + STR$(I%) + "-end"
  T$ = MID$(S$, 3, 4)
  K% = K% + INSTR(S$, "-")
  L% = L% + LEN(T$)
  R$ = LEFT$(T$ + R$, 12)
NEXT I%
T1 = NUMBER_TICKS
PRINT "ms="; T1 - T0; " K="; K%; " L="; L%; " R="; R$
TERMINATE
