' A BMP whose header claims 100,000 x 100,000 pixels: the picture reader
' refuses to allocate it, and the load ends at the handler of unexpected
' exceptions; the cube keeps no texture.
MEMO 9
PRINT_TARGET_IS 9
SCENE3D 1
3D_CUBE 1, 1
PRINT "before"
3D_LOAD_TEXTURE 1, "huge.bmp"
PRINT "after"
TERMINATE
