#include "game/night_lights.h"

#include <algorithm>
#include <cmath>

#include "core/physics.h"
#include "core/render.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "persistence/constants.h"

namespace {

constexpr float RAIL_OVER_FELT = 0.45f;  // a rail's top stands this far above the felt
constexpr float POST_HEIGHT = 0.7f;      // of a lamp above the rail's top
constexpr float POST_WIDTH = 0.07f;
constexpr float BULB_SIZE = 0.22f;
constexpr float POOL_RADIUS = 1.0f;
constexpr float POOL_LIFT = 0.012f;  // over the felt, clear of its depth
constexpr float CUP_GLOW_RADIUS = 0.9f;
constexpr float DISC_RADIUS = 0.25f;  // of the CupDisc mesh at scale 1
constexpr float SHORT_RAIL = 0.9f;    // shorter boards (end caps) get no lamp of their own
constexpr float MIN_SPACING = 0.5f;

// A rail board seen from above: its top's middle, its long and short axes, its size.
struct Rail {
    mg::Vec3 top, along, across;
    float length = 0, thickness = 0;
};

Rail railOf(const mg::SceneObject& o) {
    const mg::Vec3 s = o.lossyScale();
    const mg::Quat q = o.rotation();
    Rail r;
    r.top = o.position() + q * mg::Vec3::up() * (std::abs(s.y) * 0.5f);
    const bool lengthwise = std::abs(s.z) >= std::abs(s.x);
    r.along = q * (lengthwise ? mg::Vec3::forward() : mg::Vec3::right());
    r.across = q * (lengthwise ? mg::Vec3::right() : mg::Vec3::forward());
    r.length = std::abs(lengthwise ? s.z : s.x);
    r.thickness = std::abs(lengthwise ? s.x : s.z);
    return r;
}

// The felt slab whose top surface holds `p`, if any.
const mg::SceneObject* feltUnder(const std::vector<const mg::SceneObject*>& felts, mg::Vec3 p) {
    for (const mg::SceneObject* f : felts) {
        const mg::Vec3 l = f->inverseTransformPoint(p);
        if (std::abs(l.x) <= 0.5f && std::abs(l.z) <= 0.5f && std::abs(l.y - 0.5f) <= 0.3f) return f;
    }
    return nullptr;
}

bool nearAny(const std::vector<mg::Vec3>& points, mg::Vec3 p, float gap) {
    return std::any_of(points.begin(), points.end(), [&](mg::Vec3 q) {
        const float dx = q.x - p.x, dz = q.z - p.z;
        return dx * dx + dz * dz < gap * gap;
    });
}

mg::MeshRenderer& addRenderer(mg::SceneObject& o, mg::BuiltinMesh mesh, const char* shader, mg::Rgba color) {
    auto* r = o.add<mg::MeshRenderer>();
    r->mesh = mesh;
    mg::Material m;
    m.shader = mg::Shader::find(shader);
    m.color = color;
    r->setMaterial(m);
    return *r;
}

}  // namespace

void NightLights::OnLateFrame() {
    if (m_applied) return;
    m_applied = true;
    if (!Constants::isNight()) return;
    darken();
    mg::SceneObject& root = scene().create("Night");
    placeLamps(root);
    lightCup(root);
}

void NightLights::darken() {
    for (mg::Light* light : scene().findObjectsOfType<mg::Light>()) {
        light->color = moonColor;
        light->intensity = moonIntensity;
    }
    mg::RenderSettings::setAmbientLight(ambient);
    for (mg::SceneObject* o : scene().findAllWithTag("MainCamera"))
        for (mg::Camera* c : o->getAll<mg::Camera>()) {
            c->backgroundColor = skyHorizon;
            c->skyColor = skyTop;
        }
}

// Every standing rail board (moving ones, like a turning bar, are left dark) gets lamps at even
// steps along its top, and a pool of light on the felt beside each.
void NightLights::placeLamps(mg::SceneObject& root) {
    const int wall = mg::Physics::layerByName("Wall");
    std::vector<const mg::SceneObject*> rails, felts;
    for (mg::MeshRenderer* r : scene().findObjectsOfType<mg::MeshRenderer>()) {
        const mg::SceneObject& o = r->object();
        if (r->mesh != mg::BuiltinMesh::Cube || o.getInParent<mg::PhysicsBody>()) continue;
        if (o.layer() == wall) {
            rails.push_back(&o);
        } else if (o.layer() == 0) {
            const auto* box = o.get<mg::BoxCollider>();
            if (box && !box->isTrigger()) felts.push_back(&o);
        }
    }
    std::vector<mg::Vec3> tee;
    if (const mg::SceneObject* ball = scene().findWithTag("Player")) tee.push_back(ball->position());
    // Long rails first, so their even rows are kept where short ones meet them.
    std::stable_sort(rails.begin(), rails.end(), [](const mg::SceneObject* a, const mg::SceneObject* b) {
        return railOf(*a).length > railOf(*b).length;
    });
    for (const mg::SceneObject* o : rails) {
        const Rail rail = railOf(*o);
        if (rail.length < SHORT_RAIL) continue;
        // A spacing set to nothing would ask for lamps without end.
        const float step = std::max(lampSpacing, MIN_SPACING);
        const int count = std::max(1, static_cast<int>(std::lround(rail.length / step)));
        for (int i = 0; i < count; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;
            const mg::Vec3 top = rail.top + rail.along * (t * rail.length);
            if (nearAny(m_lamps, top, lampGap) || nearAny(tee, top, teeClear)) continue;
            placeLamp(root, top);
            const float out = rail.thickness * 0.5f + POOL_RADIUS - 0.1f;
            for (float side : {1.0f, -1.0f}) {
                const mg::Vec3 felt = top + rail.across * (side * out) - mg::Vec3::up() * RAIL_OVER_FELT;
                if (const mg::SceneObject* under = feltUnder(felts, felt)) {
                    placePool(root, felt + under->up() * POOL_LIFT, under->rotation(), POOL_RADIUS, poolColor);
                    break;
                }
            }
        }
    }
}

// The cup glows and the flag is drawn in its own colours, unlit, so the target reads from
// anywhere on the hole.
void NightLights::lightCup(mg::SceneObject& root) {
    mg::SceneObject* cup = scene().findWithTag("Hole");
    if (!cup) return;
    placePool(root, cup->position() + cup->up() * POOL_LIFT, cup->rotation(), CUP_GLOW_RADIUS, cupGlowColor);
    if (mg::SceneObject* flag = scene().find("Flag")) unlight(*flag);
}

void NightLights::unlight(mg::SceneObject& o) {
    for (mg::MeshRenderer* r : o.getAll<mg::MeshRenderer>()) r->material().shader = mg::Shader::find(mg::Shader::UNLIT);
    for (mg::SceneObject* c : o.children()) unlight(*c);
}

void NightLights::placeLamp(mg::SceneObject& root, mg::Vec3 top) {
    mg::SceneObject& post = scene().create("LampPost", &root);
    post.setPosition(top + mg::Vec3::up() * (POST_HEIGHT * 0.5f));
    post.setLocalScale({POST_WIDTH, POST_HEIGHT * 0.5f, POST_WIDTH});
    addRenderer(post, mg::BuiltinMesh::Cylinder, mg::Shader::DIFFUSE, {0.16f, 0.17f, 0.2f, 1});
    mg::SceneObject& bulb = scene().create("LampBulb", &root);
    const mg::Vec3 at = top + mg::Vec3::up() * (POST_HEIGHT + BULB_SIZE * 0.3f);
    bulb.setPosition(at);
    bulb.setLocalScale(mg::Vec3::one() * BULB_SIZE);
    addRenderer(bulb, mg::BuiltinMesh::Sphere, mg::Shader::UNLIT, bulbColor);
    m_lamps.push_back(at);
}

void NightLights::placePool(mg::SceneObject& root, mg::Vec3 at, mg::Quat rotation, float radius, mg::Rgba color) {
    mg::SceneObject& pool = scene().create("LampPool", &root);
    pool.setPose(at, rotation);
    const float s = radius / DISC_RADIUS;
    pool.setLocalScale({s, 1, s});
    addRenderer(pool, mg::BuiltinMesh::CupDisc, mg::Shader::TRANSPARENT_UNLIT, color);
}
