' An address book kept in a list: entries added and saved, read back into
' a new list under the name in another case, extended and saved again.
DIM I%
LIST 1
ITEM_ADD 1, "Ada Lovelace;12 St James's Square;London"
ITEM_ADD 1, CHR$(201) + "mile Zola;21 bis rue de Bruxelles;Paris"
ITEM_ADD 1, "Grace Hopper;Arlington"
FILE_SAVE 1, "Book.txt"
DELETE 1
LIST 2
FILE_LOAD 2, "book.TXT"
ITEM_ADD 2, "Alan Turing;Wilmslow"
FILE_SAVE 2, "BOOK.txt"
FILE_OPEN_WRITE 1, "check.txt"
FILE_WRITELN 1, STR$(COUNT(2))
FOR I% = 1 TO COUNT(2)
  FILE_WRITELN 1, ITEM_READ$(2, I%)
NEXT I%
FILE_CLOSE 1
FILE_VARIABLES "vars.txt"
' Files left open are written out when the interpreter ends.
FILE_OPEN_WRITE 3, "unclosed.txt"
FILE_WRITELN 3, "still written"
FILEBIN_OPEN_WRITE 4, "unclosed.bin"
FILEBIN_HEXA_WRITE 4, 3, "414243"
TERMINATE
