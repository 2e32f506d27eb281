' The rules of PARENT: which parents each kind takes, cycles refused.
LABEL E0, E1, E2, E3, E4, E5, E6, E7, E8, E9, E10, E11, E12, E13, E14, E15, E16, E17, E18, E19, E20
BUTTON 2
PANEL 3
FORM 4
CONTAINER 5
CONTAINER_TAB 7
TAB 8
TIMER 9
OPTION 10
CONTAINER_OPTION 11
SUB_MENU 12
MAIN_MENU 13
SUB_MENU 14
MAIN_MENU_POP 15
ON_ERROR_GOTO E0
PARENT 2, 8
E0:
PRINT "button into a tab " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(2))
OFF_ERROR_GOTO
ON_ERROR_GOTO E1
PARENT 2, 7
E1:
PRINT "button into a tab container " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(2))
OFF_ERROR_GOTO
ON_ERROR_GOTO E2
PARENT 8, 3
E2:
PRINT "tab into a panel " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(8))
OFF_ERROR_GOTO
ON_ERROR_GOTO E3
PARENT 8, 7
E3:
PRINT "tab into a tab container " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(8))
OFF_ERROR_GOTO
ON_ERROR_GOTO E4
PARENT 9, 4
E4:
PRINT "timer into a form " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(9))
OFF_ERROR_GOTO
ON_ERROR_GOTO E5
PARENT 3, 3
E5:
PRINT "object into itself " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(3))
OFF_ERROR_GOTO
ON_ERROR_GOTO E6
PARENT 3, 5
E6:
PRINT "panel into the container " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(3))
OFF_ERROR_GOTO
ON_ERROR_GOTO E7
PARENT 5, 3
E7:
PRINT "container into the panel inside it " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(5))
OFF_ERROR_GOTO
ON_ERROR_GOTO E8
PARENT 3, 5
E8:
PRINT "panel into the container again " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(3))
OFF_ERROR_GOTO
ON_ERROR_GOTO E9
PARENT 4, 3
E9:
PRINT "form as a child " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(4))
OFF_ERROR_GOTO
ON_ERROR_GOTO E10
PARENT 0, 3
E10:
PRINT "main form as a child " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(0))
OFF_ERROR_GOTO
ON_ERROR_GOTO E11
PARENT 10, 11
E11:
PRINT "option into the radio group " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(10))
OFF_ERROR_GOTO
ON_ERROR_GOTO E12
PARENT 2, 11
E12:
PRINT "button into the radio group " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(2))
OFF_ERROR_GOTO
ON_ERROR_GOTO E13
PARENT 12, 13
E13:
PRINT "item into the menu bar " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(12))
OFF_ERROR_GOTO
ON_ERROR_GOTO E14
PARENT 14, 12
E14:
PRINT "item into an item " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(14))
OFF_ERROR_GOTO
ON_ERROR_GOTO E15
PARENT 12, 14
E15:
PRINT "item into its own sub-item " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(12))
OFF_ERROR_GOTO
ON_ERROR_GOTO E16
PARENT 14, 3
E16:
PRINT "item into a panel " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(14))
OFF_ERROR_GOTO
ON_ERROR_GOTO E17
PARENT 13, 3
E17:
PRINT "menu bar as a child " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(13))
OFF_ERROR_GOTO
ON_ERROR_GOTO E18
PARENT 15, 3
E18:
PRINT "pop-up menu as a child " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(15))
OFF_ERROR_GOTO
ON_ERROR_GOTO E19
PARENT 2, 30
E19:
PRINT "free parent " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(2))
OFF_ERROR_GOTO
ON_ERROR_GOTO E20
PARENT 2, 99
E20:
PRINT "parent out of range " + STR$(ERROR_NUMBER) + " parent " + STR$(PARENT(2))
OFF_ERROR_GOTO
' Deleting an item detaches its items; deleting the menu bar deletes its items.
PARENT 14, 13
SUB_MENU 16
PARENT 16, 14
DELETE 14
PRINT "after deleting 14: " + STR$(OBJECT_EXISTS(16)) + " parent " + STR$(PARENT(16))
DELETE 13
PRINT "after deleting 13: " + STR$(OBJECT_EXISTS(12)) + STR$(OBJECT_EXISTS(16))
' Deleting the container deletes the panel moved into it; the tab
' container deletes its page and the button on it.
DELETE 5
PRINT "after deleting 5: " + STR$(OBJECT_EXISTS(3)) + STR$(OBJECT_EXISTS(2))
DELETE 7
PRINT "after deleting 7: " + STR$(OBJECT_EXISTS(8)) + STR$(OBJECT_EXISTS(2))
TERMINATE
