' Folders and whole files: names with backslashes and in another case,
' copies, renames and moves that never replace, read-only honoured, the
' file-name functions and the disks.
DIM A$, X%
LABEL E1, E2, E3, E4, E5, E6, E7, E8, E9, E10, E11, E12, E13
FILE_OPEN_WRITE 2, "results.txt"
DIR_MAKE "Sub"
ON_ERROR_GOTO E1
DIR_MAKE "sub"
E1:
FILE_WRITELN 2, "102? " + STR$(ERROR_NUMBER)
FILE_OPEN_WRITE 1, "sub\a.txt"
FILE_WRITELN 1, "first"
FILE_CLOSE 1
FILE_COPY "SUB\A.TXT", "sub\b.txt"
ON_ERROR_GOTO E2
FILE_COPY "sub\a.txt", "sub\b.txt"
E2:
FILE_WRITELN 2, "113? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E3
FILE_COPY "sub\none.txt", "sub\c.txt"
E3:
FILE_WRITELN 2, "113? " + STR$(ERROR_NUMBER) + " " + STR$(FILE_EXISTS("sub\c.txt"))
ON_ERROR_GOTO E4
FILE_RENAME "sub\none.txt", "sub\a.txt"
E4:
FILE_WRITELN 2, "113? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E5
FILE_RENAME "sub\none.txt", "sub\x.txt"
E5:
FILE_WRITELN 2, "93? " + STR$(ERROR_NUMBER)
FILE_RENAME "Sub\B.txt", "sub\c.txt"
FILE_MOVE "sub\c.txt", "C:" + DIR_CURRENT$ + "\d.txt"
ON_ERROR_GOTO E6
FILE_MOVE "d.txt", "sub\a.txt"
E6:
FILE_WRITELN 2, "113? " + STR$(ERROR_NUMBER) + " " + STR$(FILE_EXISTS("D.TXT"))
ON_ERROR_GOTO E7
DIR_REMOVE "sub"
E7:
FILE_WRITELN 2, "139? " + STR$(ERROR_NUMBER)
FILE_READ_ONLY "sub\a.txt"
FILE_READ_ONLY "sub\a.txt"
ON_ERROR_GOTO E8
FILE_DELETE "sub\a.txt"
E8:
FILE_WRITELN 2, "63? " + STR$(ERROR_NUMBER) + " " + STR$(FILE_EXISTS("sub\a.txt"))
FILE_READ_ONLY_OFF "sub\a.txt"
FILE_HIDE "sub\a.txt"
FILE_HIDE "sub\a.txt"
FILE_HIDE_OFF "sub\a.txt"
FILE_SYSTEM "nothing here.txt"
FILE_ARCHIVE_OFF "sub\a.txt"
FILE_DELETE "sub\a.txt"
ON_ERROR_GOTO E9
FILE_DELETE "sub\a.txt"
E9:
FILE_WRITELN 2, "93? " + STR$(ERROR_NUMBER)
ON_ERROR_GOTO E10
FILE_DELETE "sub"
E10:
FILE_WRITELN 2, "93? " + STR$(ERROR_NUMBER)
FILE_WRITELN 2, STR$(DIR_EXISTS("SUB")) + STR$(FILE_EXISTS("sub")) + STR$(DIR_EXISTS("d.txt")) + STR$(FILE_EXISTS("d.txt"))
DIR_CHANGE "SUB"
FILE_WRITELN 2, STR$(FILE_EXISTS("..\d.txt")) + " " + FILE_EXTRACT_NAME$(DIR_CURRENT$)
DIR_CHANGE ".."
ON_ERROR_GOTO E11
DIR_CHANGE "nowhere"
E11:
FILE_WRITELN 2, "161? " + STR$(ERROR_NUMBER)
RMDIR "sub"
ON_ERROR_GOTO E12
DIR_REMOVE "sub"
E12:
FILE_WRITELN 2, "139? " + STR$(ERROR_NUMBER) + " " + STR$(DIR_EXISTS("sub"))
ON_ERROR_GOTO E13
DIR_CHANGE "D:\"
E13:
FILE_WRITELN 2, "161? " + STR$(ERROR_NUMBER)
OFF_ERROR_GOTO
FILE_FIND_CLOSE
A$ = "C:\dir\name.txt"
FILE_WRITELN 2, FILE_EXTRACT_DISK$(A$) + "|" + FILE_EXTRACT_PATH$(A$) + "|" + FILE_EXTRACT_NAME$(A$) + "|" + FILE_EXTRACT_EXTENSION$(A$)
A$ = "/home/user/archive.tar.gz"
FILE_WRITELN 2, FILE_EXTRACT_DISK$(A$) + "|" + FILE_EXTRACT_PATH$(A$) + "|" + FILE_EXTRACT_NAME$(A$) + "|" + FILE_EXTRACT_EXTENSION$(A$)
FILE_WRITELN 2, FILE_EXTRACT_DISK$("\\server\share\x") + "|" + FILE_EXTRACT_EXTENSION$("dir.d\file") + "|" + FILE_EXTRACT_PATH$("plain")
FILE_WRITELN 2, STR$(DISK_EXISTS(" c ")) + STR$(DISK_EXISTS("D")) + " " + STR$(DISK_KILO_SIZE("q")) + " " + STR$(SGN(DISK_KILO_SIZE("C")) + SGN(DISK_KILO_FREE("c")))
FILE_WRITELN 2, STR$(VARIABLE("a$")) + STR$(VARIABLE("NOPE")) + STR$(LABEL("e1")) + STR$(LABEL("NOPE"))
FILE_WRITELN 2, PARAM_VALUE$(1) + "|" + PARAM_VALUE$(2) + "|" + PARAM_VALUE$(3) + "|" + PARAM_VALUE$(-1) + "|" + FILE_EXTRACT_NAME$(PARAM_VALUE$(0)) + STR$(FILE_EXISTS(PARAM_VALUE$(0)))
CAPTION 0, "Address book"
IF HANDLE_FORM("Address book") = HANDLE(0) THEN FILE_WRITELN 2, "same handle"
FILE_WRITELN 2, STR$(HANDLE_FORM("no such window"))
FILE_CLOSE 2
TERMINATE
