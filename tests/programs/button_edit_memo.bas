' A button, an edit box and a memo: each click of the button reads the
' edit box as an expression and adds a line to the memo.
DIM V%, N%
LABEL GO
EDIT 1
MEMO 2
BUTTON 3
ON_CLICK 3, GO
PRINT_TARGET_IS 1
PRINT "20+1"
INPUT_SOURCE_IS 1
PRINT_TARGET_IS 2
PRINT "ready"
END
GO:
N% = N% + 1
INPUT V%
PRINT "click "; N%; ": "; V%
PRINT_TARGET_IS 1
PRINT V% + 1
PRINT_TARGET_IS 2
IF N% = 3 THEN TERMINATE
RETURN
