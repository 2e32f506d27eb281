' A UTF-8 source without a byte-order mark: its accents arrive whole.
PRINT "café "; LEN("é")
TERMINATE
