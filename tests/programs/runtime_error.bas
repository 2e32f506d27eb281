' A run-time error names its source line.
PRINT "before"
DIM A%
GOTO NOWHERE
PRINT "after"
