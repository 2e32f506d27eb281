' Loading a grid file that does not exist ends the statement in the
' handler of unexpected exceptions.
GRID 1
GRID_LOAD 1, "missing.txt"
PRINT "not printed"
