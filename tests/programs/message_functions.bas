' The message-box functions give the button pressed, the input box the
' text entered, and the test functions show how arguments arrive.
PRINT MESSAGE_ERROR_OK("disk full")
PRINT MESSAGE_CONFIRMATION_YES_NO("go on?")
PRINT MESSAGE_WARNING_YES_NO("really?")
PRINT MESSAGE_INFORMATION_YES_NO("again?")
PRINT MESSAGE_INPUT("Name", "Your name:", "Bob")
PRINT MESSAGE_TEXT$
PRINT MESSAGE_INPUT("Name", "Other name:", "Ann")
PRINT MESSAGE_TEXT$
PRINT MESSAGE_INPUT$("Town", "Your town:", "Paris")
PRINT MESSAGE_INPUT$("Town", "Cancelled town:", "Rome")
PRINT "[" + MESSAGE_INPUT$("Town", "Empty town:", "Oslo") + "]"
PRINT FTESTII$(1, 2)
PRINT FTESTRR$(0.5, 2)
PRINT FTESTRRR$(1.25, (-3), 7)
TERMINATE
