' PRINT_TARGET_IS sends printed text to a memo, a list and an edit box;
' the main form's cursor is not moved by them.
MEMO 1
LIST 2
EDIT 3
PRINT "on the form"
PRINT_TARGET_IS 1
PRINT "memo line 1"
PRINT "memo line 2"
PRINT_TARGET_IS 2
PRINT "item A"
PRINT "item B"
PRINT_TARGET_IS 3
PRINT "first"
PRINT "second"
PRINT_TARGET_IS 0
PRINT "back on the form"
PRINT NUMBER_OBJECTS
TERMINATE
