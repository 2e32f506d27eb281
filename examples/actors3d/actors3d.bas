' A figure from an MD2 file walks on the spot on a tiled floor under a sky
' box; a ball rolls to and fro along the front of a crate from a 3DS file,
' and the head-up line says whether the two touch. The files beside it
' come from make_models.py.
DIM T, X
LABEL TICK
FORM 1
WIDTH 1, 520
HEIGHT 1, 440
CAPTION 1, "Actors"
COMMAND_TARGET_IS 1
SCENE3D 2
WIDTH 2, 500
HEIGHT 2, 400
COMMAND_TARGET_IS 0
3D_SKYBOX 1
3D_LOAD_TEXTURE_FRONT 1, "sky.bmp"
3D_LOAD_TEXTURE_BACK 1, "sky.bmp"
3D_LOAD_TEXTURE_LEFT 1, "sky.bmp"
3D_LOAD_TEXTURE_RIGHT 1, "sky.bmp"
3D_LOAD_TEXTURE_TOP 1, "sky.bmp"
3D_PLANE 2
3D_X_ROTATE 2, 90
3D_LOAD_TEXTURE 2, "floor.bmp"
3D_U_TILE 2, 5
3D_V_TILE 2, 5
3D_ACTOR 3
3D_LOAD_OBJECT 3, "walker.md2"
3D_POSITION 3, -1.5, 0, 0
3D_ANIMATION_LOOP 3, 0
3D_MESH 4
3D_LOAD_OBJECT 4, "crate.3ds"
3D_POSITION 4, 1.5, 0.5, 0
3D_COLLISION_AS_FACES 4
3D_SPHERE 5, 0.3
3D_COLOR 5, 255, 60, 60
3D_COLLISION_AS_SPHERE 5
CAM_POSITION 0, 1.6, 6
CAM_PITCH -8
PRINT_TARGET_IS 2
TIMER 3
ON_TIMER 3, TICK
TIMER_INTERVAL 3, 40
END
TICK:
T = T + 0.04
X = 1.5 + 2.5 * SIN(T)
3D_POSITION 5, X, 0.4, 0.6
PRINT_CLEAR
IF O3D_COLLISION(5, 4) = 1
  PRINT "The ball touches the crate"
ELSE
  PRINT "The ball is clear"
END_IF
RETURN
