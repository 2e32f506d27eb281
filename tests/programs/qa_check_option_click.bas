' A click in the middle of a check box or a radio button (where their empty
' caption leaves blank space) is a click on the control, as on a button.
DIM N%
LABEL C
CHECK 1
OPTION 2
BUTTON 3
ON_CLICK 1, C
ON_CLICK 2, C
ON_CLICK 3, C
PRINT "ready"
END
C:
N% = N% + 1
PRINT N%; ": "; NUMBER_CLICK
IF N% = 3 THEN TERMINATE
RETURN
