// Shown ads, banners and the toast, drawn as screen UI above everything the game shows.
#include <algorithm>

#include "core/scene_object.h"
#include "core/translation.h"
#include "core/ui.h"
#include "platform/standins/ad_sdks.h"

namespace mg {

namespace {

// Above any canvas a scene would use: banners, then full-screen ads, then the toast.
constexpr int BANNER_SORT = 29000;
// showAd() adds the ad's id, so a later ad covers an earlier one: id 2 sorts at 30002. Ids below
// 1000 stay under the toast.
constexpr int AD_SORT = 30000;
constexpr int TOAST_SORT = 31000;

// A control of the stand-ins' own screens.
class AdControl : public Component {
public:
    std::function<void()> onClick;
    void OnPointerClick(const PointerEvent&) override {
        if (onClick) onClick();
    }
};

SceneObject& canvas(Scene& scene, const std::string& name, int sortOrder) {
    SceneObject& o = scene.create(name);
    o.keepAlive();
    o.add<UiCanvas>()->sortOrder = sortOrder;
    return o;
}

// Anchors and pivot are fractions with y running downwards: 0 is the top edge and 1 the bottom.
// The Close button, with anchor and pivot {1, 0} and position {-24, 24}, therefore sits 24 units
// in from the right and 24 below the top.
SceneObject& element(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                     Vec2 position, Vec2 size) {
    SceneObject& o = parent.scene().create(name, &parent);
    auto* r = o.add<UiRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return o;
}

SceneObject& stretched(SceneObject& parent, const std::string& name) {
    // Anchors on opposite corners with no size difference make the element exactly as large as its
    // parent.
    return element(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

UiText& label(SceneObject& o, const std::string& text, int size, Rgba color) {
    auto* t = o.add<UiText>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    return *t;
}

}  // namespace

AdScreen::AdScreen(Scene& scene, bool waitForClose) : m_scene(scene), m_waitForClose(waitForClose) {}

AdScreen::~AdScreen() = default;

void AdScreen::showAd(const std::string& caption, double seconds, std::function<void()> onEnd,
                      std::function<void()> onClick) {
    // The counter only goes up, so an id is not reused and a late endAd() cannot hit another ad.
    const int id = m_nextSort++;
    SceneObject& root = canvas(m_scene, "AdOverlay", AD_SORT + id);

    // The backdrop takes every pointer, so the game underneath gets none while the ad is up.
    SceneObject& body = stretched(root, "Body");
    body.add<UiImage>()->color = Rgba{0.06f, 0.07f, 0.10f, 0.97f};
    // The whole backdrop acts as the ad's click area. An empty onClick is allowed, as AdControl
    // tests it before calling.
    body.add<AdControl>()->onClick = std::move(onClick);
    label(stretched(body, "Caption"), caption, 40, Rgba::white());

    SceneObject& close = element(root, "Close", {1, 0}, {1, 0}, {1, 0}, {-24, 24}, {160, 64});
    close.add<UiImage>()->color = Rgba{0.88f, 0.88f, 0.88f, 1};
    // Captures the id, not the entry, because entries in m_ads move as ads come and go.
    close.add<AdControl>()->onClick = [this, id] { endAd(id); };
    label(stretched(close, "Label"), "Close", 28, Rgba::black());

    // Time counts from the last update(): with m_now at 100, a 5-second ad ends in the first
    // update() at 105 or later. When waiting for a close, no time limit applies and the Close
    // button ends it.
    m_ads.push_back(ShownAd{id, Ref<SceneObject>(&root), m_waitForClose ? NEVER : m_now + seconds, std::move(onEnd)});
}

void AdScreen::endAd(int id) {
    auto it = std::find_if(m_ads.begin(), m_ads.end(), [&](const ShownAd& a) { return a.id == id; });
    if (it == m_ads.end()) return;  // closed twice in one frame
    // The callback is moved out and the entry erased before it is called. It may show another ad,
    // which changes m_ads and would leave the iterator invalid.
    std::function<void()> onEnd = std::move(it->onEnd);
    if (SceneObject* o = it->object.get()) o->destroy();
    m_ads.erase(it);
    if (onEnd) onEnd();
}

SceneObject& AdScreen::bannerCanvas() {
    if (!m_bannerCanvas) m_bannerCanvas = &canvas(m_scene, "AdBanners", BANNER_SORT);
    return *m_bannerCanvas;
}

int AdScreen::addBanner(BannerSize size) {
    // The id is the position in m_banners, so entries must not be removed or reordered while a
    // view holds one.
    m_banners.push_back(Banner{size, {}});
    return static_cast<int>(m_banners.size()) - 1;
}

void AdScreen::setBanner(int id, bool visible, bool loaded, BannerPosition position) {
    Banner& b = m_banners.at(static_cast<size_t>(id));
    const bool onScreen = visible && loaded;
    // Scene objects are made only when a banner is first to be seen; until then a hidden or
    // unloaded one costs nothing. Afterwards hiding just deactivates the object, and its layout is
    // still updated.
    if (!b.object) {
        if (!onScreen) return;
        const bool smart = b.size == BannerSize::Smart;
        SceneObject& o =
            element(bannerCanvas(), smart ? "SmartBanner" : "Banner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
        auto* image = o.add<UiImage>();
        image->color = Rgba{0.95f, 0.80f, 0.25f, 1};
        image->raycastTarget = false;  // a stand-in banner never keeps a press from the game
        label(stretched(o, "Label"), smart ? "Test smart banner" : "Test banner", 20, Rgba::black());
        b.object = &o;
    }
    SceneObject* o = b.object.get();
    if (!o) return;
    o->setActive(onScreen);
    UiRect* r = o->get<UiRect>();
    if (!r) return;
    const bool top =
        position == BannerPosition::Top || position == BannerPosition::TopLeft || position == BannerPosition::TopRight;
    const float x = position == BannerPosition::TopLeft || position == BannerPosition::BottomLeft     ? 0.0f
                    : position == BannerPosition::TopRight || position == BannerPosition::BottomRight ? 1.0f
                                                                                                      : 0.5f;
    // The same fractions serve as anchor and pivot, which keeps the banner inside the edge it
    // touches: BottomRight gives {1, 1} and Top gives {0.5, 0}.
    const float y = top ? 0.0f : 1.0f;
    // A smart banner spans the full width, so left and right make no difference and only top or
    // bottom counts.
    if (b.size == BannerSize::Smart) {
        r->anchorMin = {0, y};
        r->anchorMax = {1, y};
        r->pivot = {0.5f, y};
        r->sizeDelta = {0, 50};
    } else {
        r->anchorMin = r->anchorMax = r->pivot = {x, y};
        r->sizeDelta = {320, 50};
    }
}

void AdScreen::toast(const std::string& message, double seconds) {
    // One toast at a time: a new message replaces the old one at once.
    if (SceneObject* old = m_toast.get()) old->destroy();
    SceneObject& root = canvas(m_scene, "Toast", TOAST_SORT);
    // Measured as it is drawn: in the player's language.
    const float width = Ui::textSize(tr(message), "", 24).x / std::max(Ui::canvasScale(), 0.01f) + 48;
    // The measured width is divided by the canvas scale to get canvas units, and 48 leaves 24 on
    // each side: 300 at scale 1.5 gives 248. The floor of 0.01 avoids dividing by zero. The notice
    // sits 80 above the bottom edge.
    SceneObject& notice = element(root, "Notice", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -80}, {width, 56});
    auto* back = notice.add<UiImage>();
    back->color = Rgba{0.12f, 0.12f, 0.12f, 0.88f};
    back->raycastTarget = false;
    label(stretched(notice, "Text"), message, 24, Rgba::white());
    m_toast = &root;
    m_toastEndsAt = m_now + seconds;
}

void AdScreen::update(double now) {
    // Set before any ad ends, so an ad shown from an ending callback is timed from this frame.
    m_now = now;
    // Collected first: an ad's end may put another one up. An overlay destroyed by someone
    // else still ends its ad.
    std::vector<int> due;
    for (const ShownAd& ad : m_ads)
        if (!ad.object || ad.endsAt <= now) due.push_back(ad.id);
    // If a callback has already ended another ad in the list, endAd() no longer finds its id and
    // does nothing.
    for (int id : due) endAd(id);
    if (SceneObject* t = m_toast.get(); t && now >= m_toastEndsAt) {
        t->destroy();
        m_toast.reset();
    }
}

}  // namespace mg
