// Text files as FILE_READ and its kin read them: the bytes are the file,
// read line by line to its end, then again in pieces of characters whose
// sizes the first bytes choose.
#include "support/FuzzSupport.h"

#include "core/TextFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString chemin = fuzz::Path("text.txt");
    fuzz::WriteFile(chemin, fuzz::Bytes(data, size));
    fuzz::Allowing([&] {
        TFichierTexte f;
        fuzz::Check(f.Ouvre_Lecture(chemin), "the file cannot be opened");
        // A read that stops before the line end leaves only that end; every
        // line passed takes at least one byte of the file.
        for (size_t n = 0; !f.Fin(); ++n) {
            if (n % 3 == 2) {
                f.Lit_Ligne(false);
                fuzz::Check(f.Lit_Ligne(false).isEmpty(), "a read stopped before a line end left characters");
            }
            f.Lit_Ligne(true);
            fuzz::Check(n <= size, "more lines than bytes");
        }
        f.Ferme();
    });
    fuzz::Allowing([&] {
        TFichierTexte f;
        fuzz::Check(f.Ouvre_Lecture(chemin), "the file cannot be opened");
        for (size_t i = 0; i < 64 && !f.Fin(); ++i) {
            const int64_t n = size ? data[i % size] % 17 : 1;
            const QString lu = f.Lit_Caracteres(n);
            fuzz::Check(lu.size() == n, "a read of n characters gave another count");
        }
        f.Ferme();
    });
    return 0;
}
