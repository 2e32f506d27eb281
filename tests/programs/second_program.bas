' The first program ends; the editor's next program is taken and runs.
PRINT "first"
END
