' FILE_NAME$ shows the dialog as FILTER set it up: the first answer cancels
' ("_"), the second chooses a file, made absolute; a dialog with no answer
' left cancels.
DIM S$
OPEN_DIALOG 1
FILTER 1, "Text (*.txt)|*.txt;*.log|All (*.*)|*.*"
S$ = FILE_NAME$(1)
PRINT S$
S$ = FILE_NAME$(1)
IF LEFT$(S$, 1) = "/" THEN PRINT "absolute"
PRINT RIGHT$(S$, 10)
SAVE_DIALOG 2
PRINT FILE_NAME$(2)
TERMINATE
