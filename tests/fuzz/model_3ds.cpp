// 3DS models as 3D_MESH reads them: the chunk walk on every input, then the
// importer on what the walk lets through.
#include "support/FuzzSupport.h"

#include "platform/scene3d/Modele3DS.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets = fuzz::Bytes(data, size);
    QString raison;
    if (!Verifie_3DS(octets, raison))
        return 0;
    TModele3DS m;
    Lit_3DS(octets, fuzz::Folder(), m, raison);
    return 0;
}
