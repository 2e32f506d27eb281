' A scene whose sprite a timer moves; the memo receives what the sprite
' functions and the picture's pixels say; a snapshot is written and read
' back into a picture.
DIM T%
LABEL TICK
MEMO 9
PRINT_TARGET_IS 9
SCENE2D 1
PICTURE 2
IMAGE 3
2D_TARGET_IS 2
2D_PEN_COLOR 255, 255, 0
2D_FILL_COLOR 255, 255, 0
2D_RECTANGLE 0, 0, 8, 8
PRINT "picture " + STR$(COLOR_PIXEL_RED(2, 3, 3)) + " " + STR$(COLOR_PIXEL_GREEN(2, 3, 3)) + " " + STR$(COLOR_PIXEL_BLUE(2, 3, 3))
PRINT "outside " + STR$(COLOR_PIXEL_BLUE(2, 9, 9))
2D_IMAGE_COPY 3, 0, 0, 8, 8
SPRITE 1
SPRITE_IMAGE_LOAD 1, 3
PRINT "size " + STR$(SPRITE_WIDTH(1)) + " x " + STR$(SPRITE_HEIGHT(1))
TIMER 4
ON_TIMER 4, TICK
TIMER_INTERVAL 4, 20
END
TICK:
T% = T% + 1
SPRITE_POSITION 1, T% * 10, T% * 5
IF T% < 3 THEN RETURN
TIMER_OFF 4
PRINT "at " + STR$(SPRITE_X_POSITION(1)) + ", " + STR$(SPRITE_Y_POSITION(1))
SNAPSHOT 1, "scene.bmp"
PRINT "written " + STR$(FILE_EXISTS("scene.bmp"))
PICTURE 5
FILE_LOAD 5, "scene.bmp"
PRINT "sprite " + STR$(COLOR_PIXEL_RED(5, 35, 20)) + " " + STR$(COLOR_PIXEL_GREEN(5, 35, 20)) + " " + STR$(COLOR_PIXEL_BLUE(5, 35, 20))
PRINT "background " + STR$(COLOR_PIXEL_RED(5, 29, 20)) + " " + STR$(COLOR_PIXEL_GREEN(5, 29, 20))
TERMINATE
RETURN
