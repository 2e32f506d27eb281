' The trace names every statement run and closes with the error.
TRACE_ON "trace.txt"
DIM A%
A% = 1
GOTO NOWHERE
