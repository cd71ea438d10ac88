#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "midway_fixture.h"
#include "runtime/tick.h"

namespace midway_decompression_test {

class DecompressionTest : public midway_fixture::MidwayTest {
protected:
    DecompressionTest() {
        in_room("2+");
        p.insert(kMidway2Flag, 1);
        p.insert(kMidwayDoor2, 1);
        w.insert(kDecompression, 1);
    }
    void carry(bool carrying) { set_value(player(), kMotherMove1, carrying ? kStateCarry : 0); }
    int made_count(int list) { return static_cast<int>(made(list).size()); }
};

// The first tick of the escape: the wind, then a jolt at once.
TEST_F(DecompressionTest, TheEscapeStartsWithWindAndJolts) {
    // The jolt's wait, shake and strength at the tops of r(15), 2 + r(5)
    // and 2 + r(4).
    random_seed = level_frame::seed_for({{15, 14}, {5, 4}, {4, 3}});
    tick();
    EXPECT_TRUE(w.has(kDecompressionJolts));
    EXPECT_EQ(w.number(kDecompressionJolts), -14);
    EXPECT_EQ(value(camera(frames), kScrollShake), 6);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 5);
    EXPECT_TRUE(player_sprite(frames).is_animation("Windy"));
    EXPECT_EQ(string(reference_object(frames), kReferenceStrAmbience), "wind,8,1,0,1");
    EXPECT_EQ(value(player_sprite(frames), kRobinIdle), 2);
}

// Put down, the royal shows again and "carry_royal" holds where: the
// player's place, direction and room.
TEST_F(DecompressionTest, PuttingTheRoyalDownWritesWhere) {
    Sprite& actor = royal_actor(300, 400);
    Sprite& character = royal(300, 400);
    character.set_visible(false);
    p.insert_text(kCarryRoyal, "1,2,1,9+");
    player_at(812, 640);
    set_value(player(), kMotherDirection, -1);
    tick();
    EXPECT_TRUE(character.is_visible());
    EXPECT_EQ(p.text(kCarryRoyal), "812,640,-1,2+");
    EXPECT_EQ(string(actor, kDemoStrAnimWas), "butt");
    EXPECT_EQ(string(actor, kDemoStrAnimation), "Shot");
    EXPECT_EQ(value(actor, kDemoForceFrame), 4);
    // Shown, nothing more is written.
    player_at(900, 640);
    tick();
    EXPECT_EQ(p.text(kCarryRoyal), "812,640,-1,2+");
}

// Carried, the royal's character is hidden and its actor rides with the
// player; a room change keeps "carry_royal" until it is put down.
TEST_F(DecompressionTest, CarryingKeepsThePlaceUntilPutDown) {
    Sprite& actor = royal_actor(300, 400);
    Sprite& character = royal(300, 400);
    p.insert_text(kCarryRoyal, "300,400,1,2+");
    carry(true);
    player_at(700, 500);
    set_value(player(), kMotherDirection, -1);
    tick();
    EXPECT_FALSE(character.is_visible());
    EXPECT_EQ(actor.get_x(), 700);
    EXPECT_EQ(actor.get_y(), 500);
    EXPECT_EQ(value(actor, kDemoDirection), -1);
    entering("1+");
    tick();
    EXPECT_EQ(p.text(kCarryRoyal), "300,400,1,2+");
}

// Outside the shuttle's room the royal's talk triggers go off the room,
// and come back on the royal's actors only while it is not carried.
TEST_F(DecompressionTest, TheTalkTriggerFollowsTheRoyalOnlyWhileItLies) {
    royal_actor(300, 400);
    royal(300, 400);
    p.insert_text(kCarryRoyal, "300,400,1,2+");
    Sprite& t = trigger(0, 0);
    tick();
    EXPECT_EQ(t.get_x(), 300);
    EXPECT_EQ(t.get_y(), 400);
    carry(true);
    tick();
    EXPECT_EQ(t.get_x(), -127) << "-128, shown as the whole pixel it rounds to";
    EXPECT_EQ(t.get_y(), 0);
    p.insert(kMidwayFlag, 2);
    in_room("3+");
    t.set_position(50, 60);
    carry(false);
    tick();
    EXPECT_EQ(t.get_x(), 50) << "not in the shuttle's room";
}

// Without a place yet, the first royal actor's place is taken and a talk
// trigger made.
TEST_F(DecompressionTest, TheFirstTickRecordsTheRoyalsPlace) {
    Sprite& actor = royal_actor(333, 444);
    set_value(actor, kDemoDirection, -1);
    royal(333, 444);
    tick();
    EXPECT_EQ(p.text(kCarryRoyal), "333,444,-1,2+");
    ASSERT_EQ(made_count(kMarkerList), 1);
    EXPECT_TRUE(is_royal_trigger(*made(kMarkerList)[0]));
}

// A royal put down in this room is placed there once per entry: an actor
// already at the stored x is left alone.
TEST_F(DecompressionTest, TheDroppedRoyalIsRestoredOncePerEntry) {
    Sprite& actor = royal_actor(-128, 0);
    royal(0, 0);
    p.insert_text(kCarryRoyal, "700,410,-1,2+");
    tick();
    EXPECT_EQ(actor.get_x(), 700);
    EXPECT_EQ(actor.get_y(), 410);
    EXPECT_EQ(value(actor, kDemoDirection), -1);
    set_value(actor, kDemoDirection, 1);
    actor.set_y(300);
    tick();
    EXPECT_EQ(value(actor, kDemoDirection), 1);
    EXPECT_EQ(actor.get_y(), 300);

    p.set_text(kCarryRoyal, "700,410,-1,6+");
    actor.set_x(50);
    tick();
    EXPECT_EQ(actor.get_x(), 50) << "put down in another room";
}

// Entering another room with a place recorded rebuilds the royal there;
// the shuttle's room never.
TEST_F(DecompressionTest, EnteringARoomRebuildsTheRoyal) {
    p.insert_text(kCarryRoyal, "700,410,-1,6+");
    Sprite& broken = tile(0, 0, 86);
    entering("1+");
    tick();
    ASSERT_EQ(made_count(kDemoList), 1);
    const Sprite& actor = *made(kDemoList)[0];
    EXPECT_EQ(actor.get_x(), -128);
    EXPECT_EQ(value(actor, kDemoId), 1);
    EXPECT_EQ(value(actor, kDemoUid), -1);
    EXPECT_EQ(string(actor, kDemoStrAnimation), "Shot");
    EXPECT_EQ(value(actor, kDemoForceFrame), 7);
    ASSERT_EQ(made_count(kRoyalList), 1);
    EXPECT_EQ(layer_index_of(*made(kRoyalList)[0]), kLayerSprites) << "drawn among the room's characters";
    EXPECT_EQ(made_count(kMarkerList), 1);
    EXPECT_EQ(broken.get_frame(), 88);

    frames.commit_new_instances();
    p.insert(kMidwayFlag, 2);
    entering("3+");
    tick();
    EXPECT_EQ(made_count(kDemoList), 0);
    EXPECT_EQ(made_count(kRoyalList), 0);
}

TEST_F(DecompressionTest, TheZonesAreHeldUpOnlyWhileCarrying) {
    Sprite& zone = place(kEffectsList, 0, 50);
    set_value(zone, kEffectsType, kCarryZoneEffect);
    tick();
    EXPECT_EQ(zone.get_y(), 720);
    carry(true);
    tick();
    EXPECT_EQ(zone.get_y(), 224);
}

// The debris runs only while "decompression" is exactly 0.
TEST_F(DecompressionTest, TheDebrisStreamsOnlyWhileTheKeyIsZero) {
    tick();
    EXPECT_EQ(made_count(kEffectsList), 0);
    w.set(kDecompression, 0);
    frames.frame_time = 10;
    tick();
    const std::vector<Sprite*> made_now = made(kEffectsList);
    ASSERT_EQ(made_now.size(), 4u);
    EXPECT_TRUE(made_now[0]->is_animation("Default2"));
    EXPECT_EQ(made_now[0]->get_frame(), 107);
    EXPECT_TRUE(made_now[1]->is_animation("Leaf"));
    EXPECT_TRUE(made_now[2]->is_animation("Smoke 2"));
    EXPECT_TRUE(made_now[3]->is_animation("Explosion 1"));
    const Sprite& view = reference_object(frames);
    EXPECT_LT(made_now[0]->get_x(), view.get_x()) << "moved left by its width";
    EXPECT_GE(made_now[0]->get_y(), view.get_y() + 400);
    EXPECT_LT(made_now[0]->get_y(), view.get_y() + 644);
}

// The stream's draws: the debris r(244) below 400 down the view, its width
// r(100) over its image's, its opacity 20 + r(20) percent, its turn r(360);
// the leaf r(244) below 400, turned r(4) quarters; the smoke and the blast
// each r(height - 160) below 160 and r(width) across, the smoke at 30 +
// r(40) percent. Each seed takes some draws to their tops, the others free.
TEST_F(DecompressionTest, TheDebrisStreamReachesTheTopsOfItsDraws) {
    using level_frame::draws_after;
    using Seed = level_frame::TopDraws;
    const int high = static_cast<int>(global(frames, kGlobalPlayHeight)) - 160;
    const int wide = static_cast<int>(global(frames, kGlobalPlayWidth));
    const Seed seeds[] = {
        {"the debris's depth and width", {{244, 243}, {100, 99}}},
        {"the debris's opacity and turn", draws_after(2, {{20, 19}, {360, 359}})},
        {"the leaf's depth and turn", draws_after(4, {{244, 243}, {4, 3}})},
        {"the smoke's opacity", draws_after(8, {{40, 39}})},
        {"the smoke's depth", draws_after(6, {{high, high - 1}})},
        {"the smoke's place across", draws_after(7, {{wide, wide - 1}})},
        {"the blast's depth", draws_after(9, {{high, high - 1}})},
        {"the blast's place across", draws_after(10, {{wide, wide - 1}})},
    };
    const int ranges[] = {244, 100, 20, 360, 244, 4, high, wide, 40, high, wide};
    const auto opacity = [](double percent) {
        Color c;
        c.set_opacity_percent(static_cast<float>(percent));
        return c.a;
    };
    const Sprite& view = reference_object(frames);
    w.set(kDecompression, 0);
    // No jolt draws first.
    w.remove(kDecompressionJolts);
    w.insert(kDecompressionJolts, -1e9);
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        frames.every_timers.assign(frames.every_timers.size(), kTimerUnset);
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        tick();
        const std::vector<Sprite*> made_now = made(kEffectsList);
        ASSERT_EQ(made_now.size(), 4u);
        // Debris and leaf behind, streaming in from just left of the view;
        // smoke and blast in front.
        EXPECT_EQ((std::vector<int>{layer_index_of(*made_now[0]), layer_index_of(*made_now[1]),
                                    layer_index_of(*made_now[2]), layer_index_of(*made_now[3])}),
                  (std::vector<int>{kLayerBack, kLayerBack, kLayerFront, kLayerFront}));
        for (const Sprite* e : {made_now[0], made_now[1]}) {
            EXPECT_EQ(e->exact_x, view.get_x() - e->get_scaled_width());
        }
        const Sprite& debris = *made_now[0];
        EXPECT_EQ(debris.get_y(), view.get_y() + 400 + d[0]);
        EXPECT_FLOAT_EQ(debris.get_scaled_width(), debris.get_image_width() + d[1]);
        EXPECT_FLOAT_EQ(debris.get_scaled_height(), debris.get_scaled_width()) << "its square image kept square";
        EXPECT_EQ(debris.blend_color.a, opacity(20 + d[2]));
        EXPECT_EQ(debris.get_angle(), d[3]);
        const Sprite& leaf = *made_now[1];
        EXPECT_EQ(leaf.get_y(), view.get_y() + 400 + d[4]);
        EXPECT_EQ(leaf.get_angle(), 90 * d[5]);
        EXPECT_EQ(made_now[2]->blend_color.a, opacity(30 + d[8]));
        // Debris and leaf sweep across at 3000 and die at 35, the debris
        // spinning by 1000; the smoke rises at 100 and the blast at 120.
        EXPECT_EQ((std::vector<double>{value(debris, kEffectsAngle), value(debris, kEffectsMoveSpeed),
                                       value(debris, kEffectsDeath), value(leaf, kEffectsMoveSpeed),
                                       value(leaf, kEffectsDeath)}),
                  (std::vector<double>{1000, 3000, 35, 3000, 35}));
        for (std::size_t i : {2u, 3u}) {
            EXPECT_EQ(value(*made_now[i], kEffectsMoveDir), -90) << i;
            EXPECT_EQ(value(*made_now[i], kEffectsMoveSpeed), i == 2 ? 100 : 120) << i;
        }
        for (std::size_t i : {2u, 3u}) {
            const std::size_t draw = i == 2 ? 6 : 9;
            EXPECT_EQ(made_now[i]->get_y(), view.get_y() + 160 + d[draw]) << i;
            EXPECT_EQ(made_now[i]->get_x(), view.get_x() + d[draw + 1]) << i;
        }
        frames.commit_new_instances();
    }
}

class MoonTimeEndTest : public DecompressionTest {
protected:
    MoonTimeEndTest() {
        init_parameter_keys(frames);
        bank.hear(frames, {27});
        w.insert(kMoonTimeEnd, 0);
    }
    level_frame::TestSoundBank bank;
};

// The flash and the slow motion come once, on the first tick.
TEST_F(MoonTimeEndTest, TheFlashComesOnce) {
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, 0.7, -3}))
        << "the alarm's first sound";
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              std::vector<double>(level_frame::TestSoundBank::heard().size(), 0.0))
        << "asked for at x 0";
    std::vector<Sprite*> flashes;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kEffectViewOverlay) flashes.push_back(e);
    }
    ASSERT_EQ(flashes.size(), 1u);
    const Sprite& flash = *flashes[0];
    EXPECT_EQ(layer_index_of(flash), kLayerHud);
    // A red screen-sized sheet at the screen's corner, 70 opaque, fading by 50.
    EXPECT_EQ(flash.get_x(), 0);
    EXPECT_EQ(flash.get_y(), 0);
    EXPECT_EQ(flash.get_frame(), 23);
    EXPECT_EQ(flash.get_width(), 1280);
    EXPECT_EQ(flash.get_height(), 720);
    EXPECT_EQ((std::vector<int>{flash.blend_color.r, flash.blend_color.g, flash.blend_color.b, flash.blend_color.a}),
              (std::vector<int>{255, 0, 0, 178}));
    EXPECT_EQ(value(flash, kEffectsOpacity), 70);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 50);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 30);
    EXPECT_DOUBLE_EQ(w.number(kMoonTimeEnd), 1);
    frames.commit_new_instances();
    set_global(frames, kGlobalSlowMotion, 0);
    tick();
    for (Sprite* e : made(kEffectsList)) EXPECT_NE(value(*e, kEffectsType), kEffectViewOverlay);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 0);
}

// Real ticks are counted, slow motion or not, and none during a cutscene;
// at 100 the player's health is 0.
TEST_F(MoonTimeEndTest, TheEndCountsRealTicksOutsideCutscenes) {
    w.set(kMoonTimeEnd, 50);
    time_scale = 0.25f;
    frame_delta = level_frame::kTick * 0.25;
    tick();
    EXPECT_DOUBLE_EQ(w.number(kMoonTimeEnd), 51);
    time_scale = 1.0f;
    frame_delta = level_frame::kTick;
    set_value(player(), kMotherCutscene, 1);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kMoonTimeEnd), 51);
    set_value(player(), kMotherCutscene, 0);
    set_value(reference_object(frames), kReferenceHealth, 80);
    w.set(kMoonTimeEnd, 98.5);
    tick();
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 80);
    tick();
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 0);
}

TEST_F(MoonTimeEndTest, TheAlarmSoundsOnChannel46) {
    w.set(kMoonTimeEnd, 1);
    frames.frame_time = 10;
    set_global(frames, kGlobalPanDivisor, 1);
    // A blast r(244) below 400 down the view and r(its width) across, here
    // at their tops, with no jolt drawing first.
    w.remove(kDecompressionJolts);
    w.insert(kDecompressionJolts, -1e9);
    const int wide = static_cast<int>(global(frames, kGlobalPlayWidth));
    random_seed = level_frame::seed_for({{244, 243}, {wide, wide - 1}});
    tick();
    std::vector<Sprite*> blasts;
    for (Sprite* e : made(kEffectsList)) {
        if (layer_index_of(*e) == kLayerBack) blasts.push_back(e);
    }
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->get_y(), reference_object(frames).get_y() + 400 + 243);
    EXPECT_EQ(blasts[0]->get_x(), reference_object(frames).get_x() + wide - 1);
    EXPECT_TRUE(blasts[0]->is_animation("Explosion 2"));
    EXPECT_EQ(value(*blasts[0], kEffectsMoveDir), -90);
    EXPECT_EQ(value(*blasts[0], kEffectsMoveSpeed), 120);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), 45);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{27, 1, -10}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
}

}  // namespace midway_decompression_test
