// Splitting outlines into the convex pieces Box2D takes: the pieces must cover the outline exactly.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/detail/Polygon.h"

namespace {

using sky::Vec2;
using sky::physics_detail::convexPieces;
using sky::physics_detail::twiceArea;

// Corners lie at equal angle steps counter-clockwise, even ones at the outer radius and odd ones
// at the inner. star(12, 50, 20) has 24 corners, and every second one is a notch, so the outline
// cannot pass as a single convex piece.
std::vector<Vec2> star(int tips, float outer, float inner) {
    std::vector<Vec2> p;
    for (int i = 0; i < 2 * tips; ++i) {
        float a = 3.14159265f * i / tips;
        float r = i % 2 ? inner : outer;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// A ground profile: hills on top, flat bottom, drawn clockwise like a hand-made outline might be.
std::vector<Vec2> ground(int n) {
    std::vector<Vec2> p;
    // The top height stays between 45 and 155 (100 plus or minus 40 and 15), well above the floor
    // at -50, so the outline cannot cross itself whatever n is.
    for (int i = n - 1; i >= 0; --i)
        p.push_back({i * 20.0f, 100 + 40 * std::sin(i * 0.3f) + 15 * std::sin(i * 1.7f)});
    p.push_back({0, -50});
    p.push_back({(n - 1) * 20.0f, -50});
    return p;
}

std::vector<Vec2> comb(int teeth) {
    std::vector<Vec2> p{{0, 0}, {teeth * 20.0f, 0}};
    // Each turn adds a 20-wide cell with a 4-wide slot cut from y 60 down to 15. The last point of
    // one cell equals the first of the next, so comb(9) also feeds in eight repeated points.
    for (int t = teeth - 1; t >= 0; --t) {
        p.push_back({t * 20.0f + 20, 60});
        p.push_back({t * 20.0f + 12, 60});
        p.push_back({t * 20.0f + 12, 15});
        p.push_back({t * 20.0f + 8, 15});
        p.push_back({t * 20.0f + 8, 60});
        p.push_back({t * 20.0f, 60});
    }
    return p;
}

TEST(PolygonSplit, PiecesAreSmallConvexAndCoverTheOutline) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
    };
    const Case cases[] = {
        {"square with a repeated and a collinear point",
         {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}}},
        {"twelve-point star", star(12, 50, 20)},
        {"comb of nine teeth", comb(9)},
        {"hilly ground of 120 points", ground(120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Vec2>> pieces;
        std::string reason;
        ASSERT_TRUE(convexPieces(c.outline, 8, pieces, reason)) << reason;
        double total = 0;
        for (auto& piece : pieces) {
            ASSERT_GE(piece.size(), 3u);
            ASSERT_LE(piece.size(), 8u);
            for (size_t i = 0; i < piece.size(); ++i) {
                Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
                // The cross product must be above 0, not just non-negative: (0,0), (5,0), (10,0)
                // gives 0, so a collinear or repeated corner left in a piece fails here.
                EXPECT_GT((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), 0)
                    << "convex, counter-clockwise";
            }
            total += twiceArea(piece);
        }
        // A gap lowers the sum and an overlap raises it. The tolerance is relative because the
        // outlines differ greatly in size.
        EXPECT_NEAR(total, std::fabs(twiceArea(c.outline)), 1e-3 * std::fabs(twiceArea(c.outline)));
    }
}

TEST(PolygonSplit, BadOutlinesSayWhy) {
    struct Case {
        std::vector<Vec2> outline;
        const char* reason;
    };
    // Three points on one line count as too few corners. The third outline's diagonals cross at
    // (5,5).
    const Case cases[] = {
        {{{0, 0}, {1, 1}}, "fewer than three distinct corners"},
        {{{0, 0}, {1, 0}, {2, 0}}, "fewer than three distinct corners"},
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, "the outline crosses itself"},
        {{{0, 0}, {NAN, 0}, {0, 1}}, "a point is not a finite number"},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vec2>> pieces;
        std::string reason;
        EXPECT_FALSE(convexPieces(c.outline, 8, pieces, reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_TRUE(pieces.empty());
    }
}

}  // namespace
