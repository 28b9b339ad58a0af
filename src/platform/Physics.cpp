#include "platform/Physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"

namespace hp {
namespace {
// Box2D never gets a turn: its rotations go through the C library's sinf and
// cosf, which differ in their last bits from one library to the next. A body
// sits unturned at its object's place; a turned object's shape is laid out
// turned (with our own sin and cos), and bodies never spin (no torque, fixed
// rotation), so an object's rotation stays its own.
void PlaceBody(b2Body* body, const Transform& t) {
    Vec3 p = t.position();
    body->SetTransform(b2Vec2(p.x, p.y), 0);
}

// Each body and collider is listed at most once, and the one let go is most
// often among the last listed (a board being built): search from the back.
template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.rbegin(), v.rend(), x);
    if (it != v.rend()) v.erase(std::next(it).base());
}
}  // namespace

// ---------------------------------------------------------------- Rigidbody2D

void Rigidbody2D::CreateBody() {
    if (body_) return;
    b2BodyDef def;
    def.type = kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    Vec3 p = transform().position();
    def.position.Set(p.x, p.y);
    def.fixedRotation = true;
    def.angularDamping = angularDrag;
    def.gravityScale = gravityScale;
    body_ = engine().physics.world().CreateBody(&def);
    lastSynced_ = p;
    for (auto& c : gameObject()->components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->isActiveAndEnabled()) {
            col->Release();
            col->Build();
        }
    ApplyMass();
    if (!kinematic_) engine().physics.dynamic_.push_back(this);
}

void Rigidbody2D::ApplyMass() {
    if (!body_) return;
    // The inertia is set by hand along with the mass: mass 2 gives 0.1. Box2D ignores this call on
    // a body that is not dynamic.
    b2MassData md{mass, b2Vec2(0, 0), 0.05f * mass};
    body_->SetMassData(&md);
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // Shapes go first: destroying the body would free its fixtures and leave the colliders with
    // dangling pointers.
    for (auto& c : gameObject()->components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->rigidbody_ == this) col->Release();
    EraseValue(engine().physics.dynamic_, this);
    engine().physics.world().DestroyBody(body_);
    body_ = nullptr;
    // With body_ now null, Build gives each collider that is still active a static body, so point
    // queries keep finding it.
    for (auto& c : gameObject()->components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->isActiveAndEnabled()) col->Build();
}

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }
void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (!body_) return;
    auto& dyn = engine().physics.dynamic_;
    if (kinematic) {
        EraseValue(dyn, this);
        body_->SetType(b2_kinematicBody);
        // Box2D keeps moving a kinematic body by its velocity, so what is left from falling is
        // cleared.
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0);
    } else {
        PlaceBody(body_, transform());  // the object may have moved with the board
        lastSynced_ = transform().position();
        body_->SetType(b2_dynamicBody);
        // SetType makes Box2D work out the mass afresh, so ours is set again after it.
        ApplyMass();
        body_->SetAwake(true);
        dyn.push_back(this);
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (!body_ || kinematic_) return;
    // An impulse of force times one step changes the velocity at once instead of waiting for the
    // next Step. With a step of 0.02 s, force 100 adds impulse 2.
    body_->ApplyLinearImpulseToCenter(b2Vec2(force.x * Physics2D::kStep, force.y * Physics2D::kStep), true);
}

// ----------------------------------------------------------------- Collider2D

void Collider2D::Build() {
    if (fixture_) return;
    rigidbody_ = gameObject()->GetComponent<Rigidbody2D>();
    // A disabled Rigidbody2D counts as none.
    b2Body* body = rigidbody_ && rigidbody_->isActiveAndEnabled() ? rigidbody_->body() : nullptr;
    if (!body) {
        rigidbody_ = nullptr;
        b2BodyDef def;
        def.type = b2_staticBody;
        ownBody_ = engine().physics.world().CreateBody(&def);
        PlaceBody(ownBody_, transform());
        body = ownBody_;
    }
    MakeShape(body);
    // Only a collider with a shape is listed (Release takes it out), so it is
    // not in the list here: no search, which made building a board quadratic.
    engine().physics.colliders_.push_back(this);
}

void Collider2D::MakeShape(b2Body* body) {
    AddShape(body);
    b2Filter none;
    none.maskBits = 0;  // shapes never collide; queries still find them
    fixture_->SetFilterData(none);
    fixture_->SetSensor(true);
    builtExtent_ = Extent();
    builtOffset_ = offset;
    builtScale_ = transform().lossyScale();
    builtAngle_ = transform().eulerAngles().z;
}

void Collider2D::RefreshShape() {
    if (!fixture_) return;
    if (Extent() == builtExtent_ && offset == builtOffset_ && transform().lossyScale() == builtScale_ &&
        transform().eulerAngles().z == builtAngle_)
        return;
    b2Body* body = fixture_->GetBody();
    body->DestroyFixture(fixture_);
    fixture_ = nullptr;
    MakeShape(body);
    // Taking a fixture away resets the body's mass to Box2D's own.
    if (rigidbody_ && body == rigidbody_->body()) rigidbody_->ApplyMass();
}

void Collider2D::Release() {
    // Listed exactly while it has a shape; a body being made releases its
    // colliders before they were ever built.
    const bool listed = fixture_ != nullptr;
    if (fixture_) {
        // A fixture on its own static body needs no call here, as it goes with that body below.
        if (!ownBody_ && rigidbody_ && rigidbody_->body()) rigidbody_->body()->DestroyFixture(fixture_);
        fixture_ = nullptr;
    }
    if (ownBody_) {
        engine().physics.world().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    rigidbody_ = nullptr;
    if (listed) EraseValue(engine().physics.colliders_, this);
}

void Collider2D::OnEnable() { Build(); }
void Collider2D::OnDisable() { Release(); }
void Collider2D::OnDestroy() { Release(); }

void CircleCollider2D::AddShape(b2Body* body) {
    b2CircleShape shape;
    Vec3 s = transform().lossyScale();
    shape.m_radius = std::max(0.001f, radius * std::max(std::fabs(s.x), std::fabs(s.y)));
    const Vec2 centre = RotateZ(Vec2{offset.x * s.x, offset.y * s.y}, transform().eulerAngles().z);
    shape.m_p.Set(centre.x, centre.y);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 0;
    fixture_ = body->CreateFixture(&def);
}

bool CircleCollider2D::ContainsPoint(Vec2 p) const {
    Vec3 s = transform().lossyScale();
    Vec3 c = transform().TransformPoint({offset.x, offset.y, 0});
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    float dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

void BoxCollider2D::AddShape(b2Body* body) {
    b2PolygonShape shape;
    Vec3 s = transform().lossyScale();
    const float hx = std::max(0.001f, std::fabs(size.x * s.x) / 2);
    const float hy = std::max(0.001f, std::fabs(size.y * s.y) / 2);
    const Vec2 centre{offset.x * s.x, offset.y * s.y};
    const float angle = transform().eulerAngles().z;
    if (angle == 0) {
        shape.SetAsBox(hx, hy, b2Vec2(centre.x, centre.y), 0);
    } else {
        const Vec2 c = RotateZ(centre, angle);
        const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        b2Vec2 points[4];
        float bx = 0, by = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec2 v = RotateZ(corners[i], angle);
            points[i].Set(c.x + v.x, c.y + v.y);
            bx = std::max(bx, std::fabs(v.x));
            by = std::max(by, std::fabs(v.y));
        }
        // Box2D welds corners closer than half its slop: a sliver that thin
        // takes the box around it instead.
        if (std::min(hx, hy) > b2_linearSlop)
            shape.Set(points, 4);
        else
            shape.SetAsBox(std::max(0.001f, bx), std::max(0.001f, by), b2Vec2(c.x, c.y), 0);
    }
    b2FixtureDef def;
    def.shape = &shape;
    fixture_ = body->CreateFixture(&def);
}

bool BoxCollider2D::ContainsPoint(Vec2 p) const {
    // Testing in the object's own space takes care of rotation and scale, so the plain size is
    // compared; the edges count as inside.
    Vec3 local = transform().InverseTransformPoint({p.x, p.y, 0});
    return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

// ------------------------------------------------------------------ Physics2D

Physics2D::Physics2D() : world_(std::make_unique<b2World>(b2Vec2(0, kGravity))) {}
Physics2D::~Physics2D() = default;

size_t Physics2D::bodyCount() const { return static_cast<size_t>(world_->GetBodyCount()); }

void Physics2D::Step() {
    // Only dynamic bodies move under physics; with none there is nothing to
    // step (kinematic shapes follow their objects and are placed for queries).
    if (dynamic_.empty()) return;
    for (Rigidbody2D* rb : dynamic_) {
        Vec3 p = rb->transform().position();
        if (!(p == rb->lastSynced_)) PlaceBody(rb->body_, rb->transform());
    }
    world_->Step(kStep, 6, 2);
    for (Rigidbody2D* rb : dynamic_) {
        b2Vec2 bp = rb->body_->GetPosition();
        Transform& t = rb->transform();
        Vec3 p = t.position();
        t.setPosition({bp.x, bp.y, p.z});
        rb->lastSynced_ = t.position();
    }
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    // Shapes that follow their objects are placed where the objects are now;
    // the Box2D query then narrows by box and the shape test decides.
    for (Collider2D* c : colliders_) {
        // Layer 3 passes when the mask has bit 8 set.
        if (!((1u << c->layer) & layerMask)) continue;
        // This may replace the fixture, so the body is looked up after it.
        c->RefreshShape();
        b2Body* body = c->fixture_ ? c->fixture_->GetBody() : nullptr;
        if (body && body->GetType() != b2_dynamicBody) PlaceBody(body, c->transform());
    }
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* f) override {
            // The box search can report shapes that merely come near, so the exact test is made
            // here; returning true keeps the search going.
            if (f->TestPoint(p)) hits.push_back(f);
            return true;
        }
    } q;
    q.p.Set(point.x, point.y);
    b2AABB box;
    box.lowerBound.Set(point.x - 0.001f, point.y - 0.001f);
    box.upperBound.Set(point.x + 0.001f, point.y + 0.001f);
    world_->QueryAABB(&q, box);
    Collider2D* best = nullptr;
    size_t bestOrder = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!((1u << c->layer) & layerMask) || !c->isActiveAndEnabled()) continue;
        if (std::find(q.hits.begin(), q.hits.end(), c->fixture_) == q.hits.end()) continue;
        // Since i only grows, the last match in the list wins: hits at 2 and 5 return the one at
        // 5. Disabling and enabling a collider moves it to the end.
        if (!best || i >= bestOrder) {
            best = c;
            bestOrder = i;
        }
    }
    return best;
}

}  // namespace hp
