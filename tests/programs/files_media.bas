' A stand-alone application finds the media files embedded in it by their
' bare names, in any case, though no such file exists; a name with a folder
' reads the disk.
LABEL E1
FILE_OPEN_WRITE 2, "results.txt"
MEMO 1
FILE_LOAD 1, "notes.TXT"
FILE_SAVE 1, "memo.txt"
LIST 2
FILE_ADD 2, "NOTES.txt"
FILE_ADD 2, "Notes.txt"
FILE_SAVE 2, "list.txt"
IMAGE 3
FILE_LOAD 3, "logo.BMP"
FILE_SAVE 3, "copy.bmp"
FILEBIN_OPEN_READ 1, "copy.bmp"
FILE_WRITELN 2, STR$(FILEBIN_SIZE(1)) + " " + STR$(FILE_EXISTS("notes.txt")) + STR$(FILE_EXISTS("logo.bmp"))
FILEBIN_CLOSE 1
ON_ERROR_GOTO E1
FILE_LOAD 1, ".\notes.txt"
E1:
FILE_WRITELN 2, "99? " + STR$(ERROR_NUMBER)
FILE_CLOSE 2
TERMINATE
