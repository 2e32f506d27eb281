' A function's reason ends the program with the error of its statement.
DIM X
X = 0
PRINT "before"
PRINT LOG(X)
PRINT "after"
