' The trace file: one line per statement, and the closing line.
TRACE_ON "flow.txt"
DIM I%
LABEL L
FOR I% = 1 TO 2
  GOSUB L
NEXT I%
TRACE_OFF
TERMINATE
L:
RETURN
