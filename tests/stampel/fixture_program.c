/* A small program that the builder's unit tests carry as their "TOLVANE". */
#include <stdio.h>

int main(void)
{
    puts("fixture program");
    return 0;
}
