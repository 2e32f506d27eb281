' A source editor: its place and size, its lines as programs count them
' (a line break is CR LF, two characters), search and replace, and the
' kinds that its commands refuse.
DIM S$, CR$
CR$ = CHR$(13) + CHR$(10)
SYNEDIT 1
PRINT OBJECT_TYPE(1); "|"; LEFT(1); ","; TOP(1); "|"; WIDTH(1); "x"; HEIGHT(1); "|"; SHOW(1)
PRINT COUNT(1); "|"; LEN(TEXT$(1)); "|"; CARET_POSITION(1)
TEXT 1, "PRINT " + CHR$(34) + "hi" + CHR$(34) + CR$ + "' note" + CR$
PRINT COUNT(1); "|"; LEN(TEXT$(1)); "|"; ITEM_READ$(1, 2)
IF TEXT$(1) = "PRINT " + CHR$(34) + "hi" + CHR$(34) + CR$ + "' note" THEN PRINT "no break after the last line"
ITEM_ADD 1, "END"
PRINT COUNT(1); "|"; ITEM_READ$(1, 3)
ITEM_ADD 1, ""
PRINT COUNT(1); "|"; LEN(TEXT$(1))
ITEM_DELETE 1, 4
PRINT COUNT(1); "|"; LEN(TEXT$(1))
ITEM_INSERT 1, 1, "REM first"
PRINT COUNT(1); "|"; ITEM_READ$(1, 1); "|"; ITEM_READ$(1, 2)
ITEM_SELECT 1, 2
PRINT CARET_POSITION(1); "|"; SELECT_READ$(1); "|"; CARET_X_POSITION(1); "|"; CARET_Y_POSITION(1)
CARET_POSITION 1, 13
PRINT CARET_X_POSITION(1); "|"; CARET_Y_POSITION(1)
SELECT_TEXT 1, 1, 3
PRINT SELECT_READ$(1)
SELECT_DELETE 1
TEXT_INSERT 1, 0, "XY"
TEXT_DELETE 1, 2, 1
PRINT ITEM_READ$(1, 1)
PRINT FIND("print", 1, 1); "|"; SELECT_READ$(1); "|"; FIND("nowhere", 1, 1); "|"; FIND("", 1, 1)
PRINT REPLACE("end", "STOP", 1, 1); "|"; SELECT_READ$(1); "|"; ITEM_READ$(1, 4)
SYNEDIT 2
CONTENT_COPY 1, 2
IF TEXT$(2) = TEXT$(1) THEN PRINT COUNT(2); "|copied"
CLEAR 2
PRINT COUNT(2); "|"; LEN(TEXT$(2))
ITEM_ADD 2, "one"
PRINT COUNT(2); "|"; TEXT$(2)
FILE_SAVE 1, "saved.txt"
FILE_LOAD 2, "saved.txt"
PRINT COUNT(2); "|"; ITEM_READ$(2, 4)
TERMINATE
