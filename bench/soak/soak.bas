' The soak program of bench/soak/run: a timer every millisecond and the user
' events that the driver posts (parameter 1), each handler creating and
' deleting an object and printing to a memo. A user event with parameter 0,
' posted alone after a pause, ends the run: the timer stops and what was
' counted goes to soak-result.txt; the driver then closes the window.
' A handler that creates an object lets events through, and their handlers
' run between its statements: each handler counts every run, but makes its
' object only when it does not interrupt itself. (USER_EVENT_WPARAM is the
' parameter of the last event that arrived, for a queued event too.)
DIM TICKS%, EVENTS%, LINES%, IN_TICK%, IN_USER%
LABEL TICK, USER, RESULTS, SHOWLINE
MEMO 1
PRINT_TARGET_IS 1
TIMER 2
ON_TIMER 2, TICK
TIMER_INTERVAL 2, 1
ON_USER_EVENT USER
PRINT "soak"
END
TICK:
TICKS% = TICKS% + 1
IF IN_TICK% = 1 THEN RETURN
IN_TICK% = 1
BUTTON 10
CAPTION 10, "tick"
DELETE 10
IN_TICK% = 0
IF MOD(TICKS%, 50) = 0 THEN GOSUB SHOWLINE
RETURN
USER:
IF USER_EVENT_WPARAM = 0 THEN GOSUB RESULTS
IF USER_EVENT_WPARAM = 0 THEN RETURN
EVENTS% = EVENTS% + 1
IF IN_USER% = 1 THEN RETURN
IN_USER% = 1
EDIT 11
TEXT 11, "event " + STR$(EVENTS%)
DELETE 11
IN_USER% = 0
GOSUB SHOWLINE
RETURN
SHOWLINE:
LINES% = LINES% + 1
PRINT "tick " + STR$(TICKS%) + ", event " + STR$(EVENTS%)
' The memo is emptied now and then: a memo that grows for ten minutes
' would hide any other growth.
IF MOD(LINES%, 1000) = 0 THEN CLEAR 1
RETURN
RESULTS:
TIMER_OFF 2
FILE_OPEN_WRITE 1, "soak-result.txt"
FILE_WRITELN 1, "ticks " + STR$(TICKS%)
FILE_WRITELN 1, "events " + STR$(EVENTS%)
FILE_WRITELN 1, "lines " + STR$(LINES%)
FILE_CLOSE 1
RETURN
