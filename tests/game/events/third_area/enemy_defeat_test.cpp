// The defeat sequence that beaten soldiers and shielders share: the
// remembered defeat and the kill counter, the slide, the landing's stars,
// and the keyed counter named by "memory".
#include "tests/game/events/third_area/soldier_fixture.h"

namespace {

using soldier_test::kFloorTop;
using soldier_test::SoldierFixture;

// A soldier NPC with its sprite already beaten (mode 99), as the defeat
// trigger leaves it: "stompable" 1, facing the player.
class BeatenSoldier : public SoldierFixture {
public:
    // The sprite is looked up only after a tick has run, and the beaten state is written after
    // that tick, so the tick itself cannot act on it. Health of 900 leaves the NPC alive through
    // the landing unless a test lowers it.
    explicit BeatenSoldier(const std::string& data = "", double x = 400) {
        npc = soldier_npc(x, kFloorTop, data);
        tick();
        sprite = soldier_of(*npc);
        set_value(*npc, kNpcHealth, 900);
        set_value(*npc, kNpcStompable, kStompableYes);
        set_value(*sprite, kSoldierMode, kSoldierBeaten);
        set_value(*sprite, kSoldierDone, 1);
        set_value(*npc, kNpcDirection, -1);
    }
    // Runs the defeat routine alone instead of a whole tick, so it moves the loop count itself.
    // Soldiers are matched to the NPC by its id, and the commit at the end lets a test count the
    // stars straight after the step.
    void defeat_step() {
        ++frames.loop_count;
        frames.list(kNpcList).select_all();
        SelectingByValue soldiers(frames, kSoldierList, kSoldierNpcId);
        update_enemy_type_18_defeat(frames, *npc, soldiers);
        frames.commit_new_instances();
    }
    Sprite* npc = nullptr;
    Sprite* sprite = nullptr;
};

// The key and the counter follow separate rules: tag "8" writes no key yet still lowers the
// counter from 5 to 4, while "09,1" writes the key and leaves the counter at 5 because
// kMurderRate2 is 0.
TEST(DefeatProgressTest, TheKeyNeedsTag9AndNeverOverwritesAndTheCounterFallsOnlyWithMurderrate2At1) {
    struct Case {
        const char* data;
        double murderrate2;
        bool key_there_before;
        bool keyed;
        double murderrate_after;
    };
    const Case cases[] = {
        {"9", 1, false, true, 4},
        {"09,1", 0, false, true, 5},
        {"8", 1, false, false, 4},
        {"9", 2, true, true, 5},
    };
    // The key joins the NPC's starting x and y, 400 and 600, with the two strings given to enter,
    // so the same soldier in another place has a key of its own.
    const std::string key = "soldier+400+600+isi+19+";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " " + std::to_string(c.murderrate2));
        BeatenSoldier f(c.data);
        f.enter("isi", "19+");
        Store p = progress(f.frames);
        p.insert(kMurderRate, 5);
        p.insert(kMurderRate2, c.murderrate2);
        // A fresh key is written as 0, so a 7 put there beforehand shows whether the defeat
        // overwrites an existing one.
        if (c.key_there_before) f.frames.progress().insert_int(key, 7);
        f.defeat_step();
        EXPECT_EQ(f.frames.progress().has_key(key), c.keyed);
        if (c.keyed) {
            EXPECT_EQ(f.frames.progress().get_value(key).get_number(), c.key_there_before ? 7.0 : 0.0);
        }
        EXPECT_EQ(p.number(kMurderRate), c.murderrate_after);
        f.defeat_step();
        EXPECT_EQ(p.number(kMurderRate), c.murderrate_after) << "counted on the first beaten tick only";
    }
}

// One step at 350 per second is 350 / 60, about 5.83 pixels. Outside the view or against a wall
// the NPC does not move at all, but the "Flip" animation starts in every case.
TEST(DefeatSlideTest, ItSlidesOnlyInsideTheViewAndStopsAtWalls) {
    struct Case {
        const char* name;
        double x;
        bool wall;
        double moved;
    };
    // Facing left (toward the player), it slides right at 350 per second.
    const Case cases[] = {
        {"inside the view", 400, false, 350.0 / 60},
        {"right of the view", 1400, false, 0},
        {"into a wall", 400, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeatenSoldier f("", c.x);
        f.floor->set_position(0, 5000);  // nothing to touch but the wall
        // The wall begins 17 pixels to the right of the NPC's x, on the side it slides toward,
        // since it faces left.
        if (c.wall) f.make_solid(c.x + 17, static_cast<int>(kFloorTop) - 200, 50, 150);
        // Keeps the NPC airborne, so the step does not go on to the landing and the sprite's phase
        // stays 0.
        set_value(*f.npc, kNpcAir, 1);
        const double before = value(*f.npc, kNpcX);
        f.defeat_step();
        EXPECT_NEAR(value(*f.npc, kNpcX) - before, c.moved, 1e-9);
        // kNpcX keeps the fraction while the sprite's position is rounded from it: a slide from
        // 400 to 405.83 puts the sprite at 406. Measuring the slide on exact_x would lose that
        // fraction.
        EXPECT_EQ(f.npc->exact_x, round_half_up(value(*f.npc, kNpcX)));
        EXPECT_TRUE(f.sprite->is_animation("Flip"));
        EXPECT_EQ(value(*f.sprite, kSoldierPhase), 0.0) << "not landed in the air";
    }
}

// The landing frame and the shake come in all three rows; only the stars depend on the character
// and the health. An NPC without health left is destroyed on landing instead of getting stars.
TEST(DefeatLandingTest, StarsOnlyForTheMainCharacterAndAnNpcWithHealthLeft) {
    struct Case {
        double character;
        double health;
        int stars;
    };
    const Case cases[] = {{0, 900, 1}, {1, 900, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.character) + " " + std::to_string(c.health));
        BeatenSoldier f;
        f.defeat_step();  // the pop-up
        // The landing needs a second step: the first one does the pop-up, and only then does an
        // air value of 0 count as touching down.
        set_value(*f.npc, kNpcAir, 0);
        set_value(*f.npc, kNpcHealth, c.health);
        set_value(*f.player, kMotherCharacter, c.character);
        f.defeat_step();
        EXPECT_EQ(value(*f.sprite, kSoldierPhase), 1.0) << "landed";
        EXPECT_EQ(f.sprite->get_frame(), 5);
        EXPECT_EQ(value(camera(f.frames), kScrollShake), 6.0);
        EXPECT_EQ(f.effects_of_type(kStarsEffect), c.stars);
        EXPECT_EQ(is_destroyed(*f.npc), c.health <= 0);
        if (c.stars == 1) {
            const Sprite* stars = first_instance_where(f.frames, kEffectsList, value_equals(kEffectsType, kStarsEffect));
            // The stars carry the NPC's id in kEffectsVariable4, which ties them to this NPC, and
            // start 64 pixels above it.
            EXPECT_EQ(value(*stars, kEffectsVariable4), value(*f.npc, kNpcId));
            EXPECT_EQ(stars->exact_y, f.npc->exact_y - 64);
        }
    }
}

// The defeat stores 1 over the old 3 rather than adding to it, and a name missing from the keyed
// counter is not created.
TEST(DefeatMemoryTest, TheKeyedCounterKeyIsSetOnlyWhenItExists) {
    for (bool exists : {true, false}) {
        SCOPED_TRACE(exists);
        BeatenSoldier f;
        set_string(*f.npc, kNpcStrMemory, "raid+7");
        if (exists) f.frames.keyed_counter().insert_int("raid+7", 3);
        f.defeat_step();
        EXPECT_EQ(f.frames.keyed_counter().has_key("raid+7"), exists);
        if (exists) {
            EXPECT_EQ(f.frames.keyed_counter().get_value("raid+7").get_number(), 1.0);
        }
    }
}

// Only a "stompable" of 1 starts the pop-up, whose upward speed is -550. With 2 or 0 the value is
// left as it was and no key is written, although the data holds tag 9.
TEST(DefeatFirstTickTest, AboveOneItWaitsAndAtZeroItFallsWithoutThePopUp) {
    for (double stompable : {2.0, 0.0}) {
        SCOPED_TRACE(stompable);
        BeatenSoldier f("9");
        set_value(*f.npc, kNpcStompable, stompable);
        set_value(*f.npc, kNpcAir, 2);
        f.defeat_step();
        EXPECT_EQ(value(*f.npc, kNpcStompable), stompable);
        EXPECT_NE(value(*f.npc, kNpcSpeed2), -550.0);
        EXPECT_FALSE(f.sprite->is_animation("Flip"));
        // This test never calls enter, so the key to look for ends in the fixture's own "blocky"
        // and "10+".
        EXPECT_EQ(f.frames.progress().has_key("soldier+400+600+blocky+10+"), false);
    }
}

}  // namespace
