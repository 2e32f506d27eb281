' What LEDs, digits and switches refuse, each case a program of its own
' (every line from line 7 on): the switch takes no colour, none of the
' three takes a font, the focus or a text, and numbers in use are refused.
LED1 1
DIGIT1 2
SWITCH1 3
COLOR 3, 1, 2, 3
FONT_BOLD 1
FONT_COLOR 2, 1, 2, 3
FONT_NAME 3, "Arial"
FONT_SIZE 1, 12
SET_FOCUS 1
SET_FOCUS 3
CAPTION 1, "x"
PRINT CAPTION$(2)
PRINT CAPTION$(3)
TEXT 2, "x"
MARK_ON 2
PRINT CHECKED(2)
PRINT HANDLE(1)
ITEM_ADD 3, "x"
MIN 3, 1
CONTENT_COPY 1, 2
FILE_LOAD 1, "x.txt"
LED1 0
DIGIT1 10000
SWITCH1 1
DIGIT1 "x"
