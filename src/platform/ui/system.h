// The screen UI of a running game: layout, pointer events and the frame's draw list.
//
// The Runtime owns one and calls it twice a frame: dispatchPointers() right after the start
// pass (the mouse on the desktop, every touch everywhere, turned into down, drag, up, click,
// enter and exit on the topmost object that takes pointer input), and render() at the render
// step (legacy screen items, canvases, then the immediate-mode OnGui pass, all recorded in
// drawList()).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/ref.h"
#include "core/scene.h"
#include "core/ui.h"
#include "platform/runtime/content.h"
#include "platform/ui/assets.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/text_fit.h"

namespace mg {

class UiSystem final : public UiBackend {
public:
    // Opens the fonts and reads the textures; throws ContentError for a bad one. The mouse
    // is a pointer only where there is one (the desktop); touches always are.
    UiSystem(Scene& scene, const ProjectConfig& project, const std::string& contentDir, bool mouseIsPointer);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void dispatchPointers(const InputState& input);
    void render();
    const DrawList& drawList() const { return m_drawList; }
    // Whether render() records the legacy screen items and canvases (on by default). A run
    // with no screen turns it off: nobody would draw them. The OnGui pass runs either way.
    void setDrawScreen(bool draw) { m_drawScreen = draw; }

    // The screen centre of the active UI object (canvas element or legacy item) at a path of
    // object names, for the input script's UI verbs.
    std::optional<Vec2> locate(const std::string& path) const;

    FontStore& fonts() { return m_fonts; }
    const TextureStore& textures() const { return m_textures; }
    const UiSettings& settings() const { return m_settings; }

    // UiBackend
    float canvasScale() const override;
    SceneObject* objectAt(Vec2 screenPoint) override;
    Vec2 textSize(std::string_view text, const std::string& font, int pixelSize) override;
    bool hasFont(const std::string& name) const override { return m_fonts.has(name); }
    Vec2 textureSize(const TextureRef& texture) const override { return m_textures.size(texture.name); }

    // Pixels per canvas unit at a screen size: the reference resolution's scale by width and
    // by height, blended on a log scale by `match` (0 width, 1 height).
    static float scaleFor(Vec2 screen, const UiSettings& settings);

private:
    struct Pointer {
        int id = -1;
        Vec2 position;
        Vec2 pressPosition;
        bool held = false;
        bool placed = false;  // position known (the mouse before its first frame is not)
        Ref<SceneObject> pressed;
        Ref<SceneObject> hovered;
    };
    // An object that takes pointer input, with its rectangle, in drawing order.
    struct Target {
        SceneObject* object;
        ScreenRect rect;
    };
    class Recorder;

    std::vector<Target> pointerTargets() const;
    void recordScreen();
    // Sets a text command's lines, size and measure so that it keeps inside its rectangle.
    void fitText(DrawCommand& cmd) const;
    static SceneObject* hit(const std::vector<Target>& targets, Vec2 point);
    void hover(Pointer& p, SceneObject* over, Vec2 delta);
    void press(Pointer& p, SceneObject* over);
    void drag(Pointer& p, Vec2 delta);
    void release(Pointer& p, SceneObject* over, bool canceled);
    PointerEvent event(const Pointer& p, Vec2 delta) const;

    Scene& m_scene;
    UiSettings m_settings;
    FontStore m_fonts;
    TextureStore m_textures;
    TextFitter m_fitter{m_fonts};
    bool m_mouseIsPointer;
    bool m_drawScreen = true;
    Pointer m_mouse;
    std::map<int, Pointer> m_touches;
    DrawList m_drawList;
};

}  // namespace mg
