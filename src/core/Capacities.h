// The capacities of the interpreter's tables, with their start values.
// Each capacity is an Integer field of TForm1; a table sized by capacity C
// has C + 1 entries (0 to C). Written as X-macros so that the field list,
// the start values and the sizing routine come from one list.
#pragma once

// The 49 window-object kinds: X(two-digit kind number).
#define TOLVANE_WINDOW_KINDS(X)                                              \
    X(01) X(02) X(03) X(04) X(05) X(06) X(07) X(08) X(09) X(10)             \
    X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20)             \
    X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30)             \
    X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40)             \
    X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49)

// Every capacity other than the per-kind ones: X(field, start value).
#define TOLVANE_CAPACITIES(X)                                                \
    X(NB_TWN, 35)                                                            \
    X(NB_VAR, 68)                                                            \
    X(NB_CAR, 200)                                                           \
    X(NB_TI1, 200) X(NB_TC1, 200) X(NB_TR1, 200)                             \
    X(NB_T2I1, 200) X(NB_T2I2, 200) X(NB_T2C1, 200) X(NB_T2C2, 200)          \
    X(NB_T2R1, 200) X(NB_T2R2, 200)                                          \
    X(NB_T3I1, 200) X(NB_T3I2, 200) X(NB_T3I3, 200)                          \
    X(NB_T3C1, 200) X(NB_T3C2, 200) X(NB_T3C3, 200)                          \
    X(NB_T3R1, 200) X(NB_T3R2, 200) X(NB_T3R3, 200)                          \
    X(NB_LAB, 40)                                                            \
    X(NB_FOR, 40) X(NB_IF, 40) X(NB_WI, 40) X(NB_RP, 40) X(NB_SL, 40)        \
    X(NB_CA, 40)                                                             \
    X(NB_FIC, 5)                                                             \
    X(NB_FBN, 5)                                                             \
    X(NB_EXEL_FIC, 2)                                                        \
    X(NB_GOS, 5)                                                             \
    X(NB_SUB, 5)                                                             \
    X(NB_FNC, 50)                                                            \
    X(NB_STR, 200)                                                           \
    X(NB_O3D, 25)                                                            \
    X(NB_T3D, 25)                                                            \
    X(NB_SPT, 20)                                                            \
    X(NB_LIB, 50)                                                            \
    X(NB_COM, 50)                                                            \
    X(NB_FCT_DLL, 50)

// Start value of every per-kind capacity NB_W01 ... NB_W49.
inline constexpr int NB_W_START = 35;
