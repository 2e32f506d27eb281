' Whole numbers at the edges: sums and products of integers about 1E15,
' 2^31 and 2^53, halves assigned to integer variables (rounded half to
' even), integer variables at their limits, comparisons and array indices
' computed from them. The same program runs with the expressions reduced by
' the rules alone (integer_boundaries_by_rules), to the same printed values.
DIM I%, J%, K%, X, Y, T%(4), S$
I% = 31622776
J% = 31622777
PRINT I% * I%; " "; I% * J%; " "; J% * J%; " "; 0 - I% * J%
X = 999999999999999
PRINT X + 1; " "; X + 2 - 2; " "; X * 1; " "; 0 - X - 1; " "; X - 999999999999998
X = 9007199254740992
PRINT X; " "; X + 1; " "; X * 2; " "; X / 2
I% = 2147483647
J% = 0 - 2147483647
PRINT I% + 1; " "; J% - 2; " "; I% * 2; " "; I% + J%; " "; I% * I%
K% = 2.5
PRINT K%;
K% = 3.5
PRINT " "; K%;
K% = 0 - 2.5
PRINT " "; K%;
K% = 7 / 2
PRINT " "; K%;
K% = 2147483647.5
PRINT " "; K%;
K% = 0.4999999999999999
PRINT " "; K%
I% = 65536
K% = I% * I%
PRINT K%; " "; I% * I%
K% = 1E15 + 3
PRINT K%
FOR I% = 0 TO 4
  T%(I%) = (I% + 1) * 1000000000
NEXT I%
I% = 2
PRINT T%(I% + 1); " "; T%(I% * 2) + T%(1); " "; T%(4 / 2); " "; T%(1) * T%(2)
IF I% * I% = 4 AND T%(I%) > 2999999999 THEN PRINT "big"
IF 31622777 * 31622777 > 999999999999999 THEN PRINT "beyond"
IF I% * 2 = T%(0) / 250000000 OR NOT(J% < 0) THEN PRINT "four"
S$ = STR$(I% * 500000000000000) + "|" + STR$(I% * 500000000000000 - 1)
PRINT S$
TERMINATE
