' The program's arguments: scripts/run examples/arguments.bas one "two words"
DIM I%
PRINT PARAM_NUMBER; " arguments"
I% = 1
WHILE I% <= PARAM_NUMBER
  PRINT I%; ": "; PARAM_VALUE$(I%)
  I% = I% + 1
END_WHILE
TERMINATE
