' Two LEDs, a rocker switch that lights the first one, a seven-segment
' digit that counts on a timer and a source editor that shows this
' program. Flip the switch with the mouse; close the window to end.
DIM N%
LABEL FLIPPED, TICK
CAPTION 0, "LEDs, a switch, a digit and an editor"
WIDTH 0, 520
HEIGHT 0, 400

LED1 1
LEFT 1, 20
TOP 1, 20
LED1 2
LEFT 2, 50
TOP 2, 20
COLOR 2, 255, 0, 0

SWITCH1 3
LEFT 3, 20
TOP 3, 60
CAPTION 3, "on|off"
WIDTH 3, 39
MARK_OFF 3
ON_CLICK 3, FLIPPED

DIGIT1 4
LEFT 4, 100
TOP 4, 20
CAPTION 4, "0"
TIMER 5
TIMER_INTERVAL 5, 500
ON_TIMER 5, TICK

SYNEDIT 6
LEFT 6, 180
TOP 6, 20
WIDTH 6, 320
HEIGHT 6, 330
FILE_LOAD 6, "own_controls.bas"
END

FLIPPED:
IF CHECKED(3) = 1
  MARK_ON 1
ELSE
  MARK_OFF 1
END_IF
RETURN

TICK:
N% = N% + 1
IF N% = 10 THEN N% = 0
CAPTION 4, STR$(N%)
RETURN
