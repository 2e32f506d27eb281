' A structural error is reported before any statement runs.
PRINT "not printed"
WHILE 1
  PRINT "never"
