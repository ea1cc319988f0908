/*
 * Lays out the scene's screen objects, sends pointer events to them and records what a frame
 * draws. Both jobs start from the same gathered contents: legacy items sorted by depth, then
 * canvas elements in tree order with their rectangles, group alpha and pointer blocking worked
 * out. Drawing walks that order forwards and hit testing walks it backwards, so the object drawn
 * last is the first to be hit; a change to one order must be made to the other. Layouts are
 * rebuilt when needed, while the hovered and pressed objects of the mouse and of each finger
 * persist between frames. Immediate-mode drawing is appended after the rest and takes no part in
 * hit testing.
 */
#include "platform/ui/system.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/gui.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "platform/runtime/scene_driver.h"
#include "platform/ui/layout.h"

namespace mg {

namespace {

using uilayout::Hook;

Rgba multiply(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Finds the first component of this type that is active and enabled; a disabled one does not hide
// a live one after it.
template <class T>
const T* liveComponent(const SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<const T*>(c.get()); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// One element of a canvas as laid out this frame.
struct Node {
    SceneObject* object;
    ScreenRect rect;  // canvas units
    // Product of the alphas of the live groups from the canvas down to and including this object.
    float alpha;
    bool blocksPointer;
};

// Appends the object before its children, so children cover their parent and later siblings cover
// earlier ones. Alpha and blocking are passed by value, which keeps a group's effect inside its
// own subtree.
void layoutTree(SceneObject& o, const ScreenRect& parent, float alpha, bool blocks, float scale,
                std::vector<Node>& out) {
    ScreenRect rect = parent;
    // A canvas nested in another starts again from the full screen; an object with neither
    // component hands its parent's rectangle on.
    if (o.get<UiCanvas>()) rect = uilayout::canvas(scale);
    else if (const UiRect* r = o.get<UiRect>()) rect = uilayout::place(*r, parent);
    // Applied before the push, so a group affects its own object too. A group of 0.5 holding one
    // of 0.4 leaves 0.2 for the inner subtree, and a child group cannot turn blocking back on.
    if (const UiGroup* g = liveComponent<UiGroup>(o)) {
        alpha *= g->alpha;
        blocks = blocks && g->blocksPointer;
    }
    out.push_back(Node{&o, rect, alpha, blocks});
    for (SceneObject* child : o.children())
        if (child->activeSelf()) layoutTree(*child, rect, alpha, blocks, scale, out);
}

// What the scene shows on the screen this frame: canvases in drawing order, legacy items
// in drawing order.
struct ScreenContents {
    std::vector<Node> canvasNodes;
    std::vector<Component*> legacy;  // ScreenImage and ScreenText
};

// Collects the outermost live canvases and the live legacy items, which count wherever they sit,
// even under a canvas.
void gather(SceneObject& o, std::vector<std::pair<const UiCanvas*, SceneObject*>>& canvases,
            std::vector<Component*>& legacy, bool insideCanvas) {
    // A nested canvas is not listed, because laying out the outer one already reaches it and
    // listing it would draw its elements twice. Its sort order therefore has no effect.
    if (!insideCanvas)
        if (const UiCanvas* c = liveComponent<UiCanvas>(o)) {
            canvases.emplace_back(c, &o);
            insideCanvas = true;
        }
    for (const auto& c : o.components())
        if ((dynamic_cast<ScreenImage*>(c.get()) || dynamic_cast<ScreenText*>(c.get())) && c->isActiveAndEnabled())
            legacy.push_back(c.get());
    for (SceneObject* child : o.children())
        if (child->activeSelf()) gather(*child, canvases, legacy, insideCanvas);
}

ScreenContents contents(const Scene& scene, float scale) {
    std::vector<std::pair<const UiCanvas*, SceneObject*>> canvases;
    ScreenContents out;
    for (const auto* list : {&scene.roots(), &scene.keptAlive()})
        for (SceneObject* root : *list)
            if (root->activeSelf()) gather(*root, canvases, out.legacy, false);
    // The sort is stable, so canvases of equal order keep the order they were found in: scene
    // roots first, then kept-alive objects.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first->sortOrder < b.first->sortOrder; });
    for (const auto& [canvas, object] : canvases)
        layoutTree(*object, uilayout::canvas(scale), 1.0f, true, scale, out.canvasNodes);
    // Legacy items stack by their position's z, the nearer (larger) on top.
    std::stable_sort(out.legacy.begin(), out.legacy.end(),
                     [](Component* a, Component* b) { return a->object().position().z < b->object().position().z; });
    return out;
}

// The static cast relies on the legacy list holding nothing but ScreenImage and ScreenText.
ScreenRect legacyRect(const Component* c) {
    if (auto* image = dynamic_cast<const ScreenImage*>(c)) return image->screenRect();
    return static_cast<const ScreenText*>(c)->screenRect();
}

// A live button is enough by itself, even when the object's graphics are not raycast targets.
bool takesPointer(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const UiGraphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const UiButton*>(c.get())) return true;
    }
    return false;
}

// Keeps the fraction a of one axis of a rect and of its texture, measured from the axis's start
// or from its end.
void cutAxis(float& pos, float& size, float& uvPos, float& uvSize, float a, bool fromEnd) {
    // Position moves before the size shrinks, as the shift needs the full size. With pos 100, size
    // 200 and a 0.25 from the end, pos becomes 250, size 50, uvPos 0.75 and uvSize 0.25. From the
    // start, uvPos stays as it was, 0 in a new command.
    if (fromEnd) {
        pos += size * (1 - a);
        uvPos = 1 - a;
    }
    size *= a;
    uvSize = a;
}

// The part of an image that its fill amount shows, and the matching part of its texture.
void cutByFill(const UiImage& image, DrawCommand& cmd) {
    // Clamped so that an amount outside 0 to 1 cannot stretch the quad or reach outside the
    // texture. Both y and v run downwards, so TopToBottom keeps the start of the axis.
    const float a = clamp01(image.fillAmount);
    ScreenRect& r = cmd.rect;
    ScreenRect& uv = cmd.uv;
    cmd.fill = a;
    switch (image.fillDirection) {
        case UiImage::FillDirection::LeftToRight: cutAxis(r.x, r.width, uv.x, uv.width, a, false); break;
        case UiImage::FillDirection::RightToLeft: cutAxis(r.x, r.width, uv.x, uv.width, a, true); break;
        case UiImage::FillDirection::TopToBottom: cutAxis(r.y, r.height, uv.y, uv.height, a, false); break;
        case UiImage::FillDirection::BottomToTop: cutAxis(r.y, r.height, uv.y, uv.height, a, true); break;
    }
}

}  // namespace

// ---------------------------------------------------------------- the immediate-mode pass

class UiSystem::Recorder final : public Gui {
public:
    // A new recorder is made for each render, so tint and skin do not carry over to the next
    // frame.
    explicit Recorder(UiSystem& ui) : m_ui(ui) {}

    Vec2 screenSize() const override { return App::screenSize(); }
    // Null restores the default skin, so m_skin is never null. Just the pointer is kept: the skin
    // must live until it is replaced or the pass ends.
    void setSkin(const GuiSkin* skin) override { m_skin = skin ? skin : &m_default; }
    const GuiSkin& skin() const override { return *m_skin; }
    void setColor(Rgba tint) override { m_color = tint; }
    Rgba color() const override { return m_color; }

    void drawTexture(const ScreenRect& rect, const TextureRef& texture) override {
        if (texture.empty()) return;
        DrawCommand& cmd = push(DrawKind::Quad, rect, m_color);
        cmd.texture = texture.name;
    }

    void label(const ScreenRect& rect, const std::string& text, TextAnchor alignment) override {
        if (text.empty()) return;
        DrawCommand& cmd = push(DrawKind::Text, rect, multiply(m_skin->textColor, m_color));
        cmd.text = tr(text);
        cmd.font = m_skin->font;
        cmd.fontSize = m_skin->fontSize;
        cmd.alignment = alignment;
        m_ui.fitText(cmd);
    }

    // The quad goes in before the label so that the text covers it. The texture is set before
    // label(), whose push may reallocate the list and leave `cmd` dangling. An empty text leaves
    // just the quad.
    void box(const ScreenRect& rect, const std::string& text) override {
        DrawCommand& cmd = push(DrawKind::Quad, rect, multiply(m_skin->boxColor, m_color));
        cmd.texture = m_skin->boxTexture.name;
        label(rect, text, TextAnchor::MiddleCenter);
    }

    // Measures the translated text, as label() draws the translation, but at the skin's full size,
    // before any fitting.
    Vec2 textSize(const std::string& text) const override {
        return m_ui.m_fonts.measure(tr(text), m_skin->font, m_skin->fontSize);
    }

private:
    // The returned reference is good until the next push, since the list is a vector that may move
    // its elements.
    DrawCommand& push(DrawKind kind, const ScreenRect& rect, Rgba color) {
        DrawList& list = m_ui.m_drawList;
        DrawCommand& cmd = list.emplace_back();
        cmd.kind = kind;
        cmd.layer = DrawLayer::Gui;
        cmd.order = static_cast<int>(list.size() - 1);
        cmd.rect = rect;
        cmd.color = color;
        return cmd;
    }

    UiSystem& m_ui;
    GuiSkin m_default;
    const GuiSkin* m_skin = &m_default;
    Rgba m_color = Rgba::white();
};

// ---------------------------------------------------------------- the system

UiSystem::UiSystem(Scene& scene, const ProjectConfig& project, const std::string& contentDir, bool mouseIsPointer)
    : m_scene(scene),
      m_settings(project.ui),
      m_fonts(project.ui, project.file()),
      m_textures(contentDir),
      m_mouseIsPointer(mouseIsPointer) {}

UiSystem::~UiSystem() = default;

float UiSystem::scaleFor(Vec2 screen, const UiSettings& settings) {
    const Vec2 ref = settings.referenceResolution;
    // Zero or negative sizes have no usable logarithm, so the scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
    // Blending the logarithms keeps a screen twice as wide and half as high at scale 1 with
    // match 0.5, instead of the 1.25 a plain average would give.
    const float byWidth = std::log2(screen.x / ref.x);
    const float byHeight = std::log2(screen.y / ref.y);
    // With a 1000 x 500 reference, a 2000 x 500 screen and match 0.5, the logarithms are 1 and 0,
    // and the scale is 2^0.5, about 1.41. Match 0 gives 2, the ratio of the widths.
    return std::exp2(byWidth + (byHeight - byWidth) * settings.match);
}

float UiSystem::canvasScale() const { return scaleFor(App::screenSize(), m_settings); }

Vec2 UiSystem::textSize(std::string_view text, const std::string& font, int pixelSize) {
    return m_fonts.measure(text, font, pixelSize);
}

// Lists targets in drawing order, which hit() depends on. Legacy items are all included, while
// canvas elements must take the pointer and have no live group that turns blocking off. Alpha is
// not looked at, so a fully transparent element still counts.
std::vector<UiSystem::Target> UiSystem::pointerTargets() const {
    const float scale = canvasScale();
    ScreenContents screen = contents(m_scene, scale);
    std::vector<Target> targets;
    for (Component* c : screen.legacy) targets.push_back(Target{&c->object(), legacyRect(c)});
    for (const Node& n : screen.canvasNodes)
        if (n.blocksPointer && takesPointer(*n.object))
            targets.push_back(Target{n.object, uilayout::toPixels(n.rect, scale)});
    return targets;
}

// Searches from the end because later targets are drawn on top; null means the point is over no
// target.
SceneObject* UiSystem::hit(const std::vector<Target>& targets, Vec2 point) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->rect.contains(point)) return it->object;
    return nullptr;
}

SceneObject* UiSystem::objectAt(Vec2 screenPoint) { return hit(pointerTargets(), screenPoint); }

std::optional<Vec2> UiSystem::locate(const std::string& path) const {
    SceneObject* o = m_scene.find(path);
    ScreenRect r;
    if (!o || !uilayout::screenRectOf(*o, r)) return std::nullopt;
    return r.center();
}

PointerEvent UiSystem::event(const Pointer& p, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    // Outside a press there is no press position, so hover events carry the current one.
    e.pressPosition = p.held ? p.pressPosition : p.position;
    return e;
}

// Sends Exit to the old object before Enter to the new one, and nothing while the object stays the
// same. The new state is stored before the hooks run, so they never see the old one.
void UiSystem::hover(Pointer& p, SceneObject* over, Vec2 delta) {
    SceneObject* old = p.hovered.get();
    if (old == over) return;
    p.hovered = over;
    if (old) uilayout::deliver(*old, Hook::Exit, event(p, delta));
    if (over) uilayout::deliver(*over, Hook::Enter, event(p, delta));
}

// A press over nothing still counts as held, with no pressed object. Sliding onto a button and
// letting go there then sends it neither Up nor Click.
void UiSystem::press(Pointer& p, SceneObject* over) {
    p.held = true;
    p.pressPosition = p.position;
    p.pressed = over;
    if (over) uilayout::deliver(*over, Hook::Down, event(p, {}));
}

void UiSystem::drag(Pointer& p, Vec2 delta) {
    // Drags go to the object that was pressed, wherever the pointer has wandered since.
    if (SceneObject* pressed = p.pressed.get()) uilayout::deliver(*pressed, Hook::Drag, event(p, delta));
}

void UiSystem::release(Pointer& p, SceneObject* over, bool canceled) {
    if (!p.held) return;
    SceneObject* pressed = p.pressed.get();
    // Built while `held` is still true, so that Up and Click report where the press began. The
    // press state is then cleared before either hook runs.
    PointerEvent e = event(p, {});
    p.held = false;
    p.pressed.reset();
    if (!pressed) return;
    uilayout::deliver(*pressed, Hook::Up, e);
    // A click needs the release to be over the object that was pressed; a cancelled press ends
    // with Up alone.
    if (!canceled && over == pressed) uilayout::deliver(*pressed, Hook::Click, e);
}

void UiSystem::dispatchPointers(const InputState& input) {
    // One layout for the whole frame's events, as the screen stood when they happened; made
    // only when some pointer moved, pressed or let go, since most frames have none.
    std::vector<Target> laidOut;
    bool haveTargets = false;
    // Lays out on the first call and reuses the result, so hooks that move objects do not change
    // what later pointers hit in this frame.
    auto targetsNow = [&]() -> const std::vector<Target>& {
        if (!haveTargets) {
            laidOut = pointerTargets();
            haveTargets = true;
        }
        return laidOut;
    };

    if (m_mouseIsPointer) {
        Pointer& p = m_mouse;
        const Vec2 at = input.mousePosition();
        // The first known position counts as a move, to find what lies under the mouse, but with a
        // zero delta so that it does not look like a jump from the origin.
        const bool moved = !p.placed || at != p.position;
        const Vec2 delta = p.placed ? at - p.position : Vec2{};
        p.position = at;
        p.placed = true;
        // A mouse that stays put keeps what it is over until it moves or clicks.
        const bool acts = moved || input.mouseButtonDown(0) || input.mouseButtonUp(0);
        SceneObject* over = acts ? hit(targetsNow(), at) : p.hovered.get();
        if (acts) hover(p, over, delta);
        // Press is handled before release, so a click that starts and ends within one frame
        // delivers Down, Up and Click in that order. Movement in the frame of the press is not
        // sent as a drag.
        if (input.mouseButtonDown(0)) press(p, over);
        else if (p.held && delta != Vec2{}) drag(p, delta);
        if (input.mouseButtonUp(0)) release(p, over, false);
    }

    std::set<int> seen;
    for (const Touch& t : input.touches()) {
        seen.insert(t.fingerId);
        // Must be asked before the lookup below, which creates the entry. A new finger has no
        // earlier position, so its delta is zero.
        const bool known = m_touches.count(t.fingerId) > 0;
        Pointer& p = m_touches[t.fingerId];
        p.id = t.fingerId;
        const Vec2 delta = known ? t.position - p.position : Vec2{};
        p.position = t.position;
        SceneObject* over = hit(targetsNow(), t.position);
        hover(p, over, delta);
        if (t.phase == TouchPhase::Began) press(p, over);
        else if (p.held && delta != Vec2{}) drag(p, delta);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Up and Click come first, then Exit, as a lifted finger is over nothing. Erasing the
            // entry last ends the life of `p` and lets a reused finger id start afresh.
            release(p, over, t.phase == TouchPhase::Canceled);
            hover(p, nullptr, {});
            m_touches.erase(t.fingerId);
        }
    }
    // A finger that vanished without ending (focus lost) lets go without a click.
    for (auto it = m_touches.begin(); it != m_touches.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        release(it->second, nullptr, true);
        hover(it->second, nullptr, {});
        it = m_touches.erase(it);
    }
}

// The list is rebuilt from empty each time. The immediate-mode pass runs last so that its commands
// cover the screen's.
void UiSystem::render() {
    m_drawList.clear();
    if (m_drawScreen) recordScreen();
    Recorder gui(*this);
    SceneDriver::runGui(m_scene, gui);
}

// Expects text, font, size and rectangle to be set already, and may replace the text and the size.
// The limits are in canvas units and grow with the scale; the smallest size is kept at one pixel
// or more, since a tiny scale would round it to 0.
void UiSystem::fitText(DrawCommand& cmd) const {
    const float scale = canvasScale();
    const TextFitter::Limits limits{std::max(1, static_cast<int>(std::lround(TextFitter::FLOOR_SIZE * scale))),
                                    static_cast<int>(std::lround(TextFitter::SIDE_MARGIN * scale))};
    FittedText fitted = m_fitter.fit(cmd.text, cmd.font, cmd.fontSize, {cmd.rect.width, cmd.rect.height}, limits);
    cmd.text = std::move(fitted.text);
    cmd.fontSize = fitted.pixelSize;
    cmd.textSize = fitted.size;
}

void UiSystem::recordScreen() {
    const float scale = canvasScale();
    ScreenContents screen = contents(m_scene, scale);
    // Returns a pointer into the list that holds until the next push, so a command must be
    // completed before another is added.
    auto push = [&](DrawKind kind, DrawLayer layer, const SceneObject& owner, const ScreenRect& rect, Rgba color) {
        DrawCommand& cmd = m_drawList.emplace_back();
        cmd.kind = kind;
        cmd.layer = layer;
        cmd.order = static_cast<int>(m_drawList.size() - 1);
        cmd.owner = owner.path();
        cmd.rect = rect;
        cmd.color = color;
        return &cmd;
    };

    for (const Component* c : screen.legacy) {
        if (auto* image = dynamic_cast<const ScreenImage*>(c)) {
            if (image->color.a <= 0) continue;
            push(DrawKind::Quad, DrawLayer::Screen, image->object(), image->screenRect(), image->color)->texture =
                image->texture.name;
            continue;
        }
        auto* text = static_cast<const ScreenText*>(c);
        if (text->text.empty() || text->color.a <= 0) continue;
        DrawCommand* cmd = push(DrawKind::Text, DrawLayer::Screen, text->object(), text->screenRect(), text->color);
        // Texts reach the screen in the player's language; composed ones come translated.
        cmd->text = tr(text->text);
        cmd->font = text->font;
        cmd->fontSize = text->pixelSize();
        cmd->alignment = text->anchor;
        // Legacy texts are not fitted; the size of their own screen rectangle serves as their
        // measure.
        cmd->textSize = {cmd->rect.width, cmd->rect.height};
        cmd->material = text->material.name;
    }

    for (const Node& n : screen.canvasNodes) {
        const ScreenRect rect = uilayout::toPixels(n.rect, scale);
        const UiButton* button = liveComponent<UiButton>(*n.object);
        // The button's tint goes to this one image; other images on the object keep their colour.
        // A button without an image matches nothing in the loop below.
        const UiImage* tinted = button ? button->image() : nullptr;
        for (const auto& c : n.object->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<const UiImage*>(c.get())) {
                Rgba color = image == tinted ? multiply(image->color, button->tint()) : image->color;
                color.a *= n.alpha;
                // Tested after group alpha, so a faded-out group records nothing; an empty fill
                // would give a quad without area.
                if (color.a <= 0 || image->fillAmount <= 0) continue;
                DrawCommand* cmd = push(DrawKind::Quad, DrawLayer::Canvas, *n.object, rect, color);
                cmd->texture = image->texture.name;
                cutByFill(*image, *cmd);
            } else if (auto* text = dynamic_cast<const UiText*>(c.get())) {
                Rgba color = text->color;
                color.a *= n.alpha;
                if (color.a <= 0 || text->text.empty()) continue;
                DrawCommand* cmd = push(DrawKind::Text, DrawLayer::Canvas, *n.object, rect, color);
                cmd->text = tr(text->text);
                cmd->font = text->font;
                // A size of 24 at scale 0.5 becomes 12 pixels; a result that rounds to 0 is raised
                // to 1.
                cmd->fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale)));
                cmd->alignment = text->alignment;
                // Comes last, because fitting reads the text, font, size and rectangle set above.
                fitText(*cmd);
            }
        }
    }
}

}  // namespace mg
