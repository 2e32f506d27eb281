' Closing the window while the main part waits in a loop (PAUSE lets the
' close through) reports the close and ends the interpreter: the program
' does not go on running without a window.
DIM N%
WHILE 1 = 1
  N% = N% + 1
  PAUSE 50
END_WHILE
