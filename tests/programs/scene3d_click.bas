' A click on a scene's viewer runs the label bound to the scene.
LABEL C
SCENE3D 1
3D_CUBE 1, 1
ON_CLICK 1, C
END
C:
PRINT "clicked " + STR$(NUMBER_CLICK)
TERMINATE
