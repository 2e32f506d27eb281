' A user event with no ON_USER_EVENT label is ignored.
PRINT "main"
END
