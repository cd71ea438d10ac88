/*
 * Checks the routines behind the isi boss room by calling them directly instead of through a tick,
 * so a test controls exactly which step runs and on what state. Progress moves through the stage
 * in kIsi, the scene clock in kCutscene and the White's two timers: kWhiteCue brings her on and
 * hands over to kWhiteCue2, whose phase starts below half health and in the end gives way to
 * kWhiteCue again. Trigger keys are inserted by a test and consumed by the routine. Marker values
 * put in beforehand show whether a routine wrote a field or left it alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/level/routines.h"
#include "runtime/random.h"
#include "story_middle_fixture.h"

namespace isi_boss_scenes_test {

using story_middle_fixture::animation;

// No test here calls tick, so run_story_isi is passed just because the base fixture takes a
// routine. What one step leaves for another has to be set by hand in each test.
class BossScenesTest : public story_middle_fixture::StoryFixture {
protected:
    BossScenesTest()
        : StoryFixture("isi", run_story_isi,
                       {{kPartList, {animation("Inti", 14), animation("Inti Drum", 11)}},
                        {kObject162List, {animation("Default", 12)}},
                        {kEffectsList, {animation("Default", 60)}},
                        {kTileList, {animation("a", 8)}}}) {
        for (LevelFlag f : {LevelFlag::kStoryDispatch, LevelFlag::kGameplay, LevelFlag::kSharedRoutines,
                            LevelFlag::kSpawners}) {
            set_flag(frames, f, true);
        }
        in_room("29+");
        init_parameter_keys(frames);
    }
    // The text is the block's comma-separated data. Its first token is the set number by which
    // entry set-up and door5 choose blocks, and its second is the value door5 copies, as in
    // "11006,7".
    Sprite& roadblock(double x, const std::string& text) {
        Sprite& o = place(kObject162List);
        o.set_position(x, 0);
        set_value(o, kObject162Kind, kKindRoadblock);
        set_string(o, kObject162StrData, text);
        return o;
    }
    Sprite& hud_item(double kind) {
        Sprite& item = place(kHudItemList);
        set_value(item, kHudItemKind, kind);
        return item;
    }
    Sprite& drum() {
        Sprite& d = place(kPartList);
        set_value(d, kPartKind, kIntiDrum);
        return d;
    }
    // The tag is kept on the player's sprite, not on a roadblock. It joins a set number and a
    // word, as in "117,roadblock".
    const std::string& roadblock_tag() { return string(player_sprite(frames), kRobinStrInteract); }
};

// ---------------------------------------------------------------------------
// Triggers.

TEST_F(BossScenesTest, TriggersOfOneTickAreAllTakenInTheirOrder) {
    // One call must consume all three triggers instead of stopping at the first. The tag holds a
    // single text, so its final value tells which door trigger wrote last.
    w.insert(kSaveIt, 0);
    w.insert(kShuttleDoor, 0);
    w.insert(kDoorCue2, 0);
    set_flag(frames, LevelFlag::kIntiFight, true);
    run_isi_boss_triggers(frames);
    for (StoreKey k : {kSaveIt, kShuttleDoor, kDoorCue2}) EXPECT_FALSE(w.has(k)) << k.text;
    EXPECT_TRUE(p.has(kIsiBoss));
    EXPECT_FALSE(flag(frames, LevelFlag::kIntiFight));
    EXPECT_EQ(roadblock_tag(), "115,roadblock") << "door2 after door";
}

// The save dims the view unless the kept cover is there (looked for only
// while global value 37 is 0); it takes the talk at x 1280 and releases
// the roadblocks right of 960.
TEST_F(BossScenesTest, TheSaveDimsTheViewUnlessTheCoverIsKept) {
    struct Case {
        bool cover;
        double scratch37;
        bool dims;
    };
    // Row one finds the cover and adds no dimming. Row two has no cover to find. Row three has
    // one, but with global value 37 at 1 it is not looked for, so the view is dimmed on top of it.
    for (const Case& c : {Case{true, 0, false}, Case{false, 0, true}, Case{true, 1, true}}) {
        Sprite* cover = nullptr;
        if (c.cover) {
            cover = &effect_of_type(0);
            set_value(*cover, kEffectsCutscene, 4);
        }
        set_global(frames, kGlobalScratch37, c.scratch37);
        Sprite& talk = place(kMarkerList, 1280, 0);
        Sprite& other_talk = place(kMarkerList, 1281, 0);
        Sprite& right = roadblock(961, "");
        Sprite& left = roadblock(960, "");
        // Both blocks start at 1, so a release shows as 0. The limit is strict: 961 is released
        // and 960 is not.
        for (Sprite* r : {&right, &left}) set_value(*r, kObject162RoadblockFixedOpen, 1);
        w.insert(kSaveIt, 0);
        run_isi_boss_triggers(frames);
        std::vector<Sprite*> dims;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == kEffectViewOverlay) dims.push_back(e);
        }
        ASSERT_EQ(dims.size(), c.dims ? 1u : 0u) << c.cover << c.scratch37;
        if (c.dims) {
            // Half of 255 is 127.5, which is cut to 127 and not rounded up.
            EXPECT_EQ(dims[0]->blend_color.a, 127) << "opacity 50";
            EXPECT_EQ(dims[0]->get_frame(), 23);
            EXPECT_EQ(dims[0]->blend_color.to_argb() & 0xFFFFFF, 0u) << "black";
            EXPECT_EQ(dims[0]->get_width(), 1280);
            EXPECT_EQ(dims[0]->get_height(), 720);
        }
        EXPECT_TRUE(is_destroyed(talk));
        EXPECT_FALSE(is_destroyed(other_talk));
        EXPECT_EQ(value(right, kObject162RoadblockFixedOpen), 0);
        EXPECT_EQ(value(left, kObject162RoadblockFixedOpen), 1);
        // The round's sprites are committed and destroyed before the next one begins. Left in
        // place, a talk, a cover or a dimming effect would be found by the next round and spoil
        // its counts.
        frames.commit_new_instances();
        for (Sprite* s : {&talk, &other_talk, &right, &left}) s->destroy();
        if (cover != nullptr) cover->destroy();
        for (Sprite* d : dims) d->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(BossScenesTest, ShockingChargesTheCoreWithoutStartingTheFightsKey) {
    Sprite& d = drum();
    Sprite& other = place(kPartList);
    set_value(other, kPartKind, kIntiHub);
    Sprite& controller = place(kBossControllerList);
    controller.set_visible(false);
    w.insert(kShocking, 0);
    run_isi_boss_triggers(frames);
    EXPECT_FALSE(w.has(kIntiStart));
    EXPECT_TRUE(controller.is_visible());
    EXPECT_EQ(value(d, kIntiDrumArmed), 1);
    // 130 lies above the charge of 100 with which the room's test starts the Inti fight.
    EXPECT_EQ(value(d, kIntiDrumCharge), 130);
    EXPECT_EQ(value(other, kIntiDrumCharge), 0);

    // This time kIntiStart exists beforehand and is set to -10. The first call shows the other
    // half of the rule: the trigger changes the key's value but does not create the key.
    w.insert(kIntiStart, 0);
    w.insert(kShocking, 0);
    run_isi_boss_triggers(frames);
    EXPECT_EQ(w.number(kIntiStart), -10);
}

TEST_F(BossScenesTest, StartIntiSetsOnlyPresentKeysAndPointsAtTheCharacters) {
    Sprite& d = drum();
    set_value(d, kIntiDrumArmed, 1);
    set_value(d, kIntiDrumCharge, 40);
    Sprite& actor = place(kDemoList);
    // Of the two fight keys just kIntiShock is put in place. It must be set to 1200 while the
    // absent kIntiStart stays absent.
    w.insert(kIntiShock, 0);
    w.insert(kStartInti, 0);
    run_isi_boss_triggers(frames);
    EXPECT_FALSE(w.has(kIntiStart));
    EXPECT_EQ(w.number(kIntiShock), 1200);
    EXPECT_TRUE(is_destroyed(actor));
    EXPECT_EQ(value(d, kIntiDrumArmed), 0);
    EXPECT_EQ(value(d, kIntiDrumCharge), 0);
    EXPECT_EQ(value(player_sprite(frames), kRobinIdle), 1);
    const std::vector<Sprite*> pointers = made(kHudItemList);
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(value(*pointers[0], kHudItemKind), kHudKindToolRing);
    EXPECT_EQ(value(*pointers[1], kHudItemKind), kHudKindToolIcon);
    EXPECT_EQ(pointers[0]->exact_y, 580);
    for (const Sprite* pointer : pointers) { EXPECT_EQ(layer_index_of(*pointer), kLayerSprites); }
}

TEST_F(BossScenesTest, Door4ReleasesRoadblocksAtExactlyX640AndClearsTheBarAndMarkers) {
    Sprite& at = roadblock(640, "");
    // A quarter of a pixel is enough to be passed over, because door4 compares x for equality,
    // unlike the save, which takes whatever stands right of 960.
    Sprite& near = roadblock(640.25, "");
    for (Sprite* r : {&at, &near}) set_value(*r, kObject162RoadblockFixedOpen, 1);
    std::vector<Sprite*> items;
    for (double kind : {6.0, 7.0, 10.0, 11.0, 50.0}) items.push_back(&hud_item(kind));
    w.insert(kDoorCue4, 0);
    run_isi_boss_triggers(frames);
    EXPECT_EQ(value(at, kObject162RoadblockFixedOpen), 0);
    EXPECT_EQ(value(near, kObject162RoadblockFixedOpen), 1);
    // Read against the kinds listed above: 7, 11 and 50 are taken, while 6 and 10 stay.
    const std::vector<bool> gone = {false, true, true, false, true};
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(is_destroyed(*items[i]), gone[i]) << i;
}

TEST_F(BossScenesTest, Door5TakesTheCountersFromTheSecondToken) {
    Sprite& counted = roadblock(10, "11006,7");
    Sprite& bare = roadblock(10, "11006");
    Sprite& other = roadblock(10, "11007,9");
    // Starting from 3 separates three outcomes: 7 is copied from the second token, 0 is written
    // when that token is missing, and 3 remains on a block of another set.
    for (Sprite* r : {&counted, &bare, &other}) set_value(*r, kObject162RoadblockSpeed, 3);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {12});
    set_global(frames, kGlobalPanDivisor, 1);
    w.insert(kDoorCue5, 0);
    run_isi_boss_triggers(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{12, 0.8, 0}}));
    // Heard at the first roadblock: its offset from the view's middle (544
    // here) over 22.
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(10.0f - 544.0f) / 22.0f}));
    EXPECT_EQ(value(counted, kObject162RoadblockSpeed), 7);
    EXPECT_EQ(value(bare, kObject162RoadblockSpeed), 0) << "an absent token reads 0";
    EXPECT_EQ(value(other, kObject162RoadblockSpeed), 3);
}

TEST_F(BossScenesTest, Door3PutsMinasActorAtHerPlace) {
    Sprite& mina = place(kMinaList, 300, 400);
    Sprite& right = roadblock(961, "");
    set_value(right, kObject162RoadblockFixedOpen, 1);
    w.insert(kDoorCue3, 0);
    run_isi_boss_triggers(frames);
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(actors[0]->exact_x, 300);
    EXPECT_EQ(value(*actors[0], kDemoId), 1);
    EXPECT_EQ(value(*actors[0], kDemoDirection), -1);
    // The actor carries the fixed value of this very Mina, which ties it to her instance and not
    // just to her position.
    EXPECT_EQ(value(*actors[0], kDemoUid), mina.get_fixed_value());
    EXPECT_EQ(value(right, kObject162RoadblockFixedOpen), 0);
}

// ---------------------------------------------------------------------------
// Entry set-up.

TEST_F(BossScenesTest, TheStagesRoadblocksStandOnTheirCirclesByTheirSetNumber) {
    p.insert(kIsiBoss, 0);
    p.insert(kIsi, 20);
    // The first token is compared as a number, so "113" and "0113" name the same set. An empty
    // text and "114" do not match, and those blocks stay at x 5.
    Sprite& plain = roadblock(5, "113");
    Sprite& padded = roadblock(5, "0113,4");
    Sprite& empty = roadblock(5, "");
    Sprite& room_set = roadblock(5, "114");
    for (Sprite* r : {&plain, &padded, &empty, &room_set}) {
        // Direction 90 points straight down, so a distance of 50 from the home (100.5, 200) gives
        // (100.5, 250). The precise fields keep the fraction, while the sprite itself is placed on
        // whole pixels at x 101.
        set_value(*r, kObject162RoadblockDirection, 90);
        set_value(*r, kObject162RoadblockDistance, 50);
        set_value(*r, kObject162RoadblockHomeX, 100.5);
        set_value(*r, kObject162RoadblockHomeY, 200);
    }
    setup_isi_boss_entry(frames);
    for (Sprite* r : {&plain, &padded}) {
        EXPECT_EQ(value(*r, kObject162RoadblockPreciseX), 100.5);
        EXPECT_EQ(value(*r, kObject162RoadblockPreciseY), 250);
        EXPECT_EQ(value(*r, kObject162RoadblockFixedOpen), 1);
        EXPECT_EQ(r->exact_x, 101);
        EXPECT_EQ(r->exact_y, 250);
    }
    EXPECT_EQ(empty.exact_x, 5);
    EXPECT_EQ(room_set.exact_x, 5);
    EXPECT_TRUE(w.has(kNoPower));

    p.set(kIsi, 25);
    // The block is moved off its circle again; otherwise it would already stand at 101 and a
    // skipped placement could not be told from a repeated one.
    plain.set_position(5, 0);
    setup_isi_boss_entry(frames);
    EXPECT_EQ(plain.exact_x, 5) << "not from Mina's choice on";
}

TEST_F(BossScenesTest, TheWallsComeOnlyOnTheEntryTick) {
    // Outside the entry tick the call must add nothing, so the four walls counted below come from
    // the second call alone.
    setup_isi_boss_room_walls(frames);
    EXPECT_TRUE(made(kSolidBlockList).empty());
    set_global(frames, kGlobalRoomStarted, 0);
    setup_isi_boss_room_walls(frames);
    const std::vector<Sprite*> walls = made(kSolidBlockList);
    ASSERT_EQ(walls.size(), 4u);
    EXPECT_EQ(walls[2]->exact_x, 704);
    EXPECT_FLOAT_EQ(walls[2]->get_scaled_height(), 384);
}

TEST_F(BossScenesTest, TheKeptCoverIsMadeOnlyWhileNoneIsThere) {
    keep_isi_boss_dim_overlay(frames);
    std::vector<Sprite*> covers = made(kEffectsList);
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(value(*covers[0], kEffectsCutscene), 4);
    EXPECT_EQ(covers[0]->get_frame(), 23);
    EXPECT_EQ(covers[0]->blend_color.to_argb() & 0xFFFFFF, 0u) << "black";
    EXPECT_EQ(value(*covers[0], kEffectsType), kEffectViewOverlay);
    EXPECT_EQ(covers[0]->blend_color.a, 127) << "opacity 50";
    EXPECT_EQ(covers[0]->get_width(), 1280);
    EXPECT_EQ(covers[0]->get_height(), 720);
    // made() lists what has been added since the last commit. After this line the first cover is
    // an ordinary instance that the second call can find, and a second cover would show up as new.
    frames.commit_new_instances();
    set_global(frames, kGlobalCounter, 0);
    keep_isi_boss_dim_overlay(frames);
    EXPECT_TRUE(made(kEffectsList).empty());
    // Finding the cover leaves 1 in global value 37. That is the value at which the save trigger
    // no longer looks for a cover.
    EXPECT_EQ(global(frames, kGlobalScratch37), 1);
}

// ---------------------------------------------------------------------------
// The White.

struct PhaseCase {
    double before;
    double after;
    const char* animation;
    bool burst;
};
void PrintTo(const PhaseCase& c, std::ostream* out) { *out << "white2 " << c.before; }

class WhitePhaseTest : public BossScenesTest, public ::testing::WithParamInterface<PhaseCase> {};

// The phases are windows of the timer, not crossings of their starts.
TEST_P(WhitePhaseTest, EachWindowActsOnTheValueItFinds) {
    const PhaseCase& c = GetParam();
    Sprite& actor = place(kDemoList, 50, 60);
    set_value(actor, kDemoId, 2);
    // "Stand" is the marker here: an actor that still has it was not touched by a window.
    set_string(actor, kDemoStrAnimation, "Stand");
    w.insert(kWhiteCue2, c.before);
    run_isi_white_phase_timer(frames);
    // The routine does not count this timer on by itself: 29, 52 and 186 come back as they were. A
    // value inside a window is set forward, such as 48 to 50, 70 to 75 and 180 to 185.
    EXPECT_EQ(w.number(kWhiteCue2), c.after);
    EXPECT_EQ(string(actor, kDemoStrAnimation), c.animation);
    // The burst of a heal from the first actor, in front.
    const std::vector<Sprite*> bursts = made(kRandomsList);
    ASSERT_EQ(bursts.size(), c.burst ? 1u : 0u);
    if (c.burst) {
        EXPECT_EQ(bursts[0]->exact_x, 50);
        EXPECT_EQ(bursts[0]->exact_y, 60);
        EXPECT_EQ(layer_index_of(*bursts[0]), kLayerFront);
        EXPECT_EQ(value(*bursts[0], kRandomsValue2), 16);
        EXPECT_EQ(value(*bursts[0], kRandomsValue3), 100);
    }
    // At 220 the second timer returns to 0 and kWhiteCue appears, the timer that brings the White
    // on, so the cycle can begin again.
    EXPECT_EQ(w.has(kWhiteCue), c.before >= 215);
}

// 52 and 186 lie just past a window whose start they must have crossed, and nothing happens. A
// clock that jumps over a window therefore misses what that window does.
INSTANTIATE_TEST_SUITE_P(Windows, WhitePhaseTest,
                         ::testing::Values(PhaseCase{29, 29, "Stand", false}, PhaseCase{48, 50, "Crouch", false},
                                           PhaseCase{52, 52, "Stand", false}, PhaseCase{70, 75, "Stand", true},
                                           PhaseCase{180, 185, "Red Glasses", false},
                                           PhaseCase{186, 186, "Stand", false}, PhaseCase{220, 0, "Stand", false}));

TEST_F(BossScenesTest, TheRefillNearsTheMaximumWithoutPassingIt) {
    Sprite& body = place(kNpcList);
    set_value(body, kNpcType, kWhiteHitBody);
    set_value(body, kNpcHealth, 100);
    set_value(body, kNpcMaxHealth, 500);
    w.insert(kWhiteCue2, 100);
    // Each call must raise the health by some amount and still stay under 500. The strict
    // comparisons fail if the refill stalls early as well as if it reaches the maximum.
    double last = 100;
    for (int i = 0; i < 50; ++i) {
        run_isi_white_phase_timer(frames);
        const double health = value(body, kNpcHealth);
        EXPECT_GT(health, last);
        EXPECT_LT(health, 500);
        last = health;
    }
}

TEST_F(BossScenesTest, TheBossBarIsShownOnceWhileWhiteyWhiteStays) {
    Sprite& body = place(kNpcList);
    set_value(body, kNpcType, kWhiteHitBody);
    set_value(body, kNpcHealth, 400);
    set_value(body, kNpcMaxHealth, 500);
    track_isi_white_npc(frames);
    EXPECT_TRUE(w.has(kWhiteyWhite));
    EXPECT_FALSE(made(kHudItemList).empty());
    // The bar is committed so that the second call's additions can be seen apart from it. With
    // kWhiteyWhite now present that call builds no second bar, and the lookup below still finds
    // the first with its values.
    frames.commit_new_instances();
    track_isi_white_npc(frames);
    EXPECT_TRUE(made(kHudItemList).empty());
    const FrameObject* bar = first_instance_where(frames, kHudItemList, value_equals(kHudItemKind, kHudKindBossHealth));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(value(*bar, kBossBarHealth), 400);
    EXPECT_EQ(value(*bar, kBossBarMaxHealth), 500);
}

TEST_F(BossScenesTest, HalfHealthStartsThePhaseAndTakesTheMarker) {
    // With this key present the boss bar counts as shown, so the call goes on to the health check
    // without building one.
    w.insert(kWhiteyWhite, 0);
    Sprite& body = place(kNpcList);
    set_value(body, kNpcType, kWhiteHitBody);
    // 250 of 500 is exactly half and must not start the phase; 249 must. The timer is already
    // there at 0, and starting the phase moves it to 1.
    set_value(body, kNpcHealth, 250);
    set_value(body, kNpcMaxHealth, 500);
    Sprite& actor = place(kDemoList);
    set_value(actor, kDemoId, 2);
    Sprite& marker = hud_item(kRotatingLaser);
    w.insert(kWhiteCue2, 0);
    track_isi_white_npc(frames);
    EXPECT_EQ(w.number(kWhiteCue2), 0) << "at half health, not below";
    set_value(body, kNpcHealth, 249);
    track_isi_white_npc(frames);
    EXPECT_EQ(w.number(kWhiteCue2), 1);
    // The phase replaces the list of weaknesses with zeros; a newly made body starts with
    // "1,1,1,1,1,1,0".
    EXPECT_EQ(string(body, kNpcStrWeaknesses), "0,0,0,0,0,0,0");
    EXPECT_EQ(string(actor, kDemoStrAnimation), "Default");
    EXPECT_TRUE(is_destroyed(marker));
}

TEST_F(BossScenesTest, TheWhiteTimerBringsHerOnAtForty) {
    Sprite& white = place(kWhiteList, 300, 400);
    w.insert(kWhiteCue, 0);
    run_isi_white_timer(frames);
    EXPECT_EQ(roadblock_tag(), "117,roadblock");
    EXPECT_EQ(w.number(kWhiteCue), 1);
    // The call above moved the timer by 1, so one more takes 39.5 to 40.5. The arrival has to work
    // on passing 40, not on meeting it exactly.
    w.set(kWhiteCue, 39.5);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {45});
    set_global(frames, kGlobalPanDivisor, 1);
    run_isi_white_timer(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{45, 0.6, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    // The timers change over in this one call: kWhiteCue goes and kWhiteCue2 starts at 0, the
    // value from which the half-health check sets it to 1.
    EXPECT_FALSE(w.has(kWhiteCue));
    EXPECT_EQ(w.number(kWhiteCue2), 0);
    const std::vector<Sprite*> bodies = made(kNpcList);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(value(*bodies[0], kNpcType), kWhiteHitBody);
    EXPECT_EQ(value(*bodies[0], kNpcHealth), 500);
    EXPECT_EQ(string(*bodies[0], kNpcStrWeaknesses), "1,1,1,1,1,1,0");
    // Her shape, unseen, over her box, turned the other way.
    const std::vector<Sprite*> shapes = made(kTileList);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->exact_x, white.get_box_edge(0));
    EXPECT_EQ(shapes[0]->exact_y, white.get_box_edge(1));
    EXPECT_EQ(layer_index_of(*shapes[0]), kLayerCollisions);
    EXPECT_EQ(shapes[0]->get_frame(), 7);
    EXPECT_GT(white.get_scaled_width(), 0);
    // The negative width mirrors the shape while its size stays that of the White. Her own width
    // is checked to be above 0 first, or two zeros would pass.
    EXPECT_EQ(shapes[0]->get_scaled_width(), -white.get_scaled_width());
    EXPECT_EQ(shapes[0]->get_scaled_height(), white.get_scaled_height());
    EXPECT_FALSE(shapes[0]->is_visible());
    const std::vector<Sprite*> markers = made(kHudItemList);
    ASSERT_EQ(markers.size(), 1u);
    // 270 is 30 pixels left of the White, who stands at x 300.
    EXPECT_EQ(markers[0]->exact_x, 270);
    EXPECT_EQ(value(*markers[0], kWhiteMarkerN), 40);
}

// ---------------------------------------------------------------------------
// Mina's choice.

// Each wall box is tested against every gate block, so two boxes owned by
// two different blocks both go.
TEST_F(BossScenesTest, MinasChoiceTakesEveryGateBlocksWalls) {
    auto block = [&](double id) -> Sprite& {
        Sprite& b = place(kObject162List);
        set_value(b, kObject162Kind, kKindBoulder);
        set_value(b, kObject162Id, id);
        return b;
    };
    auto box = [&](double owner, double tag) -> Sprite& {
        Sprite& b = place(kSolidBlockList);
        set_value(b, kSolidBlockOwner, owner);
        set_value(b, kSolidBlockTag, tag);
        return b;
    };
    Sprite& first = block(4);
    Sprite& second = block(9);
    // An object with an id but without the boulder kind. A box that names it as owner must stay,
    // which shows that the owner's kind is checked and not just its existence.
    Sprite& other = place(kObject162List);
    set_value(other, kObject162Id, 12);
    Sprite& of_first = box(4, 1);
    Sprite& of_second = box(9, 1);
    // Its owner is a gate block, but its tag is 2 and not 1; both must fit for a box to go.
    Sprite& untagged = box(9, 2);
    Sprite& of_nothing = box(12, 1);
    clear_isi_gate_blocks(frames);
    EXPECT_TRUE(is_destroyed(first));
    EXPECT_TRUE(is_destroyed(second));
    EXPECT_FALSE(is_destroyed(other));
    EXPECT_TRUE(is_destroyed(of_first));
    EXPECT_TRUE(is_destroyed(of_second));
    EXPECT_FALSE(is_destroyed(untagged));
    EXPECT_FALSE(is_destroyed(of_nothing)) << "its owner is no gate block";
}

TEST_F(BossScenesTest, TheWhitesSecondSceneWaitsForThePlayerToLand) {
    p.insert(kIsi, 18);
    Sprite& player = player_controller(frames);
    // x 400 is already left of 458, where the scene wants the player, so being in the air is the
    // one condition that holds it back in the first call.
    player.set_position(400, 800);
    set_value(player, kMotherAir, 1);
    start_isi_white_scene2(frames);
    EXPECT_EQ(p.number(kIsi), 18);
    set_value(player, kMotherAir, 0);
    start_isi_white_scene2(frames);
    EXPECT_EQ(p.number(kIsi), 19);
    EXPECT_EQ(value(player, kMotherDirection), 1);
    EXPECT_EQ(w.number(kCutsceneNo), 2);
}

// ---------------------------------------------------------------------------
// The last visit's scene.

TEST_F(BossScenesTest, TheScenesClockDrivesTheHubAndTheArms) {
    p.insert(kIsi, 30);
    Sprite& hub = place(kPartList, 100, 100);
    set_value(hub, kPartKind, kIntiHub);
    Sprite& arm = place(kPartList, 100, 100);
    set_value(arm, kPartKind, kIntiRightArm);
    // The same clock value is tried under scene 1 first. It must stay at 20 there, and move to 50
    // once the scene number is 2.
    w.insert(kCutsceneNo, 1);
    w.insert(kCutscene, 20);
    run_isi_scene30(frames);
    EXPECT_EQ(w.number(kCutscene), 20) << "not in scene 1";

    w.set(kCutsceneNo, 2);
    // The hub's shiver is r(31) - 15, from a seed at its top.
    random_seed = level_frame::seed_for({{31, 30}});
    run_isi_scene30(frames);
    EXPECT_EQ(w.number(kCutscene), 50);
    EXPECT_EQ(value(hub, kIntiAngleTarget), 15);

    // Setting the clock to 185 has to come before the arms are handled in the same call. With the
    // order turned round the arm would still see 180 and reach -15 a tick late.
    w.set(kCutscene, 180);
    run_isi_scene30(frames);
    EXPECT_EQ(w.number(kCutscene), 185);
    EXPECT_EQ(value(arm, kPartAngle), -15) << "the arms see the 185 set in the same tick";
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);

    w.set(kCutscene, 1900);
    hub.set_y(0);
    run_isi_scene30(frames);
    // The hub eases towards y 192 from 0, covering 4 times the tick's length of the remaining
    // distance. The resting height follows the eased height, so the two stay equal.
    EXPECT_DOUBLE_EQ(hub.exact_y, 192 * level_frame::kTick * 4);
    EXPECT_EQ(value(hub, kIntiRestY), hub.exact_y);
}

TEST_F(BossScenesTest, MinasActorFacesThePlayerOutsideTheScene) {
    p.insert(kIsi, 30);
    Sprite& mina = place(kDemoList, 500, 0);
    set_value(mina, kDemoId, 1);
    Sprite& player = player_controller(frames);
    // The direction is the side on which the player stands: -1 at 400, 1 at 600, and 0 when both
    // share x 500, not the side faced before.
    for (double x : {400.0, 500.0, 600.0}) {
        player.set_position(x, 0);
        run_isi_scene30(frames);
        EXPECT_EQ(value(mina, kDemoDirection), x < 500 ? -1 : (x > 500 ? 1 : 0)) << x;
    }
}

// While hurt (vulnerable -10 down to above -25) the Whites shake on their
// bodies: the i-th White on the i-th hurt body, round the selection, each
// with its own draws (y first), all tinted red with their alpha kept.
TEST_F(BossScenesTest, HurtBodiesShakeTheirWhitesRoundRobinInRed) {
    w.insert(kWhiteyWhite, 0);
    auto body = [&](double vulnerable, double x, double y) -> Sprite& {
        Sprite& b = place(kNpcList);
        set_value(b, kNpcType, kWhiteHitBody);
        set_value(b, kNpcVulnerable, vulnerable);
        set_value(b, kNpcX, x);
        set_value(b, kNpcY, y);
        set_value(b, kNpcHealth, 500);
        set_value(b, kNpcMaxHealth, 500);
        return b;
    };
    // Just the second and fourth bodies are inside the hurt range: -10 belongs to it, while -9.5
    // and -25 fall outside. Those two stand thousands of pixels away, so a White placed on one
    // would be obvious.
    body(-9.5, 5000, 5000);
    body(-10, 100.5, 200.4);
    body(-25, 6000, 6000);
    body(-24.5, 300, 400.5);
    std::vector<Sprite*> whites;
    // Three Whites share two hurt bodies, so the third wraps round to the first body. That is why
    // the expected places below read 101, 300, 101.
    for (int i = 0; i < 3; ++i) {
        whites.push_back(&place(kWhiteList, 0, 0));
        whites.back()->blend_color.set(255, 255, 255, 90);
    }
    // The six draws are taken in advance from a fixed seed, which is then put back so that the
    // routine draws the same numbers. Each is between -8 and 8.
    random_seed = 777;
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(random(17) - 8);
    random_seed = 777;
    track_isi_white_npc(frames);
    const double x[] = {101, 300, 101};
    const double y[] = {200, 401, 200};
    for (std::size_t i = 0; i < whites.size(); ++i) {
        SCOPED_TRACE(i);
        // Every White uses two draws, y before x: the White at index 1 takes draw 2 for y and draw
        // 3 for x. Swapping the order in the routine would break both checks.
        EXPECT_EQ(whites[i]->exact_x, x[i] + draws[2 * i + 1]);
        EXPECT_EQ(whites[i]->exact_y, y[i] + draws[2 * i]);
        EXPECT_EQ(whites[i]->blend_color, (Color{255, 0, 0, 90}));
    }
}

TEST_F(BossScenesTest, UnhurtBodiesLeaveTheWhitesAlone) {
    w.insert(kWhiteyWhite, 0);
    // The values sit at the outside of both ends: -9.5 has not come down to -10, and -25 is the
    // excluded lower end. The bodies stand at x 100, away from the White at 10.
    for (const double vulnerable : {0.0, -9.5, -25.0}) {
        Sprite& b = place(kNpcList);
        set_value(b, kNpcType, kWhiteHitBody);
        set_value(b, kNpcVulnerable, vulnerable);
        set_value(b, kNpcX, 100);
    }
    Sprite& white = place(kWhiteList, 10, 20);
    white.blend_color.set(255, 255, 255, 90);
    track_isi_white_npc(frames);
    EXPECT_EQ(white.exact_x, 10);
    EXPECT_EQ(white.exact_y, 20);
    EXPECT_EQ(white.blend_color, (Color{255, 255, 255, 90}));
}

// The hub's windows of the scene clock: from 150 the crash (once each time
// the clock enters 150 to 160) and the drop of 150 pixels a second to 175;
// from 270 the swing, the flight of (240, 120) a second to 280, and the
// resting place kept.
TEST_F(BossScenesTest, TheHubCrashesDropsAndFliesOffByTheClock) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {29, 79, 82});
    set_global(frames, kGlobalPanDivisor, 1);
    // Each sound heard at the hub (x 100): its offset from the view's middle
    // (544 here) over 22.
    const double at_hub = (100.0f - 544.0f) / 22.0f;
    p.insert(kIsi, 30);
    Sprite& hub = place(kPartList, 100, 100);
    set_value(hub, kPartKind, kIntiHub);
    w.insert(kCutsceneNo, 2);
    w.insert(kCutscene, 0);
    // Each call stands for a new tick. The loop count moves on because the crash depends on
    // whether the clock was in its window the tick before, and the channels are cleared so that a
    // sound found afterwards belongs to this call. The hub returns to (100, 100), and a target of
    // 99 marks one that was not written.
    auto run_at = [&](double clock) {
        ++frames.loop_count;
        level_frame::TestSoundBank::reset_channels();
        w.set(kCutscene, clock);
        hub.set_position(100, 100);
        set_value(hub, kIntiAngleTarget, 99);
        run_isi_scene30(frames);
    };
    auto crashed = [] {
        return level_frame::TestSoundBank::channel_of(82) >= 0 && level_frame::TestSoundBank::channel_of(79) >= 0;
    };

    run_at(150);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{82, 1, -10}, {79, 0.65, -8}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_hub, at_hub}));
    EXPECT_EQ(value(hub, kIntiAngleTarget), 0);
    EXPECT_DOUBLE_EQ(hub.exact_y, 100 + 150 * level_frame::kTick);
    EXPECT_EQ(hub.exact_x, 100);
    run_at(159.5);
    EXPECT_FALSE(crashed()) << "once while the clock stays in its window";
    // 174.5 is outside the crash window but still within the drop, so the hub moves down in
    // silence. It also breaks the run of ticks inside 150 to 160, which lets the call at 155 crash
    // again.
    run_at(174.5);
    EXPECT_DOUBLE_EQ(hub.exact_y, 100 + 150 * level_frame::kTick);
    run_at(155);
    EXPECT_TRUE(crashed()) << "again after a tick outside it";
    run_at(175);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 1.7, -6}})) << "the drop";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_hub}));
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 10);
    EXPECT_EQ(value(hub, kIntiAngleTarget), 99) << "185 from here: no window of the hub";
    EXPECT_EQ(hub.exact_y, 100);

    // The swing drawn at the top of its range.
    const std::uint32_t seed = level_frame::seed_for({{17, 16}});
    random_seed = seed;
    // The top draw of 16 gives a swing of 53, the upper end of the range 37 to 53. The seed is put
    // back afterwards so that the routine makes the same draw.
    const int swing = random(17) + 37;
    random_seed = seed;
    run_at(270);
    EXPECT_EQ(value(hub, kIntiAngleTarget), swing);
    EXPECT_DOUBLE_EQ(hub.exact_x, 100 + 240 * level_frame::kTick);
    EXPECT_DOUBLE_EQ(hub.exact_y, 100 + 120 * level_frame::kTick);
    EXPECT_EQ(value(hub, kIntiRestX), hub.exact_x);
    EXPECT_EQ(value(hub, kIntiRestY), hub.exact_y);
    // The two windows end apart: at 280 the swing is still drawn and the resting place still kept,
    // but the hub no longer moves.
    run_at(280);
    EXPECT_TRUE(in_range(value(hub, kIntiAngleTarget), 37, 53));
    EXPECT_EQ(hub.exact_x, 100) << "the flight ends at 280";
    EXPECT_EQ(value(hub, kIntiRestX), 100);
    EXPECT_EQ(value(hub, kIntiRestY), 100);
}

// ---------------------------------------------------------------------------
// The story steps.

TEST_F(BossScenesTest, TheIntiStageNeedsExactlyThreeKeys) {
    // The matching count comes last on purpose of the checks: clearing the progress table does not
    // reset the scene number or the player's move value, so a success any earlier would leave 1
    // and 960 where the other rounds expect 0. Four keys fail just as two do.
    for (const double keys : {2.0, 4.0, 3.0}) {
        SCOPED_TRACE(keys);
        p.table().clear();
        p.insert(kIsi, 14);
        p.insert_text(kParty, "2,3");
        p.insert_text(kMapIcons, "isi+54+25+2");
        p.insert(kObjective, 1735);
        set_global(frames, kGlobalSaveSlot, 5);
        set_value(input_helper(frames), kInputHelperKeysHeld, keys);
        advance_isi_to_inti(frames);
        const bool stage = keys == 3;
        EXPECT_EQ(p.number(kIsi), stage ? 15 : 14);
        EXPECT_EQ(p.text(kParty), stage ? "" : "2,3");
        EXPECT_EQ(p.text(kMapIcons), stage ? "" : "isi+54+25+2");
        EXPECT_EQ(p.number(kObjective), stage ? 0 : 1735);
        EXPECT_EQ(global(frames, kGlobalSaveSlot), stage ? -1 : 5);
        EXPECT_EQ(value(player_controller(frames), kMotherMove3), stage ? 960 : 0);
        EXPECT_EQ(w.number(kCutsceneNo), stage ? 1 : 0);
    }
}

TEST_F(BossScenesTest, TheButtonBlocksRiseAndAreMarkedOnlyWhenThere) {
    // A roadblock at the very place of the later prompt shows that the kind decides: it neither
    // rises nor causes the mark.
    Sprite& other = place(kObject162List, 300, 710);
    set_value(other, kObject162Kind, kKindRoadblock);
    raise_isi_button_blocks(frames);
    EXPECT_FALSE(p.has(kIntiButtonsRaised)) << "no button block, no mark";
    Sprite& prompt = place(kObject162List, 300, 710);
    set_value(prompt, kObject162Kind, kKindHelpPrompt);
    raise_isi_button_blocks(frames);
    EXPECT_EQ(p.number(kIntiButtonsRaised), 1);
    EXPECT_EQ(prompt.exact_x, 300);
    EXPECT_EQ(prompt.exact_y, 128);
    EXPECT_EQ(other.exact_y, 710);
}

// "movetown": the town's blocks above y 640 move 192 left from their kept
// x; the hub comes 96 down whether any block moved or not.
TEST_F(BossScenesTest, MoveTownShiftsTheHighBlocksAndLowersTheHub) {
    // The drawn x of 5 differs from the kept x of 1000 so that the source of the move can be seen:
    // 1000 - 192 is 808, while a move from the drawn place would end at -187.
    auto town_block = [&](double y, double kept_x) -> Sprite& {
        Sprite& b = place(kObject162List, 5, 0);
        b.set_y(y);
        set_value(b, kObject162Kind, kKindBlowDoorBlock);
        set_value(b, kObject162BlowBlockX, kept_x);
        return b;
    };
    // Exactly 640 does not count as above the limit. With this block alone nothing is shifted and
    // kMoveTownDone is not set, yet the hub still goes from 100 to 196.
    Sprite& low = town_block(640, 1000);
    Sprite& hub = place(kPartList, 50, 100);
    set_value(hub, kPartKind, kIntiHub);
    Sprite& arm = place(kPartList, 50, 100);
    set_value(arm, kPartKind, kIntiRightArm);
    run_isi_movetown(frames);
    EXPECT_EQ(low.exact_x, 5);
    EXPECT_EQ(value(low, kObject162BlowBlockX), 1000);
    EXPECT_FALSE(w.has(kMoveTownDone));
    EXPECT_EQ(hub.exact_y, 196);
    EXPECT_EQ(value(hub, kIntiRestY), 196);
    EXPECT_EQ(arm.exact_y, 100);

    Sprite& high = town_block(639.5, 1000);
    run_isi_movetown(frames);
    EXPECT_EQ(value(high, kObject162BlowBlockX), 808);
    EXPECT_EQ(high.exact_x, 808);
    EXPECT_EQ(low.exact_x, 5);
    EXPECT_TRUE(w.has(kMoveTownDone));
    // The drop adds up over calls: 196 + 96 is 292. A second trigger therefore lowers the hub
    // again instead of finding it in place.
    EXPECT_EQ(hub.exact_y, 292);
}

// "movetown3": the hub settles at y 192 and the boxes tagged 34 go.
TEST_F(BossScenesTest, MoveTown3SettlesTheHubAndTakesTheTaggedBoxes) {
    // The hub starts far below its goal and reaches y 192 in one call, so it is placed there and
    // not eased. Its x stays, and the resting height is set with it.
    Sprite& hub = place(kPartList, 50, 700);
    set_value(hub, kPartKind, kIntiHub);
    Sprite& tagged = place(kSolidBlockList);
    set_value(tagged, kSolidBlockTag, 34);
    Sprite& other = place(kSolidBlockList);
    set_value(other, kSolidBlockTag, 33);
    run_isi_movetown3(frames);
    EXPECT_EQ(hub.exact_x, 50);
    EXPECT_EQ(hub.exact_y, 192);
    EXPECT_EQ(value(hub, kIntiRestY), 192);
    EXPECT_TRUE(is_destroyed(tagged));
    EXPECT_FALSE(is_destroyed(other));
}

}  // namespace isi_boss_scenes_test
