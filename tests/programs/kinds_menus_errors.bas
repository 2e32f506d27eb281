' Creating the window-object kinds of menus, bars, containers, dialogs and
' the other controls, and the menu kinds' checks of the command target.
LABEL E1, E2, E3, E4, E5
MAIN_MENU 1
SUB_MENU 2
MAIN_MENU_POP 3
TRACK_BAR 4
OPEN_DIALOG 5
SAVE_DIALOG 6
SCROLL_BAR 7
PROGRESS_BAR 8
SPIN 9
CONTAINER 10
MEMO_RICH 11
BUTTON_PICTURE 12
PANEL 13
CONTAINER_OPTION 14
OPEN_DIALOG_PIC 15
SAVE_DIALOG_PIC 16
SHAPE 17
HVIEWER 18
CONTAINER_TAB 19
TAB 20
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
