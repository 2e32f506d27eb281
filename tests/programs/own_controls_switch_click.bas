' A press on a switch that is off switches it on: its mouse-down handler
' runs, then its click handler, which sees the new state and lights a LED.
LABEL DOWN, CLICKED
SWITCH1 3
LED1 1
LEFT 1, 40
MARK_OFF 3
ON_MOUSE_DOWN 3, DOWN
ON_CLICK 3, CLICKED
PRINT "before " + STR$(CHECKED(3)) + " " + STR$(CHECKED(1))
END
DOWN:
PRINT "down on " + STR$(NUMBER_MOUSE_DOWN)
RETURN
CLICKED:
PRINT "click " + STR$(CHECKED(3))
IF CHECKED(3) = 1 THEN MARK_ON 1
PRINT "led " + STR$(CHECKED(1))
TERMINATE
RETURN
