// The second stronghold's swinging weights and walkers through the area
// group: a weight built from its "data", its pendulum and rotor places
// with exact zeros, each body with its own weight, one rattle a pass, its fireballs (none at interval 0),
// "swingdom" freezing both kinds, and a walker turning only beyond 32 px and
// hitting the player it touches for 7.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object171.h"
#include "game/definitions/values/object185.h"
#include "game/definitions/values/randoms.h"
#include "game/events/enemies/enemies.h"
#include "tests/game/events/second_stronghold/grabber_fixture.h"

namespace swing_obstacles_test {

class SwingTest : public grabber_fixture::HeardFixture {
protected:
    SwingTest() {
        set_flag(frames, LevelFlag::kSwingingWeights, true);
        set_flag(frames, LevelFlag::kStrongholdWalkers, true);
        player().set_position(-5000, -5000);
    }
    // A weight's body placed by the room at (x, y).
    Sprite& weight_body(const char* data, double id = 7, int x = 1000, int y = 200) {
        Sprite& body = place(kNpcList, x, y);
        set_value(body, kNpcType, kSwingWeightNpc);
        set_value(body, kNpcSet, 1);
        set_value(body, kNpcId, id);
        set_value(body, kNpcOnScreen, 1);
        set_string(body, kNpcStrData, data);
        return body;
    }
    // Its weight, once its set-up has run and committed.
    Sprite& weight_of(const Sprite& body) {
        return *first_instance_where(frames, kObject171List, [&](const Sprite& s) {
            return value(s, kSwingWeightBodyId) == value(body, kNpcId);
        });
    }
    int links_of(double id) {
        int n = 0;
        each_instance(frames, kEffectsList, [&](const Sprite& e) {
            n += value(e, kEffectsType) == kSwingChainEffect && value(e, kEffectsVariable) == id ? 1 : 0;
        });
        return n;
    }
};

TEST_F(SwingTest, AWeightIsBuiltFromItsData) {
    Sprite& body = weight_body("x,90,45,60,100,0,30,0.5");
    step();
    const Sprite& w = weight_of(body);
    const struct {
        int k;
        double x;
    } values[] = {{kSwingWeightSpeed, 90},   {kSwingWeightAmplitude, 60}, {kSwingWeightLength, 100},
                  {kSwingWeightMode, 0},     {kSwingWeightFireInterval, 30}, {kSwingWeightPivotX, 1000},
                  {kSwingWeightPivotY, 200}};
    for (const auto& v : values) EXPECT_EQ(value(w, v.k), v.x) << v.k;
    EXPECT_EQ(value(body, kNpcSet), 2);
    EXPECT_EQ(value(body, kNpcMaxHealth), 140);
    EXPECT_EQ(value(body, kNpcQuads), 5);
    EXPECT_EQ(string(body, kNpcStrWeaknesses), kWeaknessesOpen);
    EXPECT_EQ(body.get_scaled_width(), 60);
    EXPECT_EQ(body.get_frame(), 2);
    EXPECT_EQ(w.get_index_in_layer() + 1, player_sprite(frames).get_index_in_layer()) << "just behind the player";
    EXPECT_EQ(links_of(7), 4) << "one link per started 32 px";
    std::vector<double> places;
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        places.push_back(value(e, kEffectsVariable2));
        EXPECT_TRUE(e.is_animation("Default2"));
        EXPECT_EQ(e.get_frame(), 117) << "a chain link";
    });
    EXPECT_EQ(places, (std::vector<double>{0.25, 0.5, 0.75, 1}));
}

TEST_F(SwingTest, EveryStartedThirtyTwoPixelsGetALink) {
    const struct {
        const char* data;
        int links;
    } cases[] = {{"x,0,0,0,0,0,0,", 0}, {"x,0,0,0,20,0,0,", 1}, {"x,0,0,0,32,0,0,", 1}, {"x,0,0,0,33,0,0,", 2}};
    double id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        weight_body(c.data, id);
        step();
        EXPECT_EQ(links_of(id), c.links);
        ++id;
    }
}

// Turning speed 0: the pendulum hangs at amplitude × sin(W) + 90 below its
// pivot, straight below it at W 0; the rotor at W 90 and 180 lies exactly
// below and beside its pivot.
TEST_F(SwingTest, PendulumAndRotorPlacesHaveExactZeros) {
    const struct {
        const char* data;
        double x, y;
    } cases[] = {{"x,0,0,30,100,0,0,", 1000, 300}, {"x,0,90,0,100,1,0,", 1000, 300}, {"x,0,180,0,100,1,0,", 900, 200}};
    double id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        Sprite& body = weight_body(c.data, id++);
        step();
        step();
        EXPECT_EQ(value(body, kNpcX), c.x);
        EXPECT_EQ(value(body, kNpcY), c.y);
        EXPECT_EQ(weight_of(body).exact_x, c.x) << "the weight drawn on the body";
        body.destroy();
        set_value(body, kNpcType, 0);
    }
}

// Two weights at once, the second body placed first: each body swings by
// its own weight (a pendulum, a rotor) and each weight is drawn on its own
// body.
TEST_F(SwingTest, EachBodySwingsByItsOwnWeightAndEachWeightIsDrawnOnItsOwnBody) {
    Sprite& rotor = weight_body("x,0,180,0,100,1,0,", 2, 2000, 200);
    Sprite& pendulum = weight_body("x,0,0,30,100,0,0,", 1, 1000, 200);
    step();
    step();
    EXPECT_EQ(value(pendulum, kNpcX), 1000);
    EXPECT_EQ(value(pendulum, kNpcY), 300);
    EXPECT_EQ(value(rotor, kNpcX), 1900);
    EXPECT_EQ(value(rotor, kNpcY), 200);
    EXPECT_EQ(weight_of(pendulum).exact_x, 1000);
    EXPECT_EQ(weight_of(pendulum).exact_y, 300);
    EXPECT_EQ(weight_of(rotor).exact_x, 1900);
    EXPECT_EQ(weight_of(rotor).exact_y, 200);
    // Their turns: the still pendulum's links hang level; the rotor's lie
    // along its arm at 180 and its weight wobbles 15 x sin(8 x 180), none.
    const float wobble = weight_of(rotor).get_angle();
    EXPECT_NEAR(std::min(wobble, 360 - wobble), 0, 1e-3) << "upright, or a whole turn round";
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsType) != kSwingChainEffect) return;
        EXPECT_EQ(e.get_angle(), value(e, kEffectsVariable) == 2 ? 180 : 0) << value(e, kEffectsVariable);
    });
}

// One rattle each time the weight passes the bottom (pendulum) or once a
// turn (rotor), at -6 dB: the rotor's at 0.45, the pendulum's at 0.4 up by
// a draw of r(150) thousandths, here its top.
TEST_F(SwingTest, OneRattlePerPass) {
    const struct {
        const char* data;
        int ticks, rattles;
        double rate;
    } cases[] = {{"x,360,0,0,100,1,0,", 120, 2, 0.45}, {"x,180,0,40,100,0,0,", 240, 4, 0.549}};
    const std::uint32_t top = level_frame::seed_for({{150, 149}});
    double id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        Sprite& body = weight_body(c.data, id++);
        int rattles = 0;
        for (int i = 0; i < c.ticks; ++i) {
            quiet();
            random_seed = top;
            const double heard_at = body.exact_x;  // where the body stood as the tick began
            step();
            rattles += plays(12);
            if (plays(12) > 0) {
                EXPECT_EQ(level_frame::TestSoundBank::heard(12), (level_frame::TestSoundBank::Heard{12, c.rate, -6}));
                EXPECT_EQ(level_frame::TestSoundBank::pan_of(12),
                          sound_pan(frames, heard_at))
                    << "from the body";
            }
        }
        EXPECT_EQ(rattles, c.rattles);
        body.destroy();
        set_value(body, kNpcType, 0);
    }
}

// Interval 30 with a start at half of it fires after 15 ticks, then every
// 30; interval 0 never fires.
TEST_F(SwingTest, FireballsAtTheirIntervalAndNoneAtZero) {
    const struct {
        const char* data;
        int fired;
    } cases[] = {{"x,0,0,0,100,0,30,0.5", 2}, {"x,0,0,0,100,0,0,0.5", 0}, {"x,0,0,0,100,0,0,", 0}};
    double id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        Sprite& body = weight_body(c.data, id++);
        int fired = 0;
        for (int i = 0; i < 50; ++i) {
            quiet();
            ++frames.loop_count;
            frames.frame_time += level_frame::kTick;
            tick();
            // Each fireball with its flash ("Explosion 3") 20 below the
            // hanging weight, heard at 74 at 1.7, -4 dB.
            int now = 0;
            int flashes = 0;
            for (Sprite* e : made(kEffectsList)) {
                if (value(*e, kEffectsType) != kMassFireballEffect && !e->is_animation("Explosion 3")) continue;
                now += value(*e, kEffectsType) == kMassFireballEffect ? 1 : 0;
                flashes += e->is_animation("Explosion 3") ? 1 : 0;
                EXPECT_EQ(e->exact_x, 1000);
                EXPECT_EQ(e->exact_y, 300 + 20);
                EXPECT_EQ(layer_index_of(*e), kLayerSprites);
                if (value(*e, kEffectsType) == kMassFireballEffect) {
                    // A "Fireball" at half the size it is made at (122),
                    // falling at 100.
                    EXPECT_TRUE(e->is_animation("Fireball"));
                    EXPECT_EQ(e->get_scaled_width(), 61);
                    EXPECT_EQ(e->get_scaled_height(), 61);
                    EXPECT_EQ(value(*e, kEffectsGravity), 100);
                } else {
                    EXPECT_EQ(value(*e, kEffectsAnimDestroy), 1) << "the flash gone at its last frame";
                }
            }
            EXPECT_EQ(flashes, now);
            if (now > 0) {
                EXPECT_EQ(level_frame::TestSoundBank::heard(74), (level_frame::TestSoundBank::Heard{74, 1.7, -4}));
                EXPECT_EQ(level_frame::TestSoundBank::pan_of(74),
                          sound_pan(frames, body.exact_x))
                    << "from the body";
            }
            fired += now;
            frames.commit_new_instances();
        }
        EXPECT_EQ(fired, c.fired);
        body.destroy();
        set_value(body, kNpcType, 0);
    }
}

// A weight whose body explodes goes, with a burst of flames up from the
// body's centre in front, and its chain's links scatter: each at -2500,
// opacity 600 fading 300, along r(1600) - 800 with -200 - r(600) of
// gravity. Each row's seed takes one of the first link's draws to its top.
TEST_F(SwingTest, AnExplodingWeightGoesWithABurstAndItsLinksScatter) {
    constexpr double f = std::numeric_limits<double>::quiet_NaN();
    const struct {
        level_frame::Draws draws;
        std::vector<double> want;  // the first link's way and gravity
    } cases[] = {{{{1600, 1599}}, {799, f}}, {level_frame::draws_after(1, {{600, 599}}), {f, -799}}};
    double id = 1;
    for (const auto& c : cases) {
        Sprite& body = weight_body("x,0,0,0,100,0,0,", id);
        set_value(body, kNpcOnScreen, 0);  // no rattle drawn
        step();
        ASSERT_EQ(links_of(id), 4);
        const Sprite& weight = weight_of(body);
        set_value(body, kNpcVulnerable, kEnemyExploding);
        random_seed = level_frame::seed_for(c.draws);
        tick();
        EXPECT_TRUE(is_destroyed(weight));
        std::vector<double> burst;  // from the centre x, y; layer, kind, way, length, width, values 8, 9 and 11
        for (const Sprite* r : made(kRandomsList)) {
            burst.insert(burst.end(), {r->exact_x - box_centre_x(body), r->exact_y - box_centre_y(body),
                                       static_cast<double>(layer_index_of(*r)), value(*r, kRandomsValue2),
                                       value(*r, kRandomsValue3), value(*r, kRandomsValue4),
                                       value(*r, kRandomsValue5), value(*r, kRandomsValue8),
                                       value(*r, kRandomsValue9), value(*r, kRandomsValue11)});
        }
        EXPECT_EQ(burst, (std::vector<double>{0, 0, kLayerFront, kTrailEmitter, -90, 200, 128, 200, -90, 0.35}));
        std::vector<const Sprite*> links;
        each_instance(frames, kEffectsList, [&](const Sprite& e) {
            if (value(e, kEffectsType) == kSwingChainEffect && value(e, kEffectsVariable) == id) links.push_back(&e);
        });
        ASSERT_EQ(links.size(), 4u);
        for (const Sprite* l : links) {
            EXPECT_EQ(value(*l, kEffectsMoveSpeed), -2500);
            EXPECT_EQ(value(*l, kEffectsOpacity), 600);
            EXPECT_EQ(value(*l, kEffectsSubOpacity), 300);
        }
        const std::vector<double> got{value(*links[0], kEffectsMoveDir), value(*links[0], kEffectsGravity)};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        frames.commit_new_instances();
        body.destroy();
        set_value(body, kNpcType, 0);
        ++id;
    }
}

TEST_F(SwingTest, TouchingTheWeightHurtsUnlessSwingdom) {
    for (bool dom : {false, true}) {
        SCOPED_TRACE(dom);
        if (dom) w.insert(kSwingDom, 1);
        Sprite& body = weight_body("x,90,0,0,0,1,0,", dom ? 2 : 1);
        step();
        const double angle = value(weight_of(body), kSwingWeightAngle);
        player().set_position(body.exact_x, body.exact_y);
        tick();
        int hits = 0;
        for (Sprite* r : made(kRandomsList)) hits += value(*r, kRandomsValue2) == 10 ? 1 : 0;
        EXPECT_EQ(hits, dom ? 0 : 1);
        EXPECT_EQ(value(weight_of(body), kSwingWeightAngle) == angle, dom) << "frozen";
        frames.commit_new_instances();
        body.destroy();
        set_value(body, kNpcType, 0);
        player().set_position(-5000, -5000);
    }
}

TEST_F(SwingTest, AWalkerTurnsOnlyBeyondThirtyTwoPixelsAndHurtsThePlayerItTouches) {
    Sprite& walker = place(kNpcList, 1000, 500);
    set_value(walker, kNpcType, kStrongholdWalkerNpc);
    set_value(walker, kNpcSet, 1);
    set_value(walker, kNpcId, 3);
    set_value(walker, kNpcX, 1000);
    set_value(walker, kNpcY, 500);
    set_value(walker, kNpcDirection, -1);
    step();
    EXPECT_EQ(string(walker, kNpcStrWeaknesses), kWeaknessesOpen);
    {
        const Sprite* picture = first_instance_where(
            frames, kObject185List, [](const Sprite& s) { return value(s, kWalkerSpriteBodyId) == 3; });
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->get_index_in_layer() + 1, player_sprite(frames).get_index_in_layer())
            << "just behind the player";
    }
    player().set_position(1020, -5000);
    step();
    EXPECT_EQ(value(walker, kNpcDirection), -1) << "within 32 px it walks on";
    player().set_position(1040, -5000);
    step();
    EXPECT_EQ(value(walker, kNpcDirection), 1);
    // Hurt, its picture shakes r(17) - 8 across and r(9) down from the body
    // (from a seed at the tops of both) and shows red.
    set_value(walker, kNpcVulnerable, -10);
    random_seed = level_frame::seed_for({{17, 16}, {9, 8}});
    step();
    const Sprite* picture = first_instance_where(
        frames, kObject185List, [](const Sprite& s) { return value(s, kWalkerSpriteBodyId) == 3; });
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->exact_x, round_half_up(value(walker, kNpcX)) + 8);
    EXPECT_EQ(picture->exact_y, round_half_up(value(walker, kNpcY)) + 8);
    EXPECT_EQ(picture->blend_color.g, 0) << "red";
    set_value(walker, kNpcVulnerable, 0);
    // The player's hits of 7 a step makes.
    const auto hits_of_7 = [&] {
        int hits = 0;
        for (Sprite* r : step_made(kRandomsList)) {
            hits += value(*r, kRandomsValue2) == 7 && value(*r, kRandomsValue3) == kHitPlayer ? 1 : 0;
        }
        return hits;
    };
    EXPECT_EQ(hits_of_7(), 0) << "apart";
    player().set_position(walker.exact_x, walker.exact_y);
    EXPECT_EQ(hits_of_7(), 1) << "the walker hits the player it touches";
    w.insert(kSwingDom, 1);
    const double x = value(walker, kNpcX);
    EXPECT_EQ(hits_of_7(), 0) << "swingdom stops its touch";
    EXPECT_EQ(value(walker, kNpcX), x) << "and freezes the walker";
}

}  // namespace swing_obstacles_test
