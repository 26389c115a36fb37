/*
 * Finds which bodies touch and tells their components when contact begins or ends, and answers ray
 * queries over the same colliders. Registering a collider hooks Simulate into the current world;
 * each run takes a snapshot of the live colliders, narrows the pairs by bounds, tests exact shapes
 * and compares the result with the pairs remembered from the run before. Ray queries take their
 * own snapshot and leave that memory alone. Overlap tests work on squared distances and count mere
 * touching as apart.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

using Shape = WorldShape;
using Kind = WorldShape::Kind;
using BodyPair = std::pair<std::int64_t, std::int64_t>;  // instance ids of the bodies, lower first

// Held as checked references, because a contact outlives the run that found it and either side may
// be destroyed in between.
struct Contact {
    Ref<GameObject> bodyA, bodyB;
    Ref<Collider> colliderA, colliderB;  // one touching collider of each side
};

struct State {
    World* world = nullptr;
    std::vector<Ref<Collider>> colliders;  // registration order
    std::map<BodyPair, Contact> touching;
};
State g_state;
// Resetting also forgets the world, so the next Register hooks Simulate in again.
const bool g_reset = StaticReset::Register([] { g_state = State{}; });

float Dot(Vector3 a, Vector3 b) { return Vector3::Dot(a, b); }
float Axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = Dot(ab, ab);
    // A segment of no length would divide by zero; its start is the answer.
    if (len2 <= 0) return a;
    const float t = std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

// The squared distance between segments p1-q1 and p2-q2.
float SegmentSegmentDistance2(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    // Minimises the distance between p1 + d1 * s and p2 + d2 * t with both parameters held to
    // 0..1. A segment of no length counts as a point and keeps its parameter at 0.
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) return Dot(r, r);
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        const float c = Dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments leave the denominator near zero; s may then start anywhere, so 0
            // is taken.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            // When t leaves the segment it is pinned to that end and s is solved again for the end
            // point. From (0,0,0)-(2,0,0) to (3,1,0)-(3,3,0), s is clamped to 1 and t comes out
            // -0.5; t becomes 0, s stays 1, and the squared distance is 2.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    const Vector3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return Dot(diff, diff);
}

// Measures in the box's own axes and sums only what sticks out past each half size. With half
// sizes of 1, a point at (4, 0.5, 0) along the axes gives 3 * 3 = 9; a point inside gives 0.
float PointBoxDistance2(Vector3 p, const Shape& box) {
    const Vector3 d = p - box.center;
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float along = Dot(d, box.axes[i]);
        const float half = Axis(box.halfSize, i);
        const float excess = std::abs(along) - half;
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

// The distance from a point on the segment to the box is convex along the segment, so a ternary
// search finds its minimum.
float SegmentBoxDistance2(Vector3 a, Vector3 b, const Shape& box) {
    float lo = 0, hi = 1;
    auto at = [&](float t) { return PointBoxDistance2(a + (b - a) * t, box); };
    // Each round keeps two thirds of the interval, so about 35 rounds reach 1e-6; the 60 is only a
    // ceiling.
    for (int i = 0; i < 60 && hi - lo > 1e-6f; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (at(m1) < at(m2)) hi = m2;
        else lo = m1;
    }
    // The ends are measured as well, since the midpoint comes near 0 or 1 without landing on them.
    return std::min({at(0), at(1), at((lo + hi) / 2)});
}

bool BoxBox(const Shape& A, const Shape& B) {
    // Separating axes: the six face normals and the nine edge cross products.
    std::vector<Vector3> axes;
    for (int i = 0; i < 3; ++i) axes.push_back(A.axes[i]);
    for (int i = 0; i < 3; ++i) axes.push_back(B.axes[i]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) axes.push_back(Vector3::Cross(A.axes[i], B.axes[j]));
    const Vector3 d = B.center - A.center;
    for (const Vector3& axis : axes) {
        const float len2 = Dot(axis, axis);
        // Parallel edges give a cross product of almost zero. Tested as an axis it would compare 0
        // >= 0 and wrongly report the boxes as apart.
        if (len2 < 1e-10f) continue;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += Axis(A.halfSize, i) * std::abs(Dot(A.axes[i], axis));
            rb += Axis(B.halfSize, i) * std::abs(Dot(B.axes[i], axis));
        }
        // The axis need not be a unit vector, since its length scales both sides alike. One axis
        // with a gap proves separation; two unit cubes exactly 1 apart along x give 1 >= 1 and do
        // not overlap.
        if (std::abs(Dot(d, axis)) >= ra + rb) return false;
    }
    return true;
}

bool Within(float distance2, float reach) { return distance2 < reach * reach; }

// Ray against shapes: the entry distance along a unit direction, or a negative value for a miss.
float RaySphere(Vector3 o, Vector3 dir, Vector3 c, float r) {
    // The direction must be a unit vector, as the quadratic is solved with a leading factor of 1.
    // A sphere of radius 1 lying 5 ahead gives b = -5, cc = 24, disc = 1 and an entry at 4.
    const Vector3 m = o - c;
    const float b = Dot(m, dir);
    const float cc = Dot(m, m) - r * r;
    // A ray starting inside or on the sphere hits at once; past this check, b > 0 means that the
    // sphere lies behind.
    if (cc <= 0) return 0;
    if (b > 0) return -1;
    const float disc = b * b - cc;
    if (disc < 0) return -1;
    return -b - std::sqrt(disc);
}

float RayBox(Vector3 o, Vector3 dir, const Shape& box) {
    // Narrows one interval of the ray by the box's three pairs of faces. Starting at 0 makes a ray
    // from inside enter at 0, and a box behind leaves tmax negative, a miss. A box of half size 1
    // lying 5 ahead gives 4..6, so the entry is 4.
    float tmin = 0, tmax = std::numeric_limits<float>::infinity();
    const Vector3 d = o - box.center;
    for (int i = 0; i < 3; ++i) {
        const float origin = Dot(d, box.axes[i]);
        const float speed = Dot(dir, box.axes[i]);
        const float half = Axis(box.halfSize, i);
        // A ray parallel to these faces never crosses them, so it either misses or is not limited
        // by this axis.
        if (std::abs(speed) < 1e-12f) {
            if (std::abs(origin) > half) return -1;
            continue;
        }
        float t1 = (-half - origin) / speed, t2 = (half - origin) / speed;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    return tmin;
}

float RayCapsule(Vector3 o, Vector3 dir, const Shape& cap) {
    const Vector3 inside = o - ClosestOnSegment(o, cap.a, cap.b);
    if (Dot(inside, inside) <= cap.radius * cap.radius) return 0;
    float best = -1;
    // Takes the nearest hit so far and ignores the negative values that stand for a miss.
    auto keep = [&](float t) {
        if (t >= 0 && (best < 0 || t < best)) best = t;
    };
    keep(RaySphere(o, dir, cap.a, cap.radius));
    keep(RaySphere(o, dir, cap.b, cap.radius));
    const Vector3 axis = cap.b - cap.a;
    const float len2 = Dot(axis, axis);
    if (len2 > 1e-12f) {
        // The side: solve |(o + t dir - a) x axis|^2 = r^2 |axis|^2 and keep hits between the ends.
        const Vector3 m = o - cap.a;
        const float md = Dot(m, axis), nd = Dot(dir, axis);
        const float a = len2 - nd * nd;
        const float k = Dot(m, m) - cap.radius * cap.radius;
        const float b = len2 * Dot(m, dir) - nd * md;
        const float c = len2 * k - md * md;
        // This is near zero for a ray parallel to the axis, which can enter only through the end
        // spheres already tested.
        if (std::abs(a) > 1e-12f) {
            const float disc = b * b - a * c;
            if (disc >= 0) {
                // The smaller root is the entry into the endless cylinder. For a capsule from
                // (0,0,0) to (0,2,0) of radius 0.5 and a ray from (3,1,0) along -x: a = 4, b =
                // -12, c = 35, disc = 4 and t = 2.5.
                const float t = (-b - std::sqrt(disc)) / a;
                const float along = md + t * nd;
                // The position along the axis is scaled by the axis length, so the far end is at
                // len2, not at 1.
                if (along >= 0 && along <= len2) keep(t);
            }
        }
    }
    return best;
}

float RayShape(Vector3 o, Vector3 dir, const Shape& s) {
    switch (s.kind) {
        case Kind::Sphere: return RaySphere(o, dir, s.center, s.radius);
        case Kind::Box: return RayBox(o, dir, s);
        case Kind::Capsule: return RayCapsule(o, dir, s);
    }
    return -1;
}

// Only a cheap filter ahead of the exact test, so bounds that merely touch still pass.
bool BoundsOverlap(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
           b.min.z <= a.max.z;
}

void Install() {
    World& world = World::Current();
    // Register comes through here each time; the check keeps one world from getting the hook twice
    // in a row.
    if (g_state.world == &world) return;
    g_state.world = &world;
    world.AddTriggerHook(&Physics::Simulate);
}

// A snapshot with raw pointers, meant to be used up before component callbacks run.
struct LiveCollider {
    Collider* collider;
    GameObject* body;
    WorldShape shape;
    Bounds bounds;
};

std::vector<LiveCollider> Gather() {
    // Dead references go first, because the loop below dereferences each one without a check.
    std::erase_if(g_state.colliders, [](const Ref<Collider>& r) { return !r; });
    std::vector<LiveCollider> live;
    for (const Ref<Collider>& ref : g_state.colliders) {
        Collider* c = ref.get();
        if (!c->isLive()) continue;
        live.push_back({c, &c->attachedBody(), c->worldShape(), c->bounds()});
    }
    return live;
}

void Deliver(GameObject* body, Collider* other, bool enter) {
    // A callback may add, disable or destroy components, so the list is copied as checked
    // references and each is tested again just before its call.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : body->components()) receivers.emplace_back(c.get());
    Ref<Collider> otherRef(other);
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled() || !otherRef) continue;
        World::Guard(c, [&] {
            if (enter) c->OnTriggerEnter(*otherRef);
            else c->OnTriggerExit(*otherRef);
        });
    }
}

}  // namespace

bool Physics::Overlaps(const WorldShape& a, const WorldShape& b) {
    // Ordering the kinds leaves six pairs to handle. This relies on the enum's order, and so does
    // the final return, which is reached only by two boxes.
    if (a.kind > b.kind) return Overlaps(b, a);
    // Kinds in order: Sphere < Capsule < Box.
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        const Vector3 d = a.center - b.center;
        return Within(Dot(d, d), a.radius + b.radius);
    }
    if (a.kind == Kind::Sphere && b.kind == Kind::Capsule) {
        const Vector3 d = a.center - ClosestOnSegment(a.center, b.a, b.b);
        return Within(Dot(d, d), a.radius + b.radius);
    }
    if (a.kind == Kind::Sphere && b.kind == Kind::Box) return Within(PointBoxDistance2(a.center, b), a.radius);
    if (a.kind == Kind::Capsule && b.kind == Kind::Capsule)
        return Within(SegmentSegmentDistance2(a.a, a.b, b.a, b.b), a.radius + b.radius);
    if (a.kind == Kind::Capsule && b.kind == Kind::Box) return Within(SegmentBoxDistance2(a.a, a.b, b), a.radius);
    return BoxBox(a, b);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    const float len = direction.magnitude();
    // Written this way round so that a NaN length is turned away along with a zero one.
    if (!(len > 0)) return hits;
    const Vector3 dir = direction / len;
    for (const LiveCollider& c : Gather()) {
        // The mask with 31 keeps the shift within an int's bits: layer 33 is tested as bit 1.
        if (!(layerMask & (1 << (c.collider->gameObject().layer() & 31)))) continue;
        const float t = RayShape(origin, dir, c.shape);
        if (t < 0 || t > maxDistance) continue;
        hits.push_back({c.collider, origin + dir * t, t});
    }
    // Hits at equal distance stay in registration order, so repeated queries agree.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    const auto hits = RaycastAll(origin, direction, maxDistance, layerMask);
    // On a miss, hit keeps whatever the caller had in it.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

void Physics::Register(Collider& collider) {
    Install();
    // Registering a collider twice has no effect, so it cannot appear twice in a snapshot.
    for (const Ref<Collider>& r : g_state.colliders)
        if (r.get() == &collider) return;
    g_state.colliders.emplace_back(&collider);
}

void Physics::Unregister(Collider& collider) {
    // Remembered contacts are left alone here; the next Simulate settles them.
    std::erase_if(g_state.colliders, [&](const Ref<Collider>& r) { return !r || r.get() == &collider; });
}

int Physics::liveColliderCount() {
    return static_cast<int>(std::count_if(g_state.colliders.begin(), g_state.colliders.end(),
                                          [](const Ref<Collider>& r) { return r && r->isLive(); }));
}

void Physics::Simulate() {
    std::vector<LiveCollider> live = Gather();
    // Sweep along z, the field's long axis: only colliders whose z extents overlap are compared.
    std::stable_sort(live.begin(), live.end(),
                     [](const LiveCollider& a, const LiveCollider& b) { return a.bounds.min.z < b.bounds.min.z; });

    std::map<BodyPair, Contact> now;
    std::vector<BodyPair> order;  // discovery order, for repeatable delivery
    for (std::size_t i = 0; i < live.size(); ++i) {
        // With the colliders sorted by their lowest z, the first one starting beyond this one's
        // end finishes the search. For extents 0..2, 1..3 and 5..6 only the first two are
        // compared.
        for (std::size_t j = i + 1; j < live.size() && live[j].bounds.min.z <= live[i].bounds.max.z; ++j) {
            const LiveCollider& a = live[i];
            const LiveCollider& b = live[j];
            if (a.body == b.body || !BoundsOverlap(a.bounds, b.bounds)) continue;
            const std::int64_t ida = a.body->GetInstanceID(), idb = b.body->GetInstanceID();
            const BodyPair key = ida < idb ? BodyPair{ida, idb} : BodyPair{idb, ida};
            // One contact stands for a pair of bodies however many of their colliders touch, so a
            // change of the touching collider alone raises no event.
            if (now.count(key) || !Overlaps(a.shape, b.shape)) continue;
            // The side with the lower id comes first, matching the key whatever order the sweep
            // met them in.
            const LiveCollider& first = ida < idb ? a : b;
            const LiveCollider& second = ida < idb ? b : a;
            now[key] = Contact{first.body, second.body, first.collider, second.collider};
            order.push_back(key);
        }
    }

    std::vector<Contact> exits, enters;
    for (const auto& [key, contact] : g_state.touching) {
        if (now.count(key)) continue;
        // Only a pair whose both sides are still live separated; a vanished side is just forgotten.
        if (contact.colliderA && contact.colliderB && contact.colliderA->isLive() && contact.colliderB->isLive())
            exits.push_back(contact);
    }
    // Reads from now, so it has to come before the move below.
    for (const BodyPair& key : order)
        if (!g_state.touching.count(key)) enters.push_back(now[key]);
    // The memory is updated and the events are copied out before any callback runs, so callbacks
    // that change the colliders do not disturb the loops below.
    g_state.touching = std::move(now);

    for (const Contact& c : exits) {
        // Each side is checked right before its own delivery, as the call before it may have
        // removed something. An exit needs the other collider only to exist, whereas an enter
        // below also needs it live.
        if (c.bodyA && c.colliderB) Deliver(c.bodyA.get(), c.colliderB.get(), false);
        if (c.bodyB && c.colliderA) Deliver(c.bodyB.get(), c.colliderA.get(), false);
    }
    for (const Contact& c : enters) {
        if (c.bodyA && c.colliderB && c.colliderB->isLive()) Deliver(c.bodyA.get(), c.colliderB.get(), true);
        if (c.bodyB && c.colliderA && c.colliderA->isLive()) Deliver(c.bodyB.get(), c.colliderA.get(), true);
    }
}

}  // namespace engine
