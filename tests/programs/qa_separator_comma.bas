' With the comma as decimal separator, number literals still read (they are
' written with a point and corrected before conversion) and PRINT shows
' numbers with a point; STR$ gives the text with the separator in force.
DIM X
SEPARATOR_IS_COMMA
X = 1.25
PRINT X; " "; X * 2; " "; STR$(X)
SEPARATOR_IS_POINT
PRINT X
TERMINATE
