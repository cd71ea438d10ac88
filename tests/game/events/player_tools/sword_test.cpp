// The sword character: the swing and the block.
#include <vector>

#include "tools_test_support.h"

namespace sword_test {

class SwordTest : public tools_test::CharacterFixture {
public:
    // The sword character's sprite stands at (600, 500), apart from the player at (500, 400), so
    // the box positions checked below show that they are measured from the sprite.
    SwordTest() : elro(character(kElro3List, 600, 500)) { set_value(player(), kMotherCharacter, 2); }

    // One tick of the sword tool and of the swing and block on the
    // instances that play them, with the sword on the frame given (0: as
    // it is); returns the hit boxes made in it.
    std::vector<Sprite*> sword_tick(int frame = 0) {
        // The tool runs first because it starts the animations that the two narrowed steps select
        // on, so a move begun by a button already acts in the same tick.
        tick([&] {
            if (frame > 0) elro.force_frame(frame);
            update_sword_tool(frames);
            narrow(
                frames, kElro3List, [](const Sprite& s) { return s.is_animation("Sword Attack"); },
                [&] { update_sword_attack(frames); });
            narrow(
                frames, kElro3List, [](const Sprite& s) { return s.is_animation("Sword Block"); },
                [&] { update_sword_block(frames); });
        });
        // New boxes join their list at the end of the tick, so they are gathered after it and
        // before update_hitbox_lifetimes() can end them. Use the pointers before the next tick,
        // which clears the destroy queue.
        std::vector<Sprite*> boxes;
        each_instance(frames, kRandomsList, [&](Sprite& b) {
            if (value(b, kRandomsType) == kHitBoxType && (b.flags & FrameObject::kDestroyed) == 0) boxes.push_back(&b);
        });
        update_hitbox_lifetimes(frames);
        return boxes;
    }

    Sprite& elro;
};

TEST_F(SwordTest, TheSwingMakesOneHitObjectAcrossFramesSixAndSeven) {
    press_button(kInputHelperSpecialHeld);
    sword_tick();
    EXPECT_EQ(value(player(), kMotherMove1), 52);
    EXPECT_EQ(value(player(), kMotherStop), 1);
    EXPECT_TRUE(elro.is_animation("Sword Attack"));
    // 10 is past the first tick held, so the same press cannot start the block as well.
    EXPECT_EQ(value(input(), kInputHelperAttackHeld), 10) << "the attack button's press is taken";
    int made = 0;
    // Frames 6 and 7 come twice to show that a frame lasting several ticks makes no second box.
    for (int frame : {5, 6, 6, 7, 7, 8, 10, 10, 11}) {
        for (Sprite* box : sword_tick(frame)) {
            ++made;
            EXPECT_EQ(frame, 6);
            // Facing right, the box is placed 80 ahead of the sprite and 52 above it.
            EXPECT_EQ(box->x, 680);
            EXPECT_EQ(box->y, 448);
            EXPECT_EQ(box->get_scaled_width(), 90);
            EXPECT_EQ(box->get_scaled_height(), 44);
            EXPECT_EQ(value(*box, kRandomsValue2), 70);
            EXPECT_EQ(value(*box, kRandomsValue4), 20);
            EXPECT_EQ(value(*box, kRandomsValue5), 1);
            EXPECT_EQ(value(*box, kRandomsValue6), kWrenchSwing);
            EXPECT_EQ(value(*box, kRandomsDamageType), 1);
        }
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(plays(12), std::vector<double>{1.15});
    EXPECT_EQ(plays(31), std::vector<double>{1.3});
    // Frame 14 is the last of "Sword Attack" and ends the move, which frees the player again.
    sword_tick(14);
    EXPECT_EQ(value(player(), kMotherMove1), 0);
    EXPECT_EQ(value(player(), kMotherStop), 0);
}

TEST_F(SwordTest, TheBlockMakesOneHitObjectPerTickOverItsFirstThreeFrames) {
    set_value(player(), kMotherDirection, -1);
    press_button(kInputHelperAttackHeld);
    // No frame is forced here, so the box comes from the block's own start at frame 1.
    const std::vector<Sprite*> first = sword_tick();
    EXPECT_EQ(value(player(), kMotherMove1), 53);
    EXPECT_TRUE(elro.is_animation("Sword Block"));
    EXPECT_EQ(plays(80), std::vector<double>{0.85});
    ASSERT_EQ(first.size(), 1u) << "frame 1 on the tick it starts";
    // Facing left, the offset is taken to the other side: 600 - 50.
    EXPECT_EQ(first[0]->x, 550);
    EXPECT_EQ(first[0]->y, 432);
    EXPECT_EQ(first[0]->get_scaled_width(), 100);
    EXPECT_EQ(first[0]->get_scaled_height(), 64);
    EXPECT_EQ(value(*first[0], kRandomsValue2), 35);
    EXPECT_EQ(value(*first[0], kRandomsDamageType), 3);
    struct Frame {
        int frame;
        std::size_t boxes;
    };
    // Unlike the swing, frame 2 held for two ticks gives a box in both.
    for (const Frame& f : {Frame{1, 1}, Frame{2, 1}, Frame{2, 1}, Frame{3, 1}, Frame{4, 0}, Frame{5, 0}}) {
        EXPECT_EQ(sword_tick(f.frame).size(), f.boxes) << f.frame;
    }
    sword_tick(6);
    EXPECT_EQ(value(player(), kMotherMove1), 0);
    EXPECT_EQ(value(player(), kMotherStop), 0);
}

TEST_F(SwordTest, BothButtonsAtOnceStartTheSwingOnly) {
    press_button(kInputHelperAttackHeld);
    press_button(kInputHelperSpecialHeld);
    sword_tick();
    EXPECT_EQ(value(player(), kMotherMove1), 52);
    EXPECT_TRUE(elro.is_animation("Sword Attack"));
    // Without sound 80 the block cannot have started before the swing replaced it.
    EXPECT_TRUE(plays(80).empty());
}

TEST_F(SwordTest, NeitherStartsUnlessStandingFree) {
    struct Case {
        const char* name;
        int value_index;
        double value;
    };
    const Case cases[] = {
        {"crouched", kMotherMoveState, 1},
        {"airborne", kMotherAir, 1},
        {"stopped", kMotherStop, 1},
        {"in a move", kMotherMove1, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four values are cleared first, so that each case has exactly one reason to refuse
        // the move.
        for (int i : {kMotherMoveState, kMotherAir, kMotherStop, kMotherMove1}) set_value(player(), i, 0);
        set_value(player(), c.value_index, c.value);
        for (int button : {kInputHelperAttackHeld, kInputHelperSpecialHeld}) {
            press_button(button);
            sword_tick();
            EXPECT_EQ(value(player(), kMotherMove1), c.value_index == kMotherMove1 ? c.value : 0);
            EXPECT_TRUE(elro.is_animation("Sword Idle"));
            // The counter is cleared so that the second button is tried alone.
            set_value(input(), button, 0);
        }
    }
}

}  // namespace sword_test
