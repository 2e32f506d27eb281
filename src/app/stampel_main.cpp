// Entry point of the executable builder.
#include <cstdio>

int main()
{
    std::fprintf(stderr, "stampel: the executable builder is not built yet\n");
    return 1;
}
