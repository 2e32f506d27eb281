' Real variables that store what an expression computed and are read again
' at the next pass: growth by a factor, thirds, a tenth added a thousand
' times, values far above and below 1. The same program runs with the
' expressions reduced by the rules alone (real_readback_by_rules), to the
' same printed values.
DIM X, Y, Z, W, N%
X = 1
Y = 1
W = 1
FOR N% = 1 TO 1000
  X = X * 1.000001 + 0.5
  Y = Y / 3 + X
  Z = Z + 0.1
  W = W * 1.5
  IF MOD(N%, 250) = 0
    PRINT X; " "; Y; " "; Z; " "; W; " "; X - Y; " "; 1 / W
  END_IF
NEXT N%
TERMINATE
