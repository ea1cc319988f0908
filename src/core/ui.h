// The screen UI: canvases of rectangles laid out from anchors, with texts, images and buttons
// on them, and the pointer events they receive.
//
// One convention everywhere on the screen: the origin is the top-left corner and y grows
// downwards, like Input::mousePosition and the input script. So an anchor or pivot of (0, 0)
// is a rectangle's top-left corner, (1, 1) its bottom-right, and a positive y moves down.
// Positions and sizes are in canvas units: pixels of the reference resolution that
// project.json gives ("ui": {"referenceResolution": [1280, 720], "match": 0.5}), scaled to the
// real screen by Ui::canvasScale(). Screen rectangles (screenRect()) are in real pixels.
//
// A canvas is an object with a UiCanvas; the objects below it with a UiRect are its elements.
// An object under a canvas without a UiRect simply passes its parent's rectangle on. Elements
// draw in tree order: a parent before its children, earlier siblings before later ones, so
// later siblings and children are on top. The object transform plays no part in the layout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/registry.h"

namespace mg {

class SceneObject;
class UiRect;

// Where text sits in its box, and which point of a legacy screen text its position names.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// The anchor as fractions of the box: x 0, 0.5 or 1 (left to right), y 0, 0.5 or 1 (top down).
Vec2 textAnchorFraction(TextAnchor anchor);

// What a pointer handler receives. The mouse is pointer -1, a finger its finger id.
struct PointerEvent {
    int pointerId = -1;
    Vec2 position;                  // pixels, origin top left, y down
    Vec2 delta;                     // motion since this pointer's previous event
    Vec2 pressPosition;             // where it went down (its position, for an event delivered by code)
    SceneObject* target = nullptr;  // the object the event is delivered to
};

// The root of a UI tree: its rectangle is the whole screen. Canvases draw in rising sortOrder
// (ties in scene order), so a higher one covers a lower one and takes the pointer first.
class UiCanvas : public Component {
public:
    int sortOrder = 0;
};

// A rectangle placed inside its parent's: the anchors pick a part of the parent (each 0..1),
// the pivot a point of this rectangle (0..1), the anchored position puts the pivot relative
// to the anchors' reference point, and sizeDelta is the size beyond the anchors' span (the
// whole size when both anchors are equal).
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // In canvas units, from the canvas's top-left corner.
    ScreenRect canvasRect() const;
    // In screen pixels.
    ScreenRect screenRect() const;
    // Width and height in canvas units.
    Vec2 size() const;
    // The pivot's place on the screen in pixels (z is 0): where the element stands.
    Vec3 worldPosition() const;
    // A screen point as canvas units from the pivot: with pivot (0, 0) the rectangle spans
    // (0, 0) to size(), with (1, 1) it spans -size() to (0, 0).
    Vec2 screenToLocal(Vec2 screenPoint) const;
    bool contains(Vec2 screenPoint) const;
};

// Fades and shields a whole subtree: its alpha multiplies every colour below it, and with
// blocksPointer false nothing below it takes pointer input.
class UiGroup : public Component {
public:
    float alpha = 1;
    bool blocksPointer = true;
};

// What texts and images share: a colour and whether the element takes pointer input.
class UiGraphic : public Component {
public:
    Rgba color = Rgba::white();
    bool raycastTarget = true;

    // The rectangle on the same object, if any.
    UiRect* rect() const;
};

class UiImage : public UiGraphic {
public:
    // Which way the visible part grows as fillAmount rises from 0 to 1.
    enum class FillDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

    TextureRef texture;  // none: a plain rectangle of the colour
    float fillAmount = 1;
    FillDirection fillDirection = FillDirection::LeftToRight;

    // The texture's size in pixels; zero for none.
    Vec2 nativeSize() const;
};

// Texts do not take pointer input unless asked, so a label never hides its button.
class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;   // "\n" breaks lines
    std::string font;   // a font named in project.json; "" the default font
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;

    // The text's extent in canvas units at its font and size.
    Vec2 preferredSize() const;
};

// A clickable element. A click runs the bindings of onClick while the button is interactable;
// other click handlers on its object run either way. The button tints the image on its
// object by its state (the image's own colour stays the game's to set).
class UiButton : public Component {
public:
    bool interactable = true;
    Rgba normalColor = Rgba::white();
    Rgba highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Rgba pressedColor{0.78f, 0.78f, 0.78f, 1};
    Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<Binding> onClick;
    // A control that is held (a fire button): onPress when the first pointer goes down on it,
    // onRelease when the last of them lets go, wherever it is by then. A release follows every
    // press it answers, even if the button stopped being interactable meanwhile.
    std::vector<Binding> onPress;
    std::vector<Binding> onRelease;

    // The image on the same object, if any.
    UiImage* image() const;
    // The tint of the current state: disabled, pressed, highlighted (pointer over it) or normal.
    Rgba tint() const;

    void OnDisabled() override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

private:
    int m_hovered = 0;             // pointers over it
    int m_pressed = 0;             // pointers that went down on it and are still held
    bool m_pressAnswered = false;  // onPress ran for the pointers now held
};

// ---- the UI service ----

// What the platform provides behind the Ui facade.
class UiBackend {
public:
    virtual ~UiBackend() = default;
    virtual float canvasScale() const = 0;
    virtual SceneObject* objectAt(Vec2 screenPoint) = 0;
    virtual Vec2 textSize(std::string_view text, const std::string& font, int pixelSize) = 0;
    virtual bool hasFont(const std::string& name) const = 0;
    virtual Vec2 textureSize(const TextureRef& texture) const = 0;
};

class Ui {
public:
    // Pixels per canvas unit for the current screen.
    static float canvasScale();
    // The topmost object that takes pointer input at a screen point, or null.
    static SceneObject* objectAt(Vec2 screenPoint);
    // Delivers a click to every live component of `object`, exactly as a pointer's click
    // would (a key selecting a highlighted button uses this).
    static void click(SceneObject& object);
    // The size in pixels of `text` in a font ("" the default) at a pixel size.
    static Vec2 textSize(std::string_view text, const std::string& font, int pixelSize);
    static bool hasFont(const std::string& name);
    // A texture's size in pixels; zero for none or an unknown one.
    static Vec2 textureSize(const TextureRef& texture);
};

}  // namespace mg
