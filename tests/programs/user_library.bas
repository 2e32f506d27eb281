' A user library: generic calls by DLL_ON, declared functions and commands
' by LIBRARY, and values written in place through ADR.
DIM A%, R, S$, B%(3)
DLL_ON "tvtest.dll"
PRINT DLL_CALL0("tv_zero")
PRINT DLL_CALL1("tv_one", 5)
PRINT DLL_CALL2("tv_add", 40, 2)
PRINT DLL_CALL3("tv_sum3", 1, 2, 3)
PRINT DLL_CALL4("tv_sum4", 1, 2, 3, 4)
PRINT DLL_CALL5("tv_sum5", 1, 2, 3, 4, 5)
PRINT DLL_CALL6("tv_sum6", 1, 2, 3, 4, 5, 6)
A% = 7
PRINT DLL_CALL2("tv_set_int", ADR(A%), 99)
PRINT A%
R = 1.25
PRINT DLL_CALL1("tv_double_real", ADR(R))
PRINT R
S$ = "abc"
PRINT DLL_CALL2("tv_upper_text", ADR(S$), LEN(S$))
PRINT S$
PRINT DLL_CALL2("tv_set_int", ADR1(B%, 3), 5)
PRINT B%(3)
PRINT DLL_CALL1("tv_fpu", 0)
PRINT 1 / 3
DLL_OFF
LIBRARY 1, "libtvtest.so"
PRINT LIBRARY$(1)
PRINT LIBRARY$(2)
FUNCTION "DBL", "tv_add", 1, "II", "cdecl"
FUNCTION "NINE", "tv_zero", 1, "", "STDCALL"
PRINT DBL(2, 3) + 1
PRINT NINE()
PRINT INT(DBL(2, 0.6))
COMMAND "RECORD", "tv_record", 1, "IRS", "stdcall"
COMMAND "NOTHING", "tv_nothing", 1, "", "stdcall"
RECORD 2.5, 0.5, "hello"
RECORD (-1.5), 3, S$
NOTHING
TERMINATE
