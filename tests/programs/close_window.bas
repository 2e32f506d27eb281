' After END the window stays open; closing it reports to the editor and
' ends the interpreter normally.
PRINT "running"
END
