' LEDs, seven-segment digits and switches: where and how large they are
' made, what CHECKED reads of them, and the commands that change them.
LED1 1
DIGIT1 2
SWITCH1 3
PANEL 4
COMMAND_TARGET_IS 4
SWITCH1 5
LED1 6
COMMAND_TARGET_IS 0
PRINT "led " + STR$(LEFT(1)) + " " + STR$(TOP(1)) + " " + STR$(WIDTH(1)) + " " + STR$(HEIGHT(1))
PRINT "digit " + STR$(LEFT(2)) + " " + STR$(TOP(2)) + " " + STR$(WIDTH(2)) + " " + STR$(HEIGHT(2))
PRINT "switch " + STR$(LEFT(3)) + " " + STR$(TOP(3)) + " " + STR$(WIDTH(3)) + " " + STR$(HEIGHT(3))
PRINT "in panel " + STR$(PARENT(5)) + " " + STR$(LEFT(5)) + " " + STR$(TOP(5)) + " " + STR$(PARENT(6))
' A new LED shows its false colour (CHECKED 1), a new switch is on.
PRINT "checked " + STR$(CHECKED(1)) + " " + STR$(CHECKED(3))
MARK_ON 1
MARK_OFF 3
PRINT "marked " + STR$(CHECKED(1)) + " " + STR$(CHECKED(3))
MARK_OFF 1
MARK_ON 3
MARK_ON 3
PRINT "marked again " + STR$(CHECKED(1)) + " " + STR$(CHECKED(3))
' COLOR lights the LED in its new colour.
COLOR 1, 255, 0, 0
PRINT "coloured " + STR$(CHECKED(1))
COLOR 2, 255, 128, 0
' The switch's size follows its width and length settings.
WIDTH 3, 119
HEIGHT 3, 40
PRINT "settings " + STR$(WIDTH(3)) + " " + STR$(HEIGHT(3))
WIDTH 3, 39
HEIGHT 3, 122
PRINT "settings " + STR$(WIDTH(3)) + " " + STR$(HEIGHT(3))
WIDTH 3, -2147483648
HEIGHT 3, 1000000000
PRINT "extremes " + STR$(WIDTH(3)) + " " + STR$(HEIGHT(3))
FULL_SPACE 3
PRINT "full space " + STR$(WIDTH(3)) + " " + STR$(HEIGHT(3))
' LEDs and digits take any size and position.
WIDTH 1, 44
HEIGHT 1, 30
LEFT 2, 100
TOP 2, 20
WIDTH 2, 100
HEIGHT 2, 160
PRINT "sized " + STR$(WIDTH(1)) + " " + STR$(HEIGHT(1)) + " " + STR$(LEFT(2)) + " " + STR$(TOP(2)) + " " + STR$(WIDTH(2)) + " " + STR$(HEIGHT(2))
WIDTH 2, 0
HEIGHT 2, 30000
WIDTH 2, 50
HEIGHT 2, 80
' Captions: the digit's character, the switch's texts.
CAPTION 2, "7."
CAPTION 2, ""
CAPTION 2, STRING$(100000, "8")
CAPTION 3, "on|off"
CAPTION 3, "only on"
CAPTION 3, "|"
' Shown and hidden like any control; moved into a panel.
HIDE 1
PRINT "hidden " + STR$(SHOW(1)) + " " + STR$(HIDE(1))
SHOW_ALL
PRINT "shown " + STR$(SHOW(1)) + " " + STR$(SHOW(2)) + " " + STR$(SHOW(3))
INACTIVE 3
PRINT "inactive " + STR$(ACTIVE(3))
PARENT 2, 4
PRINT "moved " + STR$(PARENT(2))
PRINT "types " + STR$(OBJECT_TYPE(1)) + " " + STR$(OBJECT_TYPE(2)) + " " + STR$(OBJECT_TYPE(3))
DELETE 4
PRINT "deleted with the panel " + STR$(OBJECT_EXISTS(2)) + STR$(OBJECT_EXISTS(5)) + STR$(OBJECT_EXISTS(6))
DELETE 1
DELETE 3
LED1 1
SWITCH1 3
PRINT "again " + STR$(CHECKED(1)) + " " + STR$(CHECKED(3)) + " " + STR$(WIDTH(3))
TERMINATE
