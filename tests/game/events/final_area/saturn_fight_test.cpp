#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "input/key_records.h"
#include "runtime/random.h"
#include "tests/game/events/final_area/final_area_fixture.h"

namespace saturn_fight_test {

using final_area_fixture::animation;

class SaturnTest : public final_area_fixture::FinaleFixture {
protected:
    // The effects' "Default" long enough for the guard's smoke at 122.
    SaturnTest()
        : FinaleFixture({{kCockrobinList,
                          {animation("Default", 4), animation("Jump", 4), animation("Land", 6), animation("Stand", 2)}},
                         {kEffectsList, {animation("Default", 130), animation("Smoke 2", 4)}}}) {
        set_flag(frames, LevelFlag::kSaturnBossFight, true);
        in_room("10+");
        init_parameter_keys(frames);
    }
    Sprite& boss(double x = 1000, double y = 600) {
        Sprite& npc = place(kNpcList, static_cast<int>(x), static_cast<int>(y));
        set_value(npc, kNpcType, kLastBossNpc);
        set_value(npc, kNpcSet, 1);
        set_value(npc, kNpcX, x);
        set_value(npc, kNpcY, y);
        return npc;
    }
    Sprite& boss_sprite() { return place(kCockrobinList, 0, 0); }
    std::vector<Sprite*> afterimages() {
        std::vector<Sprite*> out;
        each_instance(frames, kCockrobinList, [&](Sprite& s) {
            if (is_saturn_afterimage(s) && !is_destroyed(s)) out.push_back(&s);
        });
        return out;
    }
};

// The first tick sets the fight up once; the boss gets its values once.
TEST_F(SaturnTest, TheFirstTickSetsTheFightAndTheBossUpOnce) {
    Sprite& npc = boss();
    boss_sprite();
    Sprite& bar = place(kHudItemList);
    set_value(bar, kHudItemKind, 8);
    const std::vector<Sprite*> blocks = step_made(kSolidBlockList);
    EXPECT_TRUE(w.has(kCockRobin));
    EXPECT_TRUE(w.has(kCheatWrench));
    EXPECT_TRUE(w.has(kLeapRate));
    EXPECT_TRUE(w.has(kCockB1));
    ASSERT_EQ(blocks.size(), 1u);
    const Sprite& barrier = *blocks[0];
    EXPECT_EQ((std::vector<int>{barrier.get_x(), barrier.get_y(), barrier.get_width(), barrier.get_height()}),
              (std::vector<int>{464, 720, 64, 720}))
        << "the barrier, 64 wide and 720 high";
    EXPECT_EQ(layer_index_of(barrier), kLayerCollisions);
    EXPECT_EQ(value(npc, kNpcSet), 2);
    EXPECT_EQ(value(npc, kNpcHealth), 2650);
    EXPECT_EQ(value(npc, kNpcDirection), -1);
    EXPECT_EQ(string(npc, kNpcStrWeakMulti), "0,-0.7,0.2,0,-0.5,0,0,0,0,0,-0.6");
    EXPECT_EQ(value(bar, kBossBarHealth), 2650);
    EXPECT_EQ(value(bar, kBossBarMaxHealth), 2650);

    set_value(npc, kNpcHealth, 100);
    set_value(npc, kNpcMaxHealth, 3000);
    EXPECT_TRUE(step_made(kSolidBlockList).empty()) << "one barrier";
    EXPECT_EQ(value(npc, kNpcHealth), 100) << "initialised once";
    EXPECT_EQ(value(bar, kBossBarHealth), 100);
    EXPECT_EQ(value(bar, kBossBarMaxHealth), 2650) << "the first maximum is kept";
}

// While rocks are out the boss is guarded, also in the tick they vanish,
// and smoke rises 160 above it on the sprites' layer: frame 122, 75
// percent, fading by 1000 and shrinking by 1000.
TEST_F(SaturnTest, RocksGuardTheBossUntilTheTickAfterTheyGo) {
    Sprite& npc = boss();
    step();
    Sprite& rock = place(kObject162List);
    set_value(rock, kObject162Kind, kKindBoulder);
    w.insert(kCockRocks, 0);
    std::vector<Sprite*> smoke;
    for (int tick = 0; tick < 10 && smoke.empty(); ++tick) smoke = step_made(kEffectsList);
    EXPECT_EQ(string(npc, kNpcStrWeaknesses), kWeaknessesPassThrough);
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(smoke[0]->get_x(), 1000);
    EXPECT_EQ(smoke[0]->get_y(), 600 - 160);
    EXPECT_EQ(smoke[0]->layer, &frames.layer(kLayerSprites));
    EXPECT_EQ(smoke[0]->get_frame(), 122);
    EXPECT_EQ(smoke[0]->blend_color.a, 191) << "opacity 75";
    EXPECT_EQ((std::vector<double>{value(*smoke[0], kEffectsOpacity), value(*smoke[0], kEffectsSubOpacity),
                                   value(*smoke[0], kEffectsResize)}),
              (std::vector<double>{75, 1000, -1000}));
    rock.destroy();
    frames.process_destroy_queue();
    step();
    EXPECT_EQ(string(npc, kNpcStrWeaknesses), kWeaknessesPassThrough);
    EXPECT_FALSE(w.has(kCockRocks));
    step();
    EXPECT_EQ(string(npc, kNpcStrWeaknesses), kWeaknessesOpen);
}

// A leap of speed 1 flies for a second of tick time, rests a tick on its
// end point, then lands with its crash at a drawn pitch and a shake of 10
// at 8; it leaves afterimages that fade and go.
TEST_F(SaturnTest, ALeapFliesLandsAndLeavesFadingAfterimages) {
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    level_frame::TestSoundBank bank;
    bank.add_sound(92);
    set_global(frames, kGlobalPanDivisor, 1);  // the crash where the boss lands
    Sprite& npc = boss(100, 600);
    Sprite& sprite = boss_sprite();
    step();
    call_finale_cockrobin_all_npc(frames, 1, 1, 100, 600, 700, 600, 0, 0);
    EXPECT_TRUE(sprite.is_animation("Jump"));
    // Each afterimage is left where the boss is, behind on the back layer.
    int ticks = 0;
    while (w.number(kLeapProgress) < 1 && ticks < 100) {
        for (const Sprite* image : step_made(kCockrobinList)) {
            if (!is_saturn_afterimage(*image)) continue;
            EXPECT_EQ((std::vector<double>{image->exact_x, image->exact_y}),
                      (std::vector<double>{npc.exact_x, npc.exact_y}));
            EXPECT_EQ(image->layer->name, "Back");
        }
        ++ticks;
    }
    EXPECT_NEAR(ticks, 60, 1);
    EXPECT_EQ(sprite.get_x(), 700);
    EXPECT_TRUE(sprite.is_animation("Jump")) << "a tick on the end point in the flight's pose";
    EXPECT_FALSE(afterimages().empty());
    // The crash's pitch at the top of its draw.
    const std::uint32_t seed = level_frame::seed_for({{11, 10}});
    random_seed = seed;
    const int crash_pitch = random(11);
    random_seed = seed;
    level_frame::TestSoundBank::reset_channels();
    shake_camera(frames, 0, 0);
    step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (std::vector<level_frame::TestSoundBank::Heard>{{92, static_cast<float>(110 + crash_pitch) / 100.0f, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 700)}));
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 8);
    EXPECT_TRUE(sprite.is_animation("Land"));
    EXPECT_EQ(w.number(kLeapRate), 0);
    EXPECT_EQ(global(frames, kGlobalScratch7), -1);
    for (int t = 0; t < 30; ++t) step();
    EXPECT_TRUE(afterimages().empty()) << "gone after 0.4 s";
    sprite.force_frame(4);
    step();
    EXPECT_TRUE(sprite.is_animation("Default")) << "the landing hands back to the plain pose";
}

struct ContactCase {
    double player_x;
    double player_y;
    bool hit;
};

// The body's box stands on its y; its edges count.
TEST_F(SaturnTest, TheBodyHurtsThePlayerOnContact) {
    boss(1000, 600);
    boss_sprite();
    step();
    for (const ContactCase& c : {ContactCase{1096, 488, true}, ContactCase{1097, 488, false},
                                 ContactCase{1000, 376, true}, ContactCase{1000, 375, false}}) {
        player_controller(frames).set_position(c.player_x, c.player_y);
        const std::vector<Sprite*> boxes = step_made(kRandomsList);
        EXPECT_EQ(boxes.size(), c.hit ? 1u : 0u) << c.player_x << "," << c.player_y;
        if (c.hit && !boxes.empty()) { EXPECT_EQ(value(*boxes[0], kRandomsValue2), 7); }
    }
}

// A hurt boss shakes red over its body; otherwise its sprite sits on the
// body, white, mirrored by its direction.
TEST_F(SaturnTest, AHurtBossShakesRed) {
    Sprite& npc = boss(1000, 600);
    Sprite& sprite = boss_sprite();
    step();
    set_value(npc, kNpcVulnerable, -15);
    random_seed = level_frame::seed_for({{7, 6}, {13, 12}});
    step();
    EXPECT_EQ(sprite.blend_color.g, 0);
    EXPECT_EQ(sprite.get_x(), 1000 + 6) << "the shake's draws at their tops";
    EXPECT_EQ(sprite.get_y(), 600 + 3);
    set_value(npc, kNpcVulnerable, -25);
    step();
    EXPECT_EQ(sprite.blend_color.g, 255);
    EXPECT_EQ(sprite.get_x(), 1000);
    EXPECT_LT(sprite.get_scaled_width(), 0) << "facing left";
}


// ---------------------------------------------------------------------------
// The decision cycle.

class CycleTest : public SaturnTest {
protected:
    // The fight set up, its opening over, the boss at x 1000 facing the
    // player at `player_x`, and ready to act.
    Sprite& ready(double player_x, double act4) {
        Sprite& npc = boss(1000, 600);
        boss_sprite();
        w.insert(kBattleCenter, 1280);
        w.insert(kBattleFloor, 600);
        player_controller(frames).set_position(player_x, 600);
        w.insert(kCockAct1, 1);
        step();
        set_value(npc, kNpcDirection, player_x > 1000 ? 1 : -1);
        // Whatever the set-up tick's recovery asked for is undone.
        w.remove(kCockTurn);
        w.remove(kNoCockTurn);
        w.set(kCockB1, 0);
        w.set(kCockAct2, 0);
        w.set(kCockGrounded, 0);
        w.set(kJumpJumps, 0);
        w.set(kLeapRate, 0);
        w.set(kCockAct3, 1);
        w.set(kCockAct4, act4);
        return npc;
    }

    // A table row's fight from nothing: no boss, companion or rock left of
    // the last row, the boss ready at full health (1000) in that phase and
    // jump count.
    Sprite& ready_again(double phase, double jump) {
        frames.working().clear();
        w.insert(kFinale, 1);
        for (int list : {kNpcList, kCockrobinList, kObject162List}) {
            each_instance(frames, list, [](Sprite& n) { n.destroy(); });
        }
        frames.process_destroy_queue();
        Sprite& npc = ready(1500, 0);
        set_value(npc, kNpcMaxHealth, 1000);
        set_value(npc, kNpcHealth, 1000);
        w.set(kCockPhase, phase);
        w.set(kCockJump, jump);
        return npc;
    }
};

TEST_F(CycleTest, TheOpeningWaitsFiftyTicks) {
    boss();
    boss_sprite();
    w.insert(kCockAct1, 0);
    random_seed = level_frame::seed_for({{2, 1}});
    step();
    EXPECT_EQ(w.number(kCockJump), -1) << "the cycle starts its special count at the top of its draw";
    for (int t = 1; t < 49; ++t) step();
    EXPECT_EQ(w.number(kCockAct1), 0);
    step();
    EXPECT_EQ(w.number(kCockAct1), 1);
}

TEST_F(CycleTest, ABossFacingAwayTurnsOnceBeforeItsAttack) {
    Sprite& npc = ready(1500, 0);
    set_value(npc, kNpcDirection, -1);
    step();
    EXPECT_TRUE(w.has(kCockTurn));
    EXPECT_TRUE(w.has(kNoCockTurn));
    EXPECT_EQ(w.number(kCockB1), 0) << "it waits for the turn";
    w.remove(kCockTurn);
    step();
    EXPECT_GT(w.number(kCockB1), 0) << "no second turn before this attack";
    EXPECT_FALSE(w.has(kNoCockTurn));
}

struct LeapCase {
    double polro_choice;
    double grounded;
    bool rocks;
    bool leaps;
    double speed;
};

// At most two leaps at the player in a row, none while rocks are out; with
// no choice for Polro the boss leaps nowhere but still recovers.
TEST_F(CycleTest, LeapsAtThePlayer) {
    level_frame::TestSoundBank bank;
    bank.add_sound(80);
    for (const LeapCase& c : {LeapCase{1, 0, false, true, 1.15}, LeapCase{-1, 1, false, true, 1.0},
                              LeapCase{0, 0, false, true, 0}, LeapCase{1, 2, false, false, 0},
                              LeapCase{1, 0, true, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.polro_choice << " " << c.grounded << " " << c.rocks);
        frames.working().clear();
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        level_frame::TestSoundBank::reset_channels();
        w.insert(kFinale, 1);
        p.table().clear();
        p.insert(kPolroChoice, c.polro_choice);
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        each_instance(frames, kCockrobinList, [](Sprite& n) { n.destroy(); });
        frames.process_destroy_queue();
        ready(1500, 1);
        w.set(kCockGrounded, c.grounded);
        if (c.rocks) {
            w.insert(kCockRocks, 0);
            set_value(place(kObject162List), kObject162Kind, kKindBoulder);
        }
        step();
        EXPECT_EQ(w.number(kLeapRate), c.speed);
        const std::vector<level_frame::TestSoundBank::Heard> heard = level_frame::TestSoundBank::heard();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), level_frame::TestSoundBank::Heard{80, 0.65, -5}),
                  c.leaps ? 1 : 0)
            << "the leap's sound (a pending turn sounds its own)";
        if (c.leaps) {
            EXPECT_EQ(w.number(kCockAct2), -20);
            EXPECT_EQ(w.number(kCockGrounded), c.grounded + 1);
        } else {
            EXPECT_GT(w.number(kCockB1), 0) << "an attack in the same tick";
        }
    }
}

// A heavy loss moves the phase several steps at one choice, into the last
// phase's special, which clears every rock.
TEST_F(CycleTest, SeveralPhaseStepsAtOneChoice) {
    Sprite& npc = ready(1500, 0);
    set_value(npc, kNpcHealth, 500);
    Sprite& rock = place(kObject162List, 300, 400);
    set_value(rock, kObject162Kind, kKindBoulder);
    w.insert(kCockRocks, 0);
    w.insert(kCockB3, 0);
    const std::vector<Sprite*> smoke = step_made(kEffectsList);
    EXPECT_EQ(w.number(kCockPhase), 3);
    EXPECT_EQ(w.number(kCockB1), 5);
    EXPECT_EQ(w.number(kCockB2), 2);
    EXPECT_TRUE(is_destroyed(rock));
    EXPECT_TRUE(std::any_of(smoke.begin(), smoke.end(), [](const Sprite* e) {
        return e->get_x() == 300 && e->get_y() == 400 && e->is_animation("Smoke 2");
    })) << "smoke where the rock was";
}


// The recovery runs at its phase's rate a second.
TEST_F(CycleTest, TheRecoveryRunsAtItsPhasesRate) {
    Sprite& npc = ready(1500, 0);
    set_value(npc, kNpcMaxHealth, 1000);
    set_value(npc, kNpcHealth, 1000);
    const double rates[] = {70, 50, 55, 45};
    for (int phase = 0; phase < 4; ++phase) {
        w.set(kCockPhase, phase);
        w.set(kCockAct3, 0);
        w.set(kCockAct2, -30);
        step();
        EXPECT_DOUBLE_EQ(w.number(kCockAct2), -30 + rates[phase] / 60) << phase;
        EXPECT_EQ(w.number(kCockAct3), 0);
    }
}

// In the last 10 counts of its recovery a boss that faces the player from
// more than 300 pixels off the middle leaps back to it at 1.3.
TEST_F(CycleTest, ACorneredBossLeapsBackToTheMiddle) {
    struct Case {
        double x;
        double player_x;
        double wait;
        bool leaps;
    };
    const Case cases[] = {
        {1580, 1800, -5, true},  {1579, 1800, -5, false}, {979, 500, -5, true},
        {980, 500, -5, false},   {1580, 1800, -11, false},
    };
    level_frame::TestSoundBank bank;
    bank.add_sound(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.wait);
        frames.working().clear();
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        level_frame::TestSoundBank::reset_channels();
        w.insert(kFinale, 1);
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        each_instance(frames, kCockrobinList, [](Sprite& n) { n.destroy(); });
        frames.process_destroy_queue();
        Sprite& npc = ready(c.player_x, 0);
        set_value(npc, kNpcMaxHealth, 1000);
        set_value(npc, kNpcHealth, 1000);
        npc.set_x(static_cast<int>(c.x));
        set_value(npc, kNpcX, c.x);
        set_value(npc, kNpcDirection, c.player_x > c.x ? 1 : -1);
        w.set(kCockPhase, 0);
        w.set(kCockAct3, 0);
        w.set(kCockAct2, c.wait - 70.0 / 60);  // phase 0 recovers 70 a second
        step();
        EXPECT_EQ(w.number(kLeapRate), c.leaps ? 1.3 : 0);
        EXPECT_EQ(level_frame::TestSoundBank::heard(12),
                  (c.leaps ? level_frame::TestSoundBank::Heard{12, 0.65, -5} : level_frame::TestSoundBank::Heard{}));
        if (c.leaps) {
            EXPECT_EQ(w.number(kLeapToX), 1280);
            EXPECT_EQ(w.number(kLeapToY), 600);
        }
        EXPECT_FALSE(w.has(kCockTurn)) << "it faces the player";
    }
}

// The overrides of the attack tables, whatever the draw: phase 0's fourth
// choice is the jump, its third uncharged one the charged spin; phase 1's
// third choice is the timed button with a drawn parameter; phase 2's first
// is the button, its parameter by the choice about Polro.
TEST_F(CycleTest, TheTablesOverridesComeAtTheirCounts) {
    struct Case {
        double phase;
        double jump;
        double charge;
        bool blue;
        double polro;
        double attack, variant;
        double jump_after, charge_after;
        double b3;  // -1: drawn
    };
    const Case cases[] = {
        {0, 3, 0, false, 0, 3, 0, 4, 0, 0},
        {0, 1, 2, false, 0, 2, 1, 2, 3, 0},
        {0, 1, 2, true, 0, -1, -1, 2, 0, 0},
        {1, 2, 0, false, 0, 5, 1, 3, 0, -1},
        {2, 0, 0, false, -1, 5, 0, 1, 1, 1},
        {2, 0, 0, false, 1, 5, 0, 1, 1, 0},
        {2, 0, 0, false, 0, 5, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << c.jump << " " << c.charge << " " << c.blue);
        p.table().clear();
        p.insert(kPolroChoice, c.polro);
        ready_again(c.phase, c.jump);
        w.insert(kCockCharge, c.charge);
        w.set(kCockCharge, c.charge);
        if (c.blue) w.insert(kCockBlue, 0);
        step();
        if (c.attack >= 0) {
            EXPECT_EQ(w.number(kCockB1), c.attack);
            EXPECT_EQ(w.number(kCockB2), c.variant);
        } else {
            EXPECT_TRUE(in_range(w.number(kCockB1), 1, 4)) << "the drawn attack stands";
        }
        EXPECT_EQ(w.number(kCockJump), c.jump_after);
        EXPECT_EQ(w.number(kCockCharge), c.charge_after);
        if (c.b3 >= 0) {
            EXPECT_EQ(w.number(kCockB3), c.b3);
        } else {
            EXPECT_TRUE(in_range(w.number(kCockB3), 0, 3));
        }
    }
}

// Each draw of the cycle reaches the last entry of its range: the tables'
// last attacks, the rocks' second draw, phase 1's button parameter, and the
// recovery's third answer, which asks for no leap. A stomp starts in the
// same tick and draws its feint (variant 1) at the top of its own range.
TEST_F(CycleTest, EachDrawReachesTheEndOfItsRange) {
    struct Case {
        const char* what;
        double phase;
        double jump;
        bool rocks;
        bool recovering;
        level_frame::Draws draws;
        double attack, variant;
        double b3;  // -1: not read
    };
    const Case cases[] = {
        {"phase 0's table", 0, 0, false, false, {{4, 3}, {2, 1}}, 4, 1, -1},
        {"phase 1's table", 1, 0, false, false, {{4, 3}, {2, 1}}, 4, 1, -1},
        {"phase 1's button", 1, 2, false, false, {{4, 0}, {4, 3}}, 5, 1, 3},
        {"phase 2's table", 2, 1, false, false, {{5, 4}}, 3, 0, -1},
        {"phase 2's table with rocks out", 2, 1, true, false, {{5, 0}, {4, 3}, {2, 1}}, 4, 1, -1},
        {"phase 3's table", 3, 1, false, false, {{4, 3}}, 3, 0, -1},
        {"the recovery's answer", 0, 0, false, true, {{3, 2}, {4, 3}, {2, 1}}, 4, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ready_again(c.phase, c.jump);
        if (c.rocks) {
            w.insert(kCockRocks, 0);
            set_value(place(kObject162List), kObject162Kind, kKindBoulder);
        }
        if (c.recovering) {
            w.set(kCockAct3, 0);
            w.set(kCockAct2, -0.5);
        }
        random_seed = level_frame::seed_for(c.draws);
        step();
        EXPECT_EQ(w.number(kLeapRate), 0) << "no leap";
        EXPECT_EQ(w.number(kCockB1), c.attack);
        EXPECT_EQ(w.number(kCockB2), c.variant);
        if (c.b3 >= 0) {
            EXPECT_EQ(w.number(kCockB3), c.b3);
        }
    }
}

// In developer mode, with right ctrl held and left shift up, the number
// keys 2 to 9 end the boss's attack and set the next one: its attack, its
// variant and its parameter (0 where the key names none). Key 8 draws the
// parameter from 0 to 4; the seed takes it to 4.
TEST_F(SaturnTest, TheDeveloperKeysChooseTheNextAttack) {
    struct Case {
        const char* what;
        int key;
        bool shift;
        double attack, variant, b3;
    };
    const Case cases[] = {
        {"2", '2', false, 1, 0, 0},         {"3", '3', false, 2, 0, 0},
        {"4", '4', false, 2, 1, 0},         {"5", '5', false, 2, 2, 0},
        {"6", '6', false, 4, 0, 0},         {"7", '7', false, 5, 0, 1},
        {"8", '8', false, 5, 1, 4},         {"9", '9', false, 5, 2, 0},
        {"left shift held", '8', true, 7, 7, 7},
    };
    boss();
    step();
    set_global(frames, kGlobalDeveloperMode, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (StoreKey key : {kCockB1, kCockB2, kCockB3}) w.set(key, 7);
        input_records.key_count = 0;
        record_key_event(SDLK_RCTRL, true);
        if (c.shift) record_key_event(SDLK_LSHIFT, true);
        record_key_event(c.key, true);
        random_seed = level_frame::seed_for({{5, 4}});
        step();
        EXPECT_EQ((std::vector<double>{w.number(kCockB1), w.number(kCockB2), w.number(kCockB3)}),
                  (std::vector<double>{c.attack, c.variant, c.b3}));
    }
}

// ---------------------------------------------------------------------------
// The defeat.

// The tick that finds the health at 0 is the defeat's first: a red flash
// over the view, behind the HUD, fading from 400 by 145.
TEST_F(SaturnTest, TheDefeatClearsTheArenaInItsFirstTick) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {78, 100});
    init_parameter_keys(frames);
    reference_object(frames).set_position(320, 140);
    Sprite& hud_item = place(kEffectsList, 0, 0, kLayerHud);
    Sprite& npc = boss(1000, 600);
    Sprite& sprite = boss_sprite();
    w.insert(kBattleFloor, 640);
    w.insert(kBattleB, 1);
    w.insert(kBattleShakes, 0);
    step();
    set_flag(frames, LevelFlag::kFinalCompanion, true);
    set_value(npc, kNpcHealth, 0);
    random_seed = level_frame::seed_for({{10, 9}});
    step();
    EXPECT_TRUE(w.has(kCockDeath));
    EXPECT_DOUBLE_EQ(w.number(kCockDeath), 1);
    EXPECT_EQ(sprite.get_y(), 640);
    EXPECT_FALSE(w.has(kBattleB));
    EXPECT_TRUE(flag(frames, LevelFlag::kFinalCompanion)) << "no companion in the fight";
    EXPECT_EQ(value(player_controller(frames), kMotherAniLock), 0);
    EXPECT_FLOAT_EQ(w.number(kBattleShakes), 0.1) << "1 + r(10) hundredths at the top of the draw";
    EXPECT_EQ(level_frame::TestSoundBank::heard(78), (level_frame::TestSoundBank::Heard{78, 0.8, -2}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(100), (level_frame::TestSoundBank::Heard{100, 0.6, 0}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(level_frame::TestSoundBank::heard().size(), 0.0))
        << "none panned";
    const std::vector<Sprite*> flashes = live_instances(kEffectsList, [](const Sprite& e) {
        return layer_index_of(e) == kLayerHud && value(e, kEffectsType) == 16;
    });
    ASSERT_EQ(flashes.size(), 1u);
    const Sprite& flash = *flashes[0];
    EXPECT_EQ(flash.get_x(), 320);
    EXPECT_EQ(flash.get_y(), 140);
    EXPECT_EQ(flash.get_frame(), 23);
    EXPECT_EQ(flash.get_width(), 1280);
    EXPECT_EQ(flash.get_height(), 720);
    EXPECT_EQ(value(flash, kEffectsOpacity), 400);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 145);
    EXPECT_EQ(flash.blend_color.g, 0) << "red";
    EXPECT_EQ(flash.blend_color.r, 255);
    EXPECT_LT(flash.get_index_in_layer(), hud_item.get_index_in_layer()) << "sent behind";
}

// The closing leap starts once, also when a long tick jumps its mark; the
// end scene by Mina's score.
TEST_F(SaturnTest, TheClosingLeapAndItsScene) {
    for (double score : {7.0, 5.0}) {
        make_scene_arrays();
        p.table().clear();
        p.insert(kMinaStoryScore, score);
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        each_instance(frames, kCockrobinList, [](Sprite& n) { n.destroy(); });
        frames.process_destroy_queue();
        boss(1000, 600);
        Sprite& sprite = boss_sprite();
        w.insert(kBattleCenter, 1280);
        w.insert(kBattleFloor, 600);
        step();
        w.insert(kCockDeath, 100);
        w.insert(kCockScroll, 0);
        frame_delta = 30.0 / 60;
        step();
        frame_delta = level_frame::kTick;
        EXPECT_EQ(w.number(kCockDeath), 1000);
        EXPECT_FALSE(w.has(kCockScroll));
        EXPECT_EQ(value(player_controller(frames), kMotherX), 1280);
        EXPECT_EQ(value(player_controller(frames), kMotherMove3), 1600);
        EXPECT_TRUE(sprite.is_animation("Jump"));
        EXPECT_EQ(scene_loaded("endbattle2_alt"), score == 7) << score;
        EXPECT_EQ(scene_loaded("endbattle2"), score != 7) << score;
        EXPECT_EQ(global(frames, kGlobalScratch43), score == 7 ? 1 : 0);
        step();
        EXPECT_FALSE(scene_loaded("endbattle2")) << "once";
        EXPECT_EQ(w.number(kCockDeath), 1000);
        w.table().clear();
        w.insert(kFinale, 1);
        w.insert(kBaseFxVolume, 1);
    }
}

}  // namespace saturn_fight_test
