' An untrapped 3D error reports its number and text in the language in force.
SCENE3D 1
3D_CUBE 1, 1
3D_CHAIN 1, 1
PRINT "not reached"
