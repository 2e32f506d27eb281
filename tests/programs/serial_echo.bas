' A serial line: the runner's device answers the first bytes with "xyz";
' the receive handler echoes what came in brackets.
LABEL GOT
DIM S$
SERIAL 1
SERIAL_PORT 1, 1
SERIAL_BAUDRATE 1, 115200
ON_RECEIVE 1, GOT
PRINT SERIAL_PORT_EXISTS(1)
SERIAL_OPEN 1
PRINT SERIAL_PORT_EXISTS(1)
SERIAL_WRITE 1, "A" + CHR$(200)
END
GOT:
S$ = SERIAL_READ$(1)
SERIAL_WRITE 1, "<" + S$ + ">"
PRINT S$
SERIAL_CLOSE 1
TERMINATE
