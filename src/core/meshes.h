// The meshes the engine has built in. Scene files name them ("Cube", "Wedge", ...); mesh
// colliders collide with the same geometry that renderers draw.
//
// Every mesh is modelled around its object's origin, one unit across unless said otherwise:
//   Cube      the box from -0.5 to 0.5 on each axis
//   Sphere    diameter 1
//   Cylinder  diameter 1, from y = -1 to 1
//   Capsule   diameter 1, from y = -1 to 1 (hemispheres included)
//   Plane     the square from -0.5 to 0.5 in x and z at y = 0, facing +y
//   Wedge     a ramp on the floor of the cube: rises from the bottom at z = -0.5 to the top at
//             z = 0.5, with an upright back face at z = 0.5
//   CupRing   a green tile: the Plane's square with a round hole of diameter 0.5 in the middle,
//             and the cup's wall going down from the hole's edge to y = -0.5
//   CupDisc   the cup's floor: a disc of diameter 0.5 at y = 0, facing +y
// A CupRing at y = 0 and a CupDisc at y = -0.5 (same scale) make a closed cup.
#pragma once

#include <string>
#include <vector>

namespace mg {

enum class BuiltinMesh { Cube, Sphere, Cylinder, Capsule, Plane, Wedge, CupRing, CupDisc };

// The names scene files use, in enumeration order.
inline const std::vector<std::string>& builtinMeshNames() {
    static const std::vector<std::string> names = {"Cube",  "Sphere", "Cylinder", "Capsule",
                                                   "Plane", "Wedge",  "CupRing",  "CupDisc"};
    return names;
}

}  // namespace mg
