// MD2 models as 3D_LOAD_OBJECT reads them: a model that reads has meshes for
// every pair of its frames.
#include "support/FuzzSupport.h"

#include "platform/scene3d/ModeleMD2.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TModeleMD2 m;
    QString raison;
    if (!Lit_MD2(fuzz::Bytes(data, size), m, raison))
        return 0;
    const int32_t n = m.Trames();
    if (n > 0) {
        Maillage_MD2(m, 0, n - 1, 0.5f);
        Maillage_MD2(m, n - 1, 0, 1.0f);
    }
    return 0;
}
