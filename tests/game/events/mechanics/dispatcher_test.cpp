/*
 * Ticks the level's mechanics as a whole and checks the work shared between kinds: numbering and
 * setting up new mechanics, turning requests in the working store into sounds, and clearing states
 * that last one tick. New mechanics take their ids from a global counter, and parts made for them,
 * such as lids, bodies and solid blocks, carry that id as their link. Requests are keys that other
 * code leaves in the store; a step acts on a key and removes it. The tests pair what a step must
 * touch with a near match it must leave alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object246.h"
#include "mechanics_test_support.h"

namespace dispatcher_test {

using mechanics_test::MechanicsTest;

class DispatcherTest : public MechanicsTest {};

// ---------------------------------------------------------------------------
// First tick: numbering and set-up.

TEST_F(DispatcherTest, EveryNewMechanicGetsTheNextIdInListOrderAndIsSetUpInTheSameTick) {
    // Level's own kind-0 part comes first in the list.
    Sprite& level_part = *instances(kObject162List).at(0);
    Sprite& a = mechanic(kKindRoadblock, 1000, 400);
    Sprite& b = mechanic(kKindValve, 1100, 400);
    Sprite& c = mechanic(kKindLockMarker, 1200, 400);
    // The counter holds the last id given, so the level's own part gets 41 and the three made here
    // 42 to 44.
    set_global(frames, kGlobalIdCounter, 40);
    tick();
    EXPECT_EQ(value(level_part, kObject162Id), 41);
    EXPECT_EQ(value(a, kObject162Id), 42);
    EXPECT_EQ(value(b, kObject162Id), 43);
    EXPECT_EQ(value(c, kObject162Id), 44);
    EXPECT_EQ(global(frames, kGlobalIdCounter), 44);
    EXPECT_EQ(value(b, kObject162Setup), kSetupDone);
    EXPECT_EQ(value(c, kObject162Setup), kSetupDone);
    EXPECT_EQ(value(a, kObject162Setup), 3) << "the roadblock read its parameters in the same tick";

    tick();
    EXPECT_EQ(value(b, kObject162Id), 43) << "ids are given once";
    EXPECT_EQ(global(frames, kGlobalIdCounter), 44);
}

TEST_F(DispatcherTest, AMechanicMadeDuringATickIsNumberedOnTheTickAfterItJoinedItsList) {
    tick();
    Sprite* late = create_object_162(1000, 400);
    frames.add_instance(late, kLayerSprites);
    // The update is called directly, not through tick, so that the new instance is still waiting
    // to join its list when the mechanics run.
    update_level_mechanics(frames);
    EXPECT_EQ(value(*late, kObject162Setup), kSetupNew) << "not in its list yet";
    // Joining the list is what makes the mechanic visible to the numbering step, so the next tick
    // sets it up.
    frames.commit_new_instances();
    tick();
    EXPECT_EQ(value(*late, kObject162Setup), 3) << "set up, and as a nut it read its parameters in the same tick";
    EXPECT_EQ(late->get_animation_name(), "Stills");
}

TEST_F(DispatcherTest, AMechanicMadeAlreadySetUpKeepsItsIdAndAnimation) {
    Sprite& nut = mechanic(kKindPart, 1000, 400);
    nut.set_animation("Plus Nut");
    // With set-up marked as done, the first-tick steps pass it by: no new id is given and the
    // animation is not replaced by the still.
    set_value(nut, kObject162Setup, kSetupDone);
    set_value(nut, kObject162Id, 7);
    tick();
    EXPECT_EQ(value(nut, kObject162Id), 7);
    EXPECT_EQ(nut.get_animation_name(), "Plus Nut");
}

TEST_F(DispatcherTest, PartsShowTheirStillWhateverTheRoomGaveThem) {
    Sprite& part = mechanic(kKindPart, 1000, 400);
    // The part starts on a wrong animation on purpose, to show that set-up replaces it; the lock
    // marker beside it keeps its default.
    part.set_animation("Keys");
    Sprite& other = mechanic(kKindLockMarker, 1000, 500);
    tick();
    EXPECT_EQ(part.get_animation_name(), "Stills");
    EXPECT_EQ(other.get_animation_name(), "Default");
}

TEST_F(DispatcherTest, ALiftableBoxGetsAHiddenLidAndALiftableBody) {
    struct Case {
        const char* name;
        double key_box;
        double variable;
    };
    for (const Case& c : {Case{"box", 0, 0}, Case{"key box", 1, 100}}) {
        SCOPED_TRACE(c.name);
        Sprite& box = mechanic(kKindLiftableBox, 200, 300);
        box.set_width(64);
        box.set_height(48);
        // This value makes the box a key box, which shows up as 100 in the body's variable.
        set_value(box, 22, c.key_box);
        tick();
        const double id = value(box, kObject162Id);

        // Value 0 of a platform holds the id of the box it belongs to, so each case finds its own
        // lid although the earlier box is still there.
        const std::vector<Sprite*> lids = with_value(kPlatformList, 0, id);
        ASSERT_EQ(lids.size(), 1u);
        const Sprite& lid = *lids[0];
        // The box's position is the middle of its bottom edge: the lid starts at 200 - 32 = 168
        // and lies at the top, 300 - 48 = 252, as wide as the box and 8 high.
        EXPECT_EQ(lid.x, 168);
        EXPECT_EQ(lid.y, 252);
        EXPECT_EQ(lid.width, 64);
        EXPECT_EQ(lid.height, 8);
        EXPECT_FALSE(lid.is_visible());
        EXPECT_EQ(lid.layer, &frames.layer(kLayerCollisions));

        const std::vector<Sprite*> bodies = with_value(kNpcList, kNpcId, id);
        ASSERT_EQ(bodies.size(), 1u);
        const Sprite& body = *bodies[0];
        EXPECT_EQ(body.x, 200);
        EXPECT_EQ(body.y, 300);
        // The body takes its place and size from the box and is liftable but not stompable, the
        // reverse of the stompable body in the next test.
        const std::vector<std::pair<int, double>> expected = {
            {kNpcX, 200},       {kNpcY, 300},     {kNpcWidth, 64},    {kNpcHeight, 48},
            {kNpcSet, 1},       {kNpcEnabled, 1}, {kNpcLiftable, 1},  {kNpcNotEnemy, 1},
            {kNpcVariable, c.variable}, {kNpcStompable, 0}};
        for (const auto& [k, x] : expected) {
            EXPECT_EQ(value(body, k), x) << "value " << k;
        }
    }
}

TEST_F(DispatcherTest, AStompableBodyIsAStandingSizedNpc) {
    Sprite& o = mechanic(kKindStompableBody, 500, 600);
    tick();
    const std::vector<Sprite*> bodies = with_value(kNpcList, kNpcId, value(o, kObject162Id));
    ASSERT_EQ(bodies.size(), 1u);
    // The size is fixed at 48 by 96, as this mechanic is given none to copy.
    const std::vector<std::pair<int, double>> expected = {{kNpcX, 500},     {kNpcY, 600},       {kNpcWidth, 48},
                                                          {kNpcHeight, 96}, {kNpcStompable, 1}, {kNpcLiftable, 0},
                                                          {kNpcSet, 1},     {kNpcEnabled, 1}};
    for (const auto& [k, x] : expected) {
        EXPECT_EQ(value(*bodies[0], k), x) << "value " << k;
    }
}

TEST_F(DispatcherTest, ABoulderGetsAnInsetSolidBlockOnItsLayerButAnOrbitingRockNone) {
    Sprite& boulder = mechanic(kKindBoulder, 1000, 400);
    boulder.set_width(96);
    boulder.set_height(64);
    Sprite& rock = mechanic(kKindBoulder, 1200, 400);
    // This value turns a boulder into an orbiting rock, which has to stay without a block.
    set_value(rock, 16, 1);
    tick();
    const std::vector<Sprite*> blocks = with_value(kSolidBlockList, kSolidBlockOwner, value(boulder, kObject162Id));
    ASSERT_EQ(blocks.size(), 1u);
    // The block is drawn in by 8 on each side, so 96 by 64 becomes 80 by 48.
    EXPECT_EQ(blocks[0]->x, boulder.get_box_edge(0) + 8);
    EXPECT_EQ(blocks[0]->y, boulder.get_box_edge(1) + 8);
    EXPECT_EQ(blocks[0]->width, 80);
    EXPECT_EQ(blocks[0]->height, 48);
    EXPECT_EQ(value(*blocks[0], kSolidBlockTag), 1);
    EXPECT_EQ(blocks[0]->layer, boulder.layer);
    EXPECT_TRUE(with_value(kSolidBlockList, kSolidBlockOwner, value(rock, kObject162Id)).empty());
}

// ---------------------------------------------------------------------------
// Requests turned into sounds.

TEST_F(DispatcherTest, EachSoundRequestPlaysItsSoundAtItsXAndIsRemoved) {
    struct Case {
        const char* key;
        std::vector<double> last_sound;  // numbers 1 to 5 of the last call
        int count;
    };
    // Each request carries 640 as its x, which comes back as the third number when the sound is
    // placed. The generator sounds ignore it and give 0 there. The count tells how many numbers
    // were really passed, so a fifth number of 0 with a count of 4 was not part of the call.
    const std::vector<Case> cases = {
        {"dooropener", {23, 1.2, 640, 0, 0}, 4},
        {"dooropener3", {23, 1.5, 640, 0, 0}, 4},
        {"dooropener2", {12, 0.8, 640, 0, 0}, 4},
        {"moved_blowblock", {23, 1.2, 640, 0, 0}, 4},
        {"batteried_elec", {83, 2.0, 640, -6, 0}, 4},
        {"redblock_death", {63, 0.5, 640, -2, 50}, 5},
        {"gen_on", {83, 1.1, 0, 0, 0}, 4},
        {"gen_off", {41, 0.7, 0, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        frames.working().insert_double(c.key, 640);
        mark_calls();
        tick();
        EXPECT_FALSE(has_working(c.key));
        EXPECT_EQ(last_call(5), c.last_sound);
        EXPECT_EQ(frames.params.count, c.count);
        frames.frame_time += 1.0;  // past the battery sound's timer
    }
}

TEST_F(DispatcherTest, GeneratorOnAndOffInOneTickBothPlayOnFirst) {
    // Off is stored before on, yet off still sounds last: the order comes from the steps and not
    // from the order of the requests.
    frames.working().insert_double("gen_off", 0);
    frames.working().insert_double("gen_on", 0);
    mark_calls();
    tick();
    EXPECT_EQ(last_call(2), (std::vector<double>{41, 0.7})) << "the off sound comes last";
    EXPECT_FALSE(has_working("gen_on"));
    EXPECT_FALSE(has_working("gen_off"));
}

TEST_F(DispatcherTest, AnUnpannedRequestPlaysUnpanned) {
    frames.working().insert_double("dooropener", 0);
    mark_calls();
    tick();
    // An x of 0 reaches the sound as 0, so it plays without a side.
    EXPECT_EQ(last_call(4), (std::vector<double>{23, 1.2, 0, 0}));
}

TEST_F(DispatcherTest, TheBatterySoundWaitsForItsTimerWhichMovesOnWithoutIt) {
    tick();  // fires with nothing to play
    frames.working().insert_double("batteried_elec", 300);
    mark_calls();
    ticks(5);
    EXPECT_TRUE(has_working("batteried_elec")) << "the timer fired 5 ticks ago";
    // A count of -1 means that no call was made since mark_calls, so the request was kept waiting
    // and not dropped.
    EXPECT_EQ(frames.params.count, -1);
    // Thirteen ticks after the first firing the timer is due again, and this time it finds the
    // request and takes it.
    ticks(8);  // 0.2 s after the last firing
    EXPECT_FALSE(has_working("batteried_elec"));
    EXPECT_EQ(last_call(2), (std::vector<double>{83, 2.0}));
}

// ---------------------------------------------------------------------------
// The other inline steps.

TEST_F(DispatcherTest, OnlyTheFirstChestBulbsChestIsLookedUpButAllBulbsGoDark) {
    Sprite& first = mechanic(kKindPart, 1000, 400);
    Sprite& second = mechanic(kKindPart, 1100, 400);
    // Value 20 marks a part as a chest bulb and value 11 holds the number of its chest.
    for (Sprite* bulb : {&first, &second}) set_value(*bulb, 20, 1);
    set_value(first, 11, 3);
    set_value(second, 11, 4);
    first.blend_color.a = 200;

    frames.working().insert_double("disable_bulbchest_4", 0);
    tick();
    // The second bulb belongs to chest 4, but the key is looked up for the first bulb's chest,
    // number 3, so nothing happens and the key stays.
    EXPECT_TRUE(has_working("disable_bulbchest_4"));
    EXPECT_EQ(value(second, 11), 4);
    EXPECT_EQ(second.blend_color, Color::white());

    frames.working().insert_double("disable_bulbchest_3", 0);
    tick();
    EXPECT_FALSE(has_working("disable_bulbchest_3"));
    EXPECT_EQ(value(first, 11), 0);
    // Once the first bulb's key is found, both bulbs lose their chest number, the one of chest 4
    // included.
    EXPECT_EQ(value(second, 11), 0);
    // The dark tint replaces the colour parts and keeps each bulb's own alpha, 200 and 255.
    EXPECT_EQ(first.blend_color, (Color{255, 87, 87, 200}));
    EXPECT_EQ(second.blend_color, (Color{255, 87, 87, 255}));
}

TEST_F(DispatcherTest, RoomEntryKeysLiveByTheRoomRunningFlag) {
    struct Case {
        const char* key;
        double room_running;
        bool survives;
    };
    // The two keys are opposites: used_elevator lasts while the room is not yet running and goes
    // once it is, and tesla_sound does the reverse.
    for (const Case& c : {Case{"used_elevator", 0, true}, Case{"used_elevator", 1, false},
                          Case{"tesla_sound", 0, false}, Case{"tesla_sound", 1, true}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.room_running));
        // Emptied so that a key which survived the case before cannot answer for this one.
        frames.working().clear();
        set_global(frames, kGlobalRoomStarted, c.room_running);
        frames.working().insert_double(c.key, 0);
        tick();
        EXPECT_EQ(has_working(c.key), c.survives);
    }
}

TEST_F(DispatcherTest, OneTickRequestsAndStatesAreCleared) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> check;
    };
    // Each case sets its state up, runs one tick and checks that it is gone. They share one level
    // and run in order, so what a case leaves behind, like the help prompt of the last one, is
    // there for those after it.
    const std::vector<Case> cases = {
        {"lifted_boxkey", [&] { frames.working().insert_double("lifted_boxkey", 0); },
         [&] { EXPECT_FALSE(has_working("lifted_boxkey")); }},
        {"keyget", [&] { frames.working().insert_double("keyget", 0); },
         [&] { EXPECT_FALSE(has_working("keyget")); }},
        {"polarityswitch", [&] { frames.working().insert_double("polarityswitch", 0); },
         [&] { EXPECT_FALSE(has_working("polarityswitch")); }},
        {"batteried",
         [&] {
             frames.working().insert_double("batteried", 0);
             // The player's interaction text is cleared together with the batteried request.
             set_string(player_sprite_(), kRobinStrInteract, "3,battery");
         },
         [&] {
             EXPECT_FALSE(has_working("batteried"));
             EXPECT_EQ(string(player_sprite_(), kRobinStrInteract), "");
         }},
        {"gas",
         [&] {
             // Gas resets the idle count as well as its own mark, so both start from something
             // other than 0.
             set_value(player_sprite_(), kRobinGas, 1);
             set_value(player_sprite_(), kRobinIdle, 30);
         },
         [&] {
             EXPECT_EQ(value(player_sprite_(), kRobinGas), 0);
             EXPECT_EQ(value(player_sprite_(), kRobinIdle), 0);
         }},
        {"help pointer globals",
         [&] {
             mechanic(kKindHelpPrompt, 1000, 400);
             // The three globals and the prompt's value 17 are cleared in the same tick that a
             // help prompt exists.
             for (int g : {7, 11, 37}) set_global(frames, g, 5);
         },
         [&] {
             for (int g : {7, 11, 37}) EXPECT_EQ(global(frames, g), 0) << g;
             EXPECT_EQ(value(*with_value(kObject162List, kObject162Kind, kKindHelpPrompt).at(0), 17), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        tick();
        c.check();
    }
}

TEST_F(DispatcherTest, StepsActOnTheInstancesTheirSelectionNames) {
    Sprite& rocket = mechanic(kKindRocket, 1000, 400);
    // Rocket and roadblock start with the same tint; the rocket alone goes back to white, and its
    // alpha of 120 is kept.
    rocket.blend_color = Color{255, 87, 87, 120};
    Sprite& not_rocket = mechanic(kKindRoadblock, 1000, 500);
    not_rocket.blend_color = Color{255, 87, 87, 120};
    Sprite& platform = mechanic(kKindPulleyPlatform, 1000, 600);
    set_value(platform, 10, 1);
    Sprite& blow_block = mechanic(kKindBlowDoorBlock, 1000, 700);
    set_value(blow_block, 19, 1);
    Sprite& prompt = mechanic(kKindHelpPrompt, 1000, 800);
    set_value(prompt, 17, 1);

    Sprite& mask = place(create_Effects, 0, 0, kLayerSprites);
    // Both the animation and frame 56 are needed for this effect to be chosen. The two effects
    // below each miss one of them and must keep 0.
    mask.set_animation("Default2");
    mask.force_frame(56);
    Sprite& other_frame = place(create_Effects, 0, 0, kLayerSprites);
    other_frame.set_animation("Default2");
    other_frame.force_frame(55);
    Sprite& other_animation = place(create_Effects, 0, 0, kLayerSprites);
    other_animation.force_frame(56);

    Sprite& standing = place(create_object_241, 0, 0);
    Sprite& breaking = place(create_object_241, 0, 0);
    // A block that has begun to break no longer advances its timer, while the standing one counts
    // one tick.
    set_value(breaking, 1, 1);
    Sprite& icon = place(create_object_226, 0, 0);
    // Value 0 decides which icons are hidden: 1 hides this one, and the second icon, left as made,
    // stays visible.
    set_value(icon, 0, 1);
    Sprite& other_icon = place(create_object_226, 0, 0);
    Sprite& dot = place(create_object_212, 0, 0);
    // The same value holds a kind number for this object; 62 is hidden, and the sign with its
    // untouched value is not.
    set_value(dot, 0, 62);
    Sprite& sign = place(create_object_212, 0, 0);

    tick();
    EXPECT_EQ(rocket.blend_color, (Color{255, 255, 255, 120}));
    EXPECT_EQ(not_rocket.blend_color, (Color{255, 87, 87, 120}));
    EXPECT_EQ(value(platform, 10), 0);
    EXPECT_EQ(value(blow_block, 19), 0);
    EXPECT_EQ(value(prompt, 17), 0);
    EXPECT_DOUBLE_EQ(value(mask, kEffectsVariable), 1.0);
    EXPECT_EQ(value(other_frame, kEffectsVariable), 0);
    EXPECT_EQ(value(other_animation, kEffectsVariable), 0);
    EXPECT_DOUBLE_EQ(value(standing, 0), 1.0);
    EXPECT_EQ(value(breaking, 0), 0);
    EXPECT_FALSE(icon.is_visible());
    EXPECT_TRUE(other_icon.is_visible());
    EXPECT_FALSE(dot.is_visible());
    EXPECT_TRUE(sign.is_visible());
}

TEST_F(DispatcherTest, TheAreaMarkerNamesTheWarpStationsArea) {
    // The text before the first comma is the area name, so the global receives mountain without
    // the two numbers after it.
    mechanic(kKindWalkInDoor, 1000, 400, "mountain,2,5");
    mechanic(kKindWalkInDoor, 1000, 500, "city");
    tick();
    EXPECT_EQ(global_value(frames, 24).to_string(), "mountain");
}

TEST_F(DispatcherTest, OrbitingGuideFliesFlyAFigureEightRoundTheirCentre) {
    struct Case {
        double angle;
        double x;
        double y;
    };
    // The points fit x = 100 + 8 cos a and y = 200 + 4 sin 2a, rounded to whole pixels. At 45
    // degrees that is 105.66, so 106, and 204; at 90 and 270 the path crosses its centre.
    for (const Case& c : {Case{0, 108, 200}, Case{90, 100, 200}, Case{45, 106, 204}, Case{270, 100, 200}}) {
        SCOPED_TRACE(c.angle);
        Sprite& fly = mechanic(kKindOrbitingGuideFly, 0, 0);
        set_value(fly, 9, c.angle);
        set_value(fly, 10, 100);
        set_value(fly, 11, 200);
        // Set by hand because a fly in its first state would record its own position as home and
        // overwrite the centre given above.
        set_value(fly, kObject162GuideFlyState, kGuideFlyGlowing);  // its home recorded already
        tick();
        EXPECT_EQ(fly.x, c.x);
        EXPECT_EQ(fly.y, c.y);
        // The angle moves on by 5 after the position is taken from it; at 90 degrees an angle
        // already advanced would give x 99.
        EXPECT_DOUBLE_EQ(value(fly, 9), c.angle + 5);
        fly.destroy();
    }
}

TEST_F(DispatcherTest, WithoutMechanicsTheRequestStepsStillAct) {
    // Removes the level's own part too, so the list of mechanics is truly empty and the counter
    // has nobody to number.
    for (Sprite* o : instances(kObject162List)) frames.dispose_instance(o);
    frames.working().insert_double("gen_off", 0);
    frames.working().insert_double("lifted_boxkey", 0);
    mark_calls();
    tick();
    // The request steps depend on the keys in the store and not on the list, so the sound plays
    // and the carried-key mark is cleared all the same.
    EXPECT_EQ(last_call(2), (std::vector<double>{41, 0.7}));
    EXPECT_FALSE(has_working("lifted_boxkey"));
    EXPECT_EQ(global(frames, kGlobalIdCounter), 0);
}

}  // namespace dispatcher_test
