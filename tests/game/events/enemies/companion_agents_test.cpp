/*
 * Checks the companion agents of kinds 100, 101 and 102: the mode they start in, when they walk or
 * stand, and Mina's volley from aim to return. An agent's state lies in three places: saved keys
 * in the progress table, named by the kind and a word as in "100mode", values on its NPC, and the
 * pose of a separate sprite. Most tests set some of these, run a tick and read the others. The
 * volley test switches the shooting group off and calls update_agent_kind_100 itself, one step at
 * a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_test_support.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/randoms.h"
#include "runtime/text.h"

namespace companion_agents_test {

using namespace enemy_test;

// Mina's image: a character's, her gun at its first point.
constexpr int kMinaImage = 9004;

class CompanionAgentTest : public ::testing::Test, public AreaGroupFixture {
public:
    CompanionAgentTest() {
        // The image is 32 by 96 with its origin at the bottom middle, so her position is at her
        // feet. The point set below is where her shell leaves the gun.
        register_image(kMinaImage, 32, 96, 16, 96);
        get_image_record(kMinaImage)->action_points[0] = ImagePoint{28, 40};
    }
    Sprite* agent(double kind, double x = 600) {
        Sprite* a = npc(kind, 0, "", x, 500);
        return a;
    }
    Hashtable& keys() { return progress(frames).table(); }

    // Mina's sprite with the animations her volley shows.
    Sprite* mina() {
        // The firing animation needs all 12 of its frames, since the volley test forces it up to
        // frame 11.
        static const std::vector<Animation> animations = {
            Animation{"Equip", {frames_of(kMinaImage, 8)}}, Animation{"Aim", {frames_of(kMinaImage, 2)}},
            Animation{"Shotgun Fire", {frames_of(kMinaImage, 12)}}, Animation{"Shotgun Run", {frames_of(kMinaImage, 4)}}};
        Sprite* m = add(create_N_Mina(0, 0), 2);
        m->animations = animations;
        m->set_animation("Equip");
        return m;
    }
};

struct ResetCase {
    const char* name;
    double kind;
    double mode_after;
    double weapon_after;
};

TEST_F(CompanionAgentTest, OnTheFirstTickMinaAndElroFollowAgainButRoyalKeepsItsSavedMode) {
    // Each kind begins with mode 5 and weapon 1. Mina and Elro go back to 1 and 0, while Royal
    // keeps both.
    const std::vector<ResetCase> cases = {
        {"Mina", 100, 1, 0},
        {"Royal", 101, 5, 1},
        {"Elro", 102, 1, 0},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind's number as text starts the key, so kind 100 uses "100mode" and "100weapon".
        const std::string kind = number_to_string(c.kind);
        keys().insert_double(kind + "mode", 5);
        keys().insert_double(kind + "weapon", 1);
        Sprite* a = agent(c.kind);
        tick();
        EXPECT_EQ(keys().get_number(kind + "mode"), c.mode_after);
        EXPECT_EQ(keys().get_number(kind + "weapon"), c.weapon_after);
        EXPECT_EQ(value(*a, kNpcSet), 2);
        EXPECT_EQ(value(*a, kNpcNotEnemy), 1);
        // Its actor joins the lists at the commit and is placed from the next tick on.
        Sprite* actor = first_instance_where(frames, kDemoList, [&](const Sprite& d) {
            return value(d, kDemoId) == c.kind;
        });
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->exact_x, 0);
        tick();
        EXPECT_EQ(actor->exact_x, 600);
        frames.dispose_instance(a);
        frames.dispose_instance(actor);
    }
}

TEST_F(CompanionAgentTest, AgentsWithoutSavedKeysGetThemAndFollow) {
    Sprite* a = agent(101);
    tick();
    // Royal would have kept a saved mode, so this 1 is the value given to a missing key.
    EXPECT_EQ(keys().get_number("101mode"), 1);
    EXPECT_TRUE(keys().has_key("101targeting"));
    EXPECT_EQ(value(*a, kNpcMaxSpeed), 450);
}

// The player stands player_dx to the right of the agent, which is at x 600; a negative value puts
// him on the left.
struct ReachCase {
    const char* name;
    double kind;
    double variable;
    double player_dx;
    double moving;
    double direction;
};

TEST_F(CompanionAgentTest, AnAgentStandsWithinItsReachAndWalksBeyondIt) {
    // The reach includes its end: Royal stands at 224 and walks at 225. With her variable at 40,
    // Mina stands at 232 and walks at 233, on either side. At no distance at all an agent faces
    // right.
    const std::vector<ReachCase> cases = {
        {"Royal exactly at its reach", 101, 0, 224, 0, 1},
        {"Royal a pixel beyond", 101, 0, 225, 1, 1},
        {"Royal beyond on the left", 101, 0, -300, 1, -1},
        {"Elro on top of the player", 102, 0, 0, 0, 1},
        {"Mina at her reach and aim", 100, 40, -232, 0, -1},
        {"Mina beyond it", 100, 40, 233, 1, 1},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* a = agent(c.kind);
        set_value(*a, kNpcVariable, c.variable);
        player->set_position(600 + c.player_dx, 400);
        tick();
        EXPECT_EQ(value(*a, kNpcMoving), c.moving);
        EXPECT_EQ(value(*a, kNpcDirection), c.direction);
        frames.dispose_instance(a);
    }
}

TEST_F(CompanionAgentTest, MinaAimsFiresOnceDropsOneShellAndFollowsAgain) {
    set_flag(frames, LevelFlag::kMinaShooting, false);  // the test runs her volley itself
    Sprite* a = agent(100);
    Sprite* m = mina();
    tick();
    FrameObject* target = add(create_object_by_id(70, 900, 452), 2);
    // This value of the target is the 7 that her "100targeting" key takes over when she aims.
    set_value(*target, 3, 7);
    working(frames).table().insert_double("makeminashoot", 0);
    // A value above 0 here starts the volley: the next update takes her to mode 4.
    keys().set_double("100attacking", 1);

    update_agent_kind_100(frames, *a);  // aims at the farthest target
    EXPECT_EQ(keys().get_number("100mode"), 4);
    EXPECT_EQ(keys().get_number("100targeting"), 7);
    EXPECT_TRUE(m->is_animation("Aim"));
    EXPECT_EQ(value(*a, kNpcMoving), 0);

    int ticks = 0;
    while (!m->is_animation("Shotgun Fire") && ticks < 60) {
        // No tick() runs in this loop, so the test moves the loop count on itself before each
        // update.
        ++frames.loop_count;
        update_agent_kind_100(frames, *a);
        ++ticks;
    }
    ASSERT_TRUE(m->is_animation("Shotgun Fire"));
    // On the tick of the shot the counter stands one step, 40 * kTick, above 40.
    EXPECT_EQ(keys().get_number("100attacking"), 40 + 40 * level_frame::kTick);
    // New instances join their lists only at the commit; without it the pellet would not be
    // counted.
    frames.commit_new_instances();
    int pellets = 0;
    each_instance(frames, kRandomsList, [&](Sprite& r) { pellets += value(r, kRandomsValue2) == 4 ? 1 : 0; });
    EXPECT_EQ(pellets, 1);

    // The firing animation holds frame 8 for three ticks: one shell, heard
    // once.
    const EffectFrames effect_frames;  // the shell's frame shows
    Ears ears(frames);
    // The repeated 8 would show a shell thrown on each tick instead of once for the frame, and 9
    // and 11 show that no later frame adds another. Frame 11 is the animation's last, from which
    // she returns to her Equip pose.
    for (int frame : {8, 8, 8, 9, 11}) {
        m->force_frame(frame);
        ++frames.loop_count;
        update_agent_kind_100(frames, *a);
        frames.commit_new_instances();
        EXPECT_EQ(live_instances(kEffectsList, value_equals(kEffectsGravity, -750)).size(), 1u) << "from frame 8";
    }
    const std::vector<Sprite*> shells = live_instances(kEffectsList, value_equals(kEffectsGravity, -750));
    ASSERT_EQ(shells.size(), 1u);
    // Flung back and up from her gun (her image's first point) as she faces
    // the target on her right, spinning back and fading.
    const Sprite& shell = *shells[0];
    EXPECT_EQ(shell.exact_x, m->get_image_point_x(0));
    EXPECT_EQ(shell.exact_y, m->get_image_point_y(0));
    EXPECT_EQ(shell.layer->index, kLayerSprites);
    EXPECT_EQ(shell.get_frame(), 98);
    EXPECT_EQ(value(shell, kEffectsOpacity), 300);
    EXPECT_EQ(value(shell, kEffectsSubOpacity), 800);
    EXPECT_EQ(value(shell, kEffectsAngle), -1000);
    EXPECT_EQ(value(shell, kEffectsMoveSpeed), -3000);
    EXPECT_EQ(value(shell, kEffectsMoveDir), -200);
    EXPECT_THAT(Ears::heard(), are({{76, 1, -10}})) << "the shell";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(600)})) << "from Mina";
    EXPECT_TRUE(m->is_animation("Equip"));  // back from frame 11

    // The tick count goes on from the aiming loop, so 400 limits the two together.
    while (keys().get_number("100mode") != 1 && ticks < 400) {
        ++frames.loop_count;
        update_agent_kind_100(frames, *a);
        ++ticks;
    }
    // Back in mode 1 the counter is left below 0, not at the 1 that started the volley, and the
    // request key is removed rather than set to 0.
    EXPECT_EQ(keys().get_number("100mode"), 1);
    EXPECT_EQ(keys().get_number("100attacking"), -50);
    EXPECT_FALSE(working(frames).table().has_key("makeminashoot"));
}

// Standing by the player, Mina holds her Equip pose at speed 12 and faces
// him; aiming, she is never mirrored.
TEST_F(CompanionAgentTest, MinaStandsInHerEquipPoseFacingThePlayerButAimsUnmirrored) {
    agent(100);
    Sprite* m = mina();
    // Starts her in another pose, so that the change to Equip is seen to come from the tick.
    m->set_animation("Shotgun Run");
    player->set_position(450, 500);  // on her left, within her reach
    tick();
    EXPECT_TRUE(m->is_animation("Equip"));
    EXPECT_EQ(m->get_frame(), 6);
    EXPECT_EQ(m->speed, 12);
    // The image is 32 wide and drawn at twice its size; a negative width means mirrored.
    EXPECT_EQ(m->get_scaled_width(), -64) << "twice her image, turned to the player";
    set_flag(frames, LevelFlag::kMinaShooting, false);
    keys().set_double("100attacking", 1);  // a volley holds her pose
    m->set_animation("Aim");
    tick();
    // The player is still on her left, so the positive width shows that his side no longer turns
    // her.
    EXPECT_EQ(m->get_scaled_width(), 64);
}

TEST_F(CompanionAgentTest, MinaAimsAtTheMarkerEffect) {
    Sprite* a = agent(100);
    Sprite* m = mina();
    m->set_position(600, 500);
    Sprite* marker = add(create_Effects(600, 300), 2);
    set_value(*marker, kEffectsType, 10);
    // Her aim starts at y 500 - 48 = 452 and the marker is at the same x, at y 300. As y grows
    // downward, straight up is -90.
    aim_mina_at_marker(frames, *a);
    EXPECT_EQ(value(*a, kNpcVariable), -90);  // straight up from 48 pixels above her feet
}

}  // namespace companion_agents_test
