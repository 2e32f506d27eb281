' The spreadsheet commands on a headless LibreOffice Calc, one instance:
' values, formulas and their results, a whole column and a whole row, the
' second worksheet, two workbooks and EXCEL_FILE_CLOSE, a save as .xlsx
' reopened, the comma separator.
EXCEL_START
EXCEL_FILE_NEW 1
EXCEL_WRITE "A1", "12"
EXCEL_WRITE_MATRIX 2, 1, "30"
EXCEL_WRITE "b1", "3.5"
EXCEL_WRITE "A4", "abc"
EXCEL_WRITE "A5", "TRUE"
EXCEL_WRITE_FORMULA "A3", "=SUM(A1:A2)"
EXCEL_WRITE_MATRIX_FORMULA 3, 2, "=A3/B1"
EXCEL_WRITE_FORMULA "C1", "=1/0"
EXCEL_WRITE_FORMULA "C2", "=IF(A1>10," + CHR$(34) + "big" + CHR$(34) + ",0)"
EXCEL_WRITE "D1:E2", "7"
EXCEL_WRITE "H1:H1048576", "8"
EXCEL_WRITE_FORMULA "A8:XFD8", "=H1+A1"
PRINT "A1 " + EXCEL_READ$("A1") + " A2 " + EXCEL_READ_MATRIX$(2, 1) + " B1 " + EXCEL_READ$("$B$1")
PRINT "A3 " + EXCEL_READ$("A3") + " is " + EXCEL_READ_FORMULA$("A3")
PRINT "B3 " + EXCEL_READ_MATRIX$(3, 2) + " is " + EXCEL_READ_MATRIX_FORMULA$(3, 2)
PRINT "C1 " + EXCEL_READ$("C1") + " C2 " + EXCEL_READ$("C2") + " A4 " + EXCEL_READ$("A4") + " A5 " + EXCEL_READ$("A5")
PRINT "formula of a value " + EXCEL_READ_FORMULA$("B1") + " of a text " + EXCEL_READ_FORMULA$("A4")
PRINT "empty [" + EXCEL_READ$("Z100") + "] E2 " + EXCEL_READ$("E2")
PRINT "column H " + EXCEL_READ$("H1048576") + " row 8 " + EXCEL_READ$("XFD8") + " is " + EXCEL_READ_FORMULA$("XFD8")
EXCEL_SHEET_TARGET_IS 2
EXCEL_WRITE "A1", "second"
EXCEL_WRITE_FORMULA "A2", "=Sheet1!A3*2"
PRINT "sheet 2: " + EXCEL_READ$("A1") + " " + EXCEL_READ$("A2")
EXCEL_SHEET_TARGET_IS 1
PRINT "sheet 1 again: " + EXCEL_READ$("A1")
EXCEL_FILE_SAVE 1, "table.xlsx"
EXCEL_FILE_NEW 2
EXCEL_WRITE "A1", "in two"
PRINT "workbook 2: " + EXCEL_READ$("A1")
EXCEL_FILE_TARGET_IS 1
PRINT "workbook 1: " + EXCEL_READ$("A1")
EXCEL_FILE_CLOSE 1
EXCEL_FILE_OPEN 1, "table.xlsx"
PRINT "reopened: " + EXCEL_READ$("A3") + " " + EXCEL_READ_FORMULA$("B3")
EXCEL_SHEET_TARGET_IS 2
PRINT "reopened sheet 2: " + EXCEL_READ$("A2") + " " + EXCEL_READ_FORMULA$("A2")
EXCEL_SHEET_TARGET_IS 1
LABEL E1
ON_ERROR_GOTO E1
EXCEL_FILE_SAVE 1, "table.xlsx/inside.xlsx"
E1:
PRINT "save into a file: " + STR$(ERROR_NUMBER)
OFF_ERROR_GOTO
SEPARATOR_IS_COMMA
EXCEL_WRITE "F1", "2,25"
PRINT "comma: " + EXCEL_READ$("F1") + " " + EXCEL_READ$("B1") + " " + EXCEL_READ_FORMULA$("F1")
SEPARATOR_IS_POINT
EXCEL_STOP
PRINT "stopped"
TERMINATE
