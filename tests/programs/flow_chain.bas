' CHAIN replaces the program by another file (".bas" added, case ignored).
DIM A%
A% = 1
TESTIII A%, 0, 0
CHAIN "NEXT_PART"
TESTIII 99, 99, 99
