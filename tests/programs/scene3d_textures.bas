' Textures, colours and transparency as the viewers show them: a cube with
' a red picture, a cube coloured red, a cube fully transparent, a plane
' repeating a two-colour picture three times across.
SCENE3D 1
3D_CUBE 1, 1
3D_LOAD_TEXTURE 1, "red.BMP"
SCENE3D 2
3D_TARGET_IS 2
3D_CUBE 2, 1
3D_COLOR 2, 255, 0, 0
SCENE3D 3
3D_TARGET_IS 3
3D_CUBE 3, 1
3D_COLOR 3, 0, 0, 255
3D_TRANSPARENT 3, 255
SCENE3D 4
3D_TARGET_IS 4
3D_PLANE 4
3D_U_TILE 4, 3
3D_V_TILE 4, 1
3D_LOAD_TEXTURE 4, "stripes.bmp"
END
