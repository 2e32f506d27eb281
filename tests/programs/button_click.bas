' A button's click runs its handler: raised by TRIGGER_CLICK while the main
' part runs (after that statement, back to the next one), and by a real
' click after END (through the event queue).
DIM N%
LABEL CLICKED_1
BUTTON 1
ON_CLICK 1, CLICKED_1
PRINT "before"
TRIGGER_CLICK 1
PRINT "after"
END
CLICKED_1:
N% = N% + 1
PRINT "click "; N%; " on "; NUMBER_CLICK
IF N% = 2 THEN TERMINATE
RETURN
