// The city boss's tail slam (its warning, its hurting tail, its end) and
// head shots (their spacing, the head overlay, the shots without a head
// target, the puffs).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/game/events/stronghold_city/mother_moves_fixture.h"

namespace mother_attacks_test {

using mother_moves_test::MotherMovesFixture;
using mother_moves_test::Places;
using mother_moves_test::Sounds;

class AttacksFixture : public MotherMovesFixture {
public:
    void start(double state) {
        call_cityone_routine_all_object69(frames);
        set_key(kMotherAnimation, state);
        set_key(kMotherBusy, 1);
    }
    int projectiles_made() {
        return made_where(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kThrownDebrisEffect; });
    }
};

class MotherAttacksTest : public ::testing::Test, public AttacksFixture {};

// The warning plays once on each entry into [50, 55), then the slam's
// thud; a long tick that carries the timer past it slams at once, without
// the warning, with smoke under every tail segment.
TEST_F(MotherAttacksTest, TheWarningSoundsOncePerEntryUnlessALongTickSkipsIt) {
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        start(kMotherTailSlam);
        set_key(kMotherAnimVar1, 49.9);
        Sounds all_heard;
        for (int t = 0; t < 10; ++t) {
            tick([&] { animate(); });
            for (const auto& h : heard()) all_heard.push_back(h);
        }
        EXPECT_EQ(all_heard, (Sounds{{80, 0.65, 4}, {23, 0.5, 4}}));
        EXPECT_NEAR(key(kMotherAnimVar1), 76, 1e-9) << "slammed at 58: 75, then 1 a tick";
        for (int t = 0; t < 3; ++t) tick([&] { animate(); });
    }
    start(kMotherTailSlam);
    set_key(kMotherAnimVar1, 40);
    frame_delta = 0.5;
    // The first segment's smoke rises at the top of 100 + r(150).
    random_seed = level_frame::seed_for({{150, 149}});
    tick([&] { animate(); });
    frame_delta = level_frame::kTick;
    EXPECT_EQ(heard(), (Sounds{{23, 0.5, 4}}));
    EXPECT_EQ(pans(), (std::vector<double>{sound_pan(frames, key(kMotherMainX))})) << "from the main point";
    EXPECT_EQ(key(kMotherAnimVar1), 75);
    EXPECT_EQ(shake(), 20);
    EXPECT_EQ(shake_strength(), 20);
    Places tail;
    each_part(kMotherTailSegment, [&](Sprite& segment) {
        tail.emplace_back(static_cast<int>(segment.exact_x), segment.get_box_edge(3));
    });
    ASSERT_FALSE(tail.empty());
    EXPECT_EQ(places_made(kEffectsList), tail) << "smoke under each segment, at whole pixels";
    const std::vector<Sprite*> smoke = level_frame::LevelFrameFixture::made(kEffectsList);
    ASSERT_FALSE(smoke.empty());
    EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 249);
    for (const Sprite* e : smoke) {
        EXPECT_EQ(value(*e, kEffectsMoveDir), -90) << "straight up";
        EXPECT_EQ(layer_index_of(*e), kLayerFront);
        EXPECT_EQ(value(*e, kEffectsAnimDestroy), 1) << "gone at its last frame";
    }
}

// From the strike on, every tail segment touching the player makes a hit
// box on the player, every tick; before it, none.
TEST_F(MotherAttacksTest, TheTailHurtsOnContactFromTheStrikeOn) {
    // Two segments on the player, both turned a quarter as the rig left
    // them (segments 1 and 5 of the chain).
    each_part(kMotherTailSegment, [&](Sprite& segment) {
        const double p = value(segment, kCityRigGroupIndex);
        if (p != 1 && p != 5) return;
        make_solid(segment, "Mother");
        segment.set_position(box_centre_x(*player), box_centre_y(*player));
    });
    struct Case {
        double a1;
        int hits;
    };
    for (const Case& c : {Case{30, 0}, Case{60, 2}, Case{100, 2}, Case{101, 2}}) {
        SCOPED_TRACE(c.a1);
        start(kMotherTailSlam);
        set_key(kMotherAnimVar1, c.a1);
        tick([&] { animate(); });
        EXPECT_EQ(player_hits_made(), c.hits);
        // Each at the player's centre, at whole pixels.
        const Places centre(c.hits, {static_cast<int>(player->exact_x),
                                     static_cast<int>(player->exact_y - static_cast<float>(player->get_scaled_height() * 0.5f))});
        EXPECT_EQ(places_made(kRandomsList), centre);
    }
}

// At 155 the slam ends with a turn-hop toward the player while the action
// runs facing away; otherwise with the reset and the action over.
TEST_F(MotherAttacksTest, TheSlamEndsInATurnHopOrTheReset) {
    struct Case {
        const char* name;
        double busy, facing;
        bool turns;
    };
    for (const Case& c : {Case{"facing away", 1, -1, true}, Case{"facing the player", 1, 1, false},
                          Case{"not busy", 0, -1, false}}) {
        SCOPED_TRACE(c.name);
        AttacksFixture f;
        f.start(kMotherTailSlam);
        f.set_key(kMotherBusy, c.busy);
        f.set_key(kMotherMainD, c.facing);
        f.player->set_position(f.key(kMotherMainX) + 300, 400);
        f.set_key(kMotherAnimVar1, 154.5);
        f.tick([&] { f.animate(); });
        EXPECT_EQ(f.key(kMotherAnimation), c.turns ? kMotherHop : kMotherIdle);
        EXPECT_EQ(f.key(kMotherBusy), c.turns ? 1 : 0);
        EXPECT_EQ(f.key(kMotherTurn), c.turns ? 1 : 0);
        EXPECT_EQ(f.key(kMotherAnimVar1), 0);
        EXPECT_EQ(global(f.frames, kGlobalCounter), c.turns ? 1 : 0);
        if (c.turns) {
            EXPECT_EQ(f.key(kMotherJump1), 1);
            EXPECT_EQ(f.key(kMotherJumpHeight), 300);
            EXPECT_EQ(f.key(kMotherJumpGoX), f.key(kMotherMainX));
        }
        EXPECT_EQ(value(*f.first_part(kMotherTailSegment), kCityRigEasing), 15);
    }
}

// Four shots, 70 ticks apart (50 with global value 76 at 1), each a
// projectile along the facing; the head overlay shows from the opening to
// the closing only; the state ends after the close.
TEST_F(MotherAttacksTest, FourShotsSpacedByTheGameMode) {
    struct Case {
        double mode;
        int spacing, end;
    };
    for (const Case& c : {Case{0, 70, 500}, Case{1, 50, 420}}) {
        SCOPED_TRACE(c.mode);
        AttacksFixture f;
        set_global(f.frames, kGlobalDifficulty, c.mode);
        f.set_key(kMotherMainD, -1);
        f.start(kMotherHeadShots);
        std::vector<int> shots;
        std::vector<bool> shown;
        int projectiles = 0;
        Sounds all_heard;
        const Sprite& head = *f.first_npc(kMotherHeadTarget);
        const auto no_puff = [](const Sprite& e) { return value(e, kEffectsAnimDestroy) != 1; };
        const int ticks = f.ticks_until([&] { f.animate(); },
                                        [&] {
                                            const int made = f.projectiles_made();
                                            projectiles += made;
                                            for (const auto& h : f.heard()) all_heard.push_back(h);
                                            if (made > 0) {
                                                shots.push_back(static_cast<int>(shown.size()) + 1);
                                                // The projectile, then the muzzle flash and the
                                                // blast above it, from the head target.
                                                const double x = head.exact_x, y = head.exact_y;
                                                EXPECT_EQ(f.places_made(kEffectsList, no_puff),
                                                          (Places{{x, y - 28}, {x, y - 48}}));
                                                EXPECT_EQ(f.places_made(kRandomsList), (Places{{x, y - 48}}));
                                                EXPECT_EQ(f.pans(), (std::vector<double>{sound_pan(f.frames, x)}))
                                                    << "the shot heard from the head target";
                                                // Thrown the way the creature faces, on Front,
                                                // the flash and the blast there too.
                                                for (const Sprite* e :
                                                     f.level_frame::LevelFrameFixture::made(kRandomsList)) {
                                                    EXPECT_EQ(layer_index_of(*e), kLayerFront);
                                                    // A blast of "Explosion 2" pieces.
                                                    EXPECT_EQ(value(*e, kRandomsValue2), 15);
                                                    EXPECT_EQ(value(*e, kRandomsValue1), 8);
                                                    EXPECT_EQ(value(*e, kRandomsValue8), 500);
                                                    EXPECT_EQ(string(*e, kRandomsStrString), "Explosion 2");
                                                }
                                                for (const Sprite* e :
                                                     f.level_frame::LevelFrameFixture::made(kEffectsList)) {
                                                    if (no_puff(*e)) {
                                                        EXPECT_EQ(layer_index_of(*e), kLayerFront);
                                                    }
                                                    // The flash at frame 12, fading by 300 as it
                                                    // shrinks by 900.
                                                    if (no_puff(*e) && value(*e, kEffectsType) != kThrownDebrisEffect) {
                                                        EXPECT_EQ(e->get_frame(), 12);
                                                        EXPECT_EQ(value(*e, kEffectsResize), -900);
                                                        EXPECT_EQ(value(*e, kEffectsSubOpacity), 300);
                                                    }
                                                    if (value(*e, kEffectsType) != kThrownDebrisEffect) continue;
                                                    EXPECT_EQ(value(*e, kEffectsMoveDir), f.key(kMotherMainD) * 1000);
                                                    EXPECT_EQ(value(*e, kEffectsVariable2), 1);
                                                    EXPECT_EQ(value(*e, kEffectsVariable4), 10);
                                                    EXPECT_EQ(layer_index_of(*e), kLayerFront);
                                                }
                                            }
                                            shown.push_back(f.head_overlay()->is_visible());
                                            return f.key(kMotherAnimation) != kMotherHeadShots;
                                        });
        ASSERT_EQ(shots.size(), 4u);
        EXPECT_NEAR(shots[0], 180, 1);
        for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], c.spacing, 1);
        EXPECT_NEAR(ticks, c.end, 2);
        EXPECT_EQ(projectiles, 4);
        EXPECT_EQ(all_heard, (Sounds(4, {52, 0.75, -4})));
        EXPECT_EQ(f.key(kMotherBusy), 0);
        // Shown from a1 155 (tick 135) to the close (a1 220), but for the
        // first shot's tick: the aim is over and the tremble not yet begun.
        const int open = static_cast<int>(std::find(shown.begin(), shown.end(), true) - shown.begin()) + 1;
        const int close = shots[3] + (c.mode == 0 ? 90 : 70);
        EXPECT_NEAR(open, 135, 1);
        for (int t = 1; t <= ticks; ++t) {
            const bool open_now = t >= open && t < close && t != shots[0];
            if (std::abs(t - close) > 1) {
                EXPECT_EQ(shown[t - 1], open_now) << "tick " << t;
            }
        }
        EXPECT_EQ(f.first_part(kMotherHead)->get_frame(), 5) << "closed";
    }
}

TEST_F(MotherAttacksTest, TheHeadOpensOnFrame14AndShotsWithoutAHeadTargetShootNothing) {
    first_npc(kMotherHeadTarget)->destroy();
    next_tick();
    start(kMotherHeadShots);
    set_key(kMotherAnimVar1, 154);
    tick([&] { animate(); });
    EXPECT_EQ(first_part(kMotherHead)->get_frame(), 14);
    EXPECT_TRUE(head_overlay()->is_visible());
    Sprite* torso = first_part(kMotherTorso);
    const double x = torso->exact_x;
    set_key(kMotherAnimVar1, 199.5);
    tick([&] { animate(); });
    EXPECT_EQ(key(kMotherAnimVar3), 1) << "the shot counts";
    EXPECT_EQ(key(kMotherAnimVar1), 200.5 - 70);
    EXPECT_EQ(shake(), 10);
    EXPECT_EQ(shake_strength(), 10);
    EXPECT_EQ(torso->exact_x, x - value(*torso, kCityRigFacing) * 100) << "the recoil";
    EXPECT_EQ(projectiles_made(), 0);
    EXPECT_TRUE(heard().empty());

    // From the first shot on the neck and the head tremble by r(20) - 10
    // each, in the parts' order: the first at the top, the next at the
    // bottom.
    random_seed = level_frame::seed_for({{20, 19}, {20, 0}});
    tick([&] { animate(); });
    std::vector<double> trembles;
    each_instance(frames, kPartList, [&](Sprite& p) {
        const double kind = value(p, kCityRigKind);
        if (kind == kMotherNeck || kind == kMotherHead) trembles.push_back(value(p, kRigAngleOffsetK));
    });
    ASSERT_GE(trembles.size(), 2u);
    EXPECT_EQ(trembles[0], 9);
    EXPECT_EQ(trembles[1], -10);
}

// A puff on a shown head overlay, only on ticks whose number is a multiple
// of 200, within 40 pixels of the overlay's middle.
TEST_F(MotherAttacksTest, APuffOnlyOnTicksThatAreAMultipleOf200) {
    start(kMotherHeadShots);
    // Each round of ticks from a seed that, past the trembles, draws the
    // puff's height and place at their tops, then from one that draws its
    // speed at its top.
    using level_frame::kAnyDraw;
    const int trembles = parts_where(kMotherNeck) + parts_where(kMotherHead);
    level_frame::Draws draws(static_cast<std::size_t>(trembles), {20, kAnyDraw});
    draws.insert(draws.end(), {{80, 79}, {80, 79}});
    for (const std::uint32_t seed :
         {level_frame::seed_for(draws), level_frame::seed_for(level_frame::draws_after(trembles + 2, {{120, 119}}))}) {
        SCOPED_TRACE(seed);
        set_key(kMotherAnimVar1, 160);
        set_key(kMotherAnimVar3, 1);
        frames.loop_count = 198;
        for (const std::size_t expected : {0u, 1u, 0u}) {
            random_seed = seed;
            tick([&] { animate(); });
            SCOPED_TRACE(frames.loop_count);
            const Places puffs =
                places_made(kEffectsList, [](const Sprite& e) { return value(e, kEffectsAnimDestroy) == 1; });
            ASSERT_EQ(puffs.size(), expected);
            if (expected == 0) continue;
            // The draws: a tremble for each neck and head part, then the
            // puff's height, then its place across, then its speed.
            random_seed = seed;
            for (int n = trembles; n > 0; --n) random(20);
            const int down = random(80);
            const int across = random(80);
            const Sprite& overlay = *head_overlay();
            const auto middle = [&](int low, int high) { return static_cast<float>(overlay.get_box_edge(low) + overlay.get_box_edge(high)) * 0.5f; };
            EXPECT_EQ(puffs[0], (mother_moves_test::Place{static_cast<int>(middle(0, 2) - 40 + static_cast<float>(across)),
                                                          static_cast<int>(middle(1, 3) - 40 + static_cast<float>(down))}));
            // On Front, rising at 50 + r(120).
            const Sprite& puff = *level_frame::LevelFrameFixture::made(kEffectsList).back();
            EXPECT_EQ(layer_index_of(puff), kLayerFront);
            EXPECT_EQ(value(puff, kEffectsMoveDir), -90);
            EXPECT_EQ(value(puff, kEffectsMoveSpeed), 50 + random(120));
        }
    }
    head_overlay()->set_visible(false);
    frames.loop_count = 399;
    set_key(kMotherAnimVar3, 0);
    set_key(kMotherAnimVar1, 10);
    tick([&] { animate(); });
    EXPECT_EQ(made(kEffectsList), 0) << "no overlay shown";
}

}  // namespace mother_attacks_test
