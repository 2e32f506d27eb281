' Printing on a picture and on a form draws at their own cursor; a
' semicolon moves it right by the text's width on the main form.
PICTURE 1
FORM 2
PRINT_TARGET_IS 1
PRINT "pic"
PRINT "a";
PRINT "b"
PRINT_TARGET_IS 2
PRINT_LOCATE 10, 20
PRINT "form"
PRINT_TARGET_IS 0
PRINT NUMBER_PRINT_TARGET
PRINT_CLEAR
PRINT "home"
TERMINATE
