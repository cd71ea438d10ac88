#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object140.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object34.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object240.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/backdrop.h"
#include "tests/game/events/menus/menu_screen_queries.h"
#include "tests/support/level_frame.h"

namespace tweak_screens_test {

using level_frame::placeholder_animation;

// Frame "Level"'s pause menu on the tweak screens, with a tweak table, a
// stock and the collected components given by each test.
class TweakScreensTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    TweakScreensTest() {
        enter_level({
            {220,
             {placeholder_animation(kMenuItemAnimation, 50, 0, 1), placeholder_animation("Component1", 1, 0, 1),
              placeholder_animation("Component2", 1, 0, 1), placeholder_animation("Component3", 1, 0, 1),
              placeholder_animation("Component4", 1, 0, 1)}},
            {212, {placeholder_animation("Default", 20, 0, 1), placeholder_animation("Tweaks", 20, 0, 1)}},
            {kRobinList,
             {placeholder_animation("Idle", 1, 0, 1), placeholder_animation("Walk", 4, 0, 1),
              placeholder_animation("Running", 4, 0, 1)}},
            {kOverlay140List, {placeholder_animation("Idle", 1, 0, 1), placeholder_animation("Running", 4, 0, 1)}},
            {226,
             {placeholder_animation("Extra", 6, 0, 1), placeholder_animation("kb", 6, 0, 1),
              placeholder_animation("ps", 6, 0, 1), placeholder_animation("xb", 6, 0, 1)}},
        });
        reference_object(frames).set_position(1000, 500);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        for (int s : {3, 124, 125}) sounds.add_sound(s);
        table(kTweakList, 9, 17);
        table(kTweakSalesList, 4, 3);
        table(kCollectionList, 4, 4);
    }

    Array& table(int list_id, int x, int y) {
        ObjectList& list = frames.list(list_id);
        Array& a = list.empty() ? place<Array>(list_id) : static_cast<Array&>(*list.instance(1));
        a.resize(x, y, 1);
        for (int i = 1; i <= x; ++i) {
            for (int j = 1; j <= y; ++j) a.set_double_2d(i, j, 0);
        }
        return a;
    }
    Array& tweaks() { return static_cast<Array&>(*frames.list(kTweakList).instance(1)); }
    Array& stock() { return static_cast<Array&>(*frames.list(kTweakSalesList).instance(1)); }
    Array& collected() { return static_cast<Array&>(*frames.list(kCollectionList).instance(1)); }

    void tweak(int id, double owned, double equipped, std::vector<int> recipe = {}) {
        tweaks().set_double_2d(kTweakOwned, id, owned);
        tweaks().set_double_2d(kTweakName, id, 3600 + id);
        tweaks().set_double_2d(kTweakEquipped, id, equipped);
        for (std::size_t c = 0; c < recipe.size(); ++c) {
            tweaks().set_double_2d(kTweakRecipe + static_cast<int>(c), id, recipe[c]);
        }
    }

    void tick() {
        level_frame::logged([&] {
            update_pause_menu(frames);
            frames.commit_new_instances();
            frames.process_destroy_queue();
        });
        frames.frame_time += level_frame::kTick;
        ++frames.loop_count;
    }
    void open(double number) {
        working(frames).insert(kNewPause, number);
        set_global(frames, kGlobalPause, number);
        for (int t = 0; t < 200 && working(frames).number(kMenuCreation) < 31; ++t) tick();
    }

    std::vector<Sprite*> icons(double kind) {
        return live_instances(kHelpSignList, [&](const Sprite& s) { return value(s, kHelpSignKind) == kind; });
    }
    Sprite* item(double id) { return menu_screen_queries::live_menu_item(frames, id); }
    std::vector<double> row_lines() {
        std::vector<double> lines;
        for (Sprite* t : live_instances(kTextList, [](const Sprite& s) {
                 return in_range(value(s, kTextId), kTweakTitleTag + 1, kTweakFirstRowTag);
             })) {
            lines.push_back(value(*t, kTextLineId));
        }
        return lines;
    }

    level_frame::TestSoundBank sounds;
};

// The slot screen lists the tweaks owned, counts the free copies of those
// owned more than once (never the empty tweak), and shows the unlocked
// slots with the tweaks they hold.
TEST_F(TweakScreensTest, TheSlotScreenListsOwnedTweaksAndShowsTheUnlockedSlots) {
    tweak(1, 3, 2);
    tweak(2, 0, 0);
    tweak(3, 1, 0);
    tweak(4, 2, 2);
    tweak(5, 3, 1);
    const Store saved = progress(frames);
    saved.insert(kStackSlots, 2);
    saved.table().insert_double("stackslot1", 4);
    saved.table().insert_double("stackslot2", 1);
    saved.table().insert_double("stackslot3", 1);
    open(10);
    const Store work = working(frames);
    EXPECT_EQ(global(frames, kGlobalPause), 12);
    EXPECT_EQ(work.number(kChoiceMenu), 1) << "the last unlocked slot";
    EXPECT_EQ(work.text(kSlotOrder), "1,3,4,5,");
    EXPECT_EQ(work.number(kChoiceMenuCount2), 4);
    EXPECT_EQ(row_lines(), (std::vector<double>{3601, 3603, 3604, 3605}));
    EXPECT_EQ(tweaks().get_2d(kTweakListPosition, 4).get_number(), 2);
    std::vector<std::pair<double, double>> counters;
    for (Sprite* c : live_instances(kCounterList, [](const Sprite& s) {
             return in_range(value(s, kCounterId), kTweakTitleTag + 1, kTweakFirstRowTag);
         })) {
        counters.emplace_back(value(*c, kCounterId), value(*c, kCounterNumber));
    }
    EXPECT_EQ(counters, (std::vector<std::pair<double, double>>{{-502, 0}, {-503, 2}}));
    for (Sprite* row : icons(0)) {
        const bool all_worn = value(*row, kHelpSignIndex) == 2;
        EXPECT_EQ(row->blend_color.r, all_worn ? 139 : 255) << value(*row, kHelpSignIndex);
        EXPECT_EQ(row->blend_color.g, all_worn ? 0 : 255);
    }
    EXPECT_EQ(item(4)->get_frame(), 9);
    EXPECT_EQ(item(5)->get_frame(), 9);
    EXPECT_EQ(item(6)->get_frame(), 8) << "the third slot is locked";
    for (Sprite* slot : icons(1)) {
        const double s = value(*slot, kHelpSignIndex);
        const Sprite& frame = *item(4 + s);
        EXPECT_EQ(slot->get_frame(), s == 0 ? 4 : 1);
        const bool on_frame = slot->x == frame.x - 4 && slot->y == frame.y - 26;
        EXPECT_EQ(on_frame, s < 2) << s;
    }
}

// The crafting screen lists the copies in stock; a component named twice
// counts two, so one collected is not enough.
TEST_F(TweakScreensTest, TheCraftingScreenListsTheStockAndMarksWhatCannotBeMade) {
    tweak(5, 0, 0, {2, 3});
    tweak(12, 0, 0, {1, 2, 2});
    const int rows[][2] = {{12, 1}, {3, 0}, {5, 1}};
    for (int r = 0; r < 3; ++r) {
        stock().set_double_2d(kStockTweak, r + 1, rows[r][0]);
        stock().set_double_2d(kStockName, r + 1, 3700 + rows[r][0]);
        stock().set_double_2d(kStockInStore, r + 1, rows[r][1]);
    }
    for (int component : {1, 2, 3}) collected().set_double_2d(4, component, 1);
    open(11);
    const Store work = working(frames);
    EXPECT_EQ(work.number(kWhatMenu), 1);
    EXPECT_EQ(work.text(kSlotOrder), "1,3,");
    EXPECT_EQ(work.text(kSlotOrder2), "1,0,");
    EXPECT_EQ(row_lines(), (std::vector<double>{3712, 3705}));
    const auto recipes = live_instances(kHudItemList, [](const Sprite& s) { return value(s, kHudItemKind) == 2023; });
    EXPECT_EQ(recipes.size(), 5u);
    EXPECT_FALSE(work.has(kNoStackStock));
    const auto components = live_instances(kHudItemList, [](const Sprite& s) { return value(s, kHudItemKind) == 2022; });
    ASSERT_EQ(components.size(), 4u);
    for (Sprite* icon : components) {
        const Sprite& box = *item(value(*icon, kMenuItemId) + 3);
        EXPECT_EQ(icon->x, box.x - 26);
    }
}

TEST_F(TweakScreensTest, AnEmptyStockListsItsOwnRowAndIsMarked) {
    sounds.add_sound(128);
    open(11);
    EXPECT_TRUE(working(frames).has(kNoStackStock));
    EXPECT_EQ(row_lines(), std::vector<double>{3519});
    EXPECT_EQ(working(frames).number(kChoiceMenuCount2), 1);
    set_global(frames, kGlobalSoundScratch, 1);
    working(frames).insert(kChoiceMade1, 0);
    tick();
    EXPECT_EQ(global(frames, kGlobalSoundScratch), 0) << "the error sound";
    EXPECT_FALSE(working(frames).has(kChoiceMade1));
    EXPECT_EQ(working(frames).number(kWhatMenu), 1) << "the confirm of the empty-stock row is refused";
}

// Leaving: a slot holding the roulette tweak starts the roulette or keeps
// the one running; none stops it and undoes its effect.
TEST_F(TweakScreensTest, LeavingStartsKeepsOrStopsTheRoulette) {
    struct Case {
        const char* name;
        double slot3;
        bool time_running;
        bool mode_after;
    };
    const Case cases[] = {
        {"the roulette tweak starts it", 17, false, true},
        {"a running roulette keeps its time", 17, true, true},
        {"no roulette tweak stops it", 1, true, false},
    };
    const Store saved = progress(frames);
    const Store work = working(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (StoreKey k : {kRouletteMode, kRouletteTime, kRouletteType}) saved.remove(k);
        saved.table().remove("stackslot3");
        saved.table().insert_double("stackslot3", c.slot3);
        if (c.time_running) {
            saved.insert(kRouletteTime, 99);
            saved.insert(kRouletteType, 7);
            saved.insert(kRouletteMode, 0);
            saved.insert(kLevelKept, 40);
            saved.insert(kGoal, 255);
            saved.insert(kSpeed, 3);
        }
        work.insert(kNewPause, 10);
        set_global(frames, kGlobalPause, 12);
        work.insert(kMenuCreation, 100);
        work.insert(kEndPauseKey, 0);
        update_tweak_screens_level(frames);
        EXPECT_EQ(saved.has(kRouletteMode), c.mode_after);
        if (c.mode_after && !c.time_running) {
            EXPECT_GE(saved.number(kRouletteTime), 20);
            EXPECT_LE(saved.number(kRouletteTime), 60);
            EXPECT_GE(saved.number(kRouletteType), 0);
            EXPECT_LE(saved.number(kRouletteType), 11);
        }
        if (c.mode_after && c.time_running) {
            EXPECT_EQ(saved.number(kRouletteTime), 99);
        }
        if (!c.mode_after) {
            EXPECT_EQ(saved.number(kGoal), 40) << "the darkening undone";
            EXPECT_EQ(saved.number(kSpeed), 0);
        }
        for (StoreKey k : {kEndPauseKey, kMenuCreation}) work.remove(k);
    }
}

// Leaving with no roulette tweak slotted sets the player sprite and its
// overlay running again only while the player walks.
TEST_F(TweakScreensTest, LeavingWithoutTheRouletteRunsThePlayerOnlyWhileWalking) {
    if (frames.list(kOverlay140List).empty()) place<Sprite>(kOverlay140List);
    Sprite& overlay = first_sprite(frames, kOverlay140List);
    const Store work = working(frames);
    for (const std::string shown : {"Idle", "Walk"}) {
        SCOPED_TRACE(shown);
        player_sprite(frames).set_animation(shown);
        overlay.set_animation("Idle");
        work.insert(kNewPause, 10);
        set_global(frames, kGlobalPause, 12);
        work.insert(kMenuCreation, 100);
        work.insert(kEndPauseKey, 0);
        update_tweak_screens_level(frames);
        EXPECT_FALSE(progress(frames).has(kRouletteMode));
        EXPECT_EQ(player_sprite(frames).is_animation("Running"), shown == "Walk");
        EXPECT_EQ(overlay.is_animation("Running"), shown == "Walk");
    }
}

// Leaving with no roulette tweak slotted undoes the effect that runs: the
// player slowed by it (and only one slowed by it) gets its full speed, the
// faded player and overlays show fully again; another effect leaves both.
TEST_F(TweakScreensTest, LeavingWithoutTheRouletteUndoesItsEffect) {
    FrameObject& slowed = place<FrameObject>(kMotherList);
    FrameObject& other = place<FrameObject>(kMotherList);
    Sprite& player = player_sprite(frames);
    Sprite& overlay = place(kOverlay140List);
    Sprite& shade = place(kOverlay141List);
    struct Case {
        const char* name;
        double effect;
        double slowed_after;
        int alpha_after;
    };
    const Case cases[] = {
        {"slowed", 6, 1, 40},
        {"faded", 10, 0.13, 255},
        {"another effect", 3, 0.13, 40},
    };
    const Store saved = progress(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(slowed, kMotherMultiX, 0.13);
        set_value(other, kMotherMultiX, 0.5);
        for (Sprite* s : {&player, &overlay, &shade}) s->blend_color.set(255, 255, 255, 40);
        saved.insert(kRouletteMode, 0);
        saved.remove(kRouletteType);
        saved.insert(kRouletteType, c.effect);
        set_global(frames, kGlobalScratch11, 0);  // no slot holds the roulette tweak
        update_roulette_mode(frames);
        EXPECT_FALSE(saved.has(kRouletteMode));
        EXPECT_EQ(value(slowed, kMotherMultiX), c.slowed_after);
        EXPECT_EQ(value(other, kMotherMultiX), 0.5) << "not slowed by the roulette";
        for (Sprite* s : {&player, &overlay, &shade}) EXPECT_EQ(s->blend_color.a, c.alpha_after) << s->type_id;
    }
}

// Leaving with no roulette tweak slotted sets sprites running again, by
// frame: frame "START"'s root every walking player sprite and every overlay
// whatever it shows; frame "Level"'s only the player sprite (the first) and
// the first overlay, and only while the player sprite walks.
TEST_F(TweakScreensTest, EachFrameRunsThePlayerAndOverlaysAgainOnLeaving) {
    set_flag(frames, StartFlag::kSharedRoutines, true);
    Sprite& first = player_sprite(frames);
    Sprite& second = place(kRobinList);
    if (frames.list(kOverlay140List).empty()) place(kOverlay140List);
    Sprite& first_overlay = first_sprite(frames, kOverlay140List);
    Sprite& second_overlay = place(kOverlay140List);
    struct Case {
        const char* name;
        void (*root)(Frames&);
        const char* first_shows;
        const char* second_shows;
        bool runs[4];  // the first and second sprite, the first and second overlay
    };
    const Case cases[] = {
        {"START, the player walking", update_tweaks_screen_a, "Walk", "Idle", {true, false, true, true}},
        {"START, no one walking", update_tweaks_screen_a, "Idle", "Idle", {false, false, true, true}},
        {"START, another sprite walking", update_tweaks_screen_a, "Idle", "Walk", {false, true, true, true}},
        {"Level, both walking", update_tweak_screen, "Walk", "Walk", {true, false, true, false}},
        {"Level, another sprite walking", update_tweak_screen, "Idle", "Walk", {false, false, false, false}},
    };
    const Store work = working(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first.set_animation(c.first_shows);
        second.set_animation(c.second_shows);
        for (Sprite* o : {&first_overlay, &second_overlay}) o->set_animation("Idle");
        progress(frames).insert(kRouletteMode, 0);
        work.insert(kNewPause, 10);
        set_global(frames, kGlobalPause, 12);
        work.insert(kMenuCreation, 100);
        work.insert(kEndPauseKey, 0);
        level_frame::logged([&] { c.root(frames); });
        EXPECT_FALSE(progress(frames).has(kRouletteMode));
        const Sprite* sprites[] = {&first, &second, &first_overlay, &second_overlay};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sprites[i]->is_animation("Running"), c.runs[i]) << i;
        for (StoreKey k : {kEndPauseKey, kMenuCreation}) work.remove(k);
    }
}

// Each frame's root opens the crafting screen on that frame's layer: the
// set-up marks the screen, starts the build clock, plays the opening sound
// and lays a white backdrop, not yet shown.
TEST_F(TweakScreensTest, EachFramesRootOpensTheCraftingScreenOnItsLayer) {
    set_flag(frames, StartFlag::kSharedRoutines, true);
    struct Case {
        const char* name;
        void (*root)(Frames&);
        int layer;
    };
    const Case cases[] = {
        {"update_tweaks_screen_a", update_tweaks_screen_a, kStartLayerHud},
        {"update_tweak_screen", update_tweak_screen, kLayerHud},
        {"update_tweak_screens_level", update_tweak_screens_level, kLayerHud},
    };
    const Store work = working(frames);
    work.insert(kBaseFxVolume, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level_frame::TestSoundBank::reset_channels();
        work.insert(kNewPause, 11);
        set_global(frames, kGlobalPause, 11);
        level_frame::logged([&] { c.root(frames); });
        EXPECT_EQ(global(frames, kGlobalPause), 12);
        EXPECT_EQ(work.number(kWhatMenu), 1);
        EXPECT_EQ(work.number(kMenuIds), -1);
        EXPECT_EQ(work.number(kWaitingPause), 35);
        EXPECT_EQ(work.number(kMenuCreation), 1);
        EXPECT_EQ(work.number(kYesNoX), 702);
        EXPECT_GE(level_frame::TestSoundBank::channel_of(125), 0) << "the opening sound";
        const auto backdrops = made<PatternBackdrop>(kMenuBackdropList);
        ASSERT_EQ(backdrops.size(), 1u);
        EXPECT_EQ(layer_index_of(*backdrops[0]), c.layer);
        const Color& tint = backdrops[0]->blend_color;
        EXPECT_EQ(std::tuple(tint.r, tint.g, tint.b, tint.a), std::tuple(255, 255, 255, 0));
        backdrops[0]->destroy();
        frames.commit_new_instances();
        frames.process_destroy_queue();
        for (StoreKey k : {kMenuCreation, kMenuCreationStep, kMenuIds, kWhatMenu, kWaitingPause, kMenuBackdrop}) {
            work.remove(k);
        }
    }
}

// Each frame's root puts the component icons at their boxes each tick, but
// not in the tick the screen closes (here by the menu button).
TEST_F(TweakScreensTest, EachFramesRootMovesNoComponentIconAsTheScreenCloses) {
    open(11);
    tick();
    working(frames).insert(kMenu, kTitleMenuSubMenu);  // frame "START"'s copy A runs over the title
    struct Case {
        const char* name;
        void (*root)(Frames&);
        bool closing;
    };
    const Case cases[] = {
        {"START", update_tweaks_screen_a, false},
        {"START, closing", update_tweaks_screen_a, true},
        {"Level", update_tweak_screen, false},
        {"Level, closing", update_tweak_screen, true},
    };
    const Store work = working(frames);
    Sprite& box = *item(3);
    auto icons_of_box = live_instances(kHudItemList, [](const Sprite& s) {
        return value(s, kHudItemKind) == kMenuItemComponentIcon && value(s, kMenuItemId) == 0;
    });
    ASSERT_EQ(icons_of_box.size(), 1u);
    Sprite& icon = *icons_of_box[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.set_position(box.x + 40, box.y + 10);
        const std::pair<int, int> before{icon.x, icon.y};
        work.set(kMenuCreation, 40);
        work.remove(kWaitingPause);
        set_value(input_helper(frames), kInputHelperMenuHeld, c.closing ? 1 : 0);
        level_frame::logged([&] { c.root(frames); });
        ASSERT_EQ(work.has(kEndPauseKey), c.closing);
        const std::pair<int, int> at_box{box.x - 26, box.y + 2};
        EXPECT_EQ(std::pair(icon.x, icon.y), c.closing ? before : at_box);
        work.remove(kEndPauseKey);
    }
}

// Frame "Level"'s entries of the root's steps, run one by one as the root
// runs them: the set-up highlights the last unlocked slot (at most the
// third) and tints the backdrop; the build lays every item on the frame's
// layer and lists the tweaks owned; the boxes step puts the slots' tweaks
// on the unlocked frames.
TEST_F(TweakScreensTest, FrameLevelsStepEntriesOpenBuildAndFillTheSlotScreen) {
    tweak(3, 1, 1);
    tweak(7, 2, 0);
    const Store saved = progress(frames);
    saved.insert(kStackSlots, 5);
    saved.table().insert_double("stackslot1", 3);
    saved.table().insert_double("stackslot2", 1);
    saved.table().insert_double("stackslot3", 7);
    const Store work = working(frames);
    work.insert(kNewPause, 10);
    set_global(frames, kGlobalPause, 12);
    for (StoreKey key : {kChoiceMenu, kMenuCreationStep, kMenuIds, kChoiceMenuCount2}) work.insert(key, 0);
    work.insert_text(kSlotOrder, "");
    open_tweak_screen(frames);
    EXPECT_EQ(work.number(kChoiceMenu), 2);
    const auto backdrops = made<PatternBackdrop>(kMenuBackdropList);
    ASSERT_EQ(backdrops.size(), 1u);
    EXPECT_EQ(layer_index_of(*backdrops[0]), kLayerHud);
    const Color& tint = backdrops[0]->blend_color;
    EXPECT_EQ(std::tuple(tint.r, tint.g, tint.b, tint.a), std::tuple(96, 2, 167, 0));

    work.insert(kMenuCreation, 30);
    level_frame::logged([&] { build_tweak_screen(frames); });
    frames.commit_new_instances();
    EXPECT_EQ(work.number(kMenuCreationStep), 6);
    EXPECT_EQ(work.text(kSlotOrder), "3,7,");
    for (double id = 1; id <= 11; ++id) {
        ASSERT_NE(item(id), nullptr) << id;
        EXPECT_EQ(layer_index_of(*item(id)), kLayerHud) << id;
    }
    for (Sprite* icon : icons(kTweakSlotIcon)) EXPECT_EQ(layer_index_of(*icon), kLayerHud);

    update_tweak_screen_boxes(frames);
    const int held[] = {3, 1, 7};
    for (Sprite* icon : icons(kTweakSlotIcon)) {
        const int s = static_cast<int>(value(*icon, kHelpSignIndex));
        const Sprite& frame = *item(4 + s);
        EXPECT_EQ(icon->get_frame(), held[s]) << s;
        EXPECT_EQ(std::pair(icon->x, icon->y), std::pair(frame.x - 4, frame.y - 26)) << s;
        EXPECT_EQ(frame.get_frame(), 9) << s;
    }
}

// Frame "Level"'s list entry on an empty stock lists its own row, on the
// frame's layer, and marks the stock as empty.
TEST_F(TweakScreensTest, FrameLevelsListEntryListsTheEmptyStockRow) {
    const Store work = working(frames);
    work.insert(kNewPause, 11);
    work.insert(kChoiceMenuCount2, 0);
    build_tweak_lists(frames);
    EXPECT_TRUE(work.has(kNoStackStock));
    EXPECT_EQ(work.number(kChoiceMenuCount2), 1);
    const auto labels = made(kTextList);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(value(*labels[0], kTextLineId), 3519);
    EXPECT_EQ(layer_index_of(*labels[0]), kLayerHud);
}

// --- Equipping ---------------------------------------------------------------

// Two stack slots: the first empty, the second holding tweak 6, whose only
// copy it is; tweak 5 has two free copies.
class TweakEquipTest : public TweakScreensTest {
protected:
    void SetUp() override {
        tweak(1, 3, 2);
        tweak(5, 2, 0);
        tweak(6, 1, 1);
        const Store saved = progress(frames);
        saved.insert(kStackSlots, 2);
        for (int s = 1; s <= 3; ++s) saved.table().insert_double("stackslot" + std::to_string(s), s == 2 ? 6 : 1);
        sounds.add_sound(128);
        open(10);
        for (int t = 0; t < 10; ++t) tick();
    }
    void choose_slot(double slot) {
        working(frames).set(kChoiceMenu, slot);
        working(frames).insert(kChoiceMade0, slot);
        tick();
    }
    void pick_row(double row) {
        working(frames).set(kChoiceMenu, row);
        working(frames).insert(kChoiceMade1, row);
        tick();
    }
    double equipped(int id) { return tweaks().get_2d(kTweakEquipped, id).get_number(); }
    double slot(int s) { return progress(frames).table().get_number("stackslot" + std::to_string(s)); }
    double counter_of_row(double k) {
        auto found = live_instances(kCounterList, [&](const Sprite& c) {
            return value(c, kCounterId) == kTweakFirstRowTag - k;
        });
        return found.empty() ? -1 : value(*found.front(), kCounterNumber);
    }
};

// Into the empty slot both counts move and the counter shows the free
// copies; "tweak_was_used" only at difficulty 2.
TEST_F(TweakEquipTest, EquippingMovesBothCountsAndMarksTheHardestDifficulty) {
    const Store work = working(frames);
    EXPECT_EQ(work.text(kSlotOrder), "1,5,6,");
    EXPECT_EQ(counter_of_row(1), 2);
    set_global(frames, kGlobalDifficulty, 1);
    choose_slot(0);
    EXPECT_EQ(work.number(kWhatMenu), 1);
    pick_row(1);
    EXPECT_EQ(slot(1), 5);
    EXPECT_EQ(equipped(5), 1);
    EXPECT_EQ(equipped(1), 1);
    EXPECT_EQ(counter_of_row(1), 1) << "owned minus equipped";
    EXPECT_EQ(work.number(kWhatMenu), 0);
    EXPECT_EQ(work.number(kChoiceMenu), 0) << "back on the chosen slot";
    EXPECT_FALSE(progress(frames).has(kTweakWasUsed));

    set_global(frames, kGlobalDifficulty, 2);
    choose_slot(0);
    EXPECT_EQ(work.number(kChoiceMenu), 1) << "the list remembers its row";
    pick_row(0);
    EXPECT_EQ(slot(1), 1);
    EXPECT_EQ(equipped(5), 0);
    EXPECT_EQ(equipped(1), 2);
    EXPECT_EQ(counter_of_row(1), 2);
    EXPECT_TRUE(progress(frames).has(kTweakWasUsed));
}

// A ripple made in one tick: where, and its opacity, fade and growth.
struct Ripple {
    int x;
    int y;
    double opacity;
    double fade;
    double growth;
    float width_in_images;
};

// The slot row's slot ripples four times a second once the screen has been
// up 50 ticks; choosing it bursts; while the list fills it, it ripples
// again; the equip shrinks a large ring onto it.
TEST_F(TweakEquipTest, RipplesMarkTheHighlightedTheChosenAndTheFilledSlot) {
    const auto tick_ripples = [&] {
        std::vector<Ripple> out;
        level_frame::logged([&] { update_pause_menu(frames); });
        for (Sprite* r : made(kHudItemList)) {
            if (value(*r, kHudItemKind) != kMenuItemFading || r->get_frame() != 15) continue;
            out.push_back({r->x, r->y, value(*r, kMenuItemDirX), value(*r, kMenuItemSpeed), value(*r, kMenuItemDirY),
                           r->get_scaled_width() / static_cast<float>(r->get_image_width())});
        }
        frames.commit_new_instances();
        frames.process_destroy_queue();
        frames.frame_time += level_frame::kTick;
        ++frames.loop_count;
        return out;
    };
    const auto first_ripples = [&] {
        for (int t = 0; t < 20; ++t) {
            if (auto r = tick_ripples(); !r.empty()) return r;
        }
        return std::vector<Ripple>{};
    };
    const Store work = working(frames);
    work.set(kChoiceMenu, 1);
    const Sprite& slot_frame = *item(5);
    work.set(kMenuCreation, 30);
    for (int t = 0; t < 16; ++t) EXPECT_TRUE(tick_ripples().empty()) << "not before 50";

    work.set(kMenuCreation, 50);
    auto r = first_ripples();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(std::pair(r[0].x, r[0].y), std::pair(slot_frame.x, slot_frame.y));
    EXPECT_EQ(std::tuple(r[0].opacity, r[0].fade, r[0].growth), std::tuple(100.0, 250.0, 80.0));
    const float fresh_width = r[0].width_in_images;
    for (int t = 0; t < 12; ++t) EXPECT_TRUE(tick_ripples().empty()) << "a quarter second between";

    work.insert(kChoiceMade0, 1);
    r = tick_ripples();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(std::pair(r[0].x, r[0].y), std::pair(slot_frame.x, slot_frame.y));
    EXPECT_EQ(std::tuple(r[0].opacity, r[0].fade, r[0].growth), std::tuple(100.0, 500.0, 1400.0)) << "the burst";

    ASSERT_EQ(work.number(kWhatMenu), 1);
    r = first_ripples();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(std::pair(r[0].x, r[0].y), std::pair(slot_frame.x, slot_frame.y));
    EXPECT_EQ(std::tuple(r[0].opacity, r[0].fade, r[0].growth), std::tuple(100.0, 250.0, 80.0)) << "the list's";

    work.set(kChoiceMenu, 1);
    work.insert(kChoiceMade1, 1);
    r = tick_ripples();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(slot(2), 5) << "equipped";
    EXPECT_EQ(std::pair(r[0].x, r[0].y), std::pair(slot_frame.x, slot_frame.y));
    EXPECT_EQ(std::tuple(r[0].opacity, r[0].fade, r[0].growth), std::tuple(100.0, 350.0, -1200.0)) << "the equip's";
    EXPECT_FLOAT_EQ(r[0].width_in_images, 2.5f * fresh_width);
}

// The slot's own tweak goes back to the slot row unchanged; a tweak with
// no free copy keeps the list open; both with the error sound.
TEST_F(TweakEquipTest, TheSlotsOwnTweakAndATweakWithoutAFreeCopyAreRefused) {
    const Store work = working(frames);
    struct Case {
        const char* name;
        double slot;
        double what_after;
    };
    const Case cases[] = {{"the slot's own tweak", 1, 0}, {"no free copy", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work.set(kWhatMenu, 0);
        choose_slot(c.slot);
        set_global(frames, kGlobalSoundScratch, 1);
        pick_row(2);
        EXPECT_EQ(global(frames, kGlobalSoundScratch), 0) << "a sound was asked for";
        EXPECT_EQ(work.number(kWhatMenu), c.what_after);
        EXPECT_FALSE(work.has(kChoiceMade1));
        EXPECT_EQ(slot(1), 1);
        EXPECT_EQ(slot(2), 6);
        EXPECT_EQ(equipped(6), 1);
        EXPECT_EQ(equipped(1), 2);
        work.remove(kChoiceMade0);
    }
}

// Back from the slot row returns to the statue screen.
TEST_F(TweakEquipTest, BackFromTheSlotRowReturnsToTheStatue) {
    working(frames).insert(kChoiceBack, 0);
    tick();
    EXPECT_EQ(working(frames).number(kEndPauseKey), 15);
}

// --- Crafting ----------------------------------------------------------------

// Two stock rows: tweak 12 (components 1, 2 and 2 again) and tweak 5
// (components 2 and 3); one of each component collected unless a test
// says otherwise.
class TweakCraftTest : public TweakScreensTest {
protected:
    void SetUp() override {
        tweak(5, 0, 0, {2, 3});
        tweak(12, 0, 0, {1, 2, 2});
        const int rows[] = {12, 5};
        for (int r = 0; r < 2; ++r) {
            stock().set_double_2d(kStockTweak, r + 1, rows[r]);
            stock().set_double_2d(kStockName, r + 1, 3700 + rows[r]);
            stock().set_double_2d(kStockInStore, r + 1, 1);
        }
        sounds.add_sound(128);
    }
    void build(std::vector<double> components = {1, 1, 1, 0}) {
        for (int k = 0; k < 4; ++k) collected().set_double_2d(4, k + 1, components[k]);
        open(11);
        for (int t = 0; t < 5; ++t) tick();
    }
    void confirm_row(double row) {
        working(frames).set(kChoiceMenu, row);
        working(frames).insert(kChoiceMade1, row);
        tick();
    }
    void answer(double yes) {
        working(frames).set(kChoiceMenu, yes);
        working(frames).insert(kChoiceMade2, yes);
        tick();
    }
    std::vector<double> components() {
        std::vector<double> counts;
        for (int k = 1; k <= 4; ++k) counts.push_back(collected().get_2d(4, k).get_number());
        return counts;
    }
    double owned(int id) { return tweaks().get_2d(kTweakOwned, id).get_number(); }
    bool asked() {
        return !live_instances(kTextList, [](const Sprite& s) { return value(s, kTextLineId) == 3517; }).empty();
    }
};

// Each component counter sits 80 pixels right of its icon.
TEST_F(TweakCraftTest, ComponentCountersFollowTheirIcons) {
    build();
    const auto counters = live_instances(kCounterList, [](const Sprite& c) {
        return in_range(value(c, kCounterId), kTweakFirstRowTag - 5, kTweakFirstRowTag);
    });
    ASSERT_EQ(counters.size(), 4u);
    for (Sprite* counter : counters) {
        const auto icon = live_instances(kHudItemList, [&](const Sprite& i) {
            return value(i, kHudItemKind) == kMenuItemComponentIcon && value(i, kMenuItemId) == value(*counter, kCounterSlot);
        });
        ASSERT_EQ(icon.size(), 1u);
        EXPECT_EQ(counter->x, icon[0]->x + 80);
    }
}

// A recipe naming a component twice needs two of it; the refusal keeps the
// list with the error sound.
TEST_F(TweakCraftTest, ARowThatCannotBeMadeIsRefused) {
    build();
    EXPECT_EQ(working(frames).text(kSlotOrder2), "1,0,");
    set_global(frames, kGlobalSoundScratch, 1);
    confirm_row(0);
    EXPECT_EQ(global(frames, kGlobalSoundScratch), 0) << "the error sound";
    EXPECT_EQ(working(frames).number(kWhatMenu), 1);
    EXPECT_FALSE(working(frames).has(kChoiceMade1));
    EXPECT_FALSE(asked());
}

// Making uses every component its recipe names, as often as it names it,
// adds one owned copy, takes the row out of stock and leaves for the item
// notice with the tweak remembered.
struct MakeCase {
    const char* name;
    std::vector<double> before;
    double row;
    int tweak;
    std::vector<double> after;
};
class TweakMakeTest : public TweakCraftTest, public ::testing::WithParamInterface<MakeCase> {};

TEST_P(TweakMakeTest, MakingATweakUsesItsComponentsAndLeavesForTheNotice) {
    const MakeCase& c = GetParam();
    build(c.before);
    const Store work = working(frames);
    confirm_row(c.row);
    EXPECT_EQ(work.number(kWhatMenu), 2);
    EXPECT_TRUE(asked());
    EXPECT_EQ(work.number(kChoiceMenu), 0) << "no is highlighted first";
    EXPECT_EQ(work.number(kChoiceMenu2), c.row);
    answer(1);
    EXPECT_EQ(owned(c.tweak), 1);
    EXPECT_EQ(stock().get_2d(kStockInStore, c.row + 1).get_number(), 0);
    EXPECT_EQ(components(), c.after);
    EXPECT_EQ(work.number(kRememberPurchase), c.tweak);
    EXPECT_EQ(work.number(kEndPauseKey), 13);
}

INSTANTIATE_TEST_SUITE_P(Recipes, TweakMakeTest,
                         ::testing::Values(MakeCase{"two different components", {1, 1, 1, 0}, 1, 5, {1, 0, 0, 0}},
                                           MakeCase{"one component named twice", {1, 2, 0, 3}, 0, 12, {0, 0, 0, 3}}),
                         [](const auto& info) { return info.index == 0 ? std::string("Different") : "Twice"; });

// "No" goes back to the list with the cursor on the row confirmed, and the
// question taken down.
TEST_F(TweakCraftTest, AnsweringNoReturnsToTheConfirmedRow) {
    build();
    const Store work = working(frames);
    confirm_row(1);
    answer(0);
    EXPECT_EQ(work.number(kWhatMenu), 1);
    EXPECT_EQ(work.number(kChoiceMenu), 1);
    EXPECT_FALSE(work.has(kChoiceMade1));
    EXPECT_FALSE(work.has(kEndPauseKey));
    EXPECT_EQ(owned(5), 0);
    EXPECT_EQ(components(), (std::vector<double>{1, 1, 1, 0}));
    for (Sprite* q : live_instances(kTextList, [](const Sprite& s) { return value(s, kTextLineId) == 3517; })) {
        EXPECT_EQ(value(*q, kTextAdvanceRequest), 2) << "the question closes";
    }
}

// The markers ride on the box while it asks, the highlighted one lit; the
// cursor stands at it.
TEST_F(TweakCraftTest, TheAnswerMarkersShowOnlyWhileAsking) {
    build();
    const auto markers = [&] { return icons(kMenuLabelCraftAnswer); };
    for (Sprite* m : markers()) EXPECT_FALSE(m->is_visible());
    confirm_row(1);
    working(frames).set(kChoiceMenu, 1);
    for (int t = 0; t < 30; ++t) tick();  // the box slides in; the cursor follows a tick behind
    Sprite* box = first_instance_where(frames, kHudItemList, [](const FrameObject& o) {
        return value(o, kHudItemKind) == kMenuItemLive && value(o, kMenuItemSpeed) == kMenuItemYesNoBox;
    });
    ASSERT_NE(box, nullptr);
    for (Sprite* m : markers()) {
        const double b = value(*m, kHelpSignIndex);
        EXPECT_TRUE(m->is_visible());
        EXPECT_EQ(m->x, box->x + 174 + 74 * b);
        EXPECT_EQ(m->blend_color.r, b == 1 ? 255 : 102);
    }
    Sprite* c = first_instance_where(frames, kHudItemList, [](const FrameObject& o) {
        return value(o, kHudItemKind) == kMenuItemLive && value(o, kMenuItemSpeed) == kMenuItemCursor;
    });
    Sprite* yes = markers()[0];
    if (value(*yes, kHelpSignIndex) != 1) yes = markers()[1];
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->x, yes->x + 2) << "under the highlighted answer (its height bobs)";
}

// FEATURE_CREEP's notice after every making; MULTITOOL's once tweaks 2 to
// 15 are owned 26 times (tweaks 1, 16 and 17 do not count).
class TweakAchievementTest : public TweakCraftTest, public ::testing::WithParamInterface<double> {};

TEST_P(TweakAchievementTest, TheAchievementNoticesOfMaking) {
    const double tweak2_owned = GetParam();  // the only other tweak of 2 to 15 owned
    set_global(frames, kGlobalDeveloperMode, 1);
    set_global(frames, kGlobalReadouts, 1);
    for (int id : {1, 16, 17}) tweaks().set_double_2d(kTweakOwned, id, 9);
    tweaks().set_double_2d(kTweakOwned, 2, tweak2_owned);
    build();
    confirm_row(1);
    answer(1);
    const Hashtable& shown = working(frames).table();
    EXPECT_TRUE(shown.has_key("Make a tweak."));
    EXPECT_EQ(global(frames, kGlobalScratch43), tweak2_owned + 1);
    EXPECT_EQ(shown.has_key("MULTITOOL"), tweak2_owned + 1 >= 26);
}

INSTANTIATE_TEST_SUITE_P(OwnedCounts, TweakAchievementTest, ::testing::Values(24.0, 25.0));

// --- The root ----------------------------------------------------------------

// One run of the root on a built slot screen: the menu button closes on a
// fresh press once the screen is up and no pause is held back; the lore
// button opens the lore page from 30 even while one is.
struct CloseCase {
    const char* name;
    double creation;
    bool held_back;
    double menu_held;
    double lore_held;
    double end_pause;  // -1: the screen stays
};
class TweakCloseTest : public TweakScreensTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TweakCloseTest, TheMenuAndLoreButtons) {
    const CloseCase& c = GetParam();
    progress(frames).insert(kStackSlots, 1);
    open(10);
    const Store work = working(frames);
    work.set(kMenuCreation, c.creation);
    work.remove(kWaitingPause);
    if (c.held_back) work.insert(kWaitingPause, 20);
    Sprite& input = input_helper(frames);
    set_value(input, kInputHelperMenuHeld, c.menu_held);
    set_value(input, kInputHelperAmmoHeld, c.lore_held);
    update_tweak_screens_level(frames);
    EXPECT_EQ(work.has(kEndPauseKey), c.end_pause >= 0);
    if (c.end_pause >= 0) {
        EXPECT_EQ(work.number(kEndPauseKey), c.end_pause);
        const int pressed = c.end_pause == 27 ? kInputHelperAmmoHeld : kInputHelperMenuHeld;
        EXPECT_EQ(value(input, pressed), 10) << "the press is used up";
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, TweakCloseTest,
                         ::testing::Values(CloseCase{"FreshPressCloses", 40, false, 1, 0, 0},
                                           CloseCase{"PressHeldFromBeforeDoesNot", 40, false, 12, 0, -1},
                                           CloseCase{"NotBeforeTheScreenIsUp", 5, false, 1, 0, -1},
                                           CloseCase{"NotWhileAPauseIsHeldBack", 40, true, 1, 0, -1},
                                           CloseCase{"LoreWhileHeldBack", 40, true, 0, 1, 27},
                                           CloseCase{"LoreWaitsForTheList", 20, false, 0, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tick long enough to pass every build threshold runs the stages in
// order: the items are numbered as the slot screen makes them.
TEST_F(TweakScreensTest, StagesPassedInOneTickRunInOrder) {
    tweak(3, 1, 0);
    progress(frames).insert(kStackSlots, 1);
    working(frames).insert(kNewPause, 10);
    set_global(frames, kGlobalPause, 10);
    frame_delta = 0.5;
    tick();
    frame_delta = level_frame::kTick;
    const Store work = working(frames);
    EXPECT_EQ(work.number(kMenuCreation), 30);
    EXPECT_EQ(work.number(kMenuCreationStep), 6);
    EXPECT_EQ(work.text(kSlotOrder), "3,");
    struct Made {
        double id;
        int frame;
    };
    const Made made[] = {{1, 6}, {2, 1}, {3, 2}, {4, 8}, {5, 8}, {6, 8}, {7, 7}, {8, 4}, {10, 12}, {11, 13}};
    for (const Made& m : made) {
        Sprite* it = item(m.id);
        ASSERT_NE(it, nullptr) << m.id;
        EXPECT_EQ(it->get_frame(), m.frame) << m.id;
    }
    ASSERT_NE(item(9), nullptr);
    EXPECT_EQ(value(*item(9), kMenuItemSpeed), kMenuItemCursor);
}

// The component counters show at most 99, with a leading zero below 10.
TEST_F(TweakScreensTest, ComponentCountersAreClampedAndPadded) {
    const double stock_of[] = {0, 7, 150, 10};
    for (int k = 0; k < 4; ++k) collected().set_double_2d(4, k + 1, stock_of[k]);
    open(11);
    tick();
    std::vector<std::pair<double, double>> shown(4, {-1, -1});
    for (Sprite* c : live_instances(kCounterList, [](const Sprite& s) {
             return in_range(value(s, kCounterId), kTweakFirstRowTag - 3, kTweakFirstRowTag);
         })) {
        shown[static_cast<std::size_t>(kTweakFirstRowTag - value(*c, kCounterId))] = {
            value(*c, kCounterNumber), value(*c, kCounterLeadingZero)};
    }
    EXPECT_EQ(shown, (std::vector<std::pair<double, double>>{{0, 1}, {7, 1}, {99, 0}, {10, 0}}));
}

// Before the title has made the three tables the screens list nothing of
// them, make none and count the stock as none.
class TweakNoTablesTest : public TweakScreensTest, public ::testing::WithParamInterface<double> {};

TEST_P(TweakNoTablesTest, NothingIsListedOrWritten) {
    const double screen = GetParam();
    const int lists[] = {kTweakList, kTweakSalesList, kCollectionList};
    for (int list : lists) frames.list(list).instance(1)->destroy();
    frames.process_destroy_queue();
    progress(frames).insert(kStackSlots, 1);
    open(screen);
    tick();
    const Store work = working(frames);
    EXPECT_EQ(work.text(kSlotOrder), "");
    EXPECT_EQ(work.number(kChoiceMenuCount2), screen == 11 ? 1 : 0) << "only the empty-stock row";
    EXPECT_EQ(work.has(kNoStackStock), screen == 11);
    for (int list : lists) EXPECT_TRUE(frames.list(list).empty()) << list;
    for (Sprite* c : live_instances(kCounterList, [](const Sprite& s) {
             return in_range(value(s, kCounterId), kTweakFirstRowTag - 3, kTweakFirstRowTag);
         })) {
        EXPECT_EQ(value(*c, kCounterNumber), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TweakNoTablesTest, ::testing::Values(10.0, 11.0),
                         [](const auto& info) { return info.param == 10 ? std::string("Slots") : "Crafting"; });

// Each frame's entries of the controller's steps work on that frame's
// menu: the labels they make (the description, the question) go to frame
// "START"'s layer or to frame "Level"'s.
TEST_F(TweakCraftTest, EachFramesEntriesPutTheirLabelsOnItsLayer) {
    build();
    struct Case {
        const char* name;
        void (*entry)(Frames&);
        bool confirm;  // a makeable row confirmed: the question
        int layer;
    };
    const Case cases[] = {
        {"update_tweaks_controls_a", update_tweaks_controls_a, false, kStartLayerHud},
        {"update_slot_choice_a", update_slot_choice_a, false, kStartLayerHud},
        {"update_tweak_list_a", update_tweak_list_a, false, kStartLayerHud},
        {"update_tweak_screen_choices", update_tweak_screen_choices, false, kLayerHud},
        {"update_tweak_list_choice", update_tweak_list_choice, false, kLayerHud},
        {"choose_recipe", choose_recipe, true, kLayerHud},
    };
    const Store work = working(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames.commit_new_instances();
        work.set(kWhatMenu, 1);
        work.set(kChoiceMenu, 1);
        work.insert(kTweaksPlain, 0);
        if (c.confirm) work.insert(kChoiceMade1, 1);
        level_frame::logged([&] { c.entry(frames); });
        const std::vector<Sprite*> labels = made(kTextList);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->layer->index, c.layer);
        EXPECT_EQ(value(*labels[0], kTextLineId) == 3517, c.confirm) << "the question, else the description";
        work.remove(kChoiceMade1);
        for (Sprite* l : labels) l->destroy();
        frames.process_destroy_queue();
    }
}

// The confirm step of frame "START"'s entry makes the tweak on a yes, and
// frame "START"'s clipping entry hides a row pushed out of the window.
TEST_F(TweakCraftTest, FrameStartsConfirmAndClippingEntries) {
    build();
    confirm_row(1);
    working(frames).set(kChoiceMenu, 1);
    working(frames).insert(kChoiceMade2, 1);
    level_frame::logged([&] { update_craft_confirm_a(frames); });
    EXPECT_EQ(owned(5), 1);
    EXPECT_EQ(working(frames).number(kEndPauseKey), kItemNoticeScreen);

    auto labels = live_instances(kTextList, [](const Sprite& s) { return value(s, kTextId) == kTweakFirstRowTag; });
    ASSERT_EQ(labels.size(), 1u);
    labels[0]->set_y(static_cast<int>(reference_object(frames).y + 294 - 1));
    clip_tweak_list(frames);
    EXPECT_EQ(labels[0]->blend_color.a, 0);
    labels[0]->set_y(static_cast<int>(reference_object(frames).y + 294));
    clip_tweak_list(frames);
    EXPECT_EQ(labels[0]->blend_color.a, 255);
}

// On the crafting screen the recipe icons scroll with their rows (by the
// tick's shift, global value 43) and show only inside their own window.
TEST_F(TweakCraftTest, RecipeIconsScrollWithTheirRows) {
    table(kTweakSalesList, 4, 6);
    for (int r = 1; r <= 6; ++r) {
        stock().set_double_2d(kStockTweak, r, 5);
        stock().set_double_2d(kStockInStore, r, 1);
    }
    build();
    const auto recipe_icons = [&] {
        return live_instances(kHudItemList,
                              [](const Sprite& s) { return value(s, kHudItemKind) == kMenuItemRecipeIcon; });
    };
    const double ref_y = reference_object(frames).y;
    const auto shown = [&](const Sprite* icon) { return icon->y >= ref_y + 324 && icon->y <= ref_y + 574; };
    const std::vector<Sprite*> icons_made = recipe_icons();
    ASSERT_EQ(icons_made.size(), 12u) << "two components a row";
    std::vector<int> built;
    for (const Sprite* icon : icons_made) {
        built.push_back(icon->y);
        EXPECT_EQ(icon->is_visible(), shown(icon)) << icon->y - ref_y;
    }
    for (int p = 0; p < 3; ++p) {
        set_value(input_helper(frames), kInputHelperVerticalRamp, 1);
        tick();
    }
    ASSERT_EQ(global(frames, kGlobalScratch43), -50) << "one row's pitch up";
    int hidden_above = 0;
    for (std::size_t i = 0; i < icons_made.size(); ++i) {
        const Sprite* icon = icons_made[i];
        EXPECT_EQ(icon->y, built[i] - 50);
        EXPECT_EQ(icon->is_visible(), shown(icon)) << icon->y - ref_y;
        hidden_above += icon->y < ref_y + 324 ? 1 : 0;
    }
    EXPECT_EQ(hidden_above, 2) << "the first row's two";
}

// Back from the crafting list leaves the pause.
TEST_F(TweakCraftTest, BackFromTheListLeavesThePause) {
    build();
    working(frames).insert(kChoiceBack, 0);
    tick();
    EXPECT_EQ(working(frames).number(kEndPauseKey), 0);
}

// --- The list window ---------------------------------------------------------

// The slot screen's list with `rows` owned tweaks (ids 2 on, two copies
// each, so each row has its counter), opened on its only slot.
class TweakListTest : public TweakScreensTest {
protected:
    void build(int rows) {
        for (int id = 2; id < 2 + rows; ++id) tweak(id, 2, 0);
        progress(frames).insert(kStackSlots, 1);
        progress(frames).table().insert_double("stackslot1", 1);
        open(10);
        working(frames).insert(kChoiceMade0, 0);
        tick();
    }
    // One press on the list: 1 down, -1 up.
    void press(double direction) {
        set_value(input_helper(frames), kInputHelperVerticalRamp, direction);
        tick();
    }
    Sprite* label(double k) {
        auto found = live_instances(kTextList, [&](const Sprite& s) {
            return value(s, kTextId) == kTweakFirstRowTag - k;
        });
        return found.empty() ? nullptr : found.front();
    }
    Sprite* row_icon(double k) {
        for (Sprite* icon : icons(kTweakRowIcon)) {
            if (value(*icon, kHelpSignIndex) == k) return icon;
        }
        return nullptr;
    }
    Sprite* counter(double k) {
        auto found = live_instances(kCounterList, [&](const Sprite& c) {
            return value(c, kCounterText) == kTweakOwnedCounter && value(c, kCounterId) == kTweakFirstRowTag - k;
        });
        return found.empty() ? nullptr : found.front();
    }
    // Each row's label, icon and counter, as y positions.
    std::vector<std::vector<int>> rows_y(int rows) {
        std::vector<std::vector<int>> ys;
        for (int k = 0; k < rows; ++k) ys.push_back({label(k)->y, row_icon(k)->y, counter(k)->y});
        return ys;
    }
};

// One press of a walk along the list and where it leaves the list.
struct ListStep {
    double press;  // 1 down, -1 up
    double choice;
    double window_row;
    double shift;       // of every row from where it was built, in row pitches of 50
    double this_shift;  // global value 43, in row pitches of 50
};
struct ListWalk {
    const char* name;
    int rows;
    std::vector<ListStep> steps;
};
void PrintTo(const ListWalk& walk, std::ostream* os) { *os << walk.name; }
class TweakListWalkTest : public TweakListTest, public ::testing::WithParamInterface<ListWalk> {};

// The rows scroll one pitch at a time to keep the cursor on the window's
// row 2, except on the first two and the last two rows; a wrap moves them
// by the whole overhang at once. Row labels, row icons and owned counters
// move together, and the cursor stands at the highlighted label.
TEST_P(TweakListWalkTest, TheListScrollsToKeepTheCursorInItsWindow) {
    const ListWalk& walk = GetParam();
    build(walk.rows);
    const Store work = working(frames);
    ASSERT_EQ(work.number(kWhatMenu), 1);
    ASSERT_EQ(work.number(kChoiceMenuCount2), walk.rows);
    const auto built = rows_y(walk.rows);
    for (std::size_t i = 0; i < walk.steps.size(); ++i) {
        const ListStep& s = walk.steps[i];
        SCOPED_TRACE("press " + std::to_string(i + 1));
        press(s.press);
        EXPECT_EQ(work.number(kChoiceMenu), s.choice);
        EXPECT_EQ(work.number(kChoiceMenuScroll), s.window_row);
        EXPECT_EQ(global(frames, kGlobalScratch43), s.this_shift * 50);
        const auto now = rows_y(walk.rows);
        for (std::size_t k = 0; k < now.size(); ++k) {
            for (std::size_t part = 0; part < 3; ++part) {
                EXPECT_EQ(now[k][part], built[k][part] + s.shift * 50) << "row " << k << " part " << part;
            }
            if (s.this_shift != 0) {
                EXPECT_EQ(value(*label(k), kTextViewY), now[k][0] - reference_object(frames).y) << "row " << k;
            }
        }
        const Sprite& lit = *label(s.choice);
        EXPECT_EQ(item(9)->x, lit.x - 64);
        EXPECT_EQ(item(9)->y, lit.y - 12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, TweakListWalkTest,
    ::testing::Values(
        ListWalk{"EightRows",
                 8,
                 {{1, 1, 1, 0, 0},
                  {1, 2, 2, 0, 0},
                  {1, 3, 2, -1, -1},
                  {1, 4, 2, -2, -1},
                  {1, 5, 2, -3, -1},
                  {1, 6, 3, -3, 0},
                  {1, 7, 4, -3, 0},
                  {1, 0, 0, 0, 3},  // wrapped to the first row
                  {-1, 7, 4, -3, -3},  // and back to the last
                  {-1, 6, 3, -3, 0},
                  {-1, 5, 2, -3, 0},
                  {-1, 4, 2, -2, 1},
                  {-1, 3, 2, -1, 1},
                  {-1, 2, 2, 0, 1},
                  {-1, 1, 1, 0, 0},
                  {-1, 0, 0, 0, 0}}},
        // The list never moves; the window row is only kept within 0 to 4,
        // so past a wrap it no longer follows the index (nothing reads it
        // while the list cannot scroll).
        ListWalk{"FiveRows",
                 5,
                 {{1, 1, 1, 0, 0},
                  {1, 2, 2, 0, 0},
                  {1, 3, 3, 0, 0},
                  {1, 4, 4, 0, 0},
                  {1, 0, 4, 0, 0},
                  {-1, 4, 3, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// What lies outside the window is hidden: labels by their alpha, row icons
// by visibility, an owned counter's digits by their height; the arrow on
// the side where rows lie outside shows.
TEST_F(TweakListTest, RowsOutsideTheWindowAreHiddenAndTheirSidesArrowShows) {
    build(8);
    std::vector<Sprite*> digits;
    for (int k = 0; k < 8; ++k) {
        digits.push_back(&place(kDigitList));
        set_value(*digits.back(), kDigitCounterId, value(*counter(k), kCounterId));
    }
    const float digit_height = 2.0f * static_cast<float>(digits[0]->get_image_height());
    ASSERT_GT(digit_height, 0);
    struct Case {
        int presses;  // down, in all
        int first_shown;
        bool up_arrow;
        bool down_arrow;
    };
    const Case cases[] = {{0, 0, false, true}, {2, 0, false, true}, {4, 2, true, true}, {5, 3, true, false}};
    int pressed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        for (; pressed < c.presses; ++pressed) press(1);
        if (c.presses == 0) tick();
        for (int k = 0; k < 8; ++k) {
            const bool shown = k >= c.first_shown && k < c.first_shown + 5;
            EXPECT_EQ(label(k)->blend_color.a, shown ? 255 : 0) << "row " << k;
            EXPECT_EQ(row_icon(k)->is_visible(), shown) << "row " << k;
            EXPECT_EQ(digits[static_cast<std::size_t>(k)]->get_scaled_height(), shown ? digit_height : 0.0f)
                << "row " << k;
        }
        EXPECT_EQ(item(11)->is_visible(), c.up_arrow) << "up";
        EXPECT_EQ(item(10)->is_visible(), c.down_arrow) << "down";
    }
}

}  // namespace tweak_screens_test
