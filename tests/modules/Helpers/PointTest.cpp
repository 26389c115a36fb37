/*
 * Checks the integer points: arithmetic with each other and with float vectors, conversion, text,
 * hash codes and equality. Arithmetic and hash codes are expected to wrap on overflow, and
 * equality must not rely on the hash code alone.
 */
#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <unordered_set>

#include "modules/Helpers/Point2.h"
#include "modules/Helpers/Point3.h"

namespace {

TEST(Point2, ArithmeticIsComponentWiseAndWraps) {
    EXPECT_EQ(Point2(1, 2) + Point2(10, 20), Point2(11, 22));
    EXPECT_EQ(Point2(1, 2) - Point2(10, 20), Point2(-9, -18));
    EXPECT_EQ(Point2(3, -4) * 5, Point2(15, -20));
    // INT_MAX + 1 must give INT_MIN and INT_MIN - 1 must give INT_MAX; plain signed int arithmetic
    // would be undefined here.
    EXPECT_EQ(Point2(INT_MAX, INT_MIN) + Point2(1, -1), Point2(INT_MIN, INT_MAX));
    EXPECT_EQ(Point2(INT_MAX, 0) * 2, Point2(-2, 0));
}

TEST(Point2, FloatVectorsAreTruncatedTowardZeroFirst) {
    EXPECT_EQ(Point2(0, 0) + engine::Vector2(1.9f, -1.9f), Point2(1, -1));
    // The vector becomes (0, -2) before the subtraction, giving 5 - 0 = 5 and 5 + 2 = 7.
    // Subtracting first and truncating later would give 4 for x.
    EXPECT_EQ(Point2(5, 5) - engine::Vector2(0.99f, -2.5f), Point2(5, 7));
}

TEST(Point3, ArithmeticConversionsAndText) {
    EXPECT_EQ(Point3(1, 2, 3) + Point3(1, 1, 1), Point3(2, 3, 4));
    EXPECT_EQ(Point3(1, 2, 3) - Point3(1, 1, 1), Point3(0, 1, 2));
    EXPECT_EQ(2 * Point3(1, -2, 3), Point3(2, -4, 6));
    EXPECT_EQ(Point3(1, -2, 3) * 2, Point3(2, -4, 6));
    EXPECT_EQ(Point3(engine::Vector3(2.7f, -2.7f, 0.5f)), Point3(2, -2, 0));
    EXPECT_EQ(Point3(1, 1, 1) + engine::Vector3(-0.5f, 1.5f, -3.9f), Point3(1, 2, -2));
    EXPECT_EQ(static_cast<engine::Vector3>(Point3(-7, 0, 16777216)), engine::Vector3(-7.f, 0.f, 16777216.f));
    EXPECT_EQ(Point3(1, -2, 30).ToString(), "(1, -2, 30)");
    EXPECT_EQ(Point2(-1, 0).ToString(), "(-1, 0)");
}

TEST(Points, HashCodesWeighTheComponentsAndWrap) {
    // The weights are 1 for x, 10000 for y and 100000000 for z: 3 + 4 * 10000 = 40003.
    EXPECT_EQ(Point2(3, 4).GetHashCode(), 40003);
    EXPECT_EQ(Point3(3, 4, 5).GetHashCode(), 500040003);
    // 30 * 100000000 = 3000000000 exceeds INT_MAX, so the expected code is the wrapped negative
    // int.
    EXPECT_EQ(Point3(0, 0, 30).GetHashCode(), static_cast<int>(3000000000u));
}

TEST(Points, EqualityComparesTheComponentsEvenWhenHashCodesCollide) {
    const Point2 a(10000, 0), b(0, 1);
    ASSERT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.Equals(std::any(b)));
    EXPECT_TRUE(a.Equals(std::any(Point2(10000, 0))));
    // A boxed value of another type is unequal, even when its numbers or its hash code agree.
    EXPECT_FALSE(a.Equals(std::any(Point3(10000, 0, 0))));
    EXPECT_FALSE(a.Equals(std::any(10000)));
    const std::unordered_set<Point2> set{a, b};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
