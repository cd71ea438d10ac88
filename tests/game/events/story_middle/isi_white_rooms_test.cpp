// The groups of area "isi"'s second half, run through the area's root:
// the White's rooms 14, 20, 27 and 28, her shooting and the crumbling
// blocks, the first key and the gate fights of rooms 25 and 27, and the
// barricades.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object139.h"
#include "game/definitions/values/object147.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object167.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/overlap_marks.h"
#include "runtime/random.h"
#include "story_middle_fixture.h"

namespace isi_white_rooms_test {

using story_middle_fixture::animation;

class IsiWhiteRoomsTest : public story_middle_fixture::StoryFixture {
protected:
    IsiWhiteRoomsTest()
        : StoryFixture("isi", run_story_isi,
                       {{kEffectsList, {animation("Default", 120)}},
                        {kObject162List, {animation("Default", 20)}},
                        {kWhiteList, {animation("Default", 1), animation("Aim", 1)}},
                        {kHudItemList, {animation("Default", 1), animation("Menu", 1)}}}) {
        set_flag(frames, LevelFlag::kSpawners, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        init_parameter_keys(frames);
    }

    Sprite& player() { return player_controller(frames); }
    void player_at(double x, double y) { player().set_position(x, y); }
    void story(double step) {
        p.remove(kIsi);
        p.insert(kIsi, step);
    }
    double isi() { return p.number(kIsi); }
    Sprite& white(double x, double y, const char* animation_name = "Default") {
        Sprite& w = place(kWhiteList, static_cast<int>(x), static_cast<int>(y));
        w.set_animation(animation_name);
        return w;
    }
    Sprite& npc(double type, double id, double x, double y) {
        Sprite& n = place(kNpcList, static_cast<int>(x), static_cast<int>(y));
        set_value(n, kNpcType, type);
        set_value(n, kNpcId, id);
        return n;
    }
    Sprite& block(double x, double countdown) {
        Sprite& b = place(kEffectsList, static_cast<int>(x), 1344, kLayerFront);
        set_value(b, kEffectsType, kCrumblingBlockEffect);
        set_value(b, kBlockRiseCountdown, countdown);
        b.force_frame(112);
        b.set_width(0);
        b.set_height(24);
        return b;
    }
    std::vector<Sprite*> made_where(int list, int k, double x) {
        std::vector<Sprite*> out;
        for (Sprite* s : made(list)) {
            if (value(*s, k) == x) out.push_back(s);
        }
        return out;
    }
    int count_where(int list, int k, double x) {
        int n = 0;
        each_instance(frames, list, [&](Sprite& s) { n += value(s, k) == x && !is_destroyed(s) ? 1 : 0; });
        return n;
    }
    void commit() { frames.commit_new_instances(); }
    // Ticks of the root with the new instances joining their lists and the
    // destroyed ones gone between them, as between two ticks of the level.
    void run_ticks(int n) {
        for (int i = 0; i < n; ++i) {
            tick();
            commit();
            frames.process_destroy_queue();
        }
    }
};

// ---------------------------------------------------------------------------
// The area root reaches each room's group by its whole id.

TEST_F(IsiWhiteRoomsTest, TheRootRunsTheSecondHalfsRoomsByTheirIds) {
    struct Case {
        const char* room;
        double step;
        double x;
        double y;
        double step_after;
        bool key1;
    };
    for (const Case& c : {Case{"20+", 13, 100, 700, 14, false}, Case{"25+", 13, 6000, 100, 13, true},
                          Case{"28+", 20, 500, 100, 21, false}, Case{"2+", 13, 6000, 700, 13, false},
                          Case{"280+", 20, 500, 100, 20, false}}) {
        SCOPED_TRACE(c.room);
        p.table().clear();
        in_room(c.room);
        story(c.step);
        player_at(c.x, c.y);
        tick();
        EXPECT_EQ(isi(), c.step_after);
        EXPECT_EQ(p.has(kIsiKey1), c.key1);
    }
}

// ---------------------------------------------------------------------------
// The crumbling blocks.

// Room 20's row: the draws of each block in order (two for the block, two
// for its puff), the count-down growing by 4 up to 40, the hidden marker.
TEST_F(IsiWhiteRoomsTest, Room20sRowDrawsInOrderAndCapsTheCountDown) {
    in_room("20+");
    story(23);
    w.insert(kWhiteCue, 0);
    // The first block and its puff from a seed at the tops of their draws:
    // the block r(5) up from 1344 and r(6) across from 2 left of the row's
    // place (1160, 632), its puff r(16) down and r(16) across from 8 left
    // of that place.
    random_seed = level_frame::seed_for({{5, 4}, {6, 5}, {16, 15}, {16, 15}});
    level_frame::TestSoundBank bank;
    bank.hear(frames, {45});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_FALSE(w.has(kWhiteCue));
    EXPECT_EQ(level_frame::TestSoundBank::heard(45), (level_frame::TestSoundBank::Heard{45, 0.8, -4}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    const std::vector<Sprite*> blocks = made_where(kEffectsList, kEffectsType, kCrumblingBlockEffect);
    ASSERT_EQ(blocks.size(), 14u);
    EXPECT_EQ(blocks[0]->exact_x, 1160 - 2 + 5);
    EXPECT_EQ(blocks[0]->exact_y, 1344 - 4);
    const std::vector<Sprite*> effects = made(kEffectsList);
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[1]->exact_x, 1160 - 8 + 15) << "the first block's puff";
    EXPECT_EQ(effects[1]->exact_y, 632 + 15);
    EXPECT_EQ(layer_index_of(*effects[1]), kLayerFront);
    const double expected[] = {4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 40, 40, 40, 40};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        // They join the list after the tick, uncounted.
        EXPECT_EQ(value(*blocks[i], kBlockRiseCountdown), expected[i]);
        EXPECT_EQ(blocks[i]->get_frame(), 112);
        EXPECT_EQ(layer_index_of(*blocks[i]), kLayerFront);
        EXPECT_EQ(blocks[i]->get_scaled_width(), 0.0f);
        EXPECT_NEAR(blocks[i]->exact_x, 1160 - 80.0 * static_cast<double>(i), 3);
    }
    const std::vector<Sprite*> markers = made_where(kHudItemList, kHudItemKind, kRotatingLaser);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->exact_x, 1152);
    EXPECT_EQ(markers[0]->exact_y, 680);
    EXPECT_EQ(value(*markers[0], kWhiteMarkerK), 80);
    // The row's flash over the view.
    const std::vector<Sprite*> flashes = made_where(kEffectsList, kEffectsType, kEffectViewOverlay);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->get_frame(), 23);
    EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 800);
    EXPECT_EQ(flashes[0]->get_width(), 1280);
    EXPECT_EQ(flashes[0]->get_height(), 720);
    EXPECT_FALSE(markers[0]->is_visible());
}

// Room 28's longer row stands at the White's marker and only rises: its
// blocks grow once their count-down is out, and "white5" starts no collapse.
TEST_F(IsiWhiteRoomsTest, Room28sRowOnlyRises) {
    in_room("28+");
    story(20);
    white(3000, 600);
    w.insert(kWhiteCue, 0);
    // The first block and its puff from a seed at the tops of their draws:
    // the block r(8) across from 4 left of the row's place (3650, 632), its
    // puff r(16) down and r(16) across from 8 left of that place.
    random_seed = level_frame::seed_for({{8, 7}, {16, 15}, {16, 15}});
    tick();
    const std::vector<Sprite*> blocks = made_where(kEffectsList, kEffectsType, kCrumblingBlockEffect);
    ASSERT_EQ(blocks.size(), 43u);
    EXPECT_EQ(blocks[0]->exact_x, 3650 - 4 + 7);
    EXPECT_EQ(blocks[0]->exact_y, 640);
    const std::vector<Sprite*> effects = made(kEffectsList);
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[1]->exact_x, 3650 - 8 + 15) << "the first block's puff";
    EXPECT_EQ(effects[1]->exact_y, 632 + 15);
    EXPECT_EQ(layer_index_of(*effects[1]), kLayerFront);
    const std::vector<Sprite*> markers = made_where(kHudItemList, kHudItemKind, kRotatingLaser);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->exact_x, 2970);
    EXPECT_EQ(markers[0]->exact_y, 530);
    EXPECT_EQ(value(*markers[0], kWhiteMarkerK), 133);
    commit();
    w.insert(kWhiteCue5, 0);
    run_ticks(3);  // 3 sixtieths: the first block (4) still waits
    EXPECT_EQ(blocks[0]->get_scaled_width(), 0.0f);
    run_ticks(1);
    EXPECT_GT(blocks[0]->get_scaled_width(), 0.0f);
    EXPECT_EQ(blocks[1]->get_scaled_width(), 0.0f);
    EXPECT_EQ(value(*blocks[0], kBlockCollapsing), 0);
    EXPECT_EQ(blocks[0]->get_frame(), 112);
}

// The collapse: each block waits 80 plus 1 for every 18 pixels to its White,
// the blocks taking two Whites in turn; the row's box goes in the first
// tick, before any block has fallen; a block that never grew still falls
// with its puff and debris.
TEST_F(IsiWhiteRoomsTest, TheCollapseWaitsByTheDistanceToTheWhites) {
    in_room("20+");
    story(25);
    white(1000, 1300);
    white(100, 1300);
    Sprite& near = block(1180, 0);
    Sprite& far = block(1180, 50);
    Sprite& box = place(kSolidBlockList);
    set_value(box, kSolidBlockTag, kSolidBlockCrumblingRow);
    w.insert(kWhiteCue5, 0);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {81});
    set_global(frames, kGlobalPanDivisor, 1);
    // Each debris piece draws its gravity -100 - r(700), its way r(801) -
    // 400, its turn r(801) - 400, r(17) down from 24 under the block and
    // r(65) across from 32 left of it: here the first piece's gravity and
    // way at their tops.
    random_seed = level_frame::seed_for({{700, 699}, {801, 800}});
    tick();
    // The blocks' rumble, and each block's fall later, on the blocks' own channel.
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{81, 1.2, -6}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(81), 41);
    const std::vector<Sprite*> debris = made(kEffectsList);
    ASSERT_FALSE(debris.empty());
    EXPECT_EQ(value(*debris[0], kEffectsGravity), -799);
    EXPECT_EQ(value(*debris[0], kEffectsMoveDir), 400);
    EXPECT_EQ(layer_index_of(*debris[0]), kLayerFront);
    EXPECT_EQ(debris[0]->get_frame(), 115);
    // Flung at -1600, at opacity 500 fading by 900, 0.4 of the size an
    // effect is made (122 square).
    EXPECT_EQ(value(*debris[0], kEffectsMoveSpeed), -1600);
    EXPECT_EQ(value(*debris[0], kEffectsOpacity), 500);
    EXPECT_EQ(value(*debris[0], kEffectsSubOpacity), 900);
    EXPECT_FLOAT_EQ(debris[0]->get_scaled_width(), 0.4 * 122);
    EXPECT_FLOAT_EQ(debris[0]->get_scaled_height(), 0.4 * 122);
    EXPECT_DOUBLE_EQ(value(near, kBlockCollapseCountdown), 180.0 / 18 + 80 - 1);
    EXPECT_DOUBLE_EQ(value(far, kBlockCollapseCountdown), 1080.0 / 18 + 80 - 1);
    EXPECT_EQ(value(near, kBlockCollapsing), 1);
    EXPECT_EQ(far.get_frame(), 114);
    EXPECT_TRUE(is_destroyed(box));
    EXPECT_FALSE(is_destroyed(near));
    EXPECT_FALSE(w.has(kWhiteCue5));
    EXPECT_EQ(made(kEffectsList).size(), 4u) << "two debris for each block";
    commit();
    frames.process_destroy_queue();
    EXPECT_EQ(far.get_scaled_width(), 0.0f);
    run_ticks(88);
    EXPECT_FALSE(is_destroyed(near));
    level_frame::TestSoundBank::reset_channels();
    set_value(camera(frames), kScrollShake, 0);
    // The fall's puff from a seed at the tops of its draws, r(17) down and
    // r(65) across, and the first debris piece's turn at its top.
    random_seed = level_frame::seed_for({{17, 16}, {65, 64}, {700, level_frame::kAnyDraw}, {801, level_frame::kAnyDraw}, {801, 800}});
    tick();
    EXPECT_TRUE(is_destroyed(near));
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{81, 1.5, -9}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(81), 41);
    EXPECT_EQ(value(camera(frames), kScrollShake), 3);
    const std::vector<Sprite*> fall = made(kEffectsList);
    ASSERT_EQ(fall.size(), 6u) << "the puff and five debris";
    EXPECT_EQ(fall[0]->exact_x, 1180 - 32 + 64);
    EXPECT_EQ(fall[0]->exact_y, 1344 + 24 + 16);
    EXPECT_EQ(layer_index_of(*fall[0]), kLayerFront);
    EXPECT_FLOAT_EQ(fall[0]->get_scaled_width(), 1.5 * 122) << "the puff half as big again as an effect";
    EXPECT_FLOAT_EQ(fall[0]->get_scaled_height(), 1.5 * 122);
    EXPECT_EQ(value(*fall[1], kEffectsAngle), 400);
    // The fall's debris as the rise's, but at an effect's full size.
    EXPECT_EQ(value(*fall[1], kEffectsMoveSpeed), -1600);
    EXPECT_EQ(value(*fall[1], kEffectsOpacity), 500);
    EXPECT_EQ(value(*fall[1], kEffectsSubOpacity), 900);
    EXPECT_EQ(fall[1]->get_scaled_width(), 122);
    commit();
    frames.process_destroy_queue();
    run_ticks(49);
    EXPECT_FALSE(is_destroyed(far));
    // The first debris piece r(17) down and r(65) across at their tops.
    random_seed = level_frame::seed_for(level_frame::draws_after(5, {{17, 16}, {65, 64}}));
    tick();
    EXPECT_TRUE(is_destroyed(far));
    // The puff and five debris.
    const std::vector<Sprite*> far_fall = made(kEffectsList);
    ASSERT_EQ(far_fall.size(), 6u);
    EXPECT_EQ(far_fall[1]->exact_x, 1180 - 32 + 64);
    EXPECT_EQ(far_fall[1]->exact_y, 1344 + 24 + 16);
    EXPECT_EQ(layer_index_of(*far_fall[1]), kLayerFront);
}

// ---------------------------------------------------------------------------
// The White's shooting.

// The aim from the truncated positions, 48 above both: straight up is -90,
// straight left 180 with the muzzle at the White's height (sine 0); a
// White not aiming keeps the last angle.
TEST_F(IsiWhiteRoomsTest, TheAimTakesTruncatedPositionsAndExactZeros) {
    in_room("20+");
    story(23);
    struct Case {
        double px;
        double py;
        const char* animation;
        double angle;
    };
    for (const Case& c : {Case{500.7, 100.9, "Aim", -90}, Case{100.2, 1000.3, "Aim", 180},
                          Case{900, 1000, "Default", 180}}) {
        SCOPED_TRACE(c.angle);
        Sprite& w1 = white(500, 1000, c.animation);
        player_at(c.px, c.py);
        w.remove(kWhiteCue3);
        w.insert(kWhiteCue3, 100);
        w.remove(kWhiteCue4);
        w.insert(kWhiteCue4, 0);
        tick();
        EXPECT_EQ(global(frames, kGlobalCounter), c.angle);
        const std::vector<Sprite*> shots = made(kEffectsList);
        ASSERT_FALSE(shots.empty());
        const Sprite& shot = *shots.back();
        EXPECT_EQ(value(shot, kEffectsType), kWhiteShotEffect);
        EXPECT_EQ(value(shot, kEffectsDamager), 10) << "what the shot takes from the player";
        EXPECT_EQ(shot.get_frame(), 23);
        EXPECT_EQ(layer_index_of(shot), kLayerFront);
        EXPECT_EQ(value(shot, kEffectsMoveSpeed), 1200);
        EXPECT_EQ(shot.get_scaled_width(), 4);
        EXPECT_EQ(shot.get_scaled_height(), 4);
        // The muzzle's flash, made just before the shot where it starts.
        ASSERT_GE(shots.size(), 2u);
        const Sprite& flash = *shots[shots.size() - 2];
        EXPECT_EQ(flash.get_frame(), 1);
        EXPECT_EQ(layer_index_of(flash), kLayerFront);
        EXPECT_EQ(value(flash, kEffectsOpacity), 200);
        EXPECT_EQ(value(flash, kEffectsSubOpacity), 3000);
        EXPECT_EQ(flash.exact_x, shot.exact_x);
        EXPECT_EQ(flash.exact_y, shot.exact_y);
        EXPECT_EQ(value(shot, kEffectsMoveDir), c.angle);
        if (c.angle == 180) { EXPECT_EQ(shot.exact_y, 1000 - 70); }
        if (c.angle == -90) { EXPECT_EQ(shot.exact_x, 500); }
        commit();
        w1.destroy();
        frames.process_destroy_queue();
    }
}

// The phase: "isi" 24 at the start, a volley at 100 and every 95 after,
// six of them, then cutscene 2 once; paused, nothing moves.
TEST_F(IsiWhiteRoomsTest, SixVolleysThenTheSecondCutsceneOnce) {
    in_room("20+");
    story(23);
    const Sprite& shooter = white(500, 1000, "Aim");
    player_at(100, 1000);
    w.insert(kWhiteCue3, 0);
    tick();
    EXPECT_EQ(isi(), 24);
    EXPECT_TRUE(w.has(kSlowDrown));
    EXPECT_EQ(w.number(kWhiteCue4), 0);
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kWhiteCue3), 1);
    set_global(frames, kGlobalPause, 0);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {52});
    set_global(frames, kGlobalPanDivisor, 1);
    run_ticks(98);
    EXPECT_EQ(w.number(kWhiteCue4), 0);
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
    tick();
    // The volley's smoke from the muzzle, behind the White.
    const std::vector<Sprite*> smoke = made_where(kRandomsList, kRandomsValue2, 15);
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(layer_index_of(*smoke[0]), layer_index_of(shooter));
    EXPECT_EQ(value(*smoke[0], kRandomsValue1), 8);
    EXPECT_EQ(value(*smoke[0], kRandomsValue8), 900);
    EXPECT_EQ(value(*smoke[0], kRandomsGrey), 24);
    EXPECT_EQ(string(*smoke[0], kRandomsStrString), "Smoke 1");
    commit();
    frames.process_destroy_queue();
    EXPECT_EQ(w.number(kWhiteCue4), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{52, 2, -10}})) << "the volley's shot";
    // Heard at the White: her offset from the view's middle (544 here) over 22.
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(500.0f - 544.0f) / 22.0f}));
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    run_ticks(95 * 5);
    EXPECT_EQ(w.number(kWhiteCue4), 7);
    EXPECT_EQ(value(player(), kMotherCutscene), -1);
    set_value(player(), kMotherCutscene, 0);
    run_ticks(200);
    EXPECT_EQ(w.number(kWhiteCue4), 7);
    EXPECT_EQ(value(player(), kMotherCutscene), 0);
}

// The shooting's first tick poses actor 2 aiming right; other actors stay.
TEST_F(IsiWhiteRoomsTest, TheShootingPosesActor2ToAim) {
    in_room("20+");
    story(23);
    player_at(100, 1000);
    Sprite& aimer = place(kDemoList, 50, 50);
    set_value(aimer, kDemoId, 2);
    set_value(aimer, kDemoDirection, -1);
    set_value(aimer, kDemoNextAnim, 3);
    set_value(aimer, kDemoAnimStart, 5);
    Sprite& other = place(kDemoList, 50, 50);
    set_value(other, kDemoId, 3);
    w.insert(kWhiteCue3, 0);
    tick();
    EXPECT_EQ(string(aimer, kDemoStrAnimation), "Aim");
    EXPECT_EQ(value(aimer, kDemoNextAnim), 0);
    EXPECT_EQ(value(aimer, kDemoAnimStart), 0);
    EXPECT_EQ(value(aimer, kDemoDirection), 1);
    EXPECT_EQ(string(other, kDemoStrAnimation), "Default");
    set_string(aimer, kDemoStrAnimation, "Stand");
    tick();
    EXPECT_EQ(string(aimer, kDemoStrAnimation), "Stand") << "only as the shooting begins";
}

// A shot at the burst line bursts once into two splinters that carry its
// flight; splinters at the floor line go.
TEST_F(IsiWhiteRoomsTest, AShotBurstsOnceIntoTwoSplinters) {
    in_room("20+");
    story(24);
    w.insert(kWhiteCue3, 1);
    w.insert(kWhiteCue4, 7);
    Sprite& shot = place(kEffectsList, 700, 1400, kLayerFront);
    set_value(shot, kEffectsType, kWhiteShotEffect);
    set_value(shot, kEffectsMoveDir, 135);
    set_value(shot, kEffectsMoveSpeed, 1200);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {45});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(value(shot, kShotBurst), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{45, 1.8, -5}}));
    // Heard at the shot: its offset from the view's middle (544 here) over 22.
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(700.0f - 544.0f) / 22.0f}));
    const std::vector<Sprite*> splinters = made_where(kRandomsList, kRandomsType, kEmitterType);
    ASSERT_EQ(splinters.size(), 2u);
    for (const Sprite* splinter : splinters) { EXPECT_EQ(layer_index_of(*splinter), kLayerSprites); }
    EXPECT_EQ(value(*splinters[0], kRandomsValue3), 135);
    EXPECT_EQ(value(*splinters[0], kRandomsValue4), 1200);
    EXPECT_EQ(value(*splinters[0], kRandomsValue5), 512);
    EXPECT_EQ(value(*splinters[1], kRandomsValue5), 640);
    EXPECT_EQ(value(*splinters[0], kRandomsValue7), 79);
    EXPECT_EQ(value(*splinters[1], kRandomsValue7), 80);
    for (const Sprite* splinter : splinters) {
        EXPECT_EQ(value(*splinter, kRandomsDirectional), 900);
        EXPECT_EQ(value(*splinter, kRandomsValue8), 100);
        EXPECT_EQ(value(*splinter, kRandomsValue9), -90);
        EXPECT_EQ(value(*splinter, kRandomsValue10), 1);
        EXPECT_EQ(value(*splinter, kRandomsValue11), 8);
    }
    commit();
    tick();
    EXPECT_TRUE(made_where(kRandomsList, kRandomsType, kEmitterType).empty());
    splinters[0]->set_y(1662);
    shot.set_y(1662);
    tick();
    EXPECT_TRUE(is_destroyed(*splinters[0]));
    EXPECT_FALSE(is_destroyed(*splinters[1]));
    EXPECT_TRUE(is_destroyed(shot));
}

// ---------------------------------------------------------------------------
// The gate fights.

// The first fight's clock holds while any kind of enemy is there (a
// barricade only while its value 29 is above 0) and resumes from its value.
TEST_F(IsiWhiteRoomsTest, TheFirstClockHoldsWhileAnEnemyIsThere) {
    in_room("25+");
    p.insert(kIsiKey1, 3);
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        p.remove(kIsiFight1);
        p.insert(kIsiFight1, 10);
        FrameObject* enemy = nullptr;
        if (kind == 0) enemy = &npc(kBlockrockFlyer, 1, 0, 0);
        if (kind == 1) {
            enemy = &place(kEffectsList);
            set_value(*enemy, kEffectsType, kImpactPieceEffect);
        }
        if (kind >= 2) {
            enemy = &place(kObject167List);
            set_value(*enemy, kHostTaken, kind == 2 ? 1 : 0);
        }
        tick();
        EXPECT_DOUBLE_EQ(p.number(kIsiFight1), kind == 3 ? 11 : 10);
        enemy->destroy();
        frames.process_destroy_queue();
        tick();
        EXPECT_DOUBLE_EQ(p.number(kIsiFight1), kind == 3 ? 12 : 11);
    }
}

// The impacts come once per window, and their falling pieces hold the
// clock; the gates break open at the end. The first clock runs on while
// paused, the second stands still.
TEST_F(IsiWhiteRoomsTest, TheFightsImpactOnceAndOpenTheGates) {
    struct Case {
        const char* room;
        double start;
        double impacts_at;
        double mark;
        double open_at;
        double won;
        double db;  // of the gates' breaking
    };
    level_frame::TestSoundBank bank;
    bank.hear(frames, {54});
    set_global(frames, kGlobalPanDivisor, 1);
    for (const Case& c : {Case{"25+", 49.5, 50, 55, 95, 200, -6}, Case{"27+", 249.5, 250, 255, 340, 400, -9}}) {
        SCOPED_TRACE(c.room);
        in_room(c.room);
        p.table().clear();
        p.insert(kIsiKey1, 3);
        p.insert(kIsiFight1, c.start);
        player_at(100, 100);
        Sprite& box = place(kSolidBlockList);
        set_value(box, kSolidBlockTag, kSolidBlockGate);
        Sprite& gate = place(kObject162List, 64, 320, kLayerFront);
        set_value(gate, kObject162Kind, kKindGateBlock);
        set_global(frames, kGlobalPause, 1);
        tick();
        const bool second = c.won == 400;
        EXPECT_DOUBLE_EQ(p.number(kIsiFight1), second ? c.start : c.mark);
        set_global(frames, kGlobalPause, 0);
        if (second) tick();
        EXPECT_EQ(p.number(kIsiFight1), c.mark);
        EXPECT_EQ(made_where(kEffectsList, kEffectsType, kImpactPieceEffect).size(), 2u);
        commit();
        tick();
        EXPECT_EQ(p.number(kIsiFight1), c.mark) << "the impacts' pieces hold the clock";
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
        p.set(kIsiFight1, c.open_at - 0.5);
        level_frame::TestSoundBank::reset_channels();
        set_value(camera(frames), kScrollShake, 0);
        tick();
        EXPECT_EQ(p.number(kIsiFight1), c.won);
        EXPECT_EQ(value(camera(frames), kScrollShake), 5) << "the gate breaks";
        EXPECT_TRUE(is_destroyed(box));
        EXPECT_TRUE(is_destroyed(gate));
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (std::vector<level_frame::TestSoundBank::Heard>{{54, 1, c.db}}));
        // Heard at the gate: its offset from the view's middle (544 here) over 22.
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(64.0f - 544.0f) / 22.0f}));
        const std::vector<Sprite*> rubble = made_where(kRandomsList, kRandomsValue2, 2);
        ASSERT_EQ(rubble.size(), 1u) << "the gate's rubble";
        EXPECT_EQ(rubble[0]->exact_x, std::trunc(64 + gate.get_scaled_width() / 2)) << "at the gate's centre";
        EXPECT_EQ(layer_index_of(*rubble[0]), kLayerFront);
        EXPECT_EQ(rubble[0]->exact_y, std::trunc(320 + gate.get_scaled_height() / 2));
        commit();
        frames.process_destroy_queue();
        each_instance(frames, kRandomsList, [](Sprite& r) { r.destroy(); });
        frames.process_destroy_queue();
    }
}

// A saved clock past the impacts resumes without them.
TEST_F(IsiWhiteRoomsTest, ASavedClockResumesWithoutNewImpacts) {
    in_room("25+");
    p.insert(kIsiKey1, 3);
    p.insert(kIsiFight1, 120);
    tick();
    EXPECT_GT(p.number(kIsiFight1), 120);
    EXPECT_TRUE(made_where(kEffectsList, kEffectsType, kImpactPieceEffect).empty());
}

// Room 27's gates close only once the player is above y 578.
TEST_F(IsiWhiteRoomsTest, Room27sGatesCloseOnlyWithThePlayerHighEnough) {
    in_room("27+");
    story(14);
    p.insert(kIsiFight1, 200);
    player_at(1000, 578);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {68});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(p.number(kIsiFight1), 200);
    EXPECT_TRUE(made(kSolidBlockList).empty());
    EXPECT_EQ(level_frame::TestSoundBank::heard(), level_frame::Sounds{});
    player_at(1000, 577);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{68, 1, -3}})) << "the gates slam";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    EXPECT_EQ(p.number(kIsiFight1), 202) << "closed at 201, and the second clock ran in the same tick";
    // The left, right and middle gates: each a solid box on the collisions
    // layer and a block seen on the front layer, the middle one still at its
    // start: x, y, layer, then width and height of a box or frame of a block.
    std::vector<std::vector<double>> placed;
    for (const Sprite* b : made_where(kSolidBlockList, kSolidBlockTag, kSolidBlockGate)) {
        placed.push_back({b->exact_x, b->exact_y, static_cast<double>(layer_index_of(*b)), b->get_scaled_width(),
                          b->get_scaled_height()});
    }
    const std::vector<Sprite*> gates = made_where(kObject162List, kObject162Kind, kKindGateBlock);
    ASSERT_EQ(gates.size(), 3u);
    for (const Sprite* g : gates) {
        placed.push_back({g->exact_x, g->exact_y, static_cast<double>(layer_index_of(*g)),
                          static_cast<double>(g->get_frame())});
    }
    EXPECT_EQ(placed, (std::vector<std::vector<double>>{{64, 320, kLayerCollisions, 64, 192},
                                                        {3712, 320, kLayerCollisions, 64, 192},
                                                        {1472, 576, kLayerCollisions, 192, 64},
                                                        {64, 320, kLayerFront, 11},
                                                        {3712, 320, kLayerFront, 11},
                                                        {1280, 576, kLayerFront, 12}}));
    EXPECT_EQ(value(*gates[2], kObject162GateTargetX), 1472);
    commit();
    tick();
    EXPECT_GT(gates[2]->exact_x, 1280) << "the middle gate slides toward its place";
}

// ---------------------------------------------------------------------------
// The barricades.

class IsiBarricadeTest : public IsiWhiteRoomsTest {
protected:
    IsiBarricadeTest() {
        in_room("27+");
        story(22);
        player_at(3800, 640);
    }
    Sprite& barricade(double x, double link) {
        Sprite& b = place(kObject167List, static_cast<int>(x), 600);
        set_value(b, kHostId, link);
        b.set_width(64);
        b.set_height(64);
        return b;
    }
};

// A type-17 NPC coming from the left knocks a standing barricade once; a
// lasting touch counts on every second tick until then; the barricade's own
// NPCs never knock it.
TEST_F(IsiBarricadeTest, ATouchFromTheLeftKnocksOnce) {
    Sprite& b = barricade(1000, 5);
    Sprite& own = npc(kBarricadeNpc, 5, 990, 610);
    own.set_width(32);
    own.set_height(32);
    tick();
    EXPECT_EQ(value(b, kBarricadeKnocked), 0);
    EXPECT_EQ(value(own, kNpcEnabled), 0);
    tick();
    EXPECT_EQ(value(b, kBarricadeKnocked), 0) << "its own NPC never knocks it";
    Sprite& right = npc(kBarricadeNpc, 9, 1010, 610);
    right.set_width(8);
    right.set_height(8);
    tick();
    EXPECT_EQ(value(b, kBarricadeKnocked), 0) << "from the right, no knock";
    Sprite& other = npc(kBarricadeNpc, 9, 980, 610);
    other.set_width(32);
    other.set_height(32);
    tick();
    EXPECT_EQ(value(b, kBarricadeKnocked), 1);
    EXPECT_EQ(value(b, kBarricadeMotion), -5) << "the knock of this tick speeds it to -5 at once";
    // The knock's burst, 64 above the barricade on the front layer.
    std::vector<Sprite*> bursts;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == 12) bursts.push_back(e);
    }
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->exact_x, b.exact_x);
    EXPECT_EQ(bursts[0]->exact_y, b.exact_y - 64);
    EXPECT_EQ(layer_index_of(*bursts[0]), kLayerFront);
    EXPECT_EQ(value(*bursts[0], kEffectsVariable4), 15);
    EXPECT_EQ(value(*bursts[0], kEffectsVariable), -380);
    EXPECT_EQ(value(*bursts[0], kEffectsMoveDir), -1100);
    EXPECT_TRUE(w.has(kKnock) || value(b, kBarricadeMotion) == -5);
}

// The lasting touch: counted on the first test, not the next, then again.
TEST_F(IsiBarricadeTest, ALastingTouchCountsEverySecondTick) {
    Sprite& b = barricade(1000, 5);
    Sprite& foe = npc(kBarricadeNpc, 9, 1020, 610);  // right of it: counted, never knocks
    foe.set_width(32);
    foe.set_height(32);
    std::vector<bool> marked;
    for (int i = 0; i < 4; ++i) {
        tick();
        marked.push_back((b.overlap_marks & overlap_bit(OverlapMark::kBarricadeKnock)) != 0 &&
                         (foe.overlap_marks & overlap_bit(OverlapMark::kBarricadeKnock)) != 0);
    }
    EXPECT_EQ(marked, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(value(b, kBarricadeKnocked), 0);
}

// "knock2" comes once, with the first barricade below x 192; then all drift
// at -1. A moving barricade pushes the player ahead of it.
TEST_F(IsiBarricadeTest, TheLeftEndAndThePush) {
    Sprite& moving = barricade(2000, 5);
    set_value(moving, kBarricadeMotion, -1.5);
    player_at(2000, 640);
    tick();
    EXPECT_EQ(value(player(), kMotherX), 1976);
    EXPECT_EQ(player().exact_x, 1976);
    Sprite& low = barricade(100, 6);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {31, 63});
    tick();
    EXPECT_TRUE(w.has(kKnock2));
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{31, 0.3, 0}, {63, 0.5, -3}})) << "the crash";
    tick();
    EXPECT_EQ(value(low, kBarricadeMotion), -1);
    EXPECT_EQ(value(moving, kBarricadeMotion), -1);
}

// The White's cue releases the standing barricade farthest from (0, 0) with
// a box that follows it; "knock" speeds the moving ones and the farthest
// standing one.
TEST_F(IsiBarricadeTest, TheWhitesCueReleasesTheFarthestBarricade) {
    white(3000, 600);
    Sprite& near = barricade(1000, 5);
    Sprite& far = barricade(3000, 6);
    w.insert(kWhiteCue, 0);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {31, 45, 63});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{45, 0.6, -4}})) << "the White's cue";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    EXPECT_EQ(value(far, kBarricadeMotion), -1.5);
    EXPECT_EQ(value(near, kBarricadeMotion), 0);
    const std::vector<Sprite*> boxes = made_where(kSolidBlockList, kSolidBlockOwner, 6);
    ASSERT_EQ(boxes.size(), 1u);
    // A wall 32 by 720 on the collisions layer, made at (0, 0)
    // and taken to the barricade from the next tick.
    EXPECT_EQ(boxes[0]->get_scaled_width(), 32);
    EXPECT_EQ(boxes[0]->get_scaled_height(), 720);
    EXPECT_EQ(layer_index_of(*boxes[0]), kLayerCollisions);
    EXPECT_EQ(boxes[0]->exact_x, 0);
    EXPECT_EQ(boxes[0]->exact_y, 0);
    commit();
    tick();
    EXPECT_EQ(boxes[0]->exact_x, far.exact_x);
    w.insert(kKnock, 0);
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(value(far, kBarricadeMotion), -5);
    EXPECT_EQ(value(near, kBarricadeMotion), -5);
    // The standing one knocked over crashes where it stood (1000) and shakes
    // the view.
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{31, 0.3, 0}, {63, 0.5, -3}}));
    const double at_near = (1000.0f - 544.0f) / 22.0f;
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_near, at_near}));
    EXPECT_EQ(value(camera(frames), kScrollShake), 12);
}

// ---------------------------------------------------------------------------
// Room 14.

// The stage reset: the checkpoint first, the orbit decorations placed with
// exact zeros and rounded half up, those of "120" left, the working store
// emptied.
TEST_F(IsiWhiteRoomsTest, TheStageResetPlacesTheOrbitsAndEmptiesTheStore) {
    in_room("14+");
    story(24);
    w.insert(kScrolling, 5);
    struct Case {
        const char* data;
        double angle;
        double x;
        double y;
    };
    std::vector<Sprite*> decorations;
    for (const Case& c : {Case{"1,2", 90, 300, 410}, Case{"2", 180, 200, 400}, Case{"120,1", 90, 7, 9}}) {
        Sprite& o = place(kObject162List, 7, 9, kLayerFront);
        set_value(o, kObject162Kind, kKindRoadblock);
        set_string(o, kObject162StrData, c.data);
        set_value(o, kObject162RoadblockDirection, c.angle);
        set_value(o, kObject162RoadblockDistance, 10.5);
        set_value(o, kObject162RoadblockHomeX, 300);
        set_value(o, kObject162RoadblockHomeY, 399.5);
        decorations.push_back(&o);
    }
    tick();
    EXPECT_EQ(isi(), 25);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_FALSE(w.has(kScrolling));
    EXPECT_EQ(value(*decorations[0], kObject162RoadblockPreciseX), 300) << "cosine 0 at 90";
    EXPECT_EQ(decorations[0]->exact_y, 410);  // 410 exactly
    EXPECT_EQ(value(*decorations[1], kObject162RoadblockPreciseY), 399.5) << "sine 0 at 180";
    EXPECT_EQ(decorations[1]->exact_x, 290);  // 289.5 rounds up
    EXPECT_EQ(decorations[1]->exact_y, 400);  // 399.5 rounds up
    EXPECT_EQ(decorations[2]->exact_x, 7);
    EXPECT_EQ(player().exact_x, 3838);
}

// The exit toward the boss room at exactly 584 pixels from the middle, on
// either side, never while a scene holds the player.
TEST_F(IsiWhiteRoomsTest, Room14sExitFiresAtExactlyItsDistance) {
    in_room("14+");
    struct Case {
        double x;
        double cutscene;
        bool leaves;
    };
    for (const Case& c : {Case{1336, 0, true}, Case{2504, 0, true}, Case{1337, 0, false}, Case{2503, 0, false},
                          Case{1000, 1, false}}) {
        SCOPED_TRACE(c.x);
        story(25);
        set_string(level_controller(frames), kLevelControllerStrTransition, "");
        player_at(c.x, 1344);
        set_value(player(), kMotherCutscene, c.cutscene);
        tick();
        EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition) == "1,isi,29+,1,1,1", c.leaves);
        EXPECT_EQ(w.has(kNewPause), c.leaves);
        w.remove(kNewPause);
    }
}

// On entry after the reset the scientist gets his talk controller through
// the shared routine, at his place with his id.
TEST_F(IsiWhiteRoomsTest, Room14sScientistGetsHisTalkController) {
    entering("14+");
    story(25);
    player_at(1920, 1344);
    tick();
    const std::vector<Sprite*> controllers = made(kMarkerList);
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0]->exact_x, 1920);
    EXPECT_EQ(controllers[0]->exact_y, 1344);
    EXPECT_EQ(value(*controllers[0], kMarkerKind), 5);
    EXPECT_EQ(value(*controllers[0], kTalkControllerActor), 8);
    EXPECT_EQ(string(*controllers[0], kMarkerStrCommand), "5,805,-200,-240,Scientist,1,1");
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(layer_index_of(*actors[0]), kLayerSprites);
    // The scientist the actor plays, made with him at the hub's middle.
    const Sprite* scientist = nullptr;
    for (FrameObject* o : frames.new_instances) {
        if (o != actors[0] && o->get_fixed_value() == value(*actors[0], kDemoUid)) scientist = static_cast<Sprite*>(o);
    }
    ASSERT_NE(scientist, nullptr);
    EXPECT_EQ(scientist->exact_x, 1920);
    EXPECT_EQ(scientist->exact_y, 1344);
    // Without the shared routines, none.
    frames.commit_new_instances();
    entering("14+");
    set_flag(frames, LevelFlag::kSharedRoutines, false);
    tick();
    EXPECT_TRUE(made(kMarkerList).empty());
}

// The boss bar's items pair with the White's body in selection order: two
// items and one body both show that body.
TEST_F(IsiWhiteRoomsTest, TheBossBarItemsShowTheWhitesBody) {
    in_room("14+");
    story(25);
    Sprite& body = npc(kWhiteBody, 1, 0, 0);
    set_value(body, kNpcHealth, 30);
    set_value(body, kNpcMaxHealth, 90);
    std::vector<Sprite*> items;
    for (double kind : {kHudKindBossTrail, kHudKindBossFrame, kHudKindBossBox}) {
        Sprite& item = place(kHudItemList);
        set_value(item, kHudItemKind, kind);
        items.push_back(&item);
    }
    tick();
    EXPECT_EQ(value(*items[0], kBossBarHealth), 30);
    EXPECT_EQ(value(*items[1], kBossBarMaxHealth), 90);
    EXPECT_EQ(value(*items[2], kBossBarHealth), 0) << "kind 11 is not of the bar's items here";
}

// The fight's end: the White's marker made only when none is there, and
// the talk controller of the listed scientist (actor 8) through the
// shared routine.
TEST_F(IsiWhiteRoomsTest, TheFightsEndMarksTheWhiteOnceAndGivesTheScientistHisTalk) {
    in_room("14+");
    story(25);
    white(1500, 1000);
    Sprite& scientist = place(kDemoList, 1700, 1344);
    set_value(scientist, kDemoId, 8);
    p.insert_text(kParty, "");
    for (const bool marker_there : {false, true}) {
        SCOPED_TRACE(marker_there);
        if (marker_there) {
            Sprite& marker = place(kHudItemList);
            set_value(marker, kHudItemKind, kPopInItem);
        }
        w.insert(kWhiteCue5, 0);
        tick();
        EXPECT_EQ(p.text(kParty), "2");
        EXPECT_EQ(made_where(kHudItemList, kHudItemKind, kPopInItem).size(), marker_there ? 0u : 1u);
        const std::vector<Sprite*> talks = made_where(kMarkerList, kTalkControllerActor, 8);
        ASSERT_EQ(talks.size(), 1u);
        EXPECT_EQ(talks[0]->exact_x, 1700);
        EXPECT_EQ(string(*talks[0], kMarkerStrCommand), "5,805,-200,-240,Scientist,1,1");
        commit();
        each_instance(frames, kMarkerList, [](Sprite& c) { c.destroy(); });
        each_instance(frames, kHudItemList, [](Sprite& c) { c.destroy(); });
        frames.process_destroy_queue();
    }
}

// The arrival in room 14 below "isi" 13: right of the first screen and
// strictly between y 720 and 1440, a checkpoint, the hub's map icons, the
// keys' objective and the walk to 1760 in scene 1.
TEST_F(IsiWhiteRoomsTest, TheArrivalInRoom14MarksTheHub) {
    in_room("14+");
    struct Case {
        double x, y;
        bool arrives;
    };
    for (const Case& c : {Case{1280, 1000, false}, Case{1281, 720, false}, Case{1281, 1440, false},
                          Case{1281, 721, true}}) {
        SCOPED_TRACE(c.x + c.y);
        story(12);
        p.insert(kObjective, 0);
        p.insert_text(kMapIcons, "");
        set_global(frames, kGlobalSaveSlot, 0);
        player_at(c.x, c.y);
        tick();
        EXPECT_EQ(isi(), c.arrives ? 13 : 12);
        if (!c.arrives) continue;
        EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
        EXPECT_EQ(p.text(kMapIcons), "isi+58+30+2,isi+45+30+2,isi+46+31+2");
        EXPECT_TRUE(w.has(kMapUpdated));
        EXPECT_EQ(p.number(kObjective), 1734);
        EXPECT_EQ(value(player(), kMotherMove1), 20);
        EXPECT_EQ(value(player(), kMotherMove3), 1760);
        EXPECT_EQ(value(player(), kMotherCutscene), 1);
        EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
        EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    }
}

// Before the stage reset, entering room 14 gives Gustavo's spot at
// (2176, 1344) his talk by the story ("isikey2" wins) and the scientist his
// by the keys held; with no key he keeps his own.
TEST_F(IsiWhiteRoomsTest, Room14sTalksFollowTheStoryAndTheKeysHeld) {
    Array& table = place<Array>(kCollectionList, 0, 0, kLayerTop);
    Sprite& gustavo = place(kDemoList, 2176, 1344);
    set_value(gustavo, kDemoId, 2);
    Sprite& gustavo_spot = place(kMarkerList, 2176, 1344);
    set_value(gustavo_spot, kTalkControllerActor, 2);
    Sprite& gustavo_elsewhere = place(kMarkerList, 2176, 1000);
    set_value(gustavo_elsewhere, kTalkControllerActor, 2);
    Sprite& scientist = place(kDemoList, 1800, 1344);
    set_value(scientist, kDemoId, 1);
    Sprite& scientist_spot = place(kMarkerList, 1800, 1344);
    set_value(scientist_spot, kTalkControllerActor, 1);
    struct Case {
        double step;
        bool key2;
        int keys;
        const char* gustavo;
        const char* scientist;
    };
    const Case cases[] = {
        {13, false, 0, "", ""},
        {13, false, 1, "", "5,1698,-200,-210,Scientist,1,1"},
        {14, false, 2, "5,712,-200,-240,Gustavo,2,-1", "5,1699,-200,-210,Scientist,1,1"},
        {14, true, 3, "5,713,-170,-260,Gustavo,2,-1", "5,715,-200,-300,Scientist,1,1"},
        {13, true, 4, "5,713,-170,-260,Gustavo,2,-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        story(c.step);
        p.remove(kIsiKey2);
        if (c.key2) p.insert(kIsiKey2, 1);
        table.resize(9, 4, 1);
        table.fill_number(0);
        for (int row = 1; row <= c.keys && row <= 4; ++row) table.set_double_2d(kCollectionItemColumn, row, 4);
        for (Sprite* spot : {&gustavo_spot, &gustavo_elsewhere, &scientist_spot}) set_string(*spot, kMarkerStrCommand, "");
        player_at(0, 0);
        entering("14+");
        tick();
        EXPECT_EQ(string(gustavo_spot, kMarkerStrCommand), c.gustavo);
        EXPECT_EQ(string(gustavo_elsewhere, kMarkerStrCommand), "");
        EXPECT_EQ(string(scientist_spot, kMarkerStrCommand), c.scientist);
    }
    // Only on the entry tick.
    story(14);
    tick();
    EXPECT_EQ(string(gustavo_spot, kMarkerStrCommand), "5,713,-170,-260,Gustavo,2,-1");
    set_string(gustavo_spot, kMarkerStrCommand, "");
    tick();
    EXPECT_EQ(string(gustavo_spot, kMarkerStrCommand), "");
}

// The White's cues: "white2" operates roadblock 121; "white" starts the
// fight (the talks of the middle screen go, Mina fights, actors 6 and 7
// let go of their sprites); "white3" keeps actor 7 in view with the Whites
// on him and marks the White; "white4" stops the orbits in view.
TEST_F(IsiWhiteRoomsTest, TheWhitesCuesStartTheFightMarkHerAndStopTheOrbits) {
    in_room("14+");
    story(25);
    player_at(1920, 1344);
    reference_object(frames).set_position(1000, 0);

    w.insert(kWhiteCue2, 0);
    tick();
    EXPECT_FALSE(w.has(kWhiteCue2));
    EXPECT_EQ(string(player_sprite(frames), kRobinStrInteract), "121,roadblock");

    Sprite& inside = place(kMarkerList, 1280, 100);
    Sprite& right_end = place(kMarkerList, 2560, 100);
    Sprite& outside = place(kMarkerList, 1279, 100);
    place(kMinaList, 700, 800);
    Sprite& six = place(kDemoList, 100, 0);
    set_value(six, kDemoId, 6);
    Sprite& seven = place(kDemoList, 2300, 0);
    set_value(seven, kDemoId, 7);
    w.insert(kWhiteCue, 0);
    tick();
    EXPECT_FALSE(w.has(kWhiteCue));
    EXPECT_TRUE(flag(frames, LevelFlag::kWhiteEncounter));
    EXPECT_TRUE(is_destroyed(inside));
    EXPECT_TRUE(is_destroyed(right_end));
    EXPECT_FALSE(is_destroyed(outside));
    const std::vector<Sprite*> minas = made_where(kNpcList, kNpcType, kMinaAgent);
    ASSERT_EQ(minas.size(), 1u);
    EXPECT_EQ(minas[0]->exact_x, 700);
    EXPECT_EQ(minas[0]->exact_y, 800);
    EXPECT_EQ(value(*minas[0], kNpcNotEnemy), 1);
    EXPECT_EQ(layer_index_of(*minas[0]), kLayerCollisions);
    EXPECT_EQ(value(six, kDemoUid), -6);
    EXPECT_EQ(value(seven, kDemoUid), -7);
    commit();
    frames.process_destroy_queue();

    Sprite& first_white = white(500, 1000);
    first_white.set_width(-first_white.get_image_width());
    Sprite& second_white = white(600, 1000);
    w.insert(kWhiteCue3, 0);
    tick();
    EXPECT_EQ(seven.exact_x, 1000 + 1120) << "held inside the view";
    EXPECT_EQ(first_white.exact_x, 1000 + 1120);
    EXPECT_EQ(second_white.exact_x, 1000 + 1120);
    const std::vector<Sprite*> markers = made_where(kHudItemList, kHudItemKind, kPopInItem);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->exact_x, 1000 + 1120);
    EXPECT_EQ(markers[0]->exact_y, 1000 - 8);
    EXPECT_EQ(value(*markers[0], kWhiteMarkerK), 30);
    EXPECT_EQ(value(*markers[0], kWhiteMarkerL), 1) << "a mirrored White";
    EXPECT_EQ(markers[0]->get_animation_name(), "Menu");
    EXPECT_FALSE(markers[0]->is_visible());
    commit();

    seven.set_x(1100);
    w.insert(kWhiteCue3, 0);
    tick();
    EXPECT_EQ(seven.exact_x, 1000 + 160) << "held off the left edge";
    EXPECT_EQ(second_white.exact_x, 1000 + 160);
    commit();

    std::vector<Sprite*> orbits;
    for (const int x : {999, 1000, 2279, 2280}) {
        Sprite& o = place(kObject162List, x, 500, kLayerFront);
        set_value(o, kObject162Kind, kKindRoadblock);
        set_value(o, kObject162RoadblockFixedOpen, 1);
        set_value(o, kObject162RoadblockSpeed, 5);
        orbits.push_back(&o);
    }
    w.insert(kWhiteCue4, 0);
    tick();
    EXPECT_FALSE(w.has(kWhiteCue4));
    const bool stopped[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(value(*orbits[i], kObject162RoadblockSpeed), stopped[i] ? -100 : 5) << i;
        EXPECT_EQ(value(*orbits[i], kObject162RoadblockFixedOpen), stopped[i] ? 0 : 1) << i;
    }
    // The orbits over the middle screen, 1280 to 2560, hold frame 11.
    const int frames_shown[] = {1, 1, 11, 11};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(orbits[i]->get_frame(), frames_shown[i]) << i;
}

// Room 20: below y 644 the way down is passed; at "isi" 22 the entry
// starts the White's scene with the player at (1278, 512); while it runs
// the room's enemy posts go with their NPCs, the camera stays above 1368,
// "white2" waits for her markers and "white" raises the block row.
TEST_F(IsiWhiteRoomsTest, Room20StagesTheWhitesSceneOnTheWayBack) {
    in_room("20+");
    for (const double y : {644.0, 645.0}) {
        story(13);
        player_at(100, y);
        tick();
        EXPECT_EQ(isi(), y > 644 ? 14 : 13) << y;
    }

    story(22);
    make_scene_arrays();
    entering("20+");
    tick();
    EXPECT_EQ(isi(), 23);
    EXPECT_TRUE(scene_loaded("isiwhite6"));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(value(player(), kMotherX), 1278);
    EXPECT_EQ(value(player(), kMotherY), 512);
    EXPECT_EQ(player().exact_x, 1278);
    EXPECT_EQ(player().exact_y, 512);
    EXPECT_EQ(camera(frames).exact_x, 640);
    EXPECT_EQ(camera(frames).exact_y, 512 - 48);
    commit();

    Sprite& post139 = place(kObject139List, 100, 100);
    set_value(post139, kObject139NpcLink, 7);
    Sprite& post147 = place(kObject147List, 100, 100);
    set_value(post147, kObject147NpcLink, 9);
    Sprite& linked7 = npc(0, 7, 0, 0);
    Sprite& linked9 = npc(0, 9, 0, 0);
    Sprite& other = npc(0, 8, 0, 0);
    camera(frames).set_y(1368);
    w.insert(kWhiteCue2, 0);
    tick();
    EXPECT_TRUE(is_destroyed(post139));
    EXPECT_TRUE(is_destroyed(post147));
    EXPECT_TRUE(is_destroyed(linked7));
    EXPECT_TRUE(is_destroyed(linked9));
    EXPECT_FALSE(is_destroyed(other));
    EXPECT_EQ(camera(frames).exact_y, 1368);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 0);
    EXPECT_TRUE(w.has(kWhiteCue2)) << "no marker yet";

    Sprite& marker = place(kHudItemList);
    set_value(marker, kHudItemKind, kRotatingLaser);
    camera(frames).set_y(1400);
    tick();
    EXPECT_EQ(camera(frames).exact_y, 1368);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);
    EXPECT_FALSE(w.has(kWhiteCue2));
    EXPECT_TRUE(is_destroyed(marker));

    w.insert(kWhiteCue, 0);
    tick();
    EXPECT_FALSE(w.has(kWhiteCue));
    const std::vector<Sprite*> blocks = made_where(kEffectsList, kEffectsType, kCrumblingBlockEffect);
    ASSERT_EQ(blocks.size(), 14u);
    EXPECT_NEAR(blocks[0]->exact_x, 1160, 3);
}

// Room 27's scroll left over in room 20 goes with "knock2"; "knock2" alone
// is left.
TEST_F(IsiWhiteRoomsTest, Room20ClearsRoom27sLeftOverScroll) {
    in_room("20+");
    story(14);
    player_at(100, 700);
    w.insert(kKnock2, 0);
    tick();
    EXPECT_TRUE(w.has(kKnock2));
    w.insert(kScrolling, 900);
    tick();
    EXPECT_FALSE(w.has(kScrolling));
    EXPECT_FALSE(w.has(kKnock2));
}

// ---------------------------------------------------------------------------
// Room 25's way back with the first key.

struct Key1Case {
    double state;
    double x;
    double after;
    bool tremor;
    double walk_to;  // 0: no walk
};

// With the key the way back shakes left of x 3676 and walks the player to
// 1630 left of x 1650 (both strictly); a tremor and the walk can come in
// one tick.
TEST_F(IsiWhiteRoomsTest, Room25sWayBackShakesThenWalksToTheLeftEnd) {
    in_room("25+");
    Sprite& view = camera(frames);
    for (const Key1Case& c : {Key1Case{1, 3676, 1, false, 0}, Key1Case{1, 3675.5, 2, true, 0},
                              Key1Case{2, 1650, 2, false, 0}, Key1Case{2, 1649.5, 3, false, 1630},
                              Key1Case{1, 1000, 3, true, 1630}, Key1Case{3, 1000, 3, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.state << " at " << c.x);
        p.table().clear();
        p.insert(kIsiKey1, c.state);
        set_value(view, kScrollShake, 0);
        set_value(player(), kMotherMove3, 0);
        set_value(player(), kMotherCutscene, 0);
        set_value(reference_object(frames), kReferenceRoomScene, 0);
        player_at(c.x, 300);
        tick();
        EXPECT_EQ(p.number(kIsiKey1), c.after);
        EXPECT_EQ(value(view, kScrollShake), c.tremor ? 50 : 0);
        EXPECT_EQ(value(player(), kMotherMove3), c.walk_to);
        EXPECT_EQ(value(player(), kMotherCutscene), c.walk_to != 0 ? 1 : 0);
        EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), c.walk_to != 0 ? 2 : 0);
    }
}

// ---------------------------------------------------------------------------
// Room 27's White's scene and late visit.

// Entering at "isi" 21: the scene's script, the camera at (3200, 360), the
// player at (3830, 640), and the barricades' NPCs 96 pixels further right.
TEST_F(IsiWhiteRoomsTest, Room27sEntryAt21StagesTheWhitesScene) {
    make_scene_arrays();
    Sprite& pusher = npc(kBarricadeNpc, 5, 500, 600);
    set_value(pusher, kNpcX, 500.5);
    Sprite& other = npc(kBarricadeNpc + 1, 6, 500, 600);
    set_value(other, kNpcX, 500);
    story(21);
    player_at(100, 100);
    in_room("27+");
    tick();
    EXPECT_EQ(isi(), 21) << "on entering only";

    entering("27+");
    tick();
    EXPECT_EQ(isi(), 22);
    EXPECT_TRUE(scene_loaded("isiwhite5"));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(camera(frames).exact_x, 3200);
    EXPECT_EQ(camera(frames).exact_y, 360);
    EXPECT_EQ(value(player(), kMotherX), 3830);
    EXPECT_EQ(value(player(), kMotherY), 640);
    EXPECT_EQ(player().exact_x, 3830);
    EXPECT_EQ(player().exact_y, 640);
    EXPECT_EQ(value(pusher, kNpcX), 596.5);
    EXPECT_EQ(pusher.exact_x, 596.5);
    EXPECT_EQ(value(other, kNpcX), 500);
    EXPECT_EQ(other.exact_x, 500);

    entering("27+");
    tick();
    EXPECT_FALSE(scene_loaded("isiwhite5")) << "once: \"isi\" is 22 now";
}

struct DriftCase {
    double clock;
    double drift;  // pixels a second
    bool tremor;
    double clock_after;
};

// The late visit's drift: 250 a second below 1340, 75 below 1400; at 1400
// the tremor once, the clock jumping to 1410.
TEST_F(IsiWhiteRoomsTest, Room27sLateDriftSlowsThenShakesOnce) {
    in_room("27+");
    story(30);
    Sprite& view = camera(frames);
    for (const DriftCase& c : {DriftCase{1339, -250, false, 1339}, DriftCase{1340, -75, false, 1340},
                               DriftCase{1399.5, -75, false, 1399.5}, DriftCase{1400, 0, true, 1410},
                               DriftCase{1409.5, 0, true, 1410}, DriftCase{1410, 0, false, 1410}}) {
        SCOPED_TRACE(c.clock);
        w.table().clear();
        w.insert(kCutscene, c.clock);
        set_value(view, kScrollXParallax, 0);
        set_value(view, kScrollShake, 0);
        tick();
        EXPECT_DOUBLE_EQ(value(view, kScrollXParallax), c.drift * level_frame::kTick);
        EXPECT_EQ(value(view, kScrollShake), c.tremor ? 50 : 0);
        EXPECT_EQ(w.number(kCutscene), c.clock_after);
    }
}

// From the stage reset on, the barricades go with their NPCs; one without
// an NPC stays.
TEST_F(IsiWhiteRoomsTest, Room27sBarricadesGoWithTheirNpcsAfterTheStageReset) {
    in_room("27+");
    Sprite& held = place(kObject167List, 1000, 600);
    set_value(held, kHostId, 5);
    Sprite& its_npc = npc(3, 5, 0, 0);
    Sprite& alone = place(kObject167List, 2000, 600);
    set_value(alone, kHostId, 6);
    story(24);
    tick();
    EXPECT_FALSE(is_destroyed(held));
    EXPECT_FALSE(is_destroyed(its_npc));
    story(25);
    tick();
    EXPECT_TRUE(is_destroyed(held));
    EXPECT_TRUE(is_destroyed(its_npc));
    EXPECT_FALSE(is_destroyed(alone));
}

// "white2" starts the scroll 192 left of the player; the target falls by
// 140 a second and the camera eases toward it by 15 a second's share, never
// left of 640; the view's left edge pushes the player; paused, it holds.
TEST_F(IsiWhiteRoomsTest, Room27sScrollPullsTheCameraAndPushesThePlayer) {
    in_room("27+");
    story(22);
    Sprite& view = camera(frames);
    view.set_x(2500);
    player_at(2000, 600);
    w.insert(kWhiteCue2, 0);
    tick();
    EXPECT_FALSE(w.has(kWhiteCue2));
    const double target = 2000 - 192 - 140 * level_frame::kTick;
    EXPECT_DOUBLE_EQ(w.number(kScrolling), target);
    EXPECT_DOUBLE_EQ(view.exact_x, 2500 + (target - 2500) * level_frame::kTick * 15);

    const double x = view.exact_x;
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kScrolling), target);
    EXPECT_EQ(view.exact_x, x);
    set_global(frames, kGlobalPause, 0);

    w.set(kScrolling, 100);
    view.set_x(600);
    tick();
    EXPECT_EQ(view.exact_x, 640) << "never left of 640";
    EXPECT_EQ(player().exact_x, 2000);

    reference_object(frames).set_position(1000, 0);
    w.set(kScrolling, 2000 + 140 * level_frame::kTick);
    view.set_x(2000);
    player_at(1031.5, 600);
    tick();
    EXPECT_EQ(value(player(), kMotherX), 1032);
    EXPECT_EQ(player().exact_x, 1032);
    player_at(1032, 600);
    set_value(player(), kMotherX, 7);
    tick();
    EXPECT_EQ(value(player(), kMotherX), 7) << "at the edge + 32 the player stays";
}

// ---------------------------------------------------------------------------
// Room 28.

// Entering at "isi" 19: the checkpoint while global value 76 is 0, the
// scene's two scripts, the camera at (3200, 360) and scene 1; entering at
// 20 starts nothing.
TEST_F(IsiWhiteRoomsTest, Room28sEntryAt19StartsTheWhitesFirstScene) {
    make_scene_arrays();
    player_at(1000, 300);
    for (const double difficulty : {1.0, 0.0}) {
        SCOPED_TRACE(difficulty);
        std::filesystem::remove("data/point");
        set_global(frames, kGlobalDifficulty, difficulty);
        set_global(frames, kGlobalSaveSlot, 5);
        story(19);
        w.table().clear();
        entering("28+");
        tick();
        EXPECT_EQ(isi(), 20);
        EXPECT_EQ(global(frames, kGlobalSaveSlot), difficulty == 0 ? -1 : 5);
        EXPECT_EQ(std::filesystem::exists("data/point"), difficulty == 0);
        EXPECT_TRUE(scene_loaded("isiwhite3"));
        EXPECT_TRUE(scene_loaded("isiwhite4"));
        EXPECT_EQ(camera(frames).exact_x, 3200);
        EXPECT_EQ(camera(frames).exact_y, 360);
        EXPECT_EQ(w.number(kCutsceneNo), 1);
    }
    w.table().clear();
    entering("28+");
    tick();
    EXPECT_FALSE(scene_loaded("isiwhite3"));
    EXPECT_FALSE(w.has(kCutsceneNo));
}

// "white2" takes the White's markers only; "white3" sends the player back
// into room 27.
TEST_F(IsiWhiteRoomsTest, Room28sCuesTakeTheMarkersAndSendThePlayerBack) {
    in_room("28+");
    story(20);
    player_at(1000, 300);
    Sprite& marker = place(kHudItemList);
    set_value(marker, kHudItemKind, kRotatingLaser);
    Sprite& bar = place(kHudItemList);
    set_value(bar, kHudItemKind, kHudKindBossHealth);
    w.insert(kWhiteCue2, 0);
    tick();
    EXPECT_FALSE(w.has(kWhiteCue2));
    EXPECT_TRUE(is_destroyed(marker));
    EXPECT_FALSE(is_destroyed(bar));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "");

    set_value(level_controller(frames), kLevelControllerLoadRequest, 3);
    w.insert(kWhiteCue3, 0);
    tick();
    EXPECT_FALSE(w.has(kWhiteCue3));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,isi,27+,1,1");
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0);
}

}  // namespace isi_white_rooms_test
