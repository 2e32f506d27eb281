' Object contents: a list, a memo and a windowless list loaded, added to and
' saved; pictures through BMP files; rich text read and written back.
DIM H$, G$
LABEL E1, E2, E3, E4, E5, E6, E7, E8, E9
FILE_OPEN_WRITE 2, "results.txt"
LIST 1
FILE_LOAD 1, "PEOPLE.TXT"
FILE_ADD 1, "more.txt"
FILE_ADD 1, "ansi.txt"
FILE_SAVE 1, "book.txt"
DLIST 2
FILE_LOAD 2, "book.txt"
FILE_ADD 2, "more.txt"
FILE_SAVE 2, "book2.txt"
MEMO 3
FILE_LOAD 3, "book.txt"
FILE_SAVE 3, "memo.txt"
' Pictures: a 24-bit BMP read and written back; its header and pixels.
IMAGE 4
FILE_LOAD 4, "dot.bmp"
FILE_SAVE 4, "copy.bmp"
PICTURE 5
FILE_LOAD 5, "Dot.BMP"
FILE_SAVE 5, "picture.bmp"
PICTURE 6
FILE_SAVE 6, "empty.bmp"
FILE_WRITELN 2, STR$(FILE_EXISTS("empty.bmp"))
FILEBIN_OPEN_READ 1, "dot.bmp"
FILEBIN_POSITION 1, 54
H$ = FILEBIN_HEXA_READ$(1, 24)
FILEBIN_CLOSE 1
FILEBIN_OPEN_READ 1, "copy.bmp"
G$ = FILEBIN_HEXA_READ$(1, 54)
FILE_WRITELN 2, MID$(G$, 1, 4) + " " + MID$(G$, 29, 8) + " " + MID$(G$, 37, 8) + " " + MID$(G$, 45, 8) + " " + MID$(G$, 57, 4)
FILE_WRITELN 2, STR$(FILEBIN_SIZE(1)) + " " + H$ + " " + FILEBIN_HEXA_READ$(1, 24)
FILEBIN_CLOSE 1
FILEBIN_OPEN_READ 1, "picture.bmp"
FILEBIN_POSITION 1, 54
FILE_WRITELN 2, STR$(FILEBIN_SIZE(1)) + " " + FILEBIN_HEXA_READ$(1, 24)
FILEBIN_CLOSE 1
' A JPEG picture becomes a bitmap of its own size, saved as a BMP.
PICTURE 10
FILE_LOAD 10, "Blue.jpg"
FILE_SAVE 10, "blue.bmp"
FILEBIN_OPEN_READ 1, "blue.bmp"
G$ = FILEBIN_HEXA_READ$(1, 30)
FILE_WRITELN 2, STR$(FILEBIN_SIZE(1)) + " " + MID$(G$, 37, 8) + " " + MID$(G$, 45, 8) + " " + MID$(G$, 57, 4)
FILEBIN_CLOSE 1
' Rich text: a word processor's file read and saved back.
MEMO_RICH 7
FILE_LOAD 7, "letter.rtf"
FILE_SAVE 7, "letter2.rtf"
FILE_ADD 7, "more.txt"
FILE_SAVE 7, "letter3.txt"
FILE_LOAD 7, "more.txt"
FILE_SAVE 7, "plain.rtf"
' Errors.
ON_ERROR_GOTO E1
FILE_LOAD 5, "dot.jpeg"
E1:
FILE_WRITELN 2, "140? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E2
FILE_LOAD 5, "missing.bmp"
E2:
FILE_WRITELN 2, "99? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E3
FILE_LOAD 4, "short.bmp"
E3:
FILE_WRITELN 2, "99? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E4
FILE_LOAD 5, "fake.bmp"
E4:
FILE_WRITELN 2, "99? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E5
FILE_LOAD 0, "people.txt"
E5:
FILE_WRITELN 2, "50? " + STR$(ERROR_NUMBER)
BUTTON 8
ON_ERROR_GOTO E6
FILE_SAVE 8, "button.txt"
E6:
FILE_WRITELN 2, "50? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E7
FILE_ADD 4, "more.txt"
E7:
FILE_WRITELN 2, "50? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E8
FILE_LOAD 9, "people.txt"
E8:
FILE_WRITELN 2, "51? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E9
FILE_LOAD 1, "nothing here.txt"
E9:
FILE_WRITELN 2, "99? " + STR$(ERROR_NUMBER)
FILE_SAVE 1, "book3.txt"
FILE_CLOSE 2
TERMINATE
