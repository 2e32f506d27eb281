' Outside programs without a shell, documents and mail handed to the
' desktop (logged here), and the commands that do nothing.
LABEL E1, E2
DIM Q$
Q$ = CHR$(34)
EXECUTE_WAIT "args.sh|a;b $(touch pwned) " + Q$ + "c d" + Q$ + " 'e'"
PRINT FILE_EXISTS("pwned")
PRINT FILE_EXISTS("args.out")
EXECUTE "nothing-here.exe"
ON_ERROR_GOTO E1
EXECUTE_WAIT "nothing-here.exe|x"
E1:
PRINT ERROR_NUMBER
EXECUTE "https://example.com/a b"
EXECUTE Q$ + "notes.TXT" + Q$ + "|ignored"
EXECUTE_WAIT "notes.txt"
MAIL_SEND "me@example.com", "Hi there", "x&bcc=evil@example.com"
ON_ERROR_GOTO E2
MAIL_SEND "nobody", "s", "b"
E2:
PRINT ERROR_NUMBER
MESSAGE_SEND 1, 2, 3, 4
SPECIAL
PRINT FILE_EXISTS("Stampel.exe")
TERMINATE
