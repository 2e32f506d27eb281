' Nothing but the end: its run time is the start-up that the whole-run
' figures take off.
TERMINATE
