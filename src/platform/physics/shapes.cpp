// A collider's shape in Bullet: boxes, spheres, capsules, hulls and triangle meshes, and the
// compound a body makes of its parts.
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/engine.h"
#include "platform/render/meshes.h"

namespace mg {

using physics_detail::liveBodyOf;

namespace {

constexpr float MIN_EXTENT = 1e-3f;   // no shape is thinner than this, so none is degenerate
constexpr float BOX_MARGIN = 0.04f;   // Bullet's own; kept inside the box, so it changes no size
constexpr float HULL_MARGIN = 0.02f;  // hulls are shrunk by it first, so they keep their size

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }
float smallest(Vec3 v) { return std::min({v.x, v.y, v.z}); }

// A shape on its way to a record. The mesh is set for triangle meshes alone, and has to live as
// long as the shape, which reads its arrays in place.
struct PartShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshStorage> mesh;
    float innerRadius = 0;
};

// Builds a convex hull from packed x, y, z floats; extent is half the size of the points' bounds.
PartShape hullOf(const std::vector<float>& points, Vec3 extent) {
    PartShape out;
    btConvexHullComputer hull;
    const int count = static_cast<int>(points.size() / 3);
    // The last argument limits the shrink to a quarter of the distance from the hull's centre to
    // its nearest face. At a distance of 0.04 the hull shrinks by 0.01 instead of the full margin.
    btScalar shrunk = hull.compute(points.data(), static_cast<int>(3 * sizeof(float)), count, HULL_MARGIN, 0.25f);
    // Flat points enclose no volume to shrink, so the hull is computed again at its full size.
    if (shrunk <= 0) shrunk = hull.compute(points.data(), static_cast<int>(3 * sizeof(float)), count, 0, 0);
    auto shape = std::make_unique<btConvexHullShape>();
    // False puts off the bounds update, which is then done once after the last point.
    for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
    shape->recalcLocalAabb();
    // The margin equals the amount really shrunk, so it brings the faces back to where they were.
    shape->setMargin(shrunk > 0 ? shrunk : btScalar(0.001));
    out.shape = std::move(shape);
    // A cautious guess, not a measured radius: half sizes of 1, 0.5 and 2 give 0.125.
    out.innerRadius = std::max(smallest(extent) * 0.25f, MIN_EXTENT);
    return out;
}

// Scale goes into the vertices with its sign, so a mirrored object gets a mirrored mesh.
PartShape meshShape(BuiltinMesh mesh, Vec3 s, bool onBody) {
    const MeshData& data = builtinMeshData(mesh);
    std::vector<float> points;
    points.reserve(data.positions.size() * 3);
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (Vec3 p : data.positions) {
        Vec3 q = scale(p, s);
        points.insert(points.end(), {q.x, q.y, q.z});
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    }
    // A body moves only as a convex whole; a flat or hollow mesh gives it its outer hull.
    if (data.convex || onBody) return hullOf(points, (hi - lo) * 0.5f);
    PartShape out;
    auto storage = std::make_unique<MeshStorage>();
    storage->vertices = std::move(points);
    storage->indices.assign(data.indices.begin(), data.indices.end());
    // The array keeps raw pointers into both vectors, so neither may be resized from here on.
    // Moving the owning pointer leaves their addresses alone.
    storage->array =
        std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(storage->indices.size() / 3),
                                                     storage->indices.data(), static_cast<int>(3 * sizeof(int)),
                                                     static_cast<int>(storage->vertices.size() / 3),
                                                     storage->vertices.data(), static_cast<int>(3 * sizeof(float)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(storage->array.get(), true);
    out.mesh = std::move(storage);
    // A surface has no thickness, so it gets the smallest radius.
    out.innerRadius = MIN_EXTENT;
    return out;
}

// One collider's shape around its own centre, in its object's scale.
PartShape shapeOf(const Collider& c, Vec3 objectScale, bool onBody) {
    // Mirroring changes no size of a box, sphere or capsule, so the sign is dropped for them.
    Vec3 s = absolute(objectScale);
    PartShape out;
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vec3 half = absolute(scale(box->size(), s)) * 0.5f;
        half = {std::max(half.x, MIN_EXTENT), std::max(half.y, MIN_EXTENT), std::max(half.z, MIN_EXTENT)};
        auto shape = std::make_unique<btBoxShape>(toBt(half));
        // Thin boxes get a smaller margin, at most half their smallest half size: 0.02 gives 0.01.
        shape->setMargin(std::min(BOX_MARGIN, smallest(half) * 0.5f));
        out.shape = std::move(shape);
        out.innerRadius = smallest(half);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        // A sphere can't be stretched, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
        // becomes 1.5.
        float r = std::max(std::fabs(sphere->radius()) * largest(s), MIN_EXTENT);
        out.shape = std::make_unique<btSphereShape>(r);
        out.innerRadius = r;
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        int axis = static_cast<int>(capsule->direction());
        float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
        float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        float r = std::max(std::fabs(capsule->radius()) * across, MIN_EXTENT);
        // The collider's height includes both caps, while Bullet wants the distance between their
        // centres. Height 2 with radius 0.5 leaves 1; a height under twice the radius leaves 0, a
        // sphere.
        float side = std::max(std::fabs(capsule->height()) * along - 2 * r, 0.0f);
        if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, side);
        else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, side);
        else out.shape = std::make_unique<btCapsuleShapeZ>(r, side);
        out.innerRadius = r;
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        out = meshShape(mesh->mesh(), objectScale, onBody);
    } else {
        // An unknown kind of collider gets a shape that touches nothing.
        out.shape = std::make_unique<btEmptyShape>();
    }
    return out;
}

}  // namespace

// Builds a record's shape anew and puts it back in Bullet at its object's current pose. The first
// call also creates the Bullet object; later calls keep it and exchange its shape.
void PhysicsWorld::rebuildShape(PhysicsRecord& r) {
    // Contacts and bounds Bullet holds belong to the old shape, so the object comes out before
    // anything changes.
    removeFromBullet(r);
    r.shapeDirty = false;
    SceneObject& o = *r.object;
    const Vec3 s = o.lossyScale();
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    std::vector<std::shared_ptr<MeshStorage>> meshes;
    // Moves a part into the new lists and returns its plain pointer, which a compound needs for
    // its child.
    auto keep = [&](PartShape& part) {
        btCollisionShape* raw = part.shape.get();
        shapes.push_back(std::move(part.shape));
        if (part.mesh) meshes.push_back(std::move(part.mesh));
        return raw;
    };
    if (r.collider) {
        PartShape part = shapeOf(*r.collider, s, false);
        r.trigger = r.collider->m_isTrigger;
        // The pair filter reads the trigger flag and the carrier, so both are set before the
        // record goes back in. A solid lone collider has no carrier and counts as static.
        r.carrier = r.trigger ? liveBodyOf(o) : nullptr;
        r.offset = scale(r.collider->center(), s);
        r.innerRadius = part.innerRadius;
        keep(part);
    } else {
        // Removed colliders go before children are added, so that a child's index matches its
        // place in parts; partCollider relies on this.
        r.parts.erase(std::remove(r.parts.begin(), r.parts.end(), nullptr), r.parts.end());
        r.compound = false;
        r.innerRadius = 0;
        // A compound is needed only to hold several parts or to shift one off centre.
        if (r.parts.size() == 1 && r.parts[0]->center() == Vec3()) {
            PartShape part = shapeOf(*r.parts[0], s, true);
            r.innerRadius = part.innerRadius;
            keep(part);
        } else if (!r.parts.empty()) {
            auto compound = std::make_unique<btCompoundShape>();
            for (Collider* c : r.parts) {
                PartShape part = shapeOf(*c, s, true);
                // Zero means no part has been measured yet; after that the smallest wins.
                r.innerRadius = r.innerRadius > 0 ? std::min(r.innerRadius, part.innerRadius) : part.innerRadius;
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(scale(c->center(), s))),
                                        keep(part));
            }
            // Pushed after its children, since the root must be last. The compound doesn't own
            // them; the list does.
            shapes.push_back(std::move(compound));
            r.compound = true;
        } else {
            shapes.push_back(std::make_unique<btEmptyShape>());
        }
    }
    btCollisionShape* root = shapes.back().get();
    if (!r.co) {
        if (r.body) {
            m_bodies.push_back(&r);
            // A mass of zero would make Bullet flag the new body as static.
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, root, btVector3(0, 0, 0));
            auto rigid = std::make_unique<btRigidBody>(info);
            r.rigid = rigid.get();
            // Velocities held by the component carry over to the new body. Bullet takes radians:
            // 90 degrees a second becomes about 1.57.
            r.rigid->setLinearVelocity(toBt(r.body->m_velocity));
            r.rigid->setAngularVelocity(toBt(r.body->m_angularVelocity * DEG2RAD));
            r.co = std::move(rigid);
        } else {
            r.co = std::make_unique<btCollisionObject>();
        }
        r.co->setUserIndex(PhysicsRecord::TAG);
        // Bullet keeps this plain pointer and recordOf returns it, so the record must stay at its
        // address.
        r.co->setUserPointer(&r);
    }
    r.co->setCollisionShape(root);
    // The shapes the object used until now go only after it holds the new ones.
    r.shapes.swap(shapes);
    // The locals now hold the old shapes and meshes and let go of them on return; a world copy
    // sharing them keeps them alive.
    r.meshes.swap(meshes);
    if (!r.rigid) {
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Flags are written whole, so a collider that stopped being a trigger responds to contacts
        // again.
        r.co->setCollisionFlags(flags);
    }
    r.scale = s;
    r.layer = o.layer();
    r.position = o.position();
    r.rotation = o.rotation();
    r.version = o.transformVersion();
    // Placed before it is added, so that Bullet works out its first bounds and pairs from the
    // right pose.
    placeInBullet(r, r.position, r.rotation);
    applyMaterial(r);
    addToBullet(r);
    if (r.body && r.body->m_pendingForce != Vec3()) {
        if (!r.body->isKinematic()) r.rigid->applyCentralForce(toBt(r.body->m_pendingForce));
        // Cleared in both cases: a dynamic body gets the force once, and a kinematic one drops it
        // instead of saving it for later.
        r.body->m_pendingForce = Vec3();
    }
}

}  // namespace mg
