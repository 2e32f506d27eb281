' A scene's frames as its viewer shows them: a cube in fog, the axes, a
' head-up print.
SCENE3D 1
3D_CUBE 1, 1
PRINT_TARGET_IS 1
PRINT "Score 100"
SCENE3D 2
3D_TARGET_IS 2
3D_CUBE 2, 1
FOG_ON
FOG_COLOR 255, 0, 0
FOG_DISTANCE_MAX 4
SCENE3D 3
3D_TARGET_IS 3
AXES_SHOW
END
