' A timer keeps ticking after END: its handler runs from the event queue.
DIM T%
LABEL TICK
TIMER 5
ON_TIMER 5, TICK
PRINT "main done"
END
TICK:
T% = T% + 1
PRINT "tick "; T%; " "; NUMBER_EVENTS
IF T% = 2 THEN TERMINATE
RETURN
