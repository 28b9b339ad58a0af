#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "platform/Engine.hpp"
#include "platform/Physics.hpp"

namespace {

using hp::BoxCollider2D;
using hp::CircleCollider2D;
using hp::Collider2D;
using hp::GameObject;
using hp::Vec2;

class PointQueryTest : public ::testing::Test {
protected:
    template <class T>
    T* Shape(const char* name, hp::Vec3 at, GameObject* parent = nullptr) {
        GameObject* obj = engine.scene().CreateObject(name, parent);
        // The position is local, so under a moved or scaled parent it differs from the world
        // position that At takes.
        obj->transform.localPosition = at;
        return obj->AddComponent<T>();
    }
    // The mask has one bit per layer; the default has them all set.
    Collider2D* At(Vec2 p, uint32_t mask = ~0u) { return engine.physics.OverlapPoint(p, mask); }
    hp::Engine engine;
};

TEST_F(PointQueryTest, FindsCircleAndBoxByTheirShape) {
    auto* circle = Shape<CircleCollider2D>("circle", {0, 0, 0});
    circle->radius = 1;
    auto* box = Shape<BoxCollider2D>("box", {5, 0, 0});
    box->size = {2, 4};
    struct Case {
        Vec2 point;
        Collider2D* expected;
    };
    // The circle has radius 1: 0.7 squared twice is 0.98, just inside, and 0.75 squared twice is
    // 1.125, outside. The box reaches from 4 to 6 in x and from -2 to 2 in y.
    const Case cases[] = {
        {{0, 0}, circle},          {{0.7f, 0.7f}, circle},
        {{0.75f, 0.75f}, nullptr},  // outside the circle, inside its box
        {{5.9f, 1.9f}, box},       {{6.1f, 0}, nullptr},
        {{5, -2.1f}, nullptr},     {{2.5f, 0}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(At(c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST_F(PointQueryTest, ShapesFollowTheirObjectsAndTurnWithThem) {
    auto* box = Shape<BoxCollider2D>("bar", {0, 0, 0});
    box->size = {4, 0.5f};
    EXPECT_EQ(At({1.8f, 0}), box);
    box->transform().localPosition = {10, 0, 0};
    box->transform().localEulerAngles.z = 90;  // now a tall bar at x = 10
    // After the quarter turn the bar reaches from -2 to 2 in y and 0.25 to either side of x = 10.
    EXPECT_EQ(At({1.8f, 0}), nullptr);
    EXPECT_EQ(At({10, 1.8f}), box);
    EXPECT_EQ(At({11.8f, 0}), nullptr);
}

TEST_F(PointQueryTest, ScaleAndOffsetOfAChildShapeCount) {
    GameObject* parent = engine.scene().CreateObject("board");
    parent->transform.localPosition = {0, 3, 0};
    parent->transform.localScale = {2, 2, 1};
    auto* circle = Shape<CircleCollider2D>("bubble", {1, 0, 0}, parent);  // world centre (2, 3)
    circle->radius = 0.5f;
    circle->offset = {0, 0.5f};  // scaled: world centre (2, 4), radius 1
    EXPECT_EQ(At({2, 4.9f}), circle);
    // This point lies within 1 of (2, 3), so it would be found if the offset were left out.
    EXPECT_EQ(At({2, 2.9f}), nullptr);
    EXPECT_EQ(At({2.9f, 4}), circle);
}

TEST_F(PointQueryTest, LayersInactiveObjectsAndTies) {
    auto* low = Shape<CircleCollider2D>("low", {0, 0, 0});
    auto* high = Shape<CircleCollider2D>("high", {0, 0, 0});
    high->layer = 3;
    // The one enabled last wins a tie.
    EXPECT_EQ(At({0, 0}), high);
    // With one bit set the query looks at one layer: layer 0 gives low although high wins the tie,
    // and layer 5 holds neither.
    EXPECT_EQ(At({0, 0}, 1u << 0), low);
    EXPECT_EQ(At({0, 0}, 1u << 5), nullptr);
    high->gameObject()->SetActive(false);
    EXPECT_EQ(At({0, 0}), low);
    low->SetEnabled(false);
    EXPECT_EQ(At({0, 0}), nullptr);
    high->gameObject()->SetActive(true);
    EXPECT_EQ(At({0, 0}), high);
}

TEST_F(PointQueryTest, ADestroyedShapeIsGoneAfterTheTick) {
    auto* circle = Shape<CircleCollider2D>("circle", {0, 0, 0});
    engine.scene().Destroy(circle->gameObject());
    EXPECT_EQ(At({0, 0}), nullptr);  // flagged: no longer found
    engine.Tick();
    EXPECT_EQ(At({0, 0}), nullptr);
    // The count shows that the body itself is released, not just hidden from queries.
    EXPECT_EQ(engine.physics.bodyCount(), 0u);
}

// A shape made while its object was small (a bubble that grows in) is
// found at the size the object has now.
TEST_F(PointQueryTest, ShapeMadeSmallIsFoundAtItsPresentSize) {
    GameObject* obj = engine.scene().CreateObject("bubble");
    obj->transform.localScale = {0.1f, 0.1f, 1};
    auto* circle = obj->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;
    obj->transform.localScale = {1, 1, 1};
    // The radius is 0.5 times the scale: 0.5 now covers x = 0.4, and the 0.1 after the next change
    // does not.
    EXPECT_EQ(At({0.4f, 0}), circle);
    obj->transform.localScale = {0.2f, 0.2f, 1};
    EXPECT_EQ(At({0.4f, 0}), nullptr);
}

TEST_F(PointQueryTest, AFallingBodyIsFoundWhereItHasFallen) {
    GameObject* obj = engine.scene().CreateObject("drop");
    auto* body = obj->AddComponent<hp::Rigidbody2D>();
    auto* circle = obj->AddComponent<CircleCollider2D>();
    // Gravity does not move a kinematic body, so it has to be made dynamic to fall.
    body->SetKinematic(false);
    for (int i = 0; i < 60; ++i) engine.Tick();  // one second: about 4.9 units down
    const float y = obj->transform.position().y;
    EXPECT_NEAR(y, -4.9f, 0.3f);
    EXPECT_EQ(At({0, y}), circle);
    EXPECT_EQ(At({0, 0}), nullptr);
}

}  // namespace

namespace {

// Re-making a shape for its new size keeps the body's own mass, so a push
// moves it as far as before.
TEST_F(PointQueryTest, ReshapingKeepsTheBodysMass) {
    GameObject* obj = engine.scene().CreateObject("drop");
    auto* body = obj->AddComponent<hp::Rigidbody2D>();
    body->mass = 2;
    auto* circle = obj->AddComponent<CircleCollider2D>();
    body->SetKinematic(false);
    circle->radius = 1;
    EXPECT_EQ(At({0.9f, 0}), circle);  // the query re-makes the shape
    body->AddForce({100, 0});
    // One step of the force adds force * step / mass, with the mass of 2 set above. A mass worked
    // out from the new shape's area would give another speed. The push shows in velocity() without
    // a tick.
    EXPECT_NEAR(body->velocity().x, 100 * hp::Physics2D::kStep / 2, 1e-4);
}

}  // namespace

namespace {

// Box2D's turns run through the C library's sinf and cosf, whose last bits
// differ between machines: it is never handed one. A turned object keeps its
// own rotation, its body sits unturned, and the shape is laid out turned.
TEST_F(PointQueryTest, BodiesAreNeverTurnedWhileTheirObjectsAre) {
    GameObject* obj = engine.scene().CreateObject("cannon");
    obj->transform.localEulerAngles = {0, 0, 180};
    auto* body = obj->AddComponent<hp::Rigidbody2D>();
    auto* bar = obj->AddComponent<BoxCollider2D>();
    bar->size = {4, 0.5f};
    bar->offset = {2, 0};  // turned half round: the bar lies at x from -4 to 0
    body->SetKinematic(false);
    for (int i = 0; i < 3; ++i) engine.Tick();
    ASSERT_NE(body->body(), nullptr);
    EXPECT_EQ(body->body()->GetAngle(), 0.f);
    EXPECT_EQ(obj->transform.eulerAngles().z, 180.f);
    const float y = obj->transform.position().y;
    EXPECT_EQ(At({-3.5f, y}), bar);
    EXPECT_EQ(At({3.5f, y}), nullptr);

    GameObject* still = engine.scene().CreateObject("bumper");
    still->transform.localPosition = {10, 0, 0};
    still->transform.localEulerAngles = {0, 0, 30};
    auto* box = still->AddComponent<BoxCollider2D>();
    box->size = {4, 0.2f};  // a thin bar 30 degrees up from the x axis
    EXPECT_EQ(At({10 + 1.7f * 0.8660254f, 1.7f * 0.5f}), box);
    EXPECT_EQ(At({11.7f, 0}), nullptr);
    ASSERT_NE(box->fixture(), nullptr);
    EXPECT_EQ(box->fixture()->GetBody()->GetAngle(), 0.f);
    still->transform.localEulerAngles = {0, 0, -30};  // a turn re-lays the shape
    EXPECT_EQ(At({10 + 1.7f * 0.8660254f, -1.7f * 0.5f}), box);
    EXPECT_EQ(At({10 + 1.7f * 0.8660254f, 1.7f * 0.5f}), nullptr);
}

}  // namespace
