' TERMINATE ends a stand-alone program with a normal exit status.
PRINT "done"
TERMINATE
PRINT "not printed"
