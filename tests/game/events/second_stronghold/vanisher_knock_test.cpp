// The vanisher knocked by a moving blow-door block, carried until the block
// stops, hurt once there and leaping away to another floor; and its handle
// bomb, from set-up to blast.
#include <cmath>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/events/vocabulary/event_state.h"
#include "tests/game/events/second_stronghold/seen_effects.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace vanisher_knock_test {

using seen_effects::emitter_seen;
using seen_effects::seen;
using vanisher_swordbirds_test::FightFixture;

class KnockArena : public FightFixture {
public:
    KnockArena() {
        for (StoreKey k : {kMeBehave2, kMeMove1, kMeMove2, kMeMove3, kMeMove4, kMeMove5, kMeMove6, kLeapRate,
                           kLeapProgress, kLeapFromX, kLeapFromY, kLeapToX, kLeapToY, kLeapPeakX, kLeapPeakY,
                           kMeInvisible, kMePhase, kMeNearby}) {
            set_key(k, 0);
        }
        set_key(kMeBehave1, kVanisherBehavePatrol);
        set_key(kMeCenter, 1280);
        set_key(kMeFloor, 1);
        set_key(kMeFloorX, 1);
        working(frames).insert_text(kMeFloors, "1184,832,640,448");
        set_key(kMeOpacity, 0);
        set_key(kMeOpacity2, 0);
        set_key(kMeInvisible, 1);
        b = boss(1000, 1184);
        b->set_width(22);
        b->set_height(84);
        set_value(*b, kNpcId, 77);
        nobel = sprite(kNobelList, 1000, 1184);
    }
    // A blow-door block of that kind over the boss, moving at that speed
    // along that direction.
    Sprite& block(double kind, double speed, double direction = 0) {
        Sprite& o = place(kObject162List, 900, 1000);
        o.set_width(200);
        o.set_height(300);
        set_value(o, kObject162Kind, kind);
        set_value(o, kObject162Id, 5);
        set_value(o, kObject162BlowBlockSpeed, speed);
        set_value(o, kObject162BlowBlockDirection, direction);
        return o;
    }
    void run(void (*step)(Frames&)) {
        narrow(frames, kNpcList, is_stronghold_boss, [&] { step(frames); });
    }
    Sprite* b = nullptr;
    Sprite* nobel = nullptr;
};

class VanisherKnockTest : public ::testing::Test, public KnockArena {};

TEST_F(VanisherKnockTest, OnlyAMovingBlowDoorBlockKnocksTheBoss) {
    struct Case {
        double kind, speed;
        bool knocks;
    };
    for (const Case& c : {Case{kKindBlowDoorBlock, 300, true}, Case{kKindBlowDoorBlock, 0, false},
                          Case{kKindElectricTrap, 300, false}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", speed " << c.speed);
        KnockArena a;
        level_frame::TestSoundBank bank;
        bank.hear(a.frames, {31, 63});
        set_global(a.frames, kGlobalCounter, 7);
        a.block(c.kind, c.speed);
        a.run(check_vanisher_contact);
        EXPECT_EQ(a.key(kMeBehave1), c.knocks ? kVanisherBehaveKnocked : kVanisherBehavePatrol);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (c.knocks ? level_frame::Sounds{{63, 0.82, -4}, {31, 0.55, -6}} : level_frame::Sounds{}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  (c.knocks ? std::vector<double>{sound_pan(a.frames, 1000), sound_pan(a.frames, 1000)}
                            : std::vector<double>{}))
            << "from the boss";
        EXPECT_EQ(a.key(kMeInvisible), c.knocks ? 0 : 1);
        if (c.knocks) {
            EXPECT_EQ(a.key(kMeMove1), 5);
            EXPECT_EQ(a.key(kMeOpacity), 100);
            EXPECT_TRUE(a.nobel->is_animation("Knocked"));
            EXPECT_EQ(a.nobel->get_frame(), 2);
            // Sparks from the boss's middle on the text layer, each turned
            // 800 (80), flying at 1600 and shrinking by 400: a first of
            // frame 5 along the counter as it stood, then six smaller ones
            // at the back, frame 8 at 0.4 of its size, from 30 on by 60.
            const std::vector<Sprite*> sparks = a.made(kEffectsList);
            ASSERT_EQ(sparks.size(), 7u);
            std::vector<double> seen;  // frame, width, height, way, index in layer > the first's of each
            for (const Sprite* e : sparks) {
                EXPECT_EQ(e->exact_x, 1000);
                EXPECT_EQ(e->exact_y, 1184 - 42);
                EXPECT_EQ(layer_index_of(*e), kLayerText);
                EXPECT_FLOAT_EQ(e->angle, 800 - 2 * 360);
                EXPECT_EQ(value(*e, kEffectsMoveSpeed), 1600);
                EXPECT_EQ(value(*e, kEffectsResize), -400);
                seen.insert(seen.end(), {static_cast<double>(e->get_frame()), e->get_scaled_width(),
                                         e->get_scaled_height(), value(*e, kEffectsMoveDir),
                                         e->get_index_in_layer() < sparks[0]->get_index_in_layer() ? 1.0 : 0.0});
            }
            const double small = static_cast<float>(0.4 * 122);
            EXPECT_EQ(seen, (std::vector<double>{5,     122, 122, 7,   0, 8,     small, small, 30,  1,
                                                 8,     small, small, 90,  1, 8,     small, small, 150, 1,
                                                 8,     small, small, 210, 1, 8,     small, small, 270, 1,
                                                 8,     small, small, 330, 1}));
        }
    }
}

TEST_F(VanisherKnockTest, TheBossRidesTheBlockIsHurtOnceWhenItStopsThenLeapsAway) {
    Sprite& carrier = block(kKindBlowDoorBlock, 300, 0);
    set_value(*b, kNpcHealth, 1100);
    run(check_vanisher_contact);
    set_key(kMeBehave1, kVanisherBehaveKnocked);
    // Carried: facing against the block's travel, behind its middle, on its
    // bottom edge.
    run(run_vanisher_behaviour_4);
    EXPECT_EQ(value(*b, kNpcDirection), -1);
    EXPECT_EQ(value(*b, kNpcX), (carrier.get_box_edge(0) + carrier.get_box_edge(2)) / 2.0 + 46);
    EXPECT_EQ(value(*b, kNpcY), carrier.get_box_edge(3));
    EXPECT_EQ(value(*b, kNpcHealth), 1100);
    // The block stops: the damage, the knock-back and the stars with sound
    // 24 at 2, -3 dB, once.
    set_value(carrier, kObject162BlowBlockSpeed, 0);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {24});
    run(run_vanisher_behaviour_4);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{24, 2, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, b->exact_x)}))
        << "from the boss";
    EXPECT_EQ(value(*b, kNpcHealth), 1100 - 385);
    EXPECT_EQ(value(*b, kNpcSpeed), 650);
    next_tick();
    ASSERT_EQ(effects_of(kEnemyStarsEffect).size(), 1u);
    const Sprite& stars = *effects_of(kEnemyStarsEffect)[0];
    EXPECT_EQ(value(stars, kEffectsVariable2), 77);
    EXPECT_EQ(value(stars, kEffectsMoveDir), 77) << "its way holds the boss's id too";
    EXPECT_TRUE(stars.is_animation("Stars"));
    nobel->force_frame(5);
    run(run_vanisher_behaviour_4);
    EXPECT_EQ(nobel->get_frame(), 1) << "stopped, the boss is held at the first frame";
    EXPECT_EQ(value(*b, kNpcHealth), 1100 - 385);
    // At 250 the vanishing puff and the stars go; at 380 the leap.
    set_key(kMeMove2, 249.5);
    // Something already on the text layer, for the puff to go behind.
    const Sprite* on_text = make(kEffectsList, 0, 0, kLayerText);
    run(run_vanisher_behaviour_4);
    EXPECT_EQ(key(kMeMove2), 350);
    // The puff over the sprite at the back of the text layer: frame 100 of
    // Default2, of type 54 marked 1.
    {
        const std::vector<Sprite*> puffs = made(kEffectsList);
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(puffs[0]->exact_x, nobel->exact_x);
        EXPECT_EQ(puffs[0]->exact_y, nobel->exact_y - 48);
        EXPECT_EQ(layer_index_of(*puffs[0]), kLayerText);
        EXPECT_TRUE(puffs[0]->is_animation("Default2"));
        EXPECT_EQ(puffs[0]->get_frame(), 100);
        EXPECT_EQ(value(*puffs[0], kEffectsType), 54);
        EXPECT_EQ(value(*puffs[0], kEffectsVariable3), 1);
        EXPECT_LT(puffs[0]->get_index_in_layer(), on_text->get_index_in_layer());
    }
    next_tick();
    EXPECT_TRUE(effects_of(kEnemyStarsEffect).empty());
    set_key(kMeMove2, 379.5);
    set_key(kMeFloor, 2);
    run(run_vanisher_behaviour_4);
    EXPECT_EQ(key(kMeBehave1), kVanisherBehavePatrol);
    EXPECT_TRUE(key(kMeFloor) == 1 || key(kMeFloor) == 3);
    EXPECT_GT(key(kLeapRate), 0);
    EXPECT_EQ(key(kLeapToY), vanisher_floor_y(frames, key(kMeFloor)));
}

// A knock leaps a floor down or up by the draw of r(2); from an outer floor
// it steps back onto the floors, whatever the draw.
TEST_F(VanisherKnockTest, AKnockLeapsToTheFloorTheDrawGivesOrBackFromAnOuterFloor) {
    struct Case {
        double floor;
        int draw;
        double to;
    };
    for (const Case& c : {Case{2, 0, 1}, Case{2, 1, 3}, Case{1, 0, 2}, Case{1, 1, 2}, Case{4, 0, 3}, Case{4, 1, 3}}) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floor << ", draw " << c.draw);
        KnockArena a;
        a.set_key(kMeBehave1, kVanisherBehaveKnocked);
        a.set_key(kMeFloor, c.floor);
        a.set_key(kMeMove2, 379.5);
        random_seed = level_frame::seed_for({{2, c.draw}});
        a.run(run_vanisher_behaviour_4);
        EXPECT_EQ(a.key(kMeFloor), c.to);
        EXPECT_EQ(a.key(kLeapToY), vanisher_floor_y(a.frames, c.to));
    }
}

// ---------------------------------------------------------------------------
// The handle bomb.

class BombArena : public KnockArena {
public:
    BombArena() {
        bomb = sprite(kEffectsList, 1500, 1215);
        bomb->set_animation("Handlebomb 2");
        set_value(*bomb, kEffectsType, kPhaseHandBombEffect);
    }
    void tick() {
        run_vanisher_handlebomb(frames, *bomb);
        ++frames.loop_count;
    }
    int made_with_frame(const char* animation) {
        int n = 0;
        for (Sprite* e : made(kEffectsList)) n += e->is_animation(animation);
        return n;
    }
    Sprite* bomb = nullptr;
};

class VanisherHandlebombTest : public ::testing::Test, public BombArena {};

// The set-up sounds 31 at 0.9 on channel 47 and 72 at 0.85, -1 dB; each
// blink 4 at 1.5, -4 dB.
TEST_F(VanisherHandlebombTest, TheBombBlinksOnceEachTimeItEntersFrameTwo) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {4, 31, 72});
    // Something already in front, for the flash and the smoke to go behind.
    const Sprite* in_front = make(kEffectsList, 0, 0, kLayerFront);
    bomb->set_angle(30);
    tick();
    EXPECT_EQ(value(*bomb, kEffectsVariable2), 2);
    EXPECT_EQ(bomb->get_angle(), 0) << "set upright";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(31), 47 - 1) << "channels counted from 1";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{72, 0.85, -1}, {31, 0.9, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{0, sound_pan(frames, 1500)}))
        << "the 72 centred, the 31 from the bomb";
    const size_t after_set_up = made(kEffectsList).size();
    EXPECT_EQ(after_set_up, 6u) << "the flash, the smoke and four sparks";
    // At the bomb: the flash frame 12 at 200 fading by 800 and the smoke in
    // front, both at the back of it; four sparks on the text layer, frame 5
    // turned 800 (80), at 1200 shrinking by 800, from 45 on by 90.
    {
        const std::vector<Sprite*> set_up = made(kEffectsList);
        EXPECT_EQ(seen(*set_up[0]), (std::vector<double>{1500, 1215, kLayerFront, 12, 122, 122, 200, 800, 0, 255, 255,
                                                         255, 255}));
        EXPECT_TRUE(set_up[1]->is_animation("Smoke 2"));
        EXPECT_EQ((std::vector<double>{set_up[1]->exact_x, set_up[1]->exact_y,
                                       static_cast<double>(layer_index_of(*set_up[1]))}),
                  (std::vector<double>{1500, 1215, kLayerFront}));
        EXPECT_LT(set_up[1]->get_index_in_layer(), set_up[0]->get_index_in_layer()) << "the smoke at the back";
        EXPECT_LT(set_up[0]->get_index_in_layer(), in_front->get_index_in_layer()) << "the flash at the back";
        std::vector<double> sparks;  // x, y, layer, frame, way of each
        for (int i = 2; i < 6; ++i) {
            const Sprite& e = *set_up[static_cast<std::size_t>(i)];
            EXPECT_FLOAT_EQ(e.angle, 800 - 2 * 360);
            EXPECT_EQ(value(e, kEffectsMoveSpeed), 1200);
            EXPECT_EQ(value(e, kEffectsResize), -800);
            sparks.insert(sparks.end(), {e.exact_x, e.exact_y, static_cast<double>(layer_index_of(e)),
                                         static_cast<double>(e.get_frame()), value(e, kEffectsMoveDir)});
        }
        EXPECT_EQ(sparks, (std::vector<double>{1500, 1215, kLayerText, 5, 45, 1500, 1215, kLayerText, 5, 135, 1500,
                                               1215, kLayerText, 5, 225, 1500, 1215, kLayerText, 5, 315}));
    }
    bomb->force_frame(2);
    level_frame::TestSoundBank::reset_channels();
    tick();
    tick();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{4, 1.5, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1500)})) << "from the bomb";
    EXPECT_EQ(made(kEffectsList).size(), after_set_up + 1) << "one blink for one stretch on frame 2";
    // The blink on the text layer, frame 122 at 0.3 of its size, at 150
    // fading by 1100, at the back behind the set-up's sparks.
    EXPECT_EQ(seen(*made(kEffectsList).back()),
              (std::vector<double>{1500, 1215, kLayerText, 122, static_cast<float>(0.3 * 122), static_cast<float>(0.3 * 122),
                                   150, 1100, 0, 255, 255, 255, 255}));
    EXPECT_EQ(made(kEffectsList).back()->get_index_in_layer(), 1);
    bomb->force_frame(3);
    tick();
    bomb->force_frame(2);
    tick();
    EXPECT_EQ(made(kEffectsList).size(), after_set_up + 2);
    // From two seconds of age it blinks faster.
    const float slow = bomb->speed;
    set_value(*bomb, kEffectsVariable, 118);
    tick();
    EXPECT_EQ(bomb->speed, slow);
    tick();
    EXPECT_EQ(bomb->speed, 40);
}

TEST_F(VanisherHandlebombTest, AtItsAgeTheBombBlowsUpIntoTwoHiddenBands) {
    for (double y : {1215.9, 1216.0}) {
        SCOPED_TRACE(y);
        BombArena t;
        level_frame::TestSoundBank bank;
        bank.hear(t.frames, {27, 83});
        t.bomb->set_y(y);
        set_value(*t.bomb, kEffectsVariable, 179);
        set_value(*t.bomb, kEffectsVariable2, 2);
        t.tick();
        EXPECT_TRUE(is_destroyed(*t.bomb));
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{27, 0.85, -1}, {83, 0.65, -3}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(t.frames, 1500), 0}))
            << "the 27 from the bomb, the 83 centred";
        EXPECT_EQ(value(camera(t.frames), kScrollShake), 35);
        const auto bands = t.made(kObject162List);
        ASSERT_EQ(bands.size(), 2u);
        EXPECT_EQ(bands[0]->exact_x, 1280 - 576);
        EXPECT_EQ(bands[0]->exact_y, y < 1216 ? 1152 : 1216);
        EXPECT_EQ(bands[0]->get_width(), 1152);
        EXPECT_EQ(bands[1]->exact_x, 1500 + 32);
        EXPECT_EQ(bands[1]->exact_y, 192);
        EXPECT_EQ(bands[1]->get_height(), 1056) << "1056 long, turned upright";
        EXPECT_EQ(bands[1]->get_angle(), 90);
        for (Sprite* band : bands) {
            EXPECT_EQ(band->get_frame(), 30);
            EXPECT_EQ(value(*band, kObject162Kind), kKindElectricTrap);
            EXPECT_EQ(value(*band, kObject162TrapCountdown), 250);
            EXPECT_EQ(value(*band, kObject162TrapDamage), -1);
            EXPECT_FALSE(band->is_visible());
        }
        for (Sprite* band : bands) {
            EXPECT_EQ(band->get_scaled_height(), 64) << "64 thick";
            EXPECT_EQ((std::vector<int>{band->blend_color.r, band->blend_color.g, band->blend_color.b}),
                      (std::vector<int>{87, 255, 255}));
        }
        // Four blue puffs in front thrown from the bomb, a quarter turn apart
        // from 0, blasting (kind 1) along 800 by 800.
        std::vector<double> puffs;  // the emitter as seen, its turn, for each
        for (const Sprite* r : t.made(kRandomsList)) {
            EXPECT_EQ(string(*r, kRandomsStrString), "Blue Puff");
            EXPECT_EQ(value(*r, kRandomsDamageType), 1);
            const std::vector<double> puff = emitter_seen(*r);
            puffs.insert(puffs.end(), puff.begin(), puff.end());
            puffs.push_back(value(*r, kRandomsValue3));
        }
        std::vector<double> want;
        for (double turn : {0, 90, 180, 270}) {
            want.insert(want.end(), {1500, std::trunc(y), kLayerFront, 10, 800, 800, turn});
        }
        EXPECT_EQ(puffs, want) << "four puffs";
        // The view flashed from the reference on the text layer, gone after
        // 2 s; a glow behind the bomb on it, frame 122 at half its size,
        // growing by 1500 at 200 fading by 500; a flash frame 12 in front at
        // 200 fading by 800.
        std::vector<std::vector<double>> flashes;
        for (const Sprite* e : t.made(kEffectsList)) flashes.push_back(seen(*e));
        const Sprite& view = reference_object(t.frames);
        EXPECT_EQ(flashes,
                  (std::vector<std::vector<double>>{
                      {view.exact_x, view.exact_y, kLayerText, 23, 1280, 720, 100, 0, 2, 255, 255, 255, 255},
                      {1500, std::trunc(y), kLayerText, 122, 61, 61, 200, 500, 0, 255, 255, 255, 255},
                      {1500, std::trunc(y), kLayerFront, 12, 122, 122, 200, 800, 0, 255, 255, 255, 255}}));
        EXPECT_EQ(value(*t.made(kEffectsList)[0], kEffectsType), kEffectViewOverlay);
        EXPECT_EQ(value(*t.made(kEffectsList)[1], kEffectsResize), 1500);
        EXPECT_LT(t.made(kEffectsList)[1]->get_index_in_layer(), t.made(kEffectsList)[0]->get_index_in_layer())
            << "the glow at the back of the text layer, behind the view's flash";
    }
}

}  // namespace vanisher_knock_test
