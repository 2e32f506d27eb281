' Some of the mistakes of mistakes_reported.bas with the French texts.
ERROR_FRENCH
DIM A, T(3)
PRINT X
A = "abc"
PRINT LEFT$("abc", 1.5)
IF X > 1 THEN PRINT 1
PRINT T(1.5)
