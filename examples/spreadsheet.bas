' A multiplication table in a spreadsheet: LibreOffice Calc starts (with
' its window when there is a screen), the table and its sums are written
' as values and formulas, read back, and the workbook is saved beside the
' program as table.xlsx.
DIM R%, C%
EXCEL_START
EXCEL_FILE_NEW 1
EXCEL_WRITE "A1", "x"
FOR C% = 1 TO 9
  EXCEL_WRITE_MATRIX 1, C% + 1, STR$(C%)
  EXCEL_WRITE_MATRIX C% + 1, 1, STR$(C%)
NEXT C%
FOR R% = 2 TO 10
  FOR C% = 2 TO 10
    EXCEL_WRITE_MATRIX_FORMULA R%, C%, "=$A" + STR$(R%) + "*" + CHR$(64 + C%) + "$1"
  NEXT C%
NEXT R%
EXCEL_WRITE "A11", "Sum"
FOR C% = 2 TO 10
  EXCEL_WRITE_MATRIX_FORMULA 11, C%, "=SUM(" + CHR$(64 + C%) + "2:" + CHR$(64 + C%) + "10)"
NEXT C%
PRINT "7 x 8 = " + EXCEL_READ_MATRIX$(8, 9) + " (" + EXCEL_READ_MATRIX_FORMULA$(8, 9) + ")"
PRINT "Sum of the nines: " + EXCEL_READ$("J11")
EXCEL_FILE_SAVE 1, "table.xlsx"
PRINT "Saved as table.xlsx"
EXCEL_STOP
END
