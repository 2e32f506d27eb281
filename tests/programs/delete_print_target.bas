' DELETE refuses the print target; without a trap the program stops with
' the error.
MEMO 4
PRINT_TARGET_IS 4
DELETE 4
PRINT "not reached"
