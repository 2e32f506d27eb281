' 150 user events posted in a row are all handled, in the order they were
' posted: the window of the interpreter waits in its socket's backlog
' instead of dropping connections above its cap.
DIM N%, BAD%
LABEL H
ON_USER_EVENT H
PRINT "main"
END
H:
N% = N% + 1
IF USER_EVENT_WPARAM <> N% THEN BAD% = BAD% + 1
IF N% = 150
  PRINT N%; " events, "; BAD%; " out of order"
  TERMINATE
END_IF
RETURN
