' What the source editor refuses, each line from line 6 on a program of
' its own that ends with its report: numbers out of range or in use, the
' commands and functions of other kinds, positions below 1.
BUTTON 3
SYNEDIT 2
SYNEDIT 0
SYNEDIT 10000
SYNEDIT 2
SYNEDIT 3
SYNEDIT 4 + "a"
CAPTION 2, "x"
FILE_ADD 2, "nothing.txt"
SORT 2
SECRET_ON 2
BAR_BOTH 2
MIN 2, 1
ITEM_SELECT 2, 1
PRINT ITEM_INDEX(2)
PRINT CAPTION$(2)
PRINT CHECKED(2)
PRINT FIND("a", 2, 0)
PRINT REPLACE("a", "b", 2, 0)
PRINT ITEM_READ$(2, 0)
PRINT TEXT$(3)
FILE_LOAD 2, "missing.txt"
