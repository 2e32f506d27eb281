' Mathematical and numeric built-in functions in expressions with variables.
DIM X, N%, A
X = 2.5
N% = 7
PRINT INT(0-X); " "; FRAC(0-X); " "; ABS(0-X) * 2
PRINT SQR(N% + 9); " "; MOD(N%, 3); " "; MOD(0-N%, 3)
PRINT POWER(2, N%); " "; MAX(X, N%); " "; MIN(X, N%)
PRINT BIN_AND(N%, 3); " "; BIN_OR(N%, 8); " "; BIN_XOR(N%, 1)
DEGREES
PRINT COS(180); " "; ACOS(-1)
RADIANS
PRINT 2*3/7; " "; 1/3*3; " "; 2.50; " "; 1/0
A = WRAP_VALUE(370) + CURVE_VALUE(10, 2, 2)
PRINT A; " "; LOG10(1000) + LOG2(8); " "; INT(-2)
TERMINATE
