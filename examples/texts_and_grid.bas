' A list and a memo edited, the clipboard, a grid filled, saved to a file
' and reloaded, and a file picked. Click "Pick a file" to choose one; close
' the window to end.
DIM R%, C%, S$
LABEL PICK
CAPTION 0, "Texts, items and a grid"
WIDTH 0, 560
HEIGHT 0, 400

LIST 1
LEFT 1, 10
TOP 1, 10
ITEM_ADD 1, "pear"
ITEM_ADD 1, "Apple"
ITEM_ADD 1, "banana"
SORT 1
ITEM_INSERT 1, 1, "(fruit)"
ITEM_SELECT 1, 3

MEMO 2
LEFT 2, 140
TOP 2, 10
BAR_VERTICAL 2
TEXT 2, "First line"
ITEM_ADD 2, "Chosen: " + ITEM_INDEX$(1)
CLIPBOARD_STRING_COPY "pasted" + CHR$(13) + CHR$(10) + "from the clipboard"
CARET_POSITION 2, LEN(TEXT$(2))
CLIPBOARD_PASTE 2
FONT_BOLD 2

GRID 3
LEFT 3, 10
TOP 3, 120
WIDTH 3, 540
HEIGHT 3, 200
GRID_ROW 3, 6
GRID_COLUMN 3, 5
FOR R% = 1 TO 6
  FOR C% = 1 TO 5
    GRID_WRITE 3, R%, C%, STR$(R% * C%)
  NEXT C%
NEXT R%
GRID_SAVE 3, 6, 5, "grid.txt"
GRID_CLEAR 3, 6, 5
GRID_LOAD 3, "grid.txt"
GRID_FIXED_COLOR 3, 200, 220, 255
GRID_COLUMN_SIZING_ON 3

OPEN_DIALOG 4
FILTER 4, "Text (*.txt)|*.txt|All (*.*)|*.*"
BUTTON 5
CAPTION 5, "Pick a file"
LEFT 5, 10
TOP 5, 330
WIDTH 5, 100
ON_CLICK 5, PICK
ALPHA 6
LEFT 6, 120
TOP 6, 334
WIDTH 6, 420
CAPTION 6, "Grid cell 3, 3 after reloading: " + GRID_READ$(3, 3, 3)
END

PICK:
S$ = FILE_NAME$(4)
IF S$ = "_" THEN S$ = "No file chosen"
CAPTION 6, S$
RETURN
