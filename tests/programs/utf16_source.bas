' Sent as UTF-16 with its byte-order mark: read as UTF-16.
PRINT "été"
GOTO NOWHERE
