' The synedit target: which part of an editor SHOW, HIDE, COLOR and the
' font commands change. Keyword, string and comment targets change the
' highlighter (no text change: no change event); the gutter target shows
' and hides the line numbers, the object target the editor.
DIM N%
LABEL CHANGED
SYNEDIT 1
ON_CHANGE 1, CHANGED
TEXT 1, "PRINT " + CHR$(34) + "x" + CHR$(34) + " ' note"
WAIT 50
PRINT "after TEXT: "; N%; " change(s), shown "; SHOW(1)
SYNEDIT_TARGET_IS_KEYWORD
FONT_COLOR 1, 255, 0, 0
FONT_BOLD 1
FONT_NAME 1, "Tahoma"
FONT_SIZE 1, 20
COLOR 1, 0, 0, 0
HIDE 1
SYNEDIT_TARGET_IS_STRING
FONT_ITALIC 1
SYNEDIT_TARGET_IS_COMMENT
FONT_UNDERLINE 1
FONT_COLOR 1, 0, 0, 255
WAIT 50
PRINT "attributes: "; N%; " change(s), shown "; SHOW(1)
SYNEDIT_TARGET_IS_GUTTER
HIDE 1
COLOR 1, 200, 200, 200
FONT_COLOR 1, 0, 0, 0
FONT_SIZE 1, 8
PRINT "gutter hidden: shown "; SHOW(1)
SHOW 1
SYNEDIT_TARGET_IS_OBJECT
HIDE 1
PRINT "editor hidden: shown "; SHOW(1)
SYNEDIT_TARGET_IS_KEYWORD
SHOW 1
PRINT "keyword target: shown "; SHOW(1)
SHOW_ALL
PRINT "SHOW_ALL: shown "; SHOW(1)
HIDE_ALL
PRINT "HIDE_ALL: shown "; SHOW(1)
SYNEDIT_TARGET_IS_OBJECT
SHOW 1
FONT_NAME 1, "Courier New"
FONT_SIZE 1, 12
COLOR 1, 255, 255, 224
ITEM_ADD 1, "END"
WAIT 50
PRINT "ITEM_ADD: "; N%; " change(s), lines "; COUNT(1)
TERMINATE
CHANGED:
N% = N% + 1
RETURN
