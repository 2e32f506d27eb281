' A menu bar lies above the client area: controls at top 0 stay below it,
' HEIGHT_CLIENT shrinks and HEIGHT does not.
DIM H%, C%
BUTTON 1
H% = HEIGHT(0)
C% = HEIGHT_CLIENT(0)
MAIN_MENU 2
PRINT "empty bar " + STR$(HEIGHT_CLIENT(0) - C%)
SUB_MENU 3
CAPTION 3, "&File"
PARENT 3, 2
SUB_MENU 4
CAPTION 4, "-"
PARENT 4, 3
BUTTON 5
PRINT "tops " + STR$(TOP(1)) + " " + STR$(TOP(5)) + " height kept " + STR$(HEIGHT(0) - H%)
IF HEIGHT_CLIENT(0) < C% - 10 THEN PRINT "client below the bar"
TOP 5, 7
PRINT "top " + STR$(TOP(5))
PANEL 6
PARENT 5, 6
PRINT "in the panel " + STR$(TOP(5))
PARENT 5, 0
PRINT "back " + STR$(TOP(5))
DELETE 2
PRINT "without the bar " + STR$(HEIGHT_CLIENT(0) - C%) + " " + STR$(TOP(1)) + " " + STR$(TOP(5))
TERMINATE
