' Closing the main window runs its ON_CLOSE handler; the further form that
' it owns goes away with the application and runs no close handler.
LABEL BYE, FC
FORM 1
ON_CLOSE 0, BYE
ON_CLOSE 1, FC
PRINT "waiting"
END
BYE:
PRINT "bye "; NUMBER_OBJECTS
RETURN
FC:
PRINT "form closed"
RETURN
