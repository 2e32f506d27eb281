' CHAIN replaces the program: the next one is analysed at the next tick and
' runs as a stand-alone program, so its errors go to a message box.
PRINT "first"
CHAIN "next"
PRINT "not printed"
