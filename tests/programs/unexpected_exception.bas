' An exception that no command catches shows two boxes in French; nothing
' is sent to the editor, the interpreter stays open and refuses the
' editor's later sources; its window can still be closed.
PRINT LEFT$("abc", 1.5)
PRINT "not printed"
