// What the 3D-object lists hold: every element is freed through this base.
#pragma once

class TElement3D {
public:
    virtual ~TElement3D() = default;
};

// The material library of a sky box: its face materials by name.
class TBibliotheque3D final : public TElement3D {};
