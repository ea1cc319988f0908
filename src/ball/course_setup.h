// The small components that dress a hole: the flag on the cup, spawn points that create an
// object and remove themselves, platform filters, the ball's shadow and the cup's editor marker.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/scene.h"

// Places a copy of the flag at the cup before the first frame.
class FlagCreator : public mg::Component {
public:
    mg::TemplateRef flagPrefab;

    void OnStart() override;
};

// Creates one object at (or around) its place before the first frame, then removes itself.
class Creator : public mg::Component {
public:
    enum class SpawnType : int32_t {
        POINT = 0,   // at the creator's position
        SPHERE = 1,  // on a sphere around it, of radius the creator's local x scale
    };

    mg::TemplateRef objectToSpawn;                // used when objectsToSpawn is empty
    std::vector<mg::TemplateRef> objectsToSpawn;  // one picked at random when not empty
    SpawnType spawnType = SpawnType::POINT;
    bool zeroXPos = false;
    bool zeroYPos = false;
    bool zeroZPos = false;
    bool useCreatorScale = false;
    mg::Rgba gizmoColor{0, 1, 0, 1};  // the editor's drawing only

    void OnStart() override;
};

// Creates the template of the running platform at its place when it is created, and stays.
class CreatorEx : public mg::Component {
public:
    mg::TemplateRef prefabDroid;
    mg::TemplateRef prefabIOS;
    mg::TemplateRef prefab;  // every other platform

    void OnCreate() override;
};

// Removes its object on phones, with the objects of `others`: a panel that is inactive in the
// scene never reaches its own first frame, so a filter standing beside it removes it.
class DestroyIfMobile : public mg::Component {
public:
    std::vector<mg::Ref<mg::SceneObject>> others;

    void OnStart() override;
};

// Removes its object everywhere but on phones, with the objects of `others`.
class DestroyNonMobile : public mg::Component {
public:
    std::vector<mg::Ref<mg::SceneObject>> others;

    void OnStart() override;
};

// Keeps its object above the ball, looking down at a fixed pitch whatever the ball's spin.
// It is the ball's blob shadow, so its renderers are off while the sun casts the real one
// (a quality level with shadows), and back on when the player picks a level without.
class ShadowFollow : public mg::Component {
public:
    float shadowHeight = 10;
    float m_initalRotX = 88;  // degrees about the world x axis

    void OnFrame() override;

private:
    // Whether the blob's renderers were last switched on (unset until the first frame), so
    // they are walked only when the quality level or the sun changes.
    std::optional<bool> m_blobShown;
};

// The editor's marker of the cup; nothing in the game draws or reads it.
class GizmoDrawHole : public mg::Component {
public:
    float size = 2;
    mg::Rgba color{0.5f, 0.5f, 1, 0.5f};
    bool drawGizmo = true;
};
