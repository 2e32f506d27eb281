' String built-in functions in expressions with variables.
DIM S$, T$, N%, I%
S$ = "hello world"
N% = 3
PRINT LEFT$(S$, N%); "|"; RIGHT$(S$, N% + 2); "|"; MID$(S$, 7, 99)
PRINT INSTR(S$, "o"); " "; INSTR_LAST(S$, "o"); " "; INSTR_RIGHT(S$, "o"); " "; INSTR_POS(S$, "o", 6)
PRINT UPPER$(S$); "|"; LEN(S$); "|"; REVERSE$(LEFT$(S$, 5))
T$ = ""
FOR I% = 1 TO N%
  T$ = T$ + CHR$(64 + I%) + STRING$(I%, "-")
NEXT I%
PRINT T$; "|"; ASC(T$); "|"; HEX$(255); "|"; HEX("ff")
PRINT STR$(N% / 4) + "!"; "|"; VAL("1.5") * 2; "|"; NUMERIC("x1")
PRINT TRIM$("  a b  ") + "|" + INSERT$(S$, ",", 6)
TERMINATE
