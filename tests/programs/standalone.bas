' A stand-alone executable runs its embedded program by itself and shows
' its errors in message boxes.
PRINT "stand-alone"
GOTO NOWHERE
