' A program that becomes an executable of its own. From this folder:
'
'   ../../scripts/stampel -A greet.bas
'
' writes greet.exe beside it: the interpreter with this program, the
' library that #INCLUDE names, and the picture and text of this folder
' (logo.bmp, notes.txt) inside it. Run it with ./greet.exe; its button
' ends it.
DIM I%
LABEL CLOSE_CLICKED
GREET("Tolvane")
FOR I% = 1 TO 3
  PRINT "Line "; I%
NEXT I%
BUTTON 1
ON_CLICK 1, CLOSE_CLICKED
END

CLOSE_CLICKED:
PRINT "Goodbye"
TERMINATE
RETURN

' The library's SUBs, after the main part as every SUB.
#INCLUDE "library/greetings.inc"
