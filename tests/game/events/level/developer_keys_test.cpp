/*
 * Checks the developer keys: which globals, saved values and objects each key or key combination
 * changes, and that none acts outside developer mode. Most tests press keys through the fixture
 * and run one tick of run_debug_keys alone, then read the state of the frames. Two run the whole
 * of the level events instead, where the overlays or the commit of new objects matter. Objects
 * made by a key wait in the queue of new instances, so tests count them there and dispose of them
 * before a further tick. Some keys act over several ticks, with their progress kept in the working
 * table.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object261.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/level.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "level_test_support.h"
#include "loaded_room.h"
#include "runtime/array.h"
#include "runtime/text_holder.h"

namespace developer_keys_test {

using level_test::EventFixture;

// An instance of the type, in its lists at once.
template <typename Kind = Sprite>
Kind& put(Frames& f, int type) {
    // The cast is not checked, so Kind must be the class that the type number really creates, such
    // as Array for the table lists.
    FrameObject* o = create_object_by_id(type, 0, 0);
    f.place_instance(o, f.layer(2));
    return static_cast<Kind&>(*o);
}
// A table of the list, each cell holding `fill`.
Array& table(Frames& f, int list, int x, int y, double fill = 0) {
    // Cells count from 1 in both directions, so the loops run up to and including x and y.
    auto& a = put<Array>(f, list);
    a.resize(static_cast<unsigned>(x), static_cast<unsigned>(y), 1);
    for (int i = 1; i <= x; ++i) {
        for (int j = 1; j <= y; ++j) a.set_double_2d(i, j, fill);
    }
    return a;
}
// Reads the first instance of the list, so a table must have been put there before. The cell is
// read as a number, not as text.
double cell(Frames& f, int list, int x, int y) {
    return static_cast<Array&>(*f.list(list).instance(1)).get_2d(x, y).number_field();
}
double saved(Frames& f, const char* key) { return progress(f).table().get_number(key); }

class DeveloperKeysTest : public ::testing::Test, public EventFixture {
protected:
    DeveloperKeysTest() {
        // The level must be entered before the two globals are set, and the room must count as
        // loaded before any tick runs.
        enter_level();
        // No room file is here: a load of the start room would end play at
        // the title, developer mode off.
        level_test::room_loaded(frames);
        set_global(frames, kGlobalDeveloperMode, 1);
        set_global(frames, kGlobalRoomStarted, 1);
    }

    // One tick of the developer keys with these keys pressed (and held).
    void keys(std::initializer_list<int> pressed) {
        // The records are emptied first, so a key of an earlier tick is not still held in this
        // one. Calling it with no keys gives a tick in which all are released.
        input_records.key_count = 0;
        for (int k : pressed) press(k);
        run_debug_keys(frames);
    }

    Sprite& controller() { return player_controller(frames); }
};

TEST_F(DeveloperKeysTest, OutsideDeveloperModeNoKeyActsNotEvenTheOverlays) {
    // The text starts on layer 8 with a place of its own, so that emptying it, raising it to layer
    // 9 and moving it to the screen borders can each be seen.
    auto* text = make<TextHolder>(kOverlayTextList, 5, 5, 8);
    text->text = "kept";
    set_global(frames, kGlobalDeveloperMode, 0);
    press('9');
    run_level_events(frames);
    EXPECT_EQ(global(frames, 9), 0.0);
    EXPECT_EQ(text->text, "kept");
    EXPECT_EQ(text->layer, &frames.layer(8));

    // The 9 pressed above is still in the records, so this second run differs from the first only
    // in the mode.
    set_global(frames, kGlobalDeveloperMode, 1);
    run_level_events(frames);
    EXPECT_EQ(global(frames, 9), 20.0);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(text->layer, &frames.layer(9));
    EXPECT_EQ(text->exact_x, screen_border(frames, ScreenBorder::kLeft).get_box_edge(2) + 32);
    EXPECT_EQ(text->exact_y, screen_border(frames, ScreenBorder::kBottom).get_box_edge(1) - 94);
}

// One key or combination in a level of its own. The before step may be null when the entered level
// is already enough, while check must be given because it is called without a test.
struct KeyCase {
    const char* name;
    std::vector<int> pressed;
    std::function<void(Frames&)> before;
    std::function<void(Frames&)> check;
};

TEST_F(DeveloperKeysTest, EachKeyDoesItsOneThing) {
    const std::vector<KeyCase> cases = {
        {"1", {'1'}, nullptr, [](Frames& f) { EXPECT_EQ(global(f, 44), 500.0); }},
        {"2", {'2'}, [](Frames& f) { time_scale = 3; set_global(f, 44, 5); },
         [](Frames& f) {
             // time_scale is shared and not held in the frames, so it was set to 3 above; the 1
             // can then only come from the key.
             EXPECT_EQ(time_scale, 1.0f);
             EXPECT_EQ(global(f, 44), 0.0);
         }},
        {"3", {'3'}, nullptr, [](Frames&) { EXPECT_EQ(time_scale, 2.0f); }},
        {"4", {'4'}, nullptr, [](Frames&) { EXPECT_EQ(time_scale, 4.0f); }},
        {"5", {'5'}, [](Frames& f) { set_global(f, 47, 1); }, [](Frames& f) { EXPECT_EQ(global(f, 47), 0.0); }},
        {"6", {'6'}, nullptr,
         [](Frames& f) { EXPECT_EQ(value(player_controller(f), kMotherMultiY), 0.25); }},
        // Music from global 0, as written.
        {"7", {'7'},
         [](Frames& f) {
             set_global(f, kGlobalCounter, 1);
             set_global(f, kGlobalMusicOn, 1);
             set_string(reference_object(f), kReferenceStrSongRequest, "x");
         },
         [](Frames& f) {
             EXPECT_EQ(global(f, kGlobalMusicOn), 0.0);
             EXPECT_EQ(string(reference_object(f), kReferenceStrSongRequest), "");
         }},
        {"8", {'8'}, [](Frames& f) { progress(f).table().insert_double("night", 0); },
         [](Frames& f) { EXPECT_EQ(progress(f).table().get_number("night"), 1); }},
        {"9", {'9'}, nullptr, [](Frames& f) { EXPECT_EQ(global(f, 9), 20.0); }},
        {"right ctrl keeps the number keys", {SDLK_RCTRL, '9'}, nullptr,
         [](Frames& f) {
             // Right ctrl turns 9 from its plain effect into a choice of view: global 9 stays 0
             // and the developer view becomes 2, the one with the free camera.
             EXPECT_EQ(global(f, 9), 0.0);
             EXPECT_EQ(global(f, 81), 2.0);
         }},
        {"right ctrl 7 toggles the view", {SDLK_RCTRL, '7'}, nullptr,
         [](Frames& f) { EXPECT_EQ(global(f, 81), 1.0); }},
        {"right ctrl 8 sets the roulette", {SDLK_RCTRL, '8'}, nullptr,
         [](Frames& f) { EXPECT_EQ(progress(f).table().get_number("roulette_time"), 2000); }},
        {"end", {SDLK_END}, [](Frames& f) { progress(f).table().insert_double("tweakfill", 1); },
         [](Frames& f) { EXPECT_FALSE(progress(f).table().has_key("tweakfill")); }},
        {"pause", {SDLK_PAUSE}, nullptr,
         [](Frames& f) { EXPECT_EQ(progress(f).table().get_number("andress2"), 1); }},
        {"left ctrl jumps", {SDLK_LCTRL}, nullptr,
         [](Frames& f) {
             EXPECT_EQ(value(player_controller(f), kMotherSpeed2), -800.0);
             EXPECT_EQ(value(player_controller(f), kMotherLockJump), 1.0);
         }},
        {"left ctrl in water", {SDLK_LCTRL}, [](Frames& f) { set_value(player_controller(f), kMotherWater, 1); },
         [](Frames& f) {
             // In water the same key fills the air instead of jumping, so the speed must still be
             // 0 and not -800.
             EXPECT_EQ(value(player_sprite(f), kRobinAir), 1000.0);
             EXPECT_EQ(value(player_controller(f), kMotherSpeed2), 0.0);
         }},
        {"keypad 3", {SDLK_KP_3}, nullptr,
         [](Frames& f) { EXPECT_EQ(value(player_controller(f), kMotherMove1), 41.0); }},
        {"keypad 7", {SDLK_KP_7}, [](Frames& f) { progress(f).table().insert_string("tools", ""); },
         [](Frames& f) {
             EXPECT_EQ(progress(f).table().get_value("tools").text(), "1,0,0,0,");
             EXPECT_FALSE(progress(f).table().has_key("bullets")) << "only present keys are set";
             EXPECT_TRUE(progress(f).table().has_key("electrifying"));
         }},
        {"keypad plus", {SDLK_KP_PLUS}, [](Frames& f) { progress(f).table().insert_double("subtractive", 10); },
         [](Frames& f) { EXPECT_DOUBLE_EQ(progress(f).table().get_number("subtractive"), 12); }},
        {"e", {'e'}, nullptr, [](Frames& f) { EXPECT_EQ(value(player_controller(f), kMotherWater), 1.0); }},
        {"backspace", {SDLK_BACKSPACE}, nullptr,
         [](Frames& f) { EXPECT_EQ(value(reference_object(f), kReferenceHealth), 100.0); }},
        {"left ctrl backspace", {SDLK_LCTRL, SDLK_BACKSPACE}, nullptr,
         [](Frames& f) { EXPECT_EQ(value(player_controller(f), kMotherHurt), 100.0); }},
        {"0 goes back to the title", {'0'}, nullptr, [](Frames& f) { EXPECT_EQ(f.next_frame, 0); }},
        {"left ctrl k asks for a pause menu", {SDLK_LCTRL, 'k'}, nullptr,
         [](Frames& f) { EXPECT_EQ(working(f).table().get_number("newpause"), 17); }},
        {"left ctrl j adds a stack slot up to 3", {SDLK_LCTRL, 'j'},
         [](Frames& f) {
             // Slots already at 3 must not rise to 4. The active count starts at 0 and must still
             // come out as 3.
             progress(f).table().insert_double("stackslots", 3);
             progress(f).table().insert_double("stackactive", 0);
         },
         [](Frames& f) {
             EXPECT_EQ(progress(f).table().get_number("stackslots"), 3);
             EXPECT_EQ(progress(f).table().get_number("stackactive"), 3);
         }},
        {"left ctrl l asks for the stack slots", {SDLK_LCTRL, 'l'}, nullptr,
         [](Frames& f) { EXPECT_EQ(working(f).table().get_number("newpause"), 10); }},
        {"left ctrl keypad * asks for crafting", {SDLK_LCTRL, SDLK_KP_MULTIPLY}, nullptr,
         [](Frames& f) { EXPECT_EQ(working(f).table().get_number("newpause"), 11); }},
        {"left ctrl 1 gives tweak 11", {SDLK_LCTRL, '1'}, [](Frames& f) { table(f, kTweakList, 9, 17); },
         [](Frames& f) { EXPECT_EQ(cell(f, kTweakList, 1, 11), 1); }},
        {"left ctrl 2 raises the banner up to 6", {SDLK_LCTRL, '2'},
         [](Frames& f) { progress(f).table().insert_double("leticia_banner", 5.5); },
         [](Frames& f) { EXPECT_EQ(saved(f, "leticia_banner"), 6); }},
        {"left ctrl 3 toggles the banner off", {SDLK_LCTRL, '3'},
         [](Frames& f) { progress(f).table().insert_double("leticia_nobanner", 0); },
         [](Frames& f) { EXPECT_EQ(saved(f, "leticia_nobanner"), 1); }},
        {"keypad minus", {SDLK_KP_MINUS}, [](Frames& f) { progress(f).table().insert_double("subtractive", 10); },
         [](Frames& f) { EXPECT_DOUBLE_EQ(saved(f, "subtractive"), 8); }},
        {"o collects a sixth component", {'o'}, [](Frames& f) { table(f, kCollectionList, 4, 6, 2); },
         [](Frames& f) {
             // The table was filled with 2, so only the sixth row of column 4 may have gone up to
             // 3; row 5 shows that the neighbour is untouched.
             EXPECT_EQ(cell(f, kCollectionList, 4, 6), 3);
             EXPECT_EQ(cell(f, kCollectionList, 4, 5), 2);
         }},
        {"h gives the test tweaks", {'h'},
         [](Frames& f) {
             // The components start at 2 and the tweaks at 0, so each number that differs
             // afterwards was given by the key.
             table(f, kCollectionList, 4, 6, 2);
             table(f, kTweakList, 9, 17);
         },
         [](Frames& f) {
             // Only the first two components are raised; the third keeps the 2 it was filled with.
             EXPECT_EQ(cell(f, kCollectionList, 4, 1), 3);
             EXPECT_EQ(cell(f, kCollectionList, 4, 2), 3);
             EXPECT_EQ(cell(f, kCollectionList, 4, 3), 2);
             std::vector<double> owned;
             for (int row = 1; row <= 17; ++row) owned.push_back(cell(f, kTweakList, 1, row));
             // One number for each row from 1 to 17: rows 3 and 4 get three each, rows 2, 6, 12 to
             // 14, 16 and 17 get one, and the rest get nothing.
             EXPECT_EQ(owned, (std::vector<double>{0, 1, 3, 3, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1}));
         }},
        {"i throws eight quads", {'i'},
         [](Frames& f) {
             // The reserve starts at 3, so eight throws must add to it and give 11, not set it to
             // 8.
             set_value(player_sprite(f), kRobinQuadReserve, 3);
             set_flag(f, LevelFlag::kSpawners, true);
         },
         [](Frames& f) {
             EXPECT_EQ(value(player_sprite(f), kRobinQuadReserve), 11);
             int quads = 0;
             // The quads are counted in the queue, because they have not been committed to their
             // list when the tick ends.
             for (const FrameObject* o : f.new_instances) {
                 quads += o->type_id == kEffectsList ? 1 : 0;
             }
             EXPECT_EQ(quads, 8) << "the quad itself is spawn_debug_quad's";
         }},
        {"v respawns as character 1", {'v'}, nullptr,
         [](Frames& f) { EXPECT_EQ(value(player_controller(f), kMotherCharacter), 1); }},
        {"left shift v respawns as character 2", {SDLK_LSHIFT, 'v'}, nullptr,
         [](Frames& f) { EXPECT_EQ(value(player_controller(f), kMotherCharacter), 2); }},
        {"no v while the player is stopped", {'v'}, [](Frames& f) { set_value(player_controller(f), kMotherStop, 1); },
         [](Frames& f) { EXPECT_EQ(value(player_controller(f), kMotherCharacter), 0); }},
        {"f3 reveals the whole map", {SDLK_F3}, [](Frames& f) { table(f, kMinimapList, 3, 2); },
         [](Frames& f) {
             for (int x = 1; x <= 3; ++x) {
                 for (int y = 1; y <= 2; ++y) EXPECT_EQ(cell(f, kMinimapList, x, y), 1) << x << "," << y;
             }
             // The two globals end at 3 and 2, the width and height of the table.
             EXPECT_EQ(global(f, kGlobalCounter), 3);
             EXPECT_EQ(global(f, kGlobalScratch3), 2);
         }},
        {"f4 destroys the obstacles", {SDLK_F4}, [](Frames& f) { put(f, 89); },
         [](Frames& f) {
             // Destroyed objects are only marked and stay in their list for now. The second check
             // is needed because the loop over the group would also pass with nothing in it.
             each_instance<FrameObject>(f, kGroupObstacles, [](FrameObject& o) { EXPECT_TRUE(is_destroyed(o)); });
             EXPECT_FALSE(f.list(89).empty());
         }},
        {"a locked game drops item 60 and moves the camera by the arrows", {SDLK_RIGHT, SDLK_UP},
         [](Frames& f) {
             // The game counts as locked because the key is there; its value is 0.
             working(f).insert(kLockedGame, 0);
             set_value(put(f, kHudItemList), kHudItemKind, 60);
             set_value(put(f, kHudItemList), kHudItemKind, 61);
             camera(f).set_position(1000, 500);
         },
         [](Frames& f) {
             // A destroyed item is still in the list, so it has to be filtered out. Kinds below 60
             // are left aside, since the level may have items of its own.
             std::vector<double> kept;
             each_instance(f, kHudItemList, [&](Sprite& item) {
                 if (!is_destroyed(item) && value(item, kHudItemKind) >= 60) kept.push_back(value(item, kHudItemKind));
             });
             EXPECT_EQ(kept, std::vector<double>{61});
             // One tick moves the camera by 100 / 60, about 1.67, and up means a smaller y.
             EXPECT_DOUBLE_EQ(camera(f).exact_x, 1000 + 100 / 60.0);
             EXPECT_DOUBLE_EQ(camera(f).exact_y, 500 - 100 / 60.0);
         }},
        {"a locked game moves the camera left and down by the arrows", {SDLK_LEFT, SDLK_DOWN},
         [](Frames& f) {
             // The opposite two arrows, so that the four directions are covered with both signs.
             working(f).insert(kLockedGame, 0);
             camera(f).set_position(1000, 500);
         },
         [](Frames& f) {
             EXPECT_DOUBLE_EQ(camera(f).exact_x, 1000 - 100 / 60.0);
             EXPECT_DOUBLE_EQ(camera(f).exact_y, 500 + 100 / 60.0);
         }},
        {"readouts: j resets Mina's story", {'j'},
         [](Frames& f) {
             // The letter keys below act only with the readouts on. The two story values start
             // above 0 to show that they are reset.
             set_global(f, kGlobalReadouts, 1);
             progress(f).table().insert_double("isi_mina_choices", 3);
             progress(f).table().insert_double("isi_mina_impress", 2);
         },
         [](Frames& f) {
             EXPECT_EQ(saved(f, "isi_mina_choices"), 0);
             EXPECT_EQ(saved(f, "isi_mina_impress"), 0);
             EXPECT_EQ(saved(f, "mina_score"), 7);
             EXPECT_TRUE(progress(f).table().has_key("mina_score"));
         }},
        {"readouts: r sets the health to 1", {'r'}, [](Frames& f) { set_global(f, kGlobalReadouts, 1); },
         [](Frames& f) { EXPECT_EQ(value(reference_object(f), kReferenceHealth), 1); }},
        {"no readout keys without global 79", {'j', 'r'}, nullptr,
         [](Frames& f) {
             // Both letters are pressed in one tick with the readouts left off: j must not write a
             // score and r must not set the health to 1.
             EXPECT_FALSE(progress(f).table().has_key("mina_score"));
             EXPECT_NE(value(reference_object(f), kReferenceHealth), 1);
         }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new level for each case, so that no table, global or object carries over from the one
        // before. The fixture of the test itself is not the one examined here.
        EventFixture fixture;
        fixture.enter_level();
        set_global(fixture.frames, kGlobalDeveloperMode, 1);
        set_global(fixture.frames, kGlobalRoomStarted, 1);
        // Runs after the two globals are set, so a case can override them, and before the keys are
        // pressed.
        if (c.before) c.before(fixture.frames);
        for (int k : c.pressed) EventFixture::press(k);
        run_debug_keys(fixture.frames);
        c.check(fixture.frames);
    }
}

TEST_F(DeveloperKeysTest, TheSlotKeysRestartIntoASlotKeepingDeveloperMode) {
    // The checkpoint is saved under the relative path data/point, so the test needs a working
    // folder of its own before the key is pressed.
    level_test::WorkingFolder folder;
    set_global(frames, 61, 3);
    level_frame::logged([&] { keys({SDLK_INSERT}); });
    EXPECT_TRUE(std::filesystem::exists("data/point")) << "the checkpoint save";
    EXPECT_EQ(global(frames, 61), -1.0);
    // Insert only saves and sets its global; it asks for no change of frame. Home is the first key
    // here that does, with frame 0.
    EXPECT_EQ(frames.next_frame, -1);
    keys({SDLK_HOME});
    EXPECT_EQ(global(frames, 41), -1.0);
    EXPECT_EQ(global(frames, 62), 2.0);
    EXPECT_EQ(frames.next_frame, 0);

    // The request is taken back to -1, as otherwise the 0 left by Home would make the next check
    // pass by itself.
    frames.next_frame = -1;
    keys({SDLK_KP_5});
    // The slot is the keypad digit less one: 5 gives 4, in both globals.
    EXPECT_EQ(global(frames, 41), 4.0);
    EXPECT_EQ(global(frames, 61), 4.0);
    EXPECT_EQ(frames.next_frame, 0);

    keys({SDLK_KP_1});
    EXPECT_EQ(working(frames).table().get_number("newgame+"), 0);
    // Checked as well as the value, to make sure that a 0 was really stored under the key.
    EXPECT_TRUE(working(frames).table().has_key("newgame+"));

    frames.next_frame = -1;
    keys({SDLK_LSHIFT, SDLK_KP_8});
    EXPECT_EQ(frames.next_frame, -1) << "left shift keeps the slot keys";
}

TEST_F(DeveloperKeysTest, ShowingAndHidingTheTestObjectsInOneTickHidesThem) {
    Sprite* npc = make(kNpcList, 0, 0);
    Sprite* obstacle = make(89, 0, 0);
    // Hidden first, so that F1 has something to show. With F1 and F2 in the same tick the hiding
    // has the last word, which fixes the order in which the two keys are handled.
    npc->set_visible(false);
    keys({SDLK_F1});
    EXPECT_TRUE(npc->is_visible());
    EXPECT_TRUE(controller().is_visible());
    keys({SDLK_F1, SDLK_F2});
    EXPECT_FALSE(npc->is_visible());
    EXPECT_FALSE(obstacle->is_visible());
    EXPECT_FALSE(controller().is_visible());
}

TEST_F(DeveloperKeysTest, F11DefeatsEveryNpcButTheArmedKinds) {
    // Each pair is a type and the health expected after the key, all starting from 5. Types 99 and
    // 106 lie just outside the spared range and drop to 0, while its ends 100 and 105 keep their
    // 5.
    std::vector<std::pair<double, double>> kinds_health = {{3, 0}, {99, 0}, {100, 5}, {105, 5}, {106, 0}};
    std::vector<Sprite*> npcs;
    for (const auto& [kind, health] : kinds_health) {
        Sprite* n = make(kNpcList, 0, 0);
        set_value(*n, kNpcType, kind);
        set_value(*n, kNpcHealth, 5);
        npcs.push_back(n);
    }
    keys({SDLK_F11});
    // The loop goes by index because the sprites were stored in the order of the pairs.
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        EXPECT_EQ(value(*npcs[i], kNpcHealth), kinds_health[i].second) << kinds_health[i].first;
    }
}

TEST_F(DeveloperKeysTest, KeyBMakesAnNpcThatJoinsItsListAtTheNextCommit) {
    frames.mouse_x = 100;
    frames.mouse_y = 50;
    // The level may have NPCs already, so the counts are compared with this number and not with 0.
    const int before = frames.list(kNpcList).instance_count();
    keys({'b'});
    ASSERT_EQ(frames.new_instances.size(), 1u);
    // After run_debug_keys alone the new NPC is only in the queue, at the place of the mouse, and
    // the list is as long as before.
    EXPECT_EQ(frames.list(kNpcList).instance_count(), before);
    auto& npc = static_cast<Sprite&>(*frames.new_instances[0]);
    EXPECT_EQ(npc.layer, &frames.layer(6));
    EXPECT_EQ(value(npc, kNpcType), 19.0);
    EXPECT_EQ(npc.x, 100);

    input_records.key_count = 0;
    // The first NPC has to go before the next run, or the commit would add two and the count would
    // be before + 2.
    frames.dispose_instance(&npc);
    press('b');
    // The whole of the level events, unlike the keys helper, also commits the queue, so the NPC of
    // this tick reaches its list within the same run.
    run_level_events(frames);
    EXPECT_EQ(frames.list(kNpcList).instance_count(), before + 1) << "committed after the developer keys' step";
}

TEST_F(DeveloperKeysTest, TheFreeCameraMovesWithTheKeypadInDeveloperViewTwo) {
    // The keypad moves the camera only in view 2, so the view is set directly here.
    set_global(frames, 81, 2);
    Sprite& cam = camera(frames);
    cam.set_position(1000, 500);
    keys({SDLK_RCTRL, SDLK_KP_6, SDLK_KP_8});
    // The free camera moves by 200 / 60 in a tick, twice the step of the arrows in a locked game.
    // Keypad 6 adds it to x and 8 takes it from y.
    EXPECT_DOUBLE_EQ(cam.exact_x, 1000 + 200 / 60.0);
    EXPECT_DOUBLE_EQ(cam.exact_y, 500 - 200 / 60.0);
    // The scroll's own places must all equal the camera's new one, not only the sprite's position.
    for (int k : {kScrollX, kScrollGoX, kScrollForceX, kScrollSlideX}) EXPECT_EQ(value(cam, k), cam.exact_x);
    for (int k : {kScrollY, kScrollGoY, kScrollForceY, kScrollSlideY}) EXPECT_EQ(value(cam, k), cam.exact_y);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1.0);
    EXPECT_EQ(value(controller(), kMotherStayRoom), 1.0);

    // The tick without keys that follows sees a room that has not started yet, and the view falls
    // back from 2 to 0.
    set_global(frames, kGlobalRoomStarted, 0);
    keys({});
    EXPECT_EQ(global(frames, 81), 0.0) << "a room start ends the free camera";
}

TEST_F(DeveloperKeysTest, TheRightMouseButtonDragsThePlayerAndReleasingItResets) {
    frames.mouse_x = 300;
    frames.mouse_y = 200;
    // The button is recorded by hand, since the keys helper empties only the key records and
    // leaves the mouse as it is.
    record_mouse_event(SDL_BUTTON_RIGHT, true);
    keys({});
    EXPECT_EQ(value(controller(), kMotherMouseMoving), 1.0);
    EXPECT_EQ(value(controller(), kMotherX), 300.0);
    // The player is put 48 below the mouse: 200 + 48 = 248. The x is taken over unchanged.
    EXPECT_EQ(value(controller(), kMotherY), 248.0);
    EXPECT_EQ(value(controller(), kMotherMultiX), 0.0);
    // Emptying the mouse records stands for the release. The next tick ends the dragging and sets
    // both speed factors back to 1.
    input_records.mouse_count = 0;
    keys({});
    EXPECT_EQ(value(controller(), kMotherMouseMoving), 0.0);
    EXPECT_EQ(value(controller(), kMotherMultiX), 1.0);
    EXPECT_EQ(value(controller(), kMotherMultiY), 1.0);
}

TEST_F(DeveloperKeysTest, TheDeveloperViewHidesTheListedHudItems) {
    // Kinds paired with whether view 1 hides them. The last four are there to show that other
    // kinds stay, among them 3019 close to the hidden 3017.
    const std::vector<std::pair<double, bool>> kinds_hidden = {
        {18, true}, {19, true}, {10, true}, {41, true}, {205, true}, {56, true}, {3017, true}, {8, true},
        {12, false}, {60, false}, {212, false}, {3019, false}};
    std::vector<Sprite*> items;
    for (const auto& [kind, hidden] : kinds_hidden) {
        Sprite* item = make(kHudItemList, 0, 0);
        set_value(*item, kHudItemKind, kind);
        // Made visible beforehand, so that a hidden item can only be the work of the view.
        item->set_visible(true);
        items.push_back(item);
    }
    // A first tick in view 0 comes before the one in view 1, because the same items are used for
    // both and the view hides them.
    keys({});
    for (Sprite* item : items) EXPECT_TRUE(item->is_visible()) << "view 0 hides nothing";
    set_global(frames, 81, 1);
    keys({});
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->is_visible(), !kinds_hidden[i].second) << kinds_hidden[i].first;
    }
}

// ---------------------------------------------------------------------------
// Readouts.

struct ScoreCase {
    // The story values to save before the key is pressed, and the end of the text that must come
    // out. An empty list gives the scores a story starts from: 6, 0 and 3.
    const char* name;
    std::vector<std::pair<const char*, double>> progress;
    const char* scores;
};

TEST_F(DeveloperKeysTest, TheCompanionScoresAreComputedFromTheStoryAndTyped) {
    const std::vector<ScoreCase> cases = {
        {"nothing known", {}, "Mina > 6 // Royal > 0 // Elro > 3"},
        {"a long story",
         {{"who_told_concern", 2}, {"caught_mina", 1}, {"isi_mina_choices", 1}, {"isi_mina_impress", 1},
          {"accept_royal", 1}, {"accept_royal2", 1}, {"lunchroom_royal", 2}, {"stay_safe", 1},
          {"glad_for_elro", 1}},
         "Mina > 1 // Royal > 5 // Elro > 1"},
    };
    set_global(frames, 79, 1);
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The progress is emptied for each case, because a story value missing from a case has to
        // count as unknown and not keep an earlier number.
        progress(frames).table().clear();
        for (const auto& [key, number] : c.progress) progress(frames).table().insert_double(key, number);
        // A marker for what the typer held before. The readout must show something else, which
        // proves that the new text was converted before it was copied.
        set_string(reference_object(frames), kReferenceStrGlyphList, "typed");
        keys({'k'});
        EXPECT_EQ(string(reference_object(frames), kReferenceStrTextSource),
                  std::string("{bub05}{lock}{font02}{skip1000}{life010}{dye01}TEST (ignore this){dye00} // ") +
                      c.scores);
        // Stops the test unless exactly one object was made, since the next line reads the first
        // entry of the queue.
        ASSERT_EQ(frames.new_instances.size(), 1u);
        auto& readout = static_cast<Sprite&>(*frames.new_instances[0]);
        EXPECT_EQ(readout.type_id, kTextList);
        EXPECT_EQ(readout.layer, &frames.layer(7));
        // The readout shows the typed conversion of the text, not what the
        // typer held before.
        EXPECT_EQ(string(readout, 0), string(reference_object(frames), kReferenceStrGlyphList));
        EXPECT_NE(string(readout, 0), "typed");
        EXPECT_NE(string(readout, 0), "");
        // The readout leaves the queue, so that the next case again finds a single new instance.
        frames.dispose_instance(&readout);
    }
}

TEST_F(DeveloperKeysTest, TheCompletionReadoutGivesChestsAndTweaksInPercent) {
    auto* tweaks = make<Array>(kTweakList, 0, 0, 0);
    // Rows 2 to 14 are 13 tweaks. They come to 50 percent, as 13 of 26 would, and the loot of 75
    // comes to 50 percent, as 75 of 150 would.
    for (int row = 2; row <= 14; ++row) tweaks->set_double_2d(1, row, 1);
    progress(frames).table().insert_double("all_loot", 75);
    set_global(frames, 79, 1);
    keys({'l'});
    // The two percentages are also left in globals 11 and 43, apart from the text that is built
    // from them.
    EXPECT_EQ(global(frames, 11), 50.0);
    EXPECT_EQ(global(frames, 43), 50.0);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrTextSource),
              "{bub05}{lock}{font02}{skip1000}{life010}{dye01}TEST (ignore this){dye00} // Chests > 50% // "
              "Tweaks > 50%");
    set_global(frames, 79, 0);
    // The text of the first readout has to be removed, or it could not be told from one written by
    // this second press.
    set_string(reference_object(frames), kReferenceStrTextSource, "");
    keys({'l'});
    EXPECT_EQ(string(reference_object(frames), kReferenceStrTextSource), "") << "readouts need global 79";
}

// ---------------------------------------------------------------------------
// The dialogue numbering tool.

TEST_F(DeveloperKeysTest, TriggersNumberTheirLinesAndTheReferencePassCollectsThem) {
    auto* dialogue = make<Array>(kDialogueTableList, 0, 0, 0);
    // Four lines with only two columns, so the tool is off until F6 gives the table its five.
    dialogue->resize(4, 2, 1);
    Sprite* trigger = make(kTextList, 0, 0);
    // An id of 0 makes this text a trigger, while the -1 further down marks one that is none.
    // Their line ids 2 and 3 name the table rows they write to.
    set_value(*trigger, kTextId, 0);
    set_value(*trigger, kTextLineId, 2);
    Sprite* plain = make(kTextList, 0, 0);
    set_value(*plain, kTextId, -1);
    set_value(*plain, kTextLineId, 3);

    keys({});
    EXPECT_EQ(dialogue->get_2d(2, 4).number_field(), 0.0) << "off with other than five columns";
    keys({SDLK_F6});
    EXPECT_EQ(dialogue->y_size, 5);
    EXPECT_EQ(dialogue->x_size, 4);
    EXPECT_EQ(dialogue->get_2d(2, 4).number_field(), 2.0);
    EXPECT_EQ(dialogue->get_2d(3, 4).number_field(), 3.0);
    // The last object was no trigger: the line keys go once "textinger2" is 3.
    EXPECT_FALSE(working(frames).table().has_key("textinger"));

    keys({SDLK_F7});
    EXPECT_EQ(dialogue->get_2d(2, 5).to_string(), "2,");
    EXPECT_EQ(dialogue->get_2d(3, 5).to_string(), "3,");
    EXPECT_EQ(dialogue->get_2d(1, 5).to_string(), "");
    // Four lines take 4 * 3 = 12 steps, well below the 200 of one tick, so the pass is over at
    // once and both of its working keys are gone.
    EXPECT_FALSE(working(frames).table().has_key("textinger_save"));
    EXPECT_FALSE(working(frames).table().has_key("textinger_save_step"));
}

TEST_F(DeveloperKeysTest, TheReferencePassTakesThreeRowStepsALineAtTwoHundredATick) {
    auto* dialogue = make<Array>(kDialogueTableList, 0, 0, 0);
    // The table has its five columns from the start, so F6 is not needed. 150 lines of three steps
    // make 450: the ticks reach 200, then 400, and the third one finishes.
    dialogue->resize(150, 5, 1);
    keys({SDLK_F7});
    EXPECT_TRUE(working(frames).table().has_key("textinger_save"));
    // No key is pressed here. The pass goes on from tick to tick because of its key in the working
    // table, and the removal of that key is how the end is seen.
    keys({});
    EXPECT_TRUE(working(frames).table().has_key("textinger_save")) << "400 of 450 steps";
    keys({});
    EXPECT_FALSE(working(frames).table().has_key("textinger_save"));
}

}  // namespace developer_keys_test
