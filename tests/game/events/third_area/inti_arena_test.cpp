// The Inti fight's arena rules: the glow effects' cycle, the marker over
// the active tile, the carrier's rest timer and the stand trigger, the
// reinforcements of both phases, the second phase's slides and its hit
// marks on targets.
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object70.h"
#include "tests/game/events/third_area/inti_fight_fixture.h"

namespace {

using inti_test::IntiFight;

// Puts the fight in its running state and lets each test drive a single arena routine, so a result
// can be traced to that routine and not to the rest of the tick.
class IntiArena : public IntiFight {
public:
    IntiArena() {
        start_fight();
        set_flag(frames, LevelFlag::kIntiFight, true);
        working(frames).insert(kIsilugar, 1);
    }
    // Selects every instance of the lists the routines work on, runs the routine, then commits
    // what it created so that the test can count it. The time moves on last, so the first run
    // still sees the starting time.
    template <typename Fn>
    void run(Fn routine) {
        ++frames.loop_count;
        for (int list : {kEffectsList, kPartList, kTileList, kNpcList, kBossControllerList}) {
            frames.list(list).select_all();
        }
        routine(frames);
        frames.commit_new_instances();
        frames.frame_time += frame_delta;
    }
    // The frame decides whether a tile is the active one: in the marker test a tile at frame 1
    // gets the marker and one at frame 2 does not.
    Sprite* tile(int frame) {
        Sprite* t = add(create_object_219(640, 600), 2);
        t->animations = inti_test::tile_animations();
        t->set_animation("5");
        t->force_frame(frame);
        return t;
    }
    int drops() { return effects_of(kImpactPieceEffect); }
};

// The wrap takes 25 off once per run and is no remainder: 26 becomes 1, but 60 becomes 35, not 10.
// The tint depends on the clock before the wrap, so 26 is still tinted although it ends at 1.
TEST(IntiArenaTest, GlowEffectsTintFromTwentyAndWrapAtTwentyFive) {
    struct Case {
        double clock, after;
        bool tinted;
    };
    for (const Case c : {Case{10, 10, false}, Case{20, 20, true}, Case{26, 1, true}, Case{60, 35, true}}) {
        SCOPED_TRACE(c.clock);
        IntiArena f;
        Sprite* glow = f.effect(kIntiHitEffect, 0, 0);
        // The alpha of 77 differs from the other channels, so a tint that replaced the whole
        // colour would show.
        glow->blend_color.set(255, 255, 255, 77);
        set_value(*glow, kEffectsVariable2, c.clock);
        f.run(update_inti_glow_effects);
        EXPECT_EQ(value(*glow, kEffectsVariable2), c.after) << "reduced once a tick";
        EXPECT_EQ(glow->blend_color.r, c.tinted ? 87 : 255);
        EXPECT_EQ(glow->blend_color.g, c.tinted ? 140 : 255);
        EXPECT_EQ(glow->blend_color.a, 77);
    }
}

TEST(IntiArenaTest, TheActiveTileGetsOneHiddenMarkerWhileTheCarrierRests) {
    IntiArena f;
    Store w = working(f.frames);
    w.set(kIntiInMiddle, 1);
    Sprite* active = f.tile(1);
    // A second tile at another frame proves that the single marker belongs to the active tile.
    f.tile(2);
    f.run(update_inti_arena);
    ASSERT_EQ(f.effects_of(kFloorTileGlowEffect), 1);
    const Sprite* marker =
        first_instance_where(f.frames, kEffectsList, value_equals(kEffectsType, kFloorTileGlowEffect));
    EXPECT_FALSE(marker->is_visible());
    EXPECT_EQ(marker->layer, &f.frames.layer(kLayerFront));
    EXPECT_EQ(marker->exact_x, box_centre_x(*active));
    EXPECT_EQ(marker->exact_y, active->exact_y + 8);
    EXPECT_EQ(w.number(kIntiNoFlash), 0.0);
    EXPECT_TRUE(w.has(kFlashTileAge));
    EXPECT_EQ(global(f.frames, kGlobalCounter), 0.0);

    // A value the routine would not write by itself: if it set the age again instead of only
    // inserting it when absent, the 30 would be lost.
    w.set(kFlashTileAge, 30);
    f.run(update_inti_arena);
    EXPECT_EQ(f.effects_of(kFloorTileGlowEffect), 1) << "one at most";
    EXPECT_EQ(w.number(kFlashTileAge), 30.0) << "inserted, never reset";
    EXPECT_EQ(global(f.frames, kGlobalCounter), 1.0);

    w.set(kIntiInMiddle, 0);
    // The old marker has to be gone, queue included, before the last run; otherwise the count
    // could not tell a leftover from a new one.
    each_instance(f.frames, kEffectsList, [](Sprite& e) { e.destroy(); });
    f.frames.process_destroy_queue();
    f.run(update_inti_arena);
    EXPECT_EQ(f.effects_of(kFloorTileGlowEffect), 0) << "not while the carrier is away";
}

// The rest timer rises at home; at 50 (and below 800) the gunner of the
// character the player steers attacks if it stands at rest at its top.
TEST(IntiArenaTest, TheRestTimerSendsThePlayersGunnerIntoAnAttack) {
    // The timer rises by 1 before it is tested, so 49 attacks in this run and 48 does not. An
    // attack moves it on to 200; when a swap or a gunner below its top prevents the attack, it
    // simply stays at 50.
    struct Case {
        const char* name;
        double rest, character, swapping;
        bool below_top;
        double left, right, rest_after;
    };
    const Case cases[] = {
        {"left gunner at 50", 49, 0, 0, false, kGunnerAttackAsked, kGunnerStanding, 200},
        {"right gunner for the companion", 49, 1, 0, false, kGunnerStanding, kGunnerAttackAsked, 200},
        {"not yet 50", 48, 0, 0, false, kGunnerStanding, kGunnerStanding, 49},
        {"800 and beyond", 799, 0, 0, false, kGunnerStanding, kGunnerStanding, 800},
        {"a swap running", 49, 0, 1, false, kGunnerStanding, kGunnerStanding, 50},
        {"gunner not risen", 49, 0, 0, true, kGunnerStanding, kGunnerStanding, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntiArena f;
        Store w = working(f.frames);
        w.set(kIntiInMiddle, 1);
        w.set(kIntiSideBehave, c.rest);
        // Despite its name, kIntiCharacter is set here as the sign of a running swap; the
        // character being steered is read from the player's kMotherCharacter.
        w.set(kIntiCharacter, c.swapping);
        set_value(*f.player, kMotherCharacter, c.character);
        Sprite* left = f.gunner(kIntiLeftPost, 990, 300);
        Sprite* right = f.gunner(kIntiRightPost, 1570, 300);
        if (c.below_top) {
            // The gunners stand at their top at y 300, so 320 leaves both 20 pixels short of it.
            left->set_y(320);
            right->set_y(320);
        }
        f.run(update_inti_arena);
        EXPECT_EQ(value(*left, kIntiGunnerAction), c.left);
        EXPECT_EQ(value(*right, kIntiGunnerAction), c.right);
        EXPECT_DOUBLE_EQ(w.number(kIntiSideBehave), c.rest_after);
    }
}

// Without a shock the timer neither rises nor clears and stays at 120. A shock sets it to 0, and
// kKeepTheShock is then absent after the run.
TEST(IntiArenaTest, AwayFromHomeTheRestTimerIsHeldAtZeroOnlyDuringAShock) {
    for (double shock : {0.0, 1.0}) {
        SCOPED_TRACE(shock);
        IntiArena f;
        Store w = working(f.frames);
        w.set(kIntiSideBehave, 120);
        w.set(kIntiShock, shock);
        f.run(update_inti_arena);
        EXPECT_EQ(w.number(kIntiSideBehave), shock == 0 ? 120.0 : 0.0);
        EXPECT_EQ(w.has(kKeepTheShock), shock == 0);
    }
}

// kIntiHp counts damage upward, so 600 is the point where reinforcements begin. From 199 one more
// tick releases a drop, and the timer restarts at -200 at the normal pace or at 150 at the fast
// one, which shortens the next wait. While a condition blocks it, the timer is held at 199 instead
// of counting on.
TEST(IntiArenaTest, FirstPhaseReinforcementsComeAtTheirPaceOnceTheBossHasTakenSixHundred) {
    struct Case {
        const char* name;
        double hp, pace;
        int flyers;
        double timer_after;
        bool drop;
    };
    const Case cases[] = {
        {"normal pace", 600, 0, 0, -200, true},           {"not hurt enough", 599, 0, 0, 199, false},
        {"a flyer is up", 600, 0, 1, 199, false},         {"fast pace, one flyer", 600, 1, 1, 150, true},
        {"fast pace, two flyers", 600, 1, 2, 199, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntiArena f;
        Store w = working(f.frames);
        w.set(kIntiHp, c.hp);
        w.set(kIntiCoptrollers, 199);
        set_global(f.frames, kGlobalDifficulty, c.pace);
        // Flyers already up hold back the next drop: one is enough at the normal pace, two at the
        // fast pace.
        for (int i = 0; i < c.flyers; ++i) f.add(create_object_70(0, 0), 2);
        f.run(update_inti_arena);
        EXPECT_DOUBLE_EQ(w.number(kIntiCoptrollers), c.timer_after);
        EXPECT_EQ(f.drops() > 0, c.drop);
    }
}

// A slide costs 250 credit and moves 20 pixels a tick, with 1 for left and -1 for right. From 970
// a step left would reach 950, so the carrier is clamped to 960, the slide ends and it tilts by
// 50. Exactly at the middle, 1280, the credit is spent and the start sound plays, but the
// direction comes out as 0.
TEST(IntiArenaTest, ASlideSpendsItsCreditTowardTheFarStopAndIsClampedThere) {
    struct Case {
        const char* name;
        double x, sides, slide;
        double x_after, slide_after, sides_after, tilt_after;
        level_frame::Sounds heard;
    };
    const level_frame::Sounds start = {{12, 0.4, 0}};
    const level_frame::Sounds stop = {{20, 0.4, -2}};
    const Case cases[] = {
        {"right of the middle goes left", 1500, 250, 0, 1480, 1, 0, 0, start},
        {"left of the middle goes right", 1100, 300, 0, 1120, -1, 50, 0, start},
        {"at the middle the credit goes for nothing", 1280, 250, 0, 1280, 0, 0, 0, start},
        {"too little credit", 1500, 249, 0, 1500, 0, 249, 0, {}},
        {"overshooting the left stop", 970, 0, 1, 960, 0, 0, 50, stop},
        {"overshooting the right stop", 1590, 0, -1, 1600, 0, 0, -50, stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntiArena f;
        level_frame::TestSoundBank sounds;
        sounds.hear(f.frames, {12, 20});
        f.build_arena();
        Sprite* side = f.part(kIntiTopLeft, 1, 0, 0);
        Store w = working(f.frames);
        w.set(kIntiMode, 1);
        w.set(kIntiSides, c.sides);
        // The second phase keeps the slide's direction in kIntiSideBehave, the same value that
        // serves the first phase as the rest timer, so a leftover count would be read as a slide.
        w.set(kIntiSideBehave, c.slide);
        f.carrier->set_x(c.x);
        // A target other than 0, so that its clearing at a stop can be seen.
        set_value(*f.carrier, kIntiAngleTarget, 7);
        f.run(update_inti_second_phase);
        EXPECT_EQ(level_frame::TestSoundBank::heard(), c.heard);
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  std::vector<double>(c.heard.size(), sound_pan(f.frames, c.heard == start ? c.x : c.x_after)))
            << "from where the carrier set off or stopped";
        EXPECT_DOUBLE_EQ(f.carrier->exact_x, c.x_after);
        EXPECT_EQ(w.number(kIntiSideBehave), c.slide_after);
        EXPECT_EQ(w.number(kIntiSides), c.sides_after);
        if (c.tilt_after != 0) {
            EXPECT_EQ(value(*f.carrier, kPartAngle), c.tilt_after);
            EXPECT_EQ(value(*f.carrier, kIntiAngleTarget), 0.0);
        }
        // The side parts turn by the slide that was in force during the tick: the running one, or
        // the one just started. On the tick that stops a slide the stored direction is already 0,
        // yet the parts still turn; a slide of 1 gives a target of -10 at 60 ticks a second.
        const double slid = c.slide != 0 ? c.slide : c.slide_after;
        EXPECT_DOUBLE_EQ(value(*side, kIntiAngleTarget), -slid * frame_delta * 600) << "the side parts turn";
    }
}

// With no piece landing, 99 is one tick short of a drop, after which the timer restarts at -100. A
// piece still landing freezes it at 99, so drops do not overlap.
TEST(IntiArenaTest, TheSecondPhaseTimerStandsStillWhileADropLands) {
    for (bool landing : {false, true}) {
        SCOPED_TRACE(landing);
        IntiArena f;
        Store w = working(f.frames);
        w.set(kIntiMode, 1);
        w.set(kIntiCoptrollers, 99);
        if (landing) f.effect(kImpactPieceEffect, 0, 0);
        // Counted after the landing piece is placed, so that piece is not mistaken for a new drop.
        const int before = f.drops();
        f.run(update_inti_second_phase);
        EXPECT_DOUBLE_EQ(w.number(kIntiCoptrollers), landing ? 99 : -100);
        EXPECT_EQ(f.drops() > before, !landing);
    }
}

// The shot lying on the hub is marked with 1 and the one far from it is not. The hit body stands
// at 2000, 2000, away from both, so it is its presence that matters and not its position.
TEST(IntiArenaTest, TargetsOnThePartsAreMarkedWhileTheHitBodyIsThere) {
    for (bool body : {false, true}) {
        SCOPED_TRACE(body);
        IntiArena f;
        working(f.frames).set(kIntiMode, 1);
        f.part(kIntiHub, 1, 600, 300);
        Sprite* on = f.effect(kShotgunShotEffect, 600, 300);
        Sprite* off = f.effect(kShotgunShotEffect, 100, 100);
        if (body) f.enemy(kIntiHitBody, 2000, 2000);
        f.run(update_inti_second_phase);
        EXPECT_EQ(value(*on, kEffectsVariable6), body ? 1.0 : 0.0);
        EXPECT_EQ(value(*off, kEffectsVariable6), 0.0);
    }
}

}  // namespace
