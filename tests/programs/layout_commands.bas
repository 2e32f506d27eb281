' Position, size, FULL_SPACE, value ranges and orientation.
LABEL E1, E2, E3, E4, E5, E6
PANEL 1
COMMAND_TARGET_IS 1
BUTTON 2
COMMAND_TARGET_IS 0
LEFT 1, 10.5
TOP 1, 20
WIDTH 1, 200
HEIGHT 1, 120
PRINT STR$(LEFT(1)) + "," + STR$(TOP(1)) + " " + STR$(WIDTH(1)) + "x" + STR$(HEIGHT(1))
' The button fills the panel, follows its size, and WIDTH releases it.
FULL_SPACE 2
PRINT "full " + STR$(WIDTH(2)) + "x" + STR$(HEIGHT(2)) + " of " + STR$(WIDTH_CLIENT(1)) + "x" + STR$(HEIGHT_CLIENT(1))
WIDTH 1, 250
PRINT "followed " + STR$(WIDTH(2)) + "x" + STR$(HEIGHT(2))
WIDTH 2, 50
WIDTH 1, 300
PRINT "released " + STR$(WIDTH(2)) + "x" + STR$(HEIGHT(2))
' Sizes out of the ordinary give no error and no crash.
WIDTH 2, 0
PRINT "zero " + STR$(WIDTH(2))
WIDTH 2, -5
PRINT "negative " + STR$(WIDTH(2))
PICTURE 3
WIDTH 3, 100000
PRINT "large " + STR$(WIDTH(3))
DELETE 3
' Ranges (what the bars keep of them is checked by the unit tests).
PROGRESS_BAR 4
POSITION 4, 150
TRACK_BAR 5
POSITION 5, 11
MIN 5, -3
POSITION 5, -10
SCROLL_BAR 6
POSITION 6, 1000
SPIN 7
POSITION 7, 123456
MAX 7, 10
POSITION 7, 123456
' A progress bar turned vertical exchanges its width and height, once.
WIDTH 4, 150
HEIGHT 4, 20
VERTICAL 4
PRINT "vertical " + STR$(WIDTH(4)) + "x" + STR$(HEIGHT(4))
VERTICAL 4
PRINT "vertical " + STR$(WIDTH(4)) + "x" + STR$(HEIGHT(4))
VERTICAL 5
PRINT "track " + STR$(WIDTH(5)) + "x" + STR$(HEIGHT(5))
' The main form moves; its value range does not exist.
LEFT 0, 30
PRINT "form " + STR$(LEFT(0))
ON_ERROR_GOTO E1
POSITION 0, 3
E1:
PRINT "position of the form " + STR$(ERROR_NUMBER)
TIMER 8
ON_ERROR_GOTO E2
LEFT 8, 3
E2:
PRINT "left of a timer " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E3
LEFT 99, 3
E3:
PRINT "left of 99 " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E4
LEFT 30, 3
E4:
PRINT "left of a free number " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E5
LEFT 30, 1 +
E5:
PRINT "left with a bad value " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E6
MIN 1, 3
E6:
PRINT "min of a panel " + STR$(ERROR_NUMBER)
TERMINATE
