' PRINT joins its items; a trailing ";" keeps the line, and the next PRINT
' goes on to the right of it. PRINT_LOCATE places the cursor.
DIM A%, B$
A% = 12
B$ = "x"
PRINT "A=", A%; " B=";B$
PRINT 1+2, "three";
PRINT "!"
PRINT
PRINT_LOCATE 100, 50
PRINT "here"
PRINT_X_LOCATE 7
PRINT "x7"
PRINT_Y_LOCATE 3.5
PRINT MID$("hello",2,3);"|";LEN("abc")
TERMINATE
