#include "platform/DrawList.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/WorldClip.hpp"
#include "platform/ui/CanvasSpace.hpp"
#include "platform/ui/UiRect.hpp"

namespace hp {

// How one frame maps world and canvas units to output pixels.
struct DrawList::Space {
    const Camera* camera = nullptr;
    Viewport viewport;
    float pixelScale = 1;
    float worldPixels = 1;   // output pixels per world unit
    float canvasPixels = 1;  // output pixels per canvas unit
    bool worldClipped = false;  // the world keeps to the camera's part of the play area
    Rect worldClip;             // output pixels

    Vec2 WorldToPixels(Vec3 p) const { return camera->WorldToScreenPoint(p) * pixelScale; }
    Vec2 CanvasToPixels(Vec2 p) const {
        return CanvasSpace::CanvasToWindow(viewport, p) * pixelScale;
    }
};

namespace {
// The three kinds drawn are final classes: an exact type test finds them
// without a dynamic_cast on every component of every object.
template <class T>
const T* As(const Component* c) {
    return IsExactly<T>(*c) ? static_cast<const T*>(c) : nullptr;
}

// The object's canvas root (CanvasSpace::RootOf), by exact type: it is
// asked for every drawn object every frame.
const GameObject* CanvasRootOf(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* canvas = As<Canvas>(c.get()); canvas && canvas->enabled()) return o;
    return nullptr;
}

bool Shows(const Component& c) {
    return c.enabled() && c.gameObject()->activeInHierarchy() && !c.gameObject()->isDestroyed();
}

// Whether the object has anything to draw, asked before its place is
// worked out: many active objects carry only hidden or empty graphics.
bool Draws(const GameObject& obj) {
    for (auto& c : obj.components()) {
        if (!c->enabled()) continue;
        if (auto* s = As<SpriteRenderer>(c.get()); s && !s->sprite.empty()) return true;
        if (auto* t = As<TextRenderer>(c.get()); t && !t->text.empty()) return true;
        if (auto* p = As<ParticleSystem>(c.get()); p && !p->particles().empty()) return true;
    }
    return false;
}

// The clipping rects of the UI rects above an object, in output pixels.
bool ClipOf(const GameObject& obj, const Viewport& viewport, float pixelScale, Rect& clip) {
    auto toPixels = [&](Vec2 p) { return CanvasSpace::CanvasToWindow(viewport, p) * pixelScale; };
    bool clipped = false;
    for (const GameObject* o = obj.parent(); o; o = o->parent()) {
        auto* r = o->GetComponent<UiRect>();
        Rect canvasRect;
        if (!r || !r->clipChildren || !r->enabled() || !r->CanvasRect(canvasRect)) continue;
        Vec2 a = toPixels({canvasRect.xMin, canvasRect.yMax});
        Vec2 b = toPixels({canvasRect.xMax, canvasRect.yMin});
        Rect px{a.x, a.y, b.x, b.y};
        clip = clipped ? clip.Intersect(px) : px;
        clipped = true;
    }
    return clipped;
}

// The band of the screen the world clips above a world object keep it in, in
// output pixels, narrowed into `clip`.
bool WorldClipOf(const GameObject& obj, const Viewport& viewport, float pixelScale, Rect& clip,
                 bool clipped) {
    auto toPixels = [&](Vec2 p) { return CanvasSpace::CanvasToWindow(viewport, p) * pixelScale; };
    for (const GameObject* o = &obj; o; o = o->parent())
        for (auto& c : o->components()) {
            auto* w = As<WorldClip>(c.get());
            if (!w || !w->enabled()) continue;
            Vec2 a = toPixels({w->canvasRect.xMin, w->canvasRect.yMax});
            Vec2 b = toPixels({w->canvasRect.xMax, w->canvasRect.yMin});
            Rect px{a.x, a.y, b.x, b.y};
            clip = clipped ? clip.Intersect(px) : px;
            clipped = true;
        }
    return clipped;
}
}  // namespace

DrawItem& DrawList::NextItem() {
    if (used_ == items_.size()) {
        if (spare_.empty()) {
            items_.emplace_back();
        } else {
            items_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
    }
    DrawItem& d = items_[used_++];
    std::string what = std::move(d.what);  // its buffer is kept
    d = DrawItem{};
    d.what = std::move(what);
    d.what.clear();
    return d;
}

void DrawList::Build(Engine& engine, float pixelScale) {
    used_ = 0;
    Space space;
    space.camera = engine.mainCamera;
    space.viewport = engine.viewport;
    space.pixelScale = pixelScale;
    space.canvasPixels = CanvasSpace::Scale(engine.viewport) * pixelScale;
    if (space.camera) {
        const Viewport world = space.camera->viewport();
        if (space.camera->orthographicSize > 0)
            space.worldPixels = world.height / (2 * space.camera->orthographicSize) * pixelScale;
        // Kept above a banner's strip: nothing of the world is drawn there.
        space.worldClipped = engine.bottomReserve > 0;
        space.worldClip = {world.x * pixelScale, world.y * pixelScale,
                           (world.x + world.width) * pixelScale,
                           (world.y + world.height) * pixelScale};
    }
    const Viewport& v = engine.viewport;
    playArea_ = {v.x * pixelScale, v.y * pixelScale, (v.x + v.width) * pixelScale,
                 (v.y + v.height) * pixelScale};
    background_ = space.camera ? space.camera->backgroundColor : Color{0, 0, 0, 1};

    for (auto& obj : engine.scene().objects())
        if (obj->activeInHierarchy() && !obj->isDestroyed()) AddObject(*obj, space);
    while (items_.size() > used_) {
        spare_.push_back(std::move(items_.back()));
        items_.pop_back();
    }
    // Every item's order is unique (an object's creation index and the
    // item's part of it), so a plain sort is stable, and needs no buffer.
    std::sort(items_.begin(), items_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
}

void DrawList::AddObject(const GameObject& obj, const Space& space) {
    if (!Draws(obj)) return;
    const GameObject* root = CanvasRootOf(obj);
    if (!root && !space.camera) return;  // no camera: the world is not seen

    // The object's place in output pixels.
    Vec3 position, scale;
    float rotation;
    float unitPixels;
    Vec2 center;
    const Vec3 world = obj.transform.position();
    if (root) {
        position = root == &obj ? Vec3{} : root->transform.InverseTransformPoint(world);
        scale = CanvasSpace::ScaleIn(*root, obj);
        rotation = CanvasSpace::RotationIn(*root, obj);
        unitPixels = space.canvasPixels;
        center = space.CanvasToPixels(position.xy());
    } else {
        position = world;
        scale = obj.transform.lossyScale();
        rotation = obj.transform.eulerAngles().z;
        unitPixels = space.worldPixels;
        center = space.WorldToPixels(position);
    }
    Rect clip = space.worldClip;
    const bool clipped =
        root ? ClipOf(obj, space.viewport, space.pixelScale, clip)
             : WorldClipOf(obj, space.viewport, space.pixelScale, clip, space.worldClipped);

    auto base = [&](DrawItem::Kind kind, const Graphic* g, uint32_t part) {
        DrawItem& d = NextItem();
        d.kind = kind;
        d.position = position;
        d.screenSpace = root != nullptr;
        d.center = center;
        d.angle = -rotation;  // counter-clockwise in the world is clockwise on a y-down screen
        d.clipped = clipped;
        d.clip = clip;
        if (g) {
            d.sortingOrder = g->sortingOrder;
            d.color = g->color;
        }
        d.order = DrawOrder::Of(obj, root, world.z, d.sortingOrder, part);
        return &d;
    };

    uint32_t part = 0;
    for (auto& c : obj.components()) {
        if (auto* s = As<SpriteRenderer>(c.get())) {
            if (!Shows(*s) || s->sprite.empty()) continue;
            DrawItem* d = base(DrawItem::Kind::Sprite, s, part++);
            d->what = s->sprite;
            d->size = {std::fabs(s->size.x * scale.x) * unitPixels,
                       std::fabs(s->size.y * scale.y) * unitPixels};
            d->flipX = s->flipX != (scale.x * s->size.x < 0);
            d->flipY = scale.y * s->size.y < 0;
            d->fillMethod = s->fillMethod;
            d->fillAmount = Clamp01(s->fillAmount);
        } else if (auto* t = As<TextRenderer>(c.get())) {
            if (!Shows(*t) || t->text.empty()) continue;
            DrawItem* d = base(DrawItem::Kind::Text, t, part++);
            d->what = t->text;
            float line = std::fabs(t->fontSize * scale.y) * unitPixels;
            d->size = {0, line};
            d->align = t->align;
            d->bold = t->bold;
            d->outline = t->outline;
        } else if (auto* ps = As<ParticleSystem>(c.get())) {
            if (!Shows(*ps)) continue;
            for (const auto& p : ps->particles()) {
                DrawItem* d = base(DrawItem::Kind::Particle, nullptr, part++);
                d->what = ps->sprite;
                d->sortingOrder = ps->sortingOrder;
                d->order.sortingOrder = ps->sortingOrder;
                d->color = ps->color;
                // A particle fades out over its life.
                d->color.a *= p.life > 0 ? Clamp01(1 - p.age / p.life) : 0;
                d->angle = 0;
                if (root) {
                    d->position = root->transform.InverseTransformPoint(p.position);
                    d->center = space.CanvasToPixels(d->position.xy());
                } else {
                    d->position = p.position;
                    d->center = space.WorldToPixels(p.position);
                }
                d->size = {p.size * unitPixels, p.size * unitPixels};
            }
        }
    }
}

}  // namespace hp
