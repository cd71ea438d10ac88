// The shotgun character: the aim, the shot and the melee.
#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "tools_test_support.h"

namespace shotgun_test {

// Sets up the shotgun character with mina at (600, 500), which is the origin for the positions
// expected below. A test presses a button and calls gun_tick(), then reads the player's move,
// mina's animation and the instances that were made.
class ShotgunTest : public tools_test::CharacterFixture {
public:
    ShotgunTest() : mina(character(kMinaList, 600, 500)) { set_value(player(), kMotherCharacter, 1); }

    // One tick of the gun tool and of the melee on the instances that play it.
    void gun_tick() {
        // The gun tool goes first because it may start the melee, and the filter after it then
        // sees the new animation in the same tick. Hit box lifetimes come last, after the melee
        // has had its chance to make a box.
        tick([&] {
            update_gun_tool(frames);
            narrow(
                frames, kMinaList, [](const Sprite& s) { return s.is_animation("Melee"); },
                [&] { update_shotgun_melee(frames); });
            update_hitbox_lifetimes(frames);
        });
    }
    // Includes a full tick, so a vertical direction held at this moment has already turned the aim
    // once.
    void raise_gun() {
        press_button(kInputHelperSpecialHeld);
        gun_tick();
    }
    double aim() { return value(mina, kMinaAimAngle); }
    // Instances of the list made by the last tick: not yet destroyed.
    std::vector<Sprite*> live(int list, double type_value, int type_index) {
        std::vector<Sprite*> out;
        each_instance(frames, list, [&](Sprite& s) {
            if (value(s, type_index) == type_value && (s.flags & FrameObject::kDestroyed) == 0) out.push_back(&s);
        });
        return out;
    }
    std::vector<Sprite*> blasts() { return live(kRandomsList, 5, kRandomsType); }

    Sprite& mina;
};

TEST_F(ShotgunTest, TheAimStartsLevelUpOrKept) {
    constexpr double kTurn = 110.0 / 60.0;  // one tick of the vertical input
    struct Case {
        const char* name;
        double direction, vertical, horizontal, kept, previous, speed;
        double angle;
    };
    // Level is 0 to the right and 180 to the left. Up ends on the bound, 0.1 degrees short of
    // vertical, and down turns the previous angle by one tick: 40 + 1.83 = 41.83. The angle is
    // kept only with the kept flag set, no horizontal direction held and no speed; the last two
    // cases each break one of these.
    const Case cases[] = {
        {"level facing right", 1, 0, 0, 0, 40, 0, 0},
        {"level facing left", -1, 0, 0, 0, 40, 0, 180},
        {"up facing right, turned to the bound", 1, -1, 0, 0, 40, 0, -89.9},
        {"up facing left, turned to the bound", -1, -1, 0, 0, 40, 0, 269.9},
        {"down keeps the angle", 1, 1, 0, 0, 40, 0, 40 + kTurn},
        {"kept after a shot", 1, 0, 0, 1, 40, 0, 40},
        {"kept, but a direction held", 1, 0, 1, 1, 40, 0, 0},
        {"kept, but walked since", 1, 0, 0, 1, 40, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the player aiming, and a new aim needs a free player. The reset
        // comes before the case's own values so that it cannot undo them.
        call_routine(frames, kResetPlayerState);
        set_value(player(), kMotherDirection, c.direction);
        set_value(player(), kMotherSpeed, c.speed);
        set_value(mina, kMinaAimKept, c.kept);
        set_value(mina, kMinaAimAngle, c.previous);
        hold_x(c.horizontal);
        hold_y(c.vertical);
        raise_gun();
        EXPECT_EQ(value(player(), kMotherMove1), 25);
        EXPECT_TRUE(mina.is_animation("Aim"));
        EXPECT_EQ(value(input(), kInputHelperSpecialHeld), 10);
        EXPECT_NEAR(aim(), c.angle, 1e-9);
    }
}

TEST_F(ShotgunTest, HoldingTheAimDownStopsJustShortOfVertical) {
    struct Case {
        double direction;
        double vertical;
        double bound;
    };
    // Facing right the aim stays within -89.9 to 89.9, facing left within 90.1 to 269.9, so it
    // never crosses to the other side.
    const Case cases[] = {{1, 1, 89.9}, {1, -1, -89.9}, {-1, 1, 90.1}, {-1, -1, 269.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.vertical));
        call_routine(frames, kResetPlayerState);
        set_value(player(), kMotherDirection, c.direction);
        hold_y(0);
        raise_gun();
        hold_y(c.vertical);
        // 70 ticks at 110 / 60 degrees turn about 128 degrees, well past the 89.9 from level to
        // the bound, so the clamp has to act.
        for (int i = 0; i < 70; ++i) gun_tick();
        EXPECT_NEAR(aim(), c.bound, 1e-9);
    }
}

TEST_F(ShotgunTest, TheAimHumsEveryFiveTicks) {
    raise_gun();
    // With the tick that raised the gun this makes ten ticks, hence two hums.
    for (int i = 0; i < 9; ++i) gun_tick();
    EXPECT_EQ(plays(5).size(), 2u);
}

TEST_F(ShotgunTest, OneShotPerAimWithItsShellCaseAndTheResetAtTheEnd) {
    raise_gun();
    // The press that raised the gun was already taken, so the shot needs a new one.
    press_button(kInputHelperSpecialHeld);
    gun_tick();
    EXPECT_EQ(value(player(), kMotherMove3), 1);
    EXPECT_TRUE(mina.is_animation("Shotgun Fire"));
    // This flag lets the next aim start from the angle of this shot.
    EXPECT_EQ(value(mina, kMinaAimKept), 1);
    EXPECT_EQ(plays(52).size(), 1u);
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    const std::vector<Sprite*> first = blasts();
    ASSERT_EQ(first.size(), 1u);
    // Facing right, level: 74 pixels right of her, 48 above her feet.
    EXPECT_EQ(first[0]->x, 674);
    EXPECT_EQ(first[0]->y, 452);
    EXPECT_EQ(value(*first[0], kRandomsValue3), 0);
    const std::vector<Sprite*> flashes = live(kEffectsList, 13, kEffectsType);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(value(*flashes[0], kEffectsX), 674);
    EXPECT_EQ(value(*flashes[0], kEffectsY), 452);

    press_button(kInputHelperSpecialHeld);
    gun_tick();
    EXPECT_EQ(blasts().size(), 1u) << "no second blast";
    EXPECT_EQ(plays(52).size(), 1u);

    for (int i = 0; i < 2; ++i) {
        tick([&] {
            // The frame is forced inside the tick, right before the update that must see it. Frame
            // 8 is shown for two ticks, yet the shell case may sound only once.
            mina.force_frame(8);
            update_gun_tool(frames);
        });
    }
    EXPECT_EQ(plays(76).size(), 1u) << "one shell case";
    EXPECT_EQ(value(player(), kMotherMove1), 25);
    tick([&] {
        // Frame 12 ends the move and frees the player; at frame 8 the move was still 25.
        mina.force_frame(12);
        update_gun_tool(frames);
    });
    EXPECT_EQ(value(player(), kMotherMove1), 0);
    EXPECT_EQ(value(player(), kMotherStop), 0);
}

TEST_F(ShotgunTest, TheAttackOrJumpButtonPutsTheGunDownBeforeTheShot) {
    struct Case {
        int button;
        double left;  // the button's counter after the tick
    };
    // The attack press is taken, which sets its counter to 10. The jump press is not: its counter
    // reads 60 / 60 = 1, as after any single tick.
    for (const Case& c : {Case{kInputHelperAttackHeld, 10}, Case{kInputHelperJumpHeld, 60 * tools_test::kTick}}) {
        SCOPED_TRACE(c.button);
        raise_gun();
        set_value(input(), kInputHelperAttackHeld, 0);
        press_button(c.button);
        gun_tick();
        EXPECT_EQ(value(player(), kMotherMove1), 0);
        EXPECT_EQ(value(input(), c.button), c.left);
        EXPECT_TRUE(blasts().empty());
        set_value(input(), c.button, 0);
    }
}

TEST_F(ShotgunTest, TheAimLineHasItsDotsFadingInNearThePlayer) {
    // Puts the player's x at 599, 75 pixels left of the first dot at 674. The y is 494, and half
    // the height of 100 above that is 444.
    put_player(600 + 74 - 75, 500 - 56 + 50);
    player().set_height(100);
    raise_gun();
    // The line's phase is 0 when it is drawn in the next tick.
    set_value(mina, kMinaAimLine, -tools_test::kTick * 500);
    gun_tick();
    std::vector<Sprite*> dots;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsLife) == 1 && e.get_frame() == 124) dots.push_back(&e);
    });
    // The dots of this tick follow the 22 of the tick that raised the gun.
    ASSERT_EQ(dots.size(), 44u);
    dots.erase(dots.begin(), dots.begin() + 22);
    EXPECT_EQ(dots[0]->x, 674);
    EXPECT_EQ(dots[1]->x, 734);
    // The values fit a fade that is complete at 150 pixels from the player: 255 * 75 / 150 = 127.5
    // gives 127, 255 * 135 / 150 = 229.5 gives 229, and farther dots stay at 255.
    EXPECT_EQ(dots[0]->blend_color.a, 127);
    EXPECT_EQ(dots[1]->blend_color.a, 229);
    EXPECT_EQ(dots[2]->blend_color.a, 255);
    EXPECT_EQ(dots[0]->get_frame(), 124);
    EXPECT_EQ(value(*dots[0], kEffectsLife), 1);
}

TEST_F(ShotgunTest, TheMeleeMakesOneHitObjectAcrossItsFramesAndEndsOnItsLast) {
    press_button(kInputHelperAttackHeld);
    gun_tick();
    EXPECT_EQ(value(player(), kMotherMove1), 26);
    EXPECT_EQ(value(player(), kMotherStop), 1);
    EXPECT_TRUE(mina.is_animation("Melee"));
    int boxes = 0;
    // Frames 6, 7 and 8 are each seen twice, as when a frame lasts longer than a tick, so a box
    // made on every update would be counted more than once.
    for (int frame : {5, 6, 6, 7, 7, 8, 8, 9}) {
        tick([&] {
            mina.force_frame(frame);
            narrow(
                frames, kMinaList, [](const Sprite& s) { return s.is_animation("Melee"); },
                [&] { update_shotgun_melee(frames); });
        });
        for (Sprite* box : live(kRandomsList, kHitBoxType, kRandomsType)) {
            ++boxes;
            EXPECT_EQ(box->x, 624);
            EXPECT_EQ(box->y, 442);
            EXPECT_EQ(box->get_scaled_width(), 188);
            EXPECT_EQ(box->get_scaled_height(), 160);
            EXPECT_EQ(value(*box, kRandomsValue2), 35);
            EXPECT_EQ(value(*box, kRandomsValue4), 20);
            EXPECT_EQ(value(*box, kRandomsValue5), 1);
            EXPECT_EQ(value(*box, kRandomsValue6), kWrenchSwing);
            EXPECT_EQ(value(*box, kRandomsDamageType), 3);
        }
        // Runs after the boxes are read, unlike in gun_tick(), so that a new box can be inspected
        // before its lifetime is updated.
        update_hitbox_lifetimes(frames);
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(plays(12).size(), 1u);
    EXPECT_EQ(plays(31).size(), 1u);
    EXPECT_EQ(count(kEffectsList), 3) << "two smoke clouds and a puff";
    tick([&] {
        mina.force_frame(13);
        // The gun tool, not the melee update, ends the move at frame 13 and lets the player walk
        // again.
        update_gun_tool(frames);
    });
    EXPECT_EQ(value(player(), kMotherMove1), 0);
    EXPECT_EQ(value(player(), kMotherStop), 0);
}

TEST_F(ShotgunTest, NoMoveStartsUnlessStandingFree) {
    struct Case {
        const char* name;
        int value_index;
        double value;
    };
    // Each case breaks a single condition, so each check must refuse the move alone.
    const Case cases[] = {
        {"crouched", kMotherMoveState, 1},
        {"airborne", kMotherAir, 2},
        {"stopped", kMotherStop, 1},
        {"in a move", kMotherMove1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        call_routine(frames, kResetPlayerState);
        // Cleared by hand so that the crouch or the air of an earlier case cannot be what blocks
        // this one.
        set_value(player(), kMotherMoveState, 0);
        set_value(player(), kMotherAir, 0);
        set_value(player(), c.value_index, c.value);
        for (int button : {kInputHelperAttackHeld, kInputHelperSpecialHeld}) {
            press_button(button);
            gun_tick();
            EXPECT_EQ(value(player(), kMotherMove1), c.value_index == kMotherMove1 ? c.value : 0);
            EXPECT_FALSE(mina.is_animation("Melee") || mina.is_animation("Aim"));
            // Without this the attack counter would still be set while the special button is
            // tried.
            set_value(input(), button, 0);
        }
    }
}

}  // namespace shotgun_test
