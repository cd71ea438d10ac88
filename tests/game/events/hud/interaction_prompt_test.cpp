/*
 * Checks the arrow that prompts the player to interact: which surroundings ask for it, and how it
 * pops in, fades, follows the player and behaves under a pause. The fixture places one arrow and
 * offers helpers that put things in the level and stand the player beside them. Tests change
 * positions, values or store keys, run update_hud_menu_objects through tick(), then read the
 * arrow's request, size, fade and place. The player is two objects here, a controller for most
 * distance checks and a sprite for locks, so a case has to move the right one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object260.h"
#include "game/events/mechanics/mechanics.h"
#include "hud_test_support.h"

namespace interaction_prompt_test {

using hud_test::HudFixture;

class ArrowTest : public HudFixture {
public:
    ArrowTest() {
        // Both animations have to be installed before the arrow uses them: it starts on Arrow and
        // has changed to Arrow2 after a pop.
        level_frame::install_test_content(
            {{kHudItemList,
              {level_frame::placeholder_animation("Arrow", 4, 100, -1), level_frame::placeholder_animation("Arrow2", 4, 100, -1)}}});
        set_global(frames, kGlobalPause, 0);
        arrow = &place(kHudItemList, 0, 0, kLayerCollisions);
        set_value(*arrow, kHudItemKind, kHudKindArrow);
        arrow->set_animation("Arrow");
        // Starts invisible, so that the first request meets a fully faded arrow and makes it pop.
        arrow->blend_color.a = 0;
    }
    // The player's feet at (x, y).
    void stand(double x, double y) { player_controller(frames).set_position(x, y); }
    Sprite& object162(double kind, int x = 400, int y = 300) {
        Sprite& o = place(kObject162List, x, y);
        set_value(o, kObject162Kind, kind);
        return o;
    }
    // The state decides how near the player must be and which request results. The command is a
    // comma-separated list whose second piece names a line, with 0 for none; a trailing 30 widens
    // the sideways reach enough to accept a player 50 pixels off centre.
    Sprite& talk(double state, const std::string& command, int x = 400, int y = 300) {
        Sprite& t = place(kMarkerList, x, y);
        set_value(t, kMarkerKind, state);
        set_string(t, kMarkerStrCommand, command);
        return t;
    }
    // Standing on the thing's bottom edge, dx from its centre and dy above.
    void stand_at(const FrameObject& o, double dx = 0, double dy = 0) { stand(box_centre_x(o) + dx, o.get_box_edge(3) - dy); }
    double request() { return value(*arrow, kArrowRequest); }
    // Runs the HUD update alone, which is why the pause test advances the arrow's animation
    // itself.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) update_hud_menu_objects(frames);
    }

    Sprite* arrow = nullptr;
};

// The setups are stored lambdas that run inside the loop, so a case's objects exist only for its
// own tick. Whatever a setup changes has to be undone at the end of the loop body, or it would
// leak a request into the next case.
TEST_F(ArrowTest, WhatAsksForTheArrow) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        double request;
    };
    // Filled in by the setups whose object also gets a value written back to it, so the loop can
    // check that value besides the arrow.
    Sprite* bench = nullptr;
    Sprite* chest = nullptr;
    const Case cases[] = {
        {"nothing", [] {}, kArrowNotAsked},
        {"on a statue's bottom edge", [&] { stand_at(object162(kKindStatue)); }, kArrowAsked},
        {"1 pixel above it", [&] { stand_at(object162(kKindStatue), 0, 1); }, kArrowNotAsked},
        {"past its image width", [&] { stand_at(object162(kKindStatue), 33); }, kArrowNotAsked},
        {"a statue in the build without them",
         [&] {
             // The statue is stood on exactly as in the accepted case above, so only the build
             // switch can refuse it.
             set_global(frames, kGlobalBuildSwitch, 1);
             stand_at(object162(kKindStatue));
         },
         kArrowNotAsked},
        {"a statue that is off", [&] {
             Sprite& s = object162(kKindStatue);
             // For a statue -1 means off; the chests below use the same value for waiting and -2
             // for open.
             set_value(s, kObject162Locked, -1);
             stand_at(s);
         }, kArrowNotAsked},
        {"an open chest", [&] {
             Sprite& c = object162(kKindChest);
             set_value(c, kObject162Locked, -2);
             stand_at(c);
         }, kArrowNotAsked},
        {"a workbench within 40 pixels", [&] {
             bench = &object162(kKindFirstWorkbench);
             // Exactly 40 pixels away, which shows that the limit itself still counts.
             stand(bench->exact_x + 40, bench->get_box_edge(3));
         }, kArrowAsked},
        {"an open door", [&] { stand_at(place(kDoorList, 400, 300), 12); }, kArrowAsked},
        {"a locked door", [&] {
             Sprite& d = place(kDoorList, 400, 300);
             set_value(d, kDoorLocked, 1);
             stand_at(d);
         }, kArrowNotAsked},
        {"a lock without keys", [&] {
             Sprite& lock = object162(kKindLockMarker);
             // Locks are measured from the player sprite, not the controller, so the sprite is
             // what moves here.
             player_sprite(frames).set_position(lock.exact_x, lock.exact_y + 48);
         }, kArrowNotAsked},
        {"a lock with a key", [&] {
             set_value(reference_object(frames), kReferenceKeys, 1);
             Sprite& lock = object162(kKindLockMarker);
             // Even 48 pixels to the side the lock asks once a key is held. The case above stands
             // nearer and is refused only for want of the key.
             player_sprite(frames).set_position(lock.exact_x + 48, lock.exact_y + 48);
         }, kArrowAsked},
        {"a talker that answers", [&] { stand_at(talk(3, "a,0")); }, kArrowAsked},
        {"a talker with a line", [&] { stand_at(talk(4, "a,12")); }, kArrowAsked},
        {"a talker with neither", [&] { stand_at(talk(4, "a,0")); }, kArrowNotAsked},
        {"a talker's extra reach", [&] { stand_at(talk(3, "a,0,,,,,,,,30"), 50); }, kArrowAsked},
        {"a talker 3 pixels off", [&] { stand_at(talk(3, "a,0"), 0, 3); }, kArrowNotAsked},
        {"a near talker 4 pixels off", [&] { stand_at(talk(16, "a,0"), 0, 4); }, kArrowAsked},
        {"a near talker 5 pixels off", [&] { stand_at(talk(16, "a,0"), 0, 5); }, kArrowNotAsked},
        {"a near talker in state 18", [&] { stand_at(talk(18, "a,0")); }, kArrowAskedToTalk},
        {"a lift to check", [&] { working(frames).insert(kCheckLift, 1); }, kArrowAsked},
        {"blocked by a move", [&] {
             stand_at(object162(kKindStatue));
             // The position alone would ask for the arrow, so the refusal comes from the move.
             set_value(player_controller(frames), kMotherMove1, 3);
         }, kArrowNotAsked},
        {"a waiting chest", [&] {
             chest = &object162(kKindChest);
             set_value(*chest, kObject162Locked, -1);
             Sprite& npc = place(kNpcList, 0, 0);
             // These two values make the object the companion the chest waits for; the next case
             // leaves it out and gets no request.
             set_value(npc, kNpcLiftable, 3);
             set_value(npc, kNpcVariable, 100);
             stand(chest->exact_x, chest->exact_y);
             set_value(player_controller(frames), kMotherStop, 1);  // after the blocks
         }, kArrowAsked},
        {"a waiting chest without its companion", [&] {
             Sprite& c = object162(kKindChest);
             set_value(c, kObject162Locked, -1);
             stand(c.exact_x, c.exact_y);
         }, kArrowNotAsked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setup();
        tick();
        EXPECT_EQ(request(), c.request);
        if (bench != nullptr) {
            EXPECT_EQ(value(*bench, kObject162WorkbenchPrompt), 1);
        }
        if (chest != nullptr) {
            EXPECT_EQ(value(*chest, kObject162PlayerInFront), 1);
        }
        // Back to nothing for the next case.
        for (int list : {kObject162List, kMarkerList, kDoorList, kNpcList}) {
            for (Sprite* s : instances(list)) s->destroy();
        }
        // Destroying only queues the sprites, so the queue has to be emptied before the next setup
        // places its own.
        frames.process_destroy_queue();
        working(frames).remove(kCheckLift);
        set_global(frames, kGlobalBuildSwitch, 0);
        set_value(reference_object(frames), kReferenceKeys, 0);
        for (int k : {kMotherStop, kMotherMove1}) set_value(player_controller(frames), k, 0);
        // Both player objects go far away, because each of them is used for some distance check.
        stand(-1000, -1000);
        player_sprite(frames).set_position(-1000, -1000);
        // The sprites behind these pointers are gone, so later cases must not read them.
        bench = chest = nullptr;
    }
}

// With nothing asking, each tick lowers the request by one step: asked twice becomes asked, and
// asked becomes not asked.
TEST_F(ArrowTest, ARequestLastsOneTickUnlessItAsksForTwo) {
    set_value(*arrow, kArrowRequest, kArrowAskedTwice);
    tick();
    EXPECT_EQ(request(), kArrowAsked);
    tick();
    EXPECT_EQ(request(), kArrowNotAsked);
    // The workbench forgets it asked once nothing asks.
    Sprite& bench = object162(kKindFirstWorkbench);
    set_value(bench, kObject162WorkbenchPrompt, 1);
    tick();
    EXPECT_EQ(value(bench, kObject162WorkbenchPrompt), 0);
}

// A pop starts at 6 times 32 high and 3.5 times 32 wide, then shrinks by 800 and 700 pixels a
// second until it is 64 by 64. After one tick of a sixtieth the arrow is about 178.67 high and
// 100.33 wide.
TEST_F(ArrowTest, PopsAfterAFullFadeOutFadesAndFollowsThePlayer) {
    stand(500, 400);
    working(frames).insert(kCheckLift, 1);
    tick();
    EXPECT_NEAR(arrow->get_scaled_height(), 32 * 6 - 800.0 / 60, 1e-3);
    EXPECT_NEAR(arrow->get_scaled_width(), 32 * 3.5 - 700.0 / 60, 1e-3);
    EXPECT_EQ(value(*arrow, kArrowFade), 80);
    // Opacity follows the fade: 80 percent of 255 is 204.
    EXPECT_EQ(arrow->blend_color.a, 204);
    EXPECT_TRUE(arrow->is_animation("Arrow2"));
    EXPECT_EQ(arrow->exact_x, 500);
    EXPECT_EQ(arrow->exact_y, 400 - 112);
    // Twenty ticks are ample: the height has 128 pixels to lose at about 13.33 a tick, so it
    // arrives on the tenth and then stays at 64.
    tick(20);
    EXPECT_EQ(arrow->get_scaled_height(), 64);
    EXPECT_EQ(arrow->get_scaled_width(), 64);
    EXPECT_EQ(arrow->blend_color.a, 255);
    // Let go for a tick: partly faded, so a new request does not pop.
    working(frames).remove(kCheckLift);
    // The 7 is a marker. It has to survive a partial fade and be cleared only when the fade
    // reaches 0.
    set_value(*arrow, kArrowFadedOut, 7);
    tick();
    EXPECT_NEAR(value(*arrow, kArrowFade), 100 - 1600.0 / 60, 1e-9);
    working(frames).insert(kCheckLift, 1);
    tick();
    // A pop would have started again from a height of 192.
    EXPECT_EQ(arrow->get_scaled_height(), 64);
    // A full fade-out takes a sixteenth of a second and clears value 21.
    working(frames).remove(kCheckLift);
    // Each tick takes 1600 / 60, about 26.67, so three ticks take 80 of the 100 and the fourth
    // stops at 0.
    tick(3);
    EXPECT_GT(value(*arrow, kArrowFade), 0);
    EXPECT_EQ(value(*arrow, kArrowFadedOut), 7);
    tick();
    EXPECT_EQ(value(*arrow, kArrowFade), 0);
    EXPECT_EQ(value(*arrow, kArrowFadedOut), 0);
    EXPECT_EQ(arrow->blend_color.a, 0);
    working(frames).insert(kCheckLift, 1);
    tick();
    EXPECT_NEAR(arrow->get_scaled_height(), 32 * 6 - 800.0 / 60, 1e-3);
    EXPECT_TRUE(arrow->is_animation("Arrow2"));
    // Raised for move 12.
    set_value(player_controller(frames), kMotherMove1, 12);
    tick();
    EXPECT_EQ(arrow->exact_y, 400 - 112 - 64);
}

// A pause stops the animation but not the fade, so after 30 paused ticks the fade is full while
// the frame is the one it began with.
TEST_F(ArrowTest, PausedTheArrowKeepsItsFrameButStillFades) {
    stand_at(object162(kKindStatue));
    set_global(frames, kGlobalPause, 1);
    const int frame = arrow->get_frame();
    for (int i = 0; i < 30; ++i) {
        tick();
        arrow->update_animation();
    }
    EXPECT_EQ(arrow->get_frame(), frame);
    EXPECT_EQ(value(*arrow, kArrowFade), 100);
    set_global(frames, kGlobalPause, 0);
    // Stops at the first change, so an animation that comes round to its starting frame again
    // cannot hide it.
    for (int i = 0; i < 30 && arrow->get_frame() == frame; ++i) {
        tick();
        arrow->update_animation();
    }
    EXPECT_NE(arrow->get_frame(), frame);
}

// The limit is twice the 32-pixel size, 64: a width of 40 is raised to it and a width of 90 is
// left alone.
TEST_F(ArrowTest, ClampWidthToDoubleRaisesOnlyNarrowerItems) {
    set_width(*arrow, 40);
    clamp_width_to_double(*arrow);
    EXPECT_EQ(arrow->get_scaled_width(), 64);
    set_width(*arrow, 90);
    clamp_width_to_double(*arrow);
    EXPECT_EQ(arrow->get_scaled_width(), 90);
}

}  // namespace interaction_prompt_test
