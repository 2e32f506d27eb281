' Numbers at the edges of the 15-digit rounding, computed by expressions of
' the common shapes: every step rounds its result to 15 significant digits
' before the next step reads it. The same program runs with the expressions
' reduced by the rules alone (rounding_boundaries_by_rules), to the same
' printed values.
DIM X, Y, Z, I%, J%, T(4), N%(4), M(2, 2), A$, B$
X = 1 / 3
PRINT X * 3; " "; 1 / 3 * 3; " "; X + X + X; " "; 1 - X - X - X
X = 0.1
Y = 0.2
PRINT X + Y; " "; (X + Y) * 10 - 3; " "; X * 3 - 0.3
X = 999999999999999
PRINT X + 0.5; " "; X + 0.4; " "; X * 10; " "; X + 1; " "; 0 - X - 0.5
X = 99999999999999.95
PRINT X; " "; X * 1; " "; X + 0.01; " "; X - 0.01
X = 1.0000000000000005
PRINT X * 1; " "; X * 2; " "; X - 1; " "; (X - 1) * 1E15
X = 9.999999999999995
PRINT X * 1; " "; X + 0; " "; X / 10
I% = 7
J% = 2
PRINT I% / J%; " "; I% * 0.5; " "; J% / I% * I%; " "; (I% + J%) / 3 * 3
FOR I% = 0 TO 4
  T(I%) = I% / 3
  N%(I%) = I% * 3
NEXT I%
PRINT T(1) + T(2); " "; T(1) * 3; " "; T(4) - T(1) - T(3); " "; N%(4) / T(3)
M(1, 2) = 2 / 3
M(2, 1) = M(1, 2) * 1.5
PRINT M(1, 2); " "; M(2, 1); " "; M(1, 2) + M(2, 1) - 1.66666666666667
X = 2.5
PRINT INT(X); " "; ABS(0 - X) * 3; " "; SQR(X) * SQR(X); " "; MAX(X, 1 / 3 * 7); " "; MOD(17, 5) / 3
A$ = "x"
B$ = STR$(2 / 3) + "|" + STR$(1E15 - 0.5) + "|" + STR$(1 / 3 * 3)
PRINT A$ + B$; " "; LEN(B$); " "; LEFT$(B$, 4) + "."
X = 1 / 3
IF X * 3 = 1 THEN PRINT "one"
IF X * 3 < 1 AND X > 0.333333333333333 OR I% = 0 THEN PRINT "below"
IF NOT((X + X + X) = 0.999999999999999) THEN PRINT "no"
IF (X + X + X) = 0.999999999999999 THEN PRINT "0.999999999999999"
IF (X + X + X) = 1 THEN PRINT "1"
IF A$ + "y" = "xy" AND LEN(B$) > 3 THEN PRINT "joined"
Z = 1E15
PRINT Z; " "; Z - 0.5; " "; Z * 10; " "; Z / 3; " "; 1 / 0; " "; 0 - 1E-5 * 1
TERMINATE
