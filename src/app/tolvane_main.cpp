// Entry point of the interpreter.
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::fprintf(stderr, "tolvane: running programs is not available yet\n");
    return 1;
}
