PRINT "second"
