/*
 * Checks collision at three levels: the bare overlap test between world shapes, the enter and exit
 * messages a stepped World sends, and ray casts. The overlap cases need no World, because the
 * helpers fill in WorldShape values directly. The other tests declare a World before they create
 * bodies, then move or switch those bodies and step to have contacts worked out again. Contacts
 * records what a body hears, by the tag that Body gives each object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

// Logs the tag of the other object for each message, in order of arrival, so a repeated message
// shows up as a repeated entry.
class Contacts final : public Component {
public:
    void OnTriggerEnter(Collider& other) override { enters.push_back(other.gameObject().tag()); }
    void OnTriggerExit(Collider& other) override { exits.push_back(other.gameObject().tag()); }
    std::vector<std::string> enters, exits;
};

// The tag is set to the name because Contacts logs tags; without it the expected lists could not
// tell bodies apart.
GameObject& Body(const std::string& name, Vector3 at) {
    GameObject& o = GameObject::Create(name);
    o.SetTag(name);
    o.transform().localPosition = at;
    return o;
}

WorldShape Sphere(Vector3 c, float r) {
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}
// The points a and b end the core segment, not the capsule: the rounded caps reach a further r
// beyond them.
WorldShape Capsule(Vector3 a, Vector3 b, float r) {
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = r;
    return s;
}
// The size is given as half extents, and q turns the three axes along which they are measured. The
// default q leaves the box square to the world.
WorldShape Box(Vector3 c, Vector3 half, Quaternion q = {}) {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = c;
    s.halfSize = half;
    s.axes[0] = q * Vector3::right();
    s.axes[1] = q * Vector3::up();
    s.axes[2] = q * Vector3::forward();
    return s;
}

}  // namespace

TEST(ColliderTest, ShapesOverlapOnlyWhenTheyReallyIntersect) {
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    const Quaternion turned = Quaternion::Euler(0, 45, 0);
    // Touching is not overlapping: two radii of 0.5 at distance 1 give false. At the box's corner
    // the sphere is 0.3 off on both x and y, about 0.424 away, which is more than its radius of
    // 0.4. The box turned by 45 degrees reaches 0.5 * 1.414 = 0.707 along x, and 0.707 + 0.5
    // exceeds the distance of 1.15; square to each other, the boxes reach only 1.0.
    const Case cases[] = {
        {"spheres apart", Sphere({0, 0, 0}, 0.5f), Sphere({1.1f, 0, 0}, 0.5f), false},
        {"spheres just touching", Sphere({0, 0, 0}, 0.5f), Sphere({1, 0, 0}, 0.5f), false},
        {"spheres overlapping", Sphere({0, 0, 0}, 0.5f), Sphere({0.9f, 0, 0}, 0.5f), true},
        {"sphere beside a capsule's end", Sphere({0, 0, 1.8f}, 0.25f), Capsule({0, 0, 0}, {0, 0, 1}, 0.5f), false},
        {"sphere on a capsule's side", Sphere({0.6f, 0, 0.5f}, 0.25f), Capsule({0, 0, 0}, {0, 0, 1}, 0.5f), true},
        {"parallel capsules in neighbouring lanes", Capsule({0, 0, 0}, {0, 0, 1}, 0.4f),
         Capsule({1, 0, 0}, {1, 0, 1}, 0.4f), false},
        {"crossing capsules", Capsule({-1, 0, 0}, {1, 0, 0}, 0.1f), Capsule({0, -1, 0.15f}, {0, 1, 0.15f}, 0.1f), true},
        {"sphere near a box's corner", Sphere({0.8f, 0.8f, 0}, 0.4f), Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
        {"sphere in a box's face", Sphere({0.8f, 0, 0}, 0.4f), Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        {"capsule over a box", Capsule({-2, 1, 0}, {2, 1, 0}, 0.4f), Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
        {"capsule through a box", Capsule({-2, 0.8f, 0}, {2, 0.8f, 0}, 0.4f), Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        {"a turned box reaching over the gap with its corner", Box({1.15f, 0, 0}, {0.5f, 0.5f, 0.5f}, turned),
         Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        {"the same boxes square to each other", Box({1.15f, 0, 0}, {0.5f, 0.5f, 0.5f}),
         Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Physics::Overlaps(c.a, c.b), c.overlap) << c.what;
        // The answer must not depend on which shape comes first, so each pair is tried both ways
        // round.
        EXPECT_EQ(Physics::Overlaps(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(ColliderTest, ContactsBeginAndEndOncePerPairOfBodies) {
    World world;
    GameObject& player = Body("Player", {0, 0, 0});
    player.AddComponent<Rigidbody>();
    auto& own = player.AddComponent<CapsuleCollider>();
    own.direction = CapsuleCollider::Direction::Z;
    // The child has a collider but no Rigidbody of its own, so it counts as part of the player's
    // body. The player therefore has two colliders that can touch the defender, yet should hear of
    // it once.
    GameObject& dummy = GameObject::Create("body_dummy", &player.transform());
    dummy.AddComponent<CapsuleCollider>().direction = CapsuleCollider::Direction::Z;
    auto& heard = player.AddComponent<Contacts>();

    GameObject& defender = Body("Defender", {0, 0, 5});
    defender.AddComponent<BoxCollider>();
    auto& defenderHeard = defender.AddComponent<Contacts>();

    world.Step(1 / 60.f);
    // The player's two capsules lie on top of each other, but colliders of one body make no
    // contact; the defender is still 5 away.
    EXPECT_TRUE(heard.enters.empty());
    defender.transform().localPosition = {0, 0, 1};
    world.Step(1 / 60.f);
    // A second step with the contact unchanged must not report another enter.
    world.Step(1 / 60.f);
    EXPECT_EQ(heard.enters, std::vector<std::string>{"Defender"});
    EXPECT_EQ(defenderHeard.enters, std::vector<std::string>{"Player"});
    // Both of the player's colliders leave in the same step, and each side still hears a single
    // exit.
    defender.transform().localPosition = {0, 0, -5};
    world.Step(1 / 60.f);
    EXPECT_EQ(heard.exits, std::vector<std::string>{"Defender"});
    EXPECT_EQ(defenderHeard.exits, std::vector<std::string>{"Player"});
}

TEST(ColliderTest, ADisabledColliderIsForgottenAndEntersAgainWhenLive) {
    World world;
    GameObject& player = Body("Player", {0, 0, 0});
    player.AddComponent<SphereCollider>();
    auto& heard = player.AddComponent<Contacts>();
    GameObject& gem = Body("Gem", {0.2f, 0, 0});
    auto& gemCollider = gem.AddComponent<SphereCollider>();

    world.Step(1 / 60.f);
    // Switching the collider off drops the contact without an exit message. Once it is back on,
    // the same overlap counts as new.
    gemCollider.SetEnabled(false);
    world.Step(1 / 60.f);
    gemCollider.SetEnabled(true);
    world.Step(1 / 60.f);
    gem.SetActive(false);
    world.Step(1 / 60.f);
    gem.SetActive(true);
    world.Step(1 / 60.f);
    // One enter comes from the first step, one after the collider is enabled again and one after
    // the whole object is made active again.
    EXPECT_EQ(heard.enters, (std::vector<std::string>{"Gem", "Gem", "Gem"}));
    EXPECT_TRUE(heard.exits.empty());

    // A disabled receiver hears nothing; the contact is still tracked.
    gem.transform().localPosition = {9, 0, 0};
    heard.SetEnabled(false);
    // The gem is now 9 away, so the contact ends in this step, but the exit is not delivered to a
    // disabled component.
    world.Step(1 / 60.f);
    EXPECT_TRUE(heard.exits.empty());
}

TEST(ColliderTest, ScaleAndRotationShapeTheColliders) {
    World world;
    GameObject& big = Body("Big", {0, 0, 0});
    big.transform().localScale = {3, 3, 3};
    auto& sphere = big.AddComponent<SphereCollider>();
    // The default radius of 0.5 times the scale of 3 gives 1.5.
    EXPECT_FLOAT_EQ(sphere.worldShape().radius, 1.5f);

    GameObject& bar = Body("Bar", {0, 0, 0});
    // A quarter turn about y lays the capsule's local z axis along world x.
    bar.transform().localRotation = Quaternion::Euler(0, 90, 0);
    auto& capsule = bar.AddComponent<CapsuleCollider>();
    capsule.direction = CapsuleCollider::Direction::Z;
    capsule.height = 3;
    capsule.radius = 0.5f;
    const WorldShape s = capsule.worldShape();
    EXPECT_NEAR(std::abs(s.a.x - s.b.x), 2.f, 1e-5f);  // turned onto x, core = height - diameter
    EXPECT_NEAR(s.a.z, 0.f, 1e-5f);
}

TEST(ColliderTest, RaysHitTheNearestLiveColliderOnTheMaskedLayers) {
    World world;
    GameObject& near = Body("Near", {0, 0, 5});
    near.AddComponent<BoxCollider>();
    GameObject& far = Body("Far", {0, 0, 10});
    far.AddComponent<SphereCollider>();
    GameObject& side = Body("Side", {0, 3, 7});
    auto& c = side.AddComponent<CapsuleCollider>();
    c.direction = CapsuleCollider::Direction::Y;
    c.height = 10;

    RaycastHit hit;
    // The direction has length 2, yet the distance is in world units: the box's near face is at 5
    // - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // The side capsule stands at y 3 but is 10 high, so it spans y -2 to 8 and crosses the ray
    // too.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 3u);
    // The limit of 4 ends the ray before the nearest face at 4.5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.f));

    near.SetLayer(5);
    // The mask leaves out layer 5, so the near box is passed over. The side capsule comes next at
    // 7 - 0.5 = 6.5, ahead of the far sphere at 9.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, ~(1 << 5)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Side");
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit, 100.f, 1 << 2));
    // A zero direction points nowhere and counts as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));

    // Starting inside a shape hits it at once.
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.distance, 0.f);
}
