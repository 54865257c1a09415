// The dragon's drawing holds together at every speed its following allows: on a long automatic run
// the fills of its pieces (head, neck, body segments, tail) overlap their neighbours in every drawn
// frame, so no gap ever opens between them, and the wings stay on their segment.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "DragonFixture.h"
#include "autoplay/Session.h"
#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "engine/core/Interpolation.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Shapes.h"
#include "engine/testing/HeadlessGame.h"

namespace {

constexpr float kOutline = 2.5f;  // how far an outline drawing reaches outside its piece's fill

// A piece's fill as drawn: an ellipse along the piece, or a circle.
struct Fill {
    sky::Vec2 centre;
    float angle = 0;  // radians
    sky::Vec2 half;   // half length along the piece, half thickness
    bool covers(sky::Vec2 p) const {
        const sky::Vec2 d = p - centre;
        const float c = std::cos(angle), s = std::sin(angle);
        const float x = (c * d.x + s * d.y) / half.x, y = (-s * d.x + c * d.y) / half.y;
        return x * x + y * y <= 1;
    }
};

// The direction of a transform's x axis in the picture, radians.
float drawnAngle(const sky::Transform& t, const sky::DrawShift& shift) {
    const sky::Vec3 x = t.rotation() * sky::Vec3{1, 0, 0};
    return std::atan2(x.y, x.x) + std::atan2(shift.sin, shift.cos);
}

// The fill inside the outline drawing carried by `outline`, where the picture draws it.
Fill fillOf(const sky::SceneObject& outline) {
    const sky::Transform& t = outline.transform();
    const sky::DrawShift shift = sky::Interpolation::shiftOf(t);
    const auto* look = outline.getComponent<sky::SpriteRenderer>();
    const sky::Vec2 size = look ? look->drawSize() : sky::Vec2{};
    return {
        shift.apply(t.position().xy()), drawnAngle(t, shift), {size.x / 2 - kOutline, size.y / 2 - kOutline}};
}

sky::Vec2 drawnPosition(const sky::Transform& t) {
    return sky::Interpolation::shiftOf(t).apply(t.position().xy());
}

// The first place where the drawn pieces (head and neck, body segments, tail) leave a gap between
// two neighbours, or empty when they all overlap.
std::string firstGapOf(const Kulka& dragon) {
    // The head is drawn at least as large as the dragon's own circle; its neck goes with it.
    const sky::SceneObject* neck = dragon.Glowa->object().findChild("NeckOutline");
    if (!neck) return "no neck outline";
    const float headRadius = dragon.getComponent<sky::CircleCollider>()->radius();
    const sky::Vec2 headAt = drawnPosition(dragon.transform());
    const Fill skull{headAt, 0, {headRadius, headRadius}};
    std::vector<Fill> pieces{fillOf(*neck)};
    for (const sky::Ref<KulaOgon>& seg : dragon.WagonLista) {
        const sky::SceneObject* outline = seg->SprajktKont->object().findChild("Outline");
        if (!outline) return "no outline on " + seg->object().name();
        pieces.push_back(fillOf(*outline));
    }
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const Fill &ahead = pieces[i], &behind = pieces[i + 1];
        const sky::Vec2 from = i == 0 ? headAt : ahead.centre;
        for (int k = 0; k <= 20; ++k) {
            const sky::Vec2 p = from + (behind.centre - from) * (static_cast<float>(k) / 20);
            if (ahead.covers(p) || behind.covers(p) || (i == 0 && skull.covers(p))) continue;
            std::ostringstream gap;
            gap << "behind piece " << i << ", " << (behind.centre - from).length() << " units apart";
            return gap.str();
        }
    }
    return {};
}

}  // namespace

TEST(BodyLook, NoGapOpensBetweenThePiecesAndTheWingsStayOnTheirSegment) {
    sky::test::HeadlessGame game;
    // The program's automatic session: through the menus into the runs, past sheep at the castle,
    // and on past the first level, where bursts out of the ground reach the dragon's fastest climbs.
    skyburrow::Session session(true);
    float topSpeed = 0;
    int framesLooked = 0, gaps = 0;
    std::string firstGap;
    while (game.engine().time().time < 100) {
        session.beforeFrame(game.engine());
        game.step();
        const Kulka* dragon = Kulka::instance.get();
        if (!dragon || dragon->WagonLista.empty() || !dragon->Glowa) continue;
        topSpeed = std::max(topSpeed, dragon->Rig->velocity().length());
        if (const std::string gap = firstGapOf(*dragon); !gap.empty() && gaps++ == 0)
            firstGap = gap + " at " + std::to_string(game.engine().time().time) + " s";

        const sky::Transform* wings = dragon->myWings.get();
        const KulaOgon* carrier = dragon->WagonLista[static_cast<size_t>(dragon->GdzieWings)].get();
        ASSERT_TRUE(wings && carrier);
        EXPECT_EQ(wings->parent(), &carrier->transform());
        EXPECT_LT((drawnPosition(*wings) - drawnPosition(carrier->transform())).length(), 0.01f);
        ++framesLooked;
    }
    EXPECT_GT(framesLooked, 3000) << "a long run is looked at";
    EXPECT_GT(topSpeed, 1000) << "the run reaches the dragon's top speeds";
    EXPECT_EQ(gaps, 0) << "first: " << firstGap;
}

// A burst out of the ground throws the head up faster than the automatic runs reliably do: the body
// must still hang together behind it.
class BodyLookClimb : public dragontest::DragonFixture {};

TEST_F(BodyLookClimb, AFastBurstUpwardsKeepsTheBodyTogether) {
    Kulka& dragon = hovering();
    game.step(30);
    for (const float climb : {400.0f, 1700.0f, 2500.0f}) {
        SCOPED_TRACE(climb);
        for (int frame = 0; frame < 40; ++frame) {
            dragon.Rig->setVelocity({500, climb});
            game.step();
            const std::string gap = firstGapOf(dragon);
            ASSERT_TRUE(gap.empty()) << gap << " after " << frame << " frames";
        }
    }
}
