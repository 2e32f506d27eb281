' The primes below 1,000,000 by the sieve of Eratosthenes over an array of
' 1,000,001 integers, with an inner WHILE. NUMBER_TICKS (milliseconds) is
' read around the loops and the time printed, so that start-up is not counted.
DIM F%(1000000), I%, J%, C%, N%, T0, T1
N% = 1000000
T0 = NUMBER_TICKS
FOR I% = 2 TO 1000
  IF F%(I%) = 0
    J% = I% * I%
    WHILE J% <= N%
      F%(J%) = 1
      J% = J% + I%
    END_WHILE
  END_IF
NEXT I%
FOR I% = 2 TO N%
  IF F%(I%) = 0
    C% = C% + 1
  END_IF
NEXT I%
T1 = NUMBER_TICKS
PRINT "ms="; T1 - T0; " C="; C%
TERMINATE
