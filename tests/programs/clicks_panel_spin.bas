' Clicks after END on a panel and on a spin box (whose edit part takes the
' mouse), read back with the click and mouse functions.
LABEL LOOK
PANEL 1
LEFT 1, 10
TOP 1, 10
SPIN 2
TOP 2, 150
TIMER 3
TIMER_INTERVAL 3, 2500
ON_TIMER 3, LOOK
END
LOOK:
PRINT "panel " + STR$(CLICKED(1)) + STR$(CLICKED(1)) + " down " + STR$(MOUSE_LEFT_DOWN(1)) + " at " + STR$(MOUSE_X_LEFT_DOWN(1)) + "," + STR$(MOUSE_Y_LEFT_DOWN(1))
PRINT "spin " + STR$(CLICKED(2)) + " down " + STR$(MOUSE_LEFT_DOWN(2)) + STR$(MOUSE_LEFT_UP(2)) + " at " + STR$(MOUSE_X_LEFT_DOWN(2)) + "," + STR$(MOUSE_Y_LEFT_DOWN(2))
TERMINATE
RETURN
