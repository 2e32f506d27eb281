' The menu kinds' checks of the command target.
LABEL E1, E2, E3, E4, E5
MAIN_MENU 1
MAIN_MENU_POP 3
PANEL 13
PRINT "created"
' A second menu bar on the same form.
ON_ERROR_GOTO E1
MAIN_MENU 21
E1:
PRINT ERROR_NUMBER
' A pop-up menu besides the menu bar works; a second one does not.
ON_ERROR_GOTO E2
MAIN_MENU_POP 22
E2:
PRINT ERROR_NUMBER
' With a panel as command target: menus 207, items 50, a button works.
COMMAND_TARGET_IS 13
ON_ERROR_GOTO E3
MAIN_MENU 23
E3:
PRINT ERROR_NUMBER
ON_ERROR_GOTO E4
SUB_MENU 24
E4:
PRINT ERROR_NUMBER
ON_ERROR_GOTO E5
MAIN_MENU_POP 25
E5:
PRINT ERROR_NUMBER
BUTTON 26
' A form takes a menu bar of its own.
COMMAND_TARGET_IS 0
FORM 30
COMMAND_TARGET_IS 30
MAIN_MENU 31
MAIN_MENU_POP 32
SUB_MENU 33
COMMAND_TARGET_IS 0
PRINT "form menus"
' Deleting the panel deletes its button; the number is free again.
DELETE 13
BUTTON 26
DELETE_ALL
PRINT "deleted"
TERMINATE
