' Prints into a scene become head-up texts 14 pixels apart, also after a
' semicolon; PRINT_CLEAR starts again at 0, 0; a scene deleted after
' printing into it takes its texts with it, and neither PRINT_CLEAR nor the
' next run frees them again.
SCENE3D 1
SCENE3D 2
PRINT_TARGET_IS 1
PRINT "one"
PRINT "two";
PRINT "three"
PRINT_LOCATE 100.5, 7
PRINT "placed"
PRINT_TARGET_IS 2
PRINT "in two"
PRINT_CLEAR
PRINT "again"
PRINT_TARGET_IS 0
DELETE 1
PRINT_CLEAR
PRINT_TARGET_IS 2
PRINT "still two"
DELETE_ALL
PRINT_CLEAR
SCENE3D 1
PRINT_TARGET_IS 1
PRINT "new one"
END
