#pragma once
// 2D physics through Box2D, behind small components. A Rigidbody2D is a
// body (kinematic or dynamic, with gravity and angular drag); colliders give
// it shape, or stand alone as static shapes (the aiming and swap areas).
// Shapes never push each other: the game needs falls, flights off the top,
// and point queries, not collisions. Units are world units and seconds.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Vec.hpp"

class b2World;
class b2Body;
class b2Fixture;

namespace hp {

class Collider2D;

class Rigidbody2D final : public ComponentOf<Rigidbody2D> {
public:
    float mass = 1;
    float angularDrag = 0.05f;
    float gravityScale = 1;

    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // A one-off force: the impulse force x 0.02 s, one physics step's worth.
    void AddForce(Vec2 force);

    b2Body* body() const { return body_; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap&) override { body_ = nullptr; }

private:
    friend class Physics2D;
    friend class Collider2D;
    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    b2Body* body_ = nullptr;
    bool kinematic_ = true;
    Vec3 lastSynced_;
};

class Collider2D : public Component {
public:
    Vec2 offset;
    int layer = 0;  // point queries can be limited to layers
    b2Fixture* fixture() const { return fixture_; }
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // True when the world point lies inside this shape (its current place).
    virtual bool ContainsPoint(Vec2 world) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap&) override {
        fixture_ = nullptr;
        ownBody_ = nullptr;
        rigidbody_ = nullptr;
    }

protected:
    virtual void AddShape(b2Body* body) = 0;
    // The shape's own measure: the radius both ways, or the box's size.
    virtual Vec2 Extent() const = 0;
    b2Fixture* fixture_ = nullptr;

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    void Build();
    void Release();
    void MakeShape(b2Body* body);
    // Makes the Box2D shape again when the radius, size, offset or the
    // object's scale or turn changed since it was made.
    void RefreshShape();
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // a static body when no Rigidbody2D carries it
    Vec2 builtExtent_, builtOffset_;
    Vec3 builtScale_;
    float builtAngle_ = 0;
};

class CircleCollider2D final : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;
    bool ContainsPoint(Vec2 world) const override;

protected:
    void AddShape(b2Body* body) override;
    Vec2 Extent() const override { return {radius, radius}; }
};

class BoxCollider2D final : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    Vec2 size{1, 1};
    bool ContainsPoint(Vec2 world) const override;

protected:
    void AddShape(b2Body* body) override;
    Vec2 Extent() const override { return size; }
};

class Physics2D final {
public:
    static constexpr float kGravity = -9.81f;
    static constexpr float kStep = 0.02f;

    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // One 50 Hz step: objects moved by the game push their bodies, then
    // dynamic bodies move their objects.
    void Step();
    // The collider at a world point (its object active), searching the given
    // layers; nullptr when none. The most recently enabled one wins a tie.
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = ~0u);
    b2World& world() { return *world_; }
    size_t bodyCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> dynamic_;
    std::vector<Collider2D*> colliders_;
};

}  // namespace hp
