// The Inti fight's character swap: when a press starts it, where it puts
// the player, its sound on "Tag" frame 3, the flash and sparks on frame 4, and the hand-over on
// frame 8, each once however long the animation rests on its frame.
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object2.h"
#include "tests/game/events/third_area/inti_fight_fixture.h"

namespace {

using inti_test::IntiFight;

// A fight one step short of a swap: both characters stand in the arena, the prompt is in its asked
// state and the extra button reads 3, so a single step() starts the swap. The tests change one of
// these before that step, or force a frame of Robin's "Tag" after it, and read the outcome from
// the fight's working store, the player and the effects.
class IntiSwap : public IntiFight {
public:
    IntiSwap() {
        robin = add_robin(1000, 600);
        mina = add_mina(1500, 600);
        input = add_input();
        reset_inti_fight_state(frames);
        Sprite* prompt = hud_item(kHudKindArrow);
        set_value(*prompt, kArrowRequest, kArrowAsked);
        set_value(*input, kInputHelperExtraHeld, 3);
    }
    // Moves the sprite and its kMotherX together; the swap's destination is read back from
    // kMotherX, so the two must agree beforehand.
    void at(double x) {
        player->set_position(x, 600);
        set_value(*player, kMotherX, x);
    }
    // The sparks in list order, which the comparison of their directions relies on.
    std::vector<const Sprite*> sparks() {
        std::vector<const Sprite*> found;
        each_instance(frames, kEffectsList, [&](const Sprite& e) {
            if (value(e, kEffectsType) == kRayEffect) found.push_back(&e);
        });
        return found;
    }
    Sprite* robin = nullptr;
    Sprite* mina = nullptr;
    Sprite* input = nullptr;
};

TEST(IntiTagTest, APressStartsTheSwapOnlyWhileThePlayerIsFree) {
    struct Case {
        const char* name;
        int value;
        bool pressed_by_ramp;
        double held;
        bool starts;
    };
    // A value of -1 leaves the player free; any other names the player field that is set to 1 for
    // the row.
    const Case cases[] = {
        {"held 3", -1, false, 3, true},
        {"ramp at one tick", -1, true, 0, true},
        {"held 10", -1, false, 10, false},
        {"not pressed", -1, false, 0, false},
        {"stopped", kMotherStop, false, 3, false},
        {"move state", kMotherMoveState, false, 3, false},
        {"move1", kMotherMove1, false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntiSwap f;
        set_value(*f.input, kInputHelperExtraHeld, c.held);
        if (c.pressed_by_ramp) set_value(*f.input, kInputHelperVerticalRamp, sixtieths());
        if (c.value >= 0) set_value(*f.player, c.value, 1);
        f.step();
        EXPECT_EQ(working(f.frames).number(kIntiCharacter), c.starts ? 1.0 : 0.0);
        // The press is noted even when no swap follows: the three rows with a busy player expect 1
        // here while the character stays 0. Only the button at 10, or not pressed in either way,
        // leaves it at 0.
        EXPECT_EQ(global(f.frames, kGlobalScratch83), c.held == 10 || (c.held == 0 && !c.pressed_by_ramp) ? 0.0 : 1.0);
        EXPECT_EQ(f.robin->is_animation("Tag"), c.starts);
        if (c.starts) {
            EXPECT_EQ(value(*f.player, kMotherStop), 1.0) << "frozen";
            // Starting moves the held value on to 10, which the "held 10" row shows cannot start a
            // swap, so one long press counts once.
            EXPECT_EQ(value(*f.input, kInputHelperExtraHeld), 10.0);
            EXPECT_TRUE(f.mina->is_animation("Tag"));
        }
    }
}

TEST(IntiTagTest, TheSwapPutsThePlayerOnItsSideOfTheMiddleFacingIt) {
    struct Case {
        double x, direction, to;
    };
    // The middle is 1280 and the player ends 48 from it on the side it came from: 1000 goes to
    // 1280 - 48 = 1232 facing right, 1500 to 1328 facing left. Exactly on the middle it stays put
    // with direction 0.
    for (const Case c : {Case{1000, 1, 1232}, Case{1500, -1, 1328}, Case{1280, 0, 1280}}) {
        SCOPED_TRACE(c.x);
        IntiSwap f;
        f.at(c.x);
        // Starts nearly transparent, so that 255 below can only come from the swap.
        f.robin->blend_color.a = 40;
        f.step();
        EXPECT_EQ(value(*f.player, kMotherDirection), c.direction);
        EXPECT_EQ(value(*f.player, kMotherX), c.to);
        EXPECT_EQ(value(*f.player, kMotherInvincible), -10.0);
        EXPECT_EQ(f.robin->blend_color.a, 255);
    }
}

TEST(IntiTagTest, TheThirdFrameIsHeardAndTheFourthFlashesAndFansFourSparksOnceFromOnePoint) {
    IntiSwap f;
    f.step();
    ASSERT_EQ(working(f.frames).number(kIntiCharacter), 1.0);
    level_frame::TestSoundBank sounds;
    sounds.hear(f.frames, {77});
    f.robin->force_frame(3);
    for (int i = 0; i < 3; ++i) f.step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{77, 0.9, 0}})) << "once";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, 1280)}))
        << "from the arena's middle";
    f.robin->force_frame(4);
    for (int i = 0; i < 3; ++i) f.step();
    const std::vector<const Sprite*> sparks = f.sparks();
    ASSERT_EQ(sparks.size(), 4u) << "once, though the animation rested on frame 4 for three ticks";
    std::vector<double> directions;
    for (const Sprite* s : sparks) {
        directions.push_back(value(*s, kEffectsMoveDir));
        // The starting point is held in the spark's own x and y fields; the sprite itself still
        // sits at -200, so its position says nothing about the fan.
        EXPECT_EQ(value(*s, kEffectsX), f.robin->get_image_point_x(0));
        EXPECT_EQ(value(*s, kEffectsY), f.robin->get_image_point_y(0));
        EXPECT_EQ(s->exact_x, -200.0);
    }
    // Steps of 40 degrees, symmetrical about -90.
    EXPECT_EQ(directions, (std::vector<double>{-30, -70, -110, -150}));
    EXPECT_EQ(value(f.view(), kScrollShake), 2.0);
    EXPECT_EQ(f.effects_of(0), 1) << "the one flash";
}

TEST(IntiTagTest, ControlPassesOnTheEighthFrameOnce) {
    IntiSwap f;
    f.step();
    // Frames 3 and 4 were not shown here; the hand-over depends on frame 8 alone.
    f.robin->force_frame(8);
    // Any value but 0 would do, so that the 0 below proves the hand-over cleared it.
    working(f.frames).set(kIntiSideBehave, 70);
    f.step();
    Store w = working(f.frames);
    EXPECT_EQ(w.number(kIntiCharacter), 0.0);
    EXPECT_EQ(w.number(kIntiSideBehave), 0.0);
    EXPECT_EQ(value(*f.player, kMotherCharacter), 1.0) << "the companion now";
    EXPECT_EQ(value(*f.player, kMotherStop), 0.0) << "released";
    EXPECT_EQ(value(*f.player, kMotherInvincible), 0.0);
    // Still on frame 8: the hand-over does not come again.
    w.set(kIntiCharacter, 1);
    // The swap is marked as running again, so a second hand-over would have its chance in this
    // step.
    f.step();
    EXPECT_EQ(value(*f.player, kMotherCharacter), 1.0);
}

}  // namespace
