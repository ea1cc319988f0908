// The UI components declared in core/ui.h and core/gui.h, the Ui facade, and their
// registration.
#include "platform/ui/components.h"

#include <algorithm>
#include <cmath>

#include "core/animation.h"
#include "core/gui.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "core/ui.h"
#include "platform/ui/layout.h"
#include "platform/ui/system.h"

namespace mg {

// ---------------------------------------------------------------- layout

namespace uilayout {

// The whole screen in canvas units: 1920 by 1080 pixels at scale 2 is a canvas of 960 by 540.
ScreenRect canvas(float scale) {
    Vec2 screen = App::screenSize();
    return {0, 0, screen.x / scale, screen.y / scale};
}

// Places a rect within its parent, both in canvas units. In a parent of 800 by 600 at the origin,
// with anchors and pivot at 0.5, a sizeDelta of 200 by 100 and an anchoredPosition of (0, 10), the
// anchors meet at (400, 300), the pivot lands on (400, 310) and the result is {300, 260, 200,
// 100}.
ScreenRect place(const UiRect& r, const ScreenRect& parent) {
    const float x0 = parent.x + r.anchorMin.x * parent.width, x1 = parent.x + r.anchorMax.x * parent.width;
    const float y0 = parent.y + r.anchorMin.y * parent.height, y1 = parent.y + r.anchorMax.y * parent.height;
    // sizeDelta is added to the span between the anchors. With anchors at 0 and 1 it is a margin:
    // -20 in a parent 800 wide gives 780. With both anchors at one point it is the size itself.
    const float w = (x1 - x0) + r.sizeDelta.x;
    const float h = (y1 - y0) + r.sizeDelta.y;
    // The anchored position is measured from the point of the anchors' span that the pivot names.
    const float px = x0 + (x1 - x0) * r.pivot.x + r.anchoredPosition.x;
    const float py = y0 + (y1 - y0) * r.pivot.y + r.anchoredPosition.y;
    return {px - r.pivot.x * w, py - r.pivot.y * h, w, h};
}

// Walks up to the nearest canvas, and each UiRect on the way is placed in the rect of what lies
// above it. Objects with neither component are passed over, so their children are laid out as if
// they hung one level higher. An object with both a UiCanvas and a UiRect takes the whole canvas.
// Nothing is cached: a changed field counts from the next call.
ScreenRect rectOf(const SceneObject* object, float scale) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        if (o->get<UiCanvas>()) return canvas(scale);
        if (const UiRect* r = o->get<UiRect>()) return place(*r, rectOf(o->parent(), scale));
    }
    return canvas(scale);
}

ScreenRect toPixels(const ScreenRect& r, float scale) {
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

// Gives the object's rect in pixels. Canvas elements are scaled up from canvas units, while
// ScreenImage and ScreenText already work in pixels and must not be scaled again. On false, out is
// left as it was.
bool screenRectOf(const SceneObject& object, ScreenRect& out) {
    if (object.get<UiCanvas>() || object.get<UiRect>()) {
        float scale = Ui::canvasScale();
        out = toPixels(rectOf(&object, scale), scale);
        return true;
    }
    if (const ScreenImage* image = object.get<ScreenImage>()) {
        out = image->screenRect();
        return true;
    }
    if (const ScreenText* text = object.get<ScreenText>()) {
        out = text->screenRect();
        return true;
    }
    return false;
}

void deliver(SceneObject& target, Hook hook, PointerEvent event) {
    // The event is this function's own copy, so the caller's keeps its target.
    event.target = &target;
    // Handlers may switch components and objects on or off; work from weak references.
    std::vector<Ref<Component>> components;
    components.reserve(target.components().size());
    for (const auto& c : target.components()) components.emplace_back(c.get());
    for (const auto& ref : components) {
        Component* c = ref.get();
        // Tested just before each call, because an earlier handler may have destroyed or disabled
        // this component. One added during the delivery is not in the list and misses this event.
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (hook) {
            case Hook::Down: c->OnPointerDown(event); break;
            case Hook::Up: c->OnPointerUp(event); break;
            case Hook::Drag: c->OnPointerDrag(event); break;
            case Hook::Click: c->OnPointerClick(event); break;
            case Hook::Enter: c->OnPointerEnter(event); break;
            case Hook::Exit: c->OnPointerExit(event); break;
        }
    }
}

}  // namespace uilayout

Vec2 textAnchorFraction(TextAnchor anchor) {
    // The anchors run left to right, then top to bottom, three a row.
    const int column = static_cast<int>(anchor) % 3;
    // Value 5 is column 2 of row 1, which gives {1, 0.5}: the right edge, halfway down.
    const int row = static_cast<int>(anchor) / 3;
    return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

// ---------------------------------------------------------------- canvas elements

ScreenRect UiRect::canvasRect() const { return uilayout::rectOf(&object(), Ui::canvasScale()); }

ScreenRect UiRect::screenRect() const {
    float scale = Ui::canvasScale();
    return uilayout::toPixels(uilayout::rectOf(&object(), scale), scale);
}

Vec2 UiRect::size() const {
    ScreenRect r = canvasRect();
    return {r.width, r.height};
}

// The pivot's place on the screen in pixels, not the corner of the rect.
Vec3 UiRect::worldPosition() const {
    float scale = Ui::canvasScale();
    ScreenRect r = uilayout::rectOf(&object(), scale);
    return {(r.x + pivot.x * r.width) * scale, (r.y + pivot.y * r.height) * scale, 0};
}

// Canvas units measured from the pivot. At scale 2, a rect {100, 50, 200, 100} with its pivot at
// 0.5 has the pivot at (200, 100); the screen point (440, 220) is (220, 110) on the canvas, so the
// result is (20, 10).
Vec2 UiRect::screenToLocal(Vec2 screenPoint) const {
    float scale = Ui::canvasScale();
    ScreenRect r = uilayout::rectOf(&object(), scale);
    return {screenPoint.x / scale - (r.x + pivot.x * r.width), screenPoint.y / scale - (r.y + pivot.y * r.height)};
}

bool UiRect::contains(Vec2 screenPoint) const { return screenRect().contains(screenPoint); }

UiRect* UiGraphic::rect() const { return object().get<UiRect>(); }

Vec2 UiImage::nativeSize() const { return Ui::textureSize(texture); }

// Measures the translated text at the whole pixel size it comes to on the screen, then turns the
// result back into canvas units. A fontSize of 15 at scale 1.5 is 22.5, rounded to 23; the box at
// 23 pixels is then divided by 1.5. The size is at least 1, as a measure at 0 would come back
// empty.
Vec2 UiText::preferredSize() const {
    float scale = Ui::canvasScale();
    int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    return Ui::textSize(tr(text), font, pixels) / scale;
}

UiImage* UiButton::image() const { return object().get<UiImage>(); }

Rgba UiButton::tint() const {
    // Comes first, so a disabled button shows no hover or press, though its counters go on
    // running.
    if (!interactable) return disabledColor;
    // A press that has slid off the button no longer looks pressed, and lets go without a click.
    if (m_pressed > 0 && m_hovered > 0) return pressedColor;
    if (m_hovered > 0) return highlightedColor;
    return normalColor;
}

namespace {

// A bound call may change the list (a menu rebuilding its buttons); run the list as it was.
void invokeAll(const std::vector<Binding>& list) {
    std::vector<Binding> calls = list;
    for (const Binding& b : calls) b.invoke();
}

}  // namespace

// Pointers held when the button goes away never come back up to it; it starts afresh.
void UiButton::OnDisabled() {
    m_hovered = 0;
    m_pressed = 0;
    m_pressAnswered = false;
}

// A count and not a flag: with two pointers over the button, one of them leaving must not end the
// highlight.
void UiButton::OnPointerEnter(const PointerEvent&) { ++m_hovered; }
// Held at zero, because OnDisabled may have cleared the count while a pointer was still over the
// button.
void UiButton::OnPointerExit(const PointerEvent&) { m_hovered = std::max(0, m_hovered - 1); }
void UiButton::OnPointerDown(const PointerEvent&) {
    // The press is counted even when it is not answered, so that the ups match the downs. Only the
    // first of several pointers fires onPress, and a button made interactable while held stays
    // silent until it is pressed anew.
    if (m_pressed++ > 0 || !interactable) return;
    // Set before the calls: one of them may disable the button, and OnDisabled must then have the
    // last word on this flag.
    m_pressAnswered = true;
    invokeAll(onPress);
}

void UiButton::OnPointerUp(const PointerEvent&) {
    // An up whose down was forgotten by OnDisabled.
    if (m_pressed == 0) return;
    // onRelease waits for the last pointer to let go and follows only a press that fired onPress.
    // It does not ask for interactable, so a button switched off while held still gets its
    // release.
    if (--m_pressed > 0 || !m_pressAnswered) return;
    m_pressAnswered = false;
    invokeAll(onRelease);
}

void UiButton::OnPointerClick(const PointerEvent&) {
    if (interactable) invokeAll(onClick);
}

// ---------------------------------------------------------------- legacy screen items

ScreenRect ScreenText::screenRect() const {
    Vec2 size = Ui::textSize(text, font, pixelSize());
    Vec2 screen = App::screenSize();
    Vec3 at = object().position();
    // The object's position is a fraction of the screen, to which the offset adds pixels. On a
    // screen of 800 by 600, position (0.5, 0.5) with no offset is (400, 300); a text of 100 by 20
    // anchored at its middle then starts at (350, 290).
    Vec2 origin{at.x * screen.x + pixelOffset.x, at.y * screen.y + pixelOffset.y};
    Vec2 f = textAnchorFraction(anchor);
    return {origin.x - f.x * size.x, origin.y - f.y * size.y, size.x, size.y};
}

// The position is a fraction of the screen and the inset is in pixels: at x 0.5 on a screen 800
// wide, an insetPosition.x of -32 with a width of 64 runs from 368 to 432, centred.
ScreenRect ScreenImage::screenRect() const {
    Vec2 screen = App::screenSize();
    Vec3 at = object().position();
    return {insetPosition.x + at.x * screen.x, insetPosition.y + at.y * screen.y, insetSize.x, insetSize.y};
}

// ---------------------------------------------------------------- the facade

float Ui::canvasScale() {
    if (const UiBackend* b = services().ui) return b->canvasScale();
    // Without a backend the scale follows from default settings, so rects can still be worked out.
    return UiSystem::scaleFor(App::screenSize(), UiSettings{});
}

SceneObject* Ui::objectAt(Vec2 screenPoint) {
    UiBackend* b = services().ui;
    return b ? b->objectAt(screenPoint) : nullptr;
}

// Hands the click straight to the object, with no search for what lies on top at that point. There
// is no down or up, so a button runs onClick but neither onPress nor onRelease. An object without
// a screen rect gets the event with its position as constructed.
void Ui::click(SceneObject& object) {
    PointerEvent e;
    ScreenRect r;
    if (uilayout::screenRectOf(object, r)) e.position = e.pressPosition = r.center();
    uilayout::deliver(object, uilayout::Hook::Click, e);
}

Vec2 Ui::textSize(std::string_view text, const std::string& font, int pixelSize) {
    UiBackend* b = services().ui;
    // With no backend the size is zero, so a ScreenText's rect shrinks to its origin.
    return b ? b->textSize(text, font, pixelSize) : Vec2{};
}

bool Ui::hasFont(const std::string& name) {
    const UiBackend* b = services().ui;
    return b ? b->hasFont(name) : name.empty();
}

Vec2 Ui::textureSize(const TextureRef& texture) {
    const UiBackend* b = services().ui;
    return b ? b->textureSize(texture) : Vec2{};
}

// ---------------------------------------------------------------- registration

void registerUiComponents(Registry& r) {
    // Listed in the order textAnchorFraction counts in, three to a row from the top; a name moved
    // here would no longer agree with that arithmetic.
    const std::vector<std::string> anchors = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                              "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    r.add<UiCanvas>("UiCanvas").field("sortOrder", &UiCanvas::sortOrder);
    r.add<UiRect>("UiRect")
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta);
    r.add<UiGroup>("UiGroup").field("alpha", &UiGroup::alpha).field("blocksPointer", &UiGroup::blocksPointer);
    r.add<UiImage>("UiImage")
        .field<Rgba>("color", &UiImage::color)
        .field<bool>("raycastTarget", &UiImage::raycastTarget)
        .field("texture", &UiImage::texture)
        .field("fillAmount", &UiImage::fillAmount)
        .field("fillDirection", &UiImage::fillDirection, {"LeftToRight", "RightToLeft", "TopToBottom", "BottomToTop"});
    r.add<UiText>("UiText")
        .field<Rgba>("color", &UiText::color)
        .field<bool>("raycastTarget", &UiText::raycastTarget)
        .field("text", &UiText::text)
        .field("font", &UiText::font)
        .field("fontSize", &UiText::fontSize)
        .field("alignment", &UiText::alignment, anchors);
    r.add<UiButton>("UiButton")
        .field("interactable", &UiButton::interactable)
        .field("normalColor", &UiButton::normalColor)
        .field("highlightedColor", &UiButton::highlightedColor)
        .field("pressedColor", &UiButton::pressedColor)
        .field("disabledColor", &UiButton::disabledColor)
        .field("onClick", &UiButton::onClick)
        .field("onPress", &UiButton::onPress)
        .field("onRelease", &UiButton::onRelease);
    r.add<Animator>("Animator");
    // The parameter names a bool of the Animator on the same object, which PanelAnimation compares
    // with its target each frame. A duration of zero or less jumps to the end in one frame and
    // still runs onShown or onHidden.
    r.add<PanelAnimation>("PanelAnimation")
        .field("parameter", &PanelAnimation::parameter)
        .field("hiddenOffset", &PanelAnimation::hiddenOffset)
        .field("duration", &PanelAnimation::duration)
        .field("fade", &PanelAnimation::fade)
        .field("unscaledTime", &PanelAnimation::unscaledTime)
        .field("startShown", &PanelAnimation::startShown)
        .field("easing", &PanelAnimation::easing, {"Linear", "Smooth"})
        .field("onShown", &PanelAnimation::onShown)
        .field("onHidden", &PanelAnimation::onHidden);
    r.add<ScreenText>("ScreenText")
        .field("text", &ScreenText::text)
        .field("font", &ScreenText::font)
        .field("fontSize", &ScreenText::fontSize)
        .field("material", &ScreenText::material)
        .field("pixelOffset", &ScreenText::pixelOffset)
        .field("color", &ScreenText::color)
        .field("anchor", &ScreenText::anchor, anchors);
    r.add<ScreenImage>("ScreenImage")
        .field("texture", &ScreenImage::texture)
        .field("color", &ScreenImage::color)
        .field("insetPosition", &ScreenImage::insetPosition)
        .field("insetSize", &ScreenImage::insetSize);
    r.add<GuiSkin>("GuiSkin")
        .field("font", &GuiSkin::font)
        .field("fontSize", &GuiSkin::fontSize)
        .field("textColor", &GuiSkin::textColor)
        .field("boxTexture", &GuiSkin::boxTexture)
        .field("boxColor", &GuiSkin::boxColor);
}

}  // namespace mg
