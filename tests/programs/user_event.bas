' A library's user event runs the label bound by ON_USER_EVENT once the
' main part has ended; an event posted with no label bound is ignored.
LABEL H
ON_USER_EVENT H
PRINT "main"
END
H:
PRINT USER_EVENT_WPARAM
PRINT USER_EVENT_LPARAM
RETURN
