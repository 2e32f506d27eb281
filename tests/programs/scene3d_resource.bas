' A stand-alone application textures a cube with a BMP embedded in it,
' though no such file is on disk.
MEMO 9
PRINT_TARGET_IS 9
SCENE3D 1
3D_CUBE 1, 1
3D_LOAD_TEXTURE 1, "Inside.bmp"
PRINT STR$(FILE_EXISTS("inside.bmp"))
WAIT 1000
TERMINATE
