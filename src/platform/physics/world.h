// The physics world of a runtime, on Bullet: it simulates the PhysicsBody and Collider
// components of the running scene, one Bullet step per fixed step, and answers the queries of
// the Physics facade. docs/engine.md, "Physics", states its conventions.
//
// Each step: pending components are built, poses that game code set are taken over (a
// teleport), drags are applied, Bullet steps once, dynamic bodies write their pose back, and
// the step's contact and trigger changes are delivered to the components of both objects.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/physics.h"
#include "core/ref.h"
#include "platform/physics/materials.h"
#include "platform/runtime/content.h"
#include "platform/runtime/runtime.h"

namespace mg {

class PhysicsWorld final : public FrameSystem, public PhysicsService {
public:
    // A manifold point this close counts as touching; a little slack keeps a resting ball's
    // contact from flickering between begin and end.
    static constexpr float TOUCH_DISTANCE = 0.01f;
    // Past this many static colliders, more are added without Bullet's pairing among statics
    // (see Engine::Broadphase in engine.h): shipped holes hold a few hundred at most.
    static constexpr size_t QUIET_AFTER = 512;

    PhysicsWorld(const ProjectConfig& project, PhysicsMaterialLibrary materials);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world components register with: the running runtime's, or null.
    static PhysicsWorld* current();

    // FrameSystem: exactly one Bullet step of `dt` seconds.
    void fixedStep(float dt) override;

    // PhysicsService
    Vec3 gravity() const override;
    void setGravity(Vec3 gravity) override;
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                      const Collider* ignore) override;
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                       const Collider* ignore) override;
    int layerByName(std::string_view name) const override;
    std::string layerName(int layer) const override;
    bool raysHitTriggers() const override { return m_raysHitTriggers; }
    std::unique_ptr<PhysicsWorldCopy> copyWorld(const PhysicsBody& body) override;

    const PhysicsMaterialLibrary& materials() const { return m_materials; }
    // Whether two layers collide (project.json's ignoreCollisions say which do not).
    bool layersCollide(int a, int b) const;
    // Bodies and colliders simulated now (components waiting for their first step not counted).
    size_t recordCount() const { return m_records.size() - m_gone; }

    // The components' side. A component leaving sends the end and exit events of its contacts
    // at once, while both sides still exist; from a destructor (deliverNow false) they wait for
    // the next step.
    void bodyEnabled(PhysicsBody& body);
    void bodyDisabled(PhysicsBody& body, bool deliverNow);
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider, bool deliverNow);
    void bodySettingsChanged(PhysicsBody& body);  // mass, gravity switch, kinematic, continuous
    void materialChanged(Collider& collider);
    void activate(PhysicsBody& body);
    // A collider's size, centre or trigger switch changed: its record is rebuilt before the next step.
    void shapeChanged(PhysicsRecord& record);

private:
    struct Engine;
    class Copy;  // copy.cpp
    // Two records touching (or overlapping, for a trigger); their ids ordered a < b.
    struct Pair {
        PhysicsRecord* a = nullptr;
        PhysicsRecord* b = nullptr;
        bool trigger = false;
        uint64_t seen = 0;    // the last step that found them touching
        Ref<Collider> partA;  // the colliders touching, as of the last step
        Ref<Collider> partB;
        Vec3 point;
        Vec3 normal;  // from b towards a
    };
    enum class EventKind { ContactBegin, ContactStay, ContactEnd, TriggerEnter, TriggerExit };
    // One hook call for one side of a pair. A stay reads the pair when it is delivered, and is
    // dropped if the pair has ended meanwhile; the others keep what they report by weak
    // references, since their pair may be gone by then.
    struct Event {
        EventKind kind;
        uint64_t pair;
        bool sideA;  // for the pair's a, else its b
        Ref<SceneObject> self;
        Ref<SceneObject> other;
        Ref<Collider> collider;
        Ref<Collider> otherCollider;
        Ref<PhysicsBody> otherBody;
        int otherLayer = 0;
        Vec3 point;
        Vec3 normal;
        Vec3 relativeVelocity;
    };

    // Building and placing.
    void flush();
    void buildBody(PhysicsBody& body);
    void placeCollider(Collider& collider);
    void buildLone(Collider& collider);
    void rebuildShape(PhysicsRecord& record);
    void addToBullet(PhysicsRecord& record);
    void removeFromBullet(PhysicsRecord& record);
    // `objectGoing`: called from a destructor, when the object's components may not be asked.
    void removeRecord(PhysicsRecord& record, bool objectGoing);
    // Takes the records removed since the last call out of the lists.
    void dropGone();
    void applyBodySettings(PhysicsRecord& record);
    void applyMaterial(PhysicsRecord& record);
    void placeInBullet(PhysicsRecord& record, Vec3 position, Quat rotation);
    void syncTransforms();
    void syncRecord(PhysicsRecord& record);
    void wakeMoved();
    void settle(PhysicsRecord& record);
    void unsettle(PhysicsRecord& record);
    void applyDrag(float dt);
    void writeBack();
    const PhysicsMaterial* resolve(const PhysicsMaterialRef& ref);
    PhysicsRecord& newRecord(SceneObject& object);

    // Contacts.
    void collectContacts();
    void endPairsOf(PhysicsRecord& record);
    void queuePairEvents(uint64_t key, const Pair& pair, bool begin, bool end);
    void deliver();

    template <class Fn>
    void castRay(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, const Collider* ignore, bool all,
                 Fn&& onHit);

    std::array<uint32_t, ProjectConfig::LAYER_COUNT> m_layerMasks{};
    std::array<std::string, ProjectConfig::LAYER_COUNT> m_layerNames;
    bool m_raysHitTriggers = true;
    PhysicsMaterialLibrary m_materials;
    PhysicsMaterial m_defaultMaterial;
    std::vector<std::string> m_reportedMaterials;  // unknown names already logged

    std::unique_ptr<Engine> m_engine;
    std::vector<std::unique_ptr<PhysicsRecord>> m_records;
    size_t m_gone = 0;                     // records among them removed from the world, waiting for dropGone
    size_t m_staticsInBullet = 0;          // static colliders in Bullet now
    std::vector<PhysicsRecord*> m_bodies;  // the body records among them
    // The records the step looks at; the settled ones wait by their object instead.
    std::vector<PhysicsRecord*> m_watched;
    std::unordered_multimap<const SceneObject*, PhysicsRecord*> m_settled;
    std::vector<Scene*> m_watchedScenes;  // where settled objects report their moves
    std::vector<Ref<SceneObject>> m_moved;
    uint32_t m_nextId = 1;
    std::vector<Ref<Component>> m_pending;       // enabled, to be built before the next step or query
    std::unordered_map<uint64_t, Pair> m_pairs;  // touching pairs, by their two ids
    std::vector<Event> m_events;                 // waiting for delivery
    std::vector<Event> m_stepEvents;             // kept between steps for their storage
    std::vector<std::pair<uint64_t, bool>> m_touched;
    bool m_delivering = false;
    uint64_t m_step = 0;
};

}  // namespace mg
