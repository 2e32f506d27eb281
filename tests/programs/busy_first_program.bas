' A second source sent while the editor's program still runs is ignored.
PRINT "first"
WAIT 2500
GOTO NOWHERE
