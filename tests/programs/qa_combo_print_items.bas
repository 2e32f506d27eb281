' Printing into a combo box adds items: its edit text stays as it was
' (empty here) and no change event runs. INPUT from the combo then reads
' that empty text and leaves the variable alone.
DIM A$, N%
LABEL CHANGED
COMBO 1
ON_CHANGE 1, CHANGED
PRINT_TARGET_IS 1
PRINT "first"
PRINT "second"
PRINT_TARGET_IS 0
A$ = "unchanged"
INPUT_SOURCE_IS 1
INPUT A$
PRINT "A$="; A$; " changes="; N%
TERMINATE
CHANGED:
N% = N% + 1
RETURN
