// The collision manager of a scene: pure geometry on the nodes' placements
// and sizes, no GL. A node is enrolled with one manager and one bounding
// shape; it keeps both as fields, so that deleting either side leaves
// nothing dangling (a manager is known by a number never reused).
//
// A pair is tested in two steps: the nodes' unscaled local boxes through
// their absolute matrices give world boxes, which must overlap on every
// axis (an empty box, or one of no depth in z, never collides); then the
// two shapes: "sphere" of radius the length of the scaled half-extent
// vector, "point" the node's position, "ellipsoid" and "cube" in the
// other's frame, "faces" by the triangles of a mesh or an actor (against
// the other's triangles in "faces" mode, its sphere, else its box; a point
// is tested against the box), as the cube for the other kinds. Hidden
// nodes collide as well.
#pragma once
#include <cstdint>

class TNoeud3D;

enum class TModeCollision : int8_t { Aucun = -1, Point, Sphere, Ellipsoide, Cube, Faces };

class TGestionnaireCollision3D {
public:
    TGestionnaireCollision3D();
    uint64_t Numero() const { return numero; }
    // Enrols o with this manager by the given shape; enrolling again
    // changes the shape.
    void Inscrit(TNoeud3D& o, TModeCollision mode) const;
    bool Inscrit_Ici(const TNoeud3D& o) const;
    // True when a and b, two different nodes both enrolled here, touch.
    bool Collisionnent(const TNoeud3D& a, const TNoeud3D& b) const;

private:
    uint64_t numero;
};

// The geometric test of two nodes by their own shapes, enrolment aside.
bool Collision_Geometrique(const TNoeud3D& a, const TNoeud3D& b);
