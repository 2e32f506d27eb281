' The commonest mistakes, each run as a program of its own (every line from
' line 8 on is a case): each ends with its numbered report and status 1,
' never with a box or an interpreter that no longer listens. A numeric
' INPUT of a word (line 19) reads the text "abc" of an edit box.
DIM A, N%, T(3), T%(3)
N% = 7
DATA "text"
PRINT X
PRINT X + 1
WAIT X
A = "abc"
N% = "abc"
PRINT T(1.5)
PRINT LEFT$("abc", 1.5)
PRINT HEX("zz")
PRINT ERROR_LINE
IF X > 1 THEN PRINT 1
EDIT 1 : PRINT_TARGET_IS 1 : PRINT "abc" : PRINT_TARGET_IS 0 : INPUT_SOURCE_IS 1 : INPUT N%
PRINT )
READ A
PRINT T%(2147483648)
PRINT T%(0/0)
