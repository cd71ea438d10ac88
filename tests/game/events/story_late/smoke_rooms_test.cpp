#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/n_grey.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object90.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "city_fixture.h"
#include "concernb_fixture.h"

namespace smoke_rooms_test {

const std::string& transition(Frames& frames) { return string(level_controller(frames), kLevelControllerStrTransition); }

// The smoke's steps through the city's room "29+", with Chrome as its
// source.
class FatherRoomTest : public city_fixture::CityTest {
protected:
    FatherRoomTest() { in_room("29+"); }
    // The effects a tick made on a layer, committed.
    std::vector<Sprite*> puffs_on(int layer) {
        ++frames.loop_count;
        tick();
        std::vector<Sprite*> out = made_on(kEffectsList, layer);
        frames.commit_new_instances();
        return out;
    }
    // The smoke's pink (filter 13064191) as red, green, blue and alpha.
    static std::vector<int> colour_of(const Sprite& e) {
        return {e.blend_color.r, e.blend_color.g, e.blend_color.b, e.blend_color.a};
    }
    // A puff of the steady stream: frame 107 at a fifth of an effect's
    // size, turned by 20, pink and half clear, fading from 50 by 60.
    static void expect_stream_puff(const Sprite& e) {
        EXPECT_EQ(e.get_frame(), 107);
        EXPECT_FLOAT_EQ(e.get_scaled_width(), 0.2f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(e.get_scaled_height(), 0.2f * object_type(kEffectsList).height);
        EXPECT_EQ(colour_of(e), (std::vector<int>{255, 87, 199, 127}));
        EXPECT_EQ((std::vector<double>{value(e, kEffectsAngle), value(e, kEffectsOpacity), value(e, kEffectsSubOpacity)}),
                  (std::vector<double>{20, 50, 60}));
    }
};

// The thin stream puffs on the tick its counter has risen to 0 and then
// every 8 ticks, left of Chrome by 16 and up to 96 above him, moving up.
TEST_F(FatherRoomTest, TheThinStreamPuffsOnceItsCounterReachesZero) {
    place(kChromeList, 1000, 800);
    working(frames).insert(kSmokin, -2);
    std::vector<int> puff_ticks;
    for (int t = 1; t <= 18; ++t) {
        // The first puff's speed (100 + r(200)) and rise (r(97)) drawn at
        // their tops.
        if (t == 2) random_seed = level_frame::seed_for({{200, 199}, {97, 96}});
        const std::vector<Sprite*> puffs = puffs_on(kLayerBack);
        if (t == 2 && puffs.size() == 1) {
            EXPECT_EQ(value(*puffs[0], kEffectsMoveSpeed), 299);
            EXPECT_EQ(puffs[0]->get_y(), 800 - 96);
        }
        if (!puffs.empty()) puff_ticks.push_back(t);
        for (const Sprite* puff : puffs) {
            EXPECT_GE(puff->get_x(), 1000 - 16);
            EXPECT_LE(puff->get_x(), 1000 - 16 + 64);
            EXPECT_LE(puff->get_y(), 800);
            EXPECT_GE(puff->get_y(), 800 - 96);
            EXPECT_EQ(value(*puff, kEffectsMoveDir), -90);
            EXPECT_GE(value(*puff, kEffectsMoveSpeed), 100);
            EXPECT_LT(value(*puff, kEffectsMoveSpeed), 300);
            expect_stream_puff(*puff);
        }
    }
    EXPECT_EQ(puff_ticks, (std::vector<int>{2, 10, 18}));
}

// The thick stream makes two puffs every 4 ticks: the stream's puff and a
// half-clear purple one rising with it.
TEST_F(FatherRoomTest, TheThickStreamPuffsTwiceEveryFourTicks) {
    place(kChromeList, 1000, 800);
    working(frames).insert(kSmokin, 0);
    working(frames).insert(kSmokinThick, 1);
    std::vector<std::size_t> counts;
    for (int t = 1; t <= 8; ++t) {
        const std::vector<Sprite*> puffs = puffs_on(kLayerBack);
        counts.push_back(puffs.size());
        if (puffs.size() != 2) continue;
        expect_stream_puff(*puffs[0]);
        EXPECT_TRUE(puffs[1]->is_animation("Purple Puff"));
        EXPECT_EQ(puffs[1]->blend_color.a, 127) << "opacity 50";
        for (const Sprite* puff : puffs) EXPECT_EQ(value(*puff, kEffectsMoveDir), -90) << "rising";
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{2, 0, 0, 2, 0, 0, 0, 2}));
}

// "smokin3" stops the stream and its sound but not a burst: one burst of
// 40 pieces for one "smokin4", which goes that tick.
TEST_F(FatherRoomTest, TheSteadySmokeStopsButABurstStillComes) {
    level_frame::TestSoundBank bank;
    bank.add_sound(16);
    w.insert(kBaseFxVolume, 1);
    place(kChromeList, 1000, 800);
    Store w = working(frames);
    w.insert(kSmokin, 0);
    w.insert(kSmokinSound, 0);
    w.insert(kSmokinOff, 1);
    w.insert(kSmokinBurst, 1);
    const std::vector<Sprite*> burst = puffs_on(kLayerSprites);
    EXPECT_TRUE(puffs_on(kLayerBack).empty());
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(16), -1);
    EXPECT_EQ(w.number(kSmokin), 0);
    EXPECT_FALSE(w.has(kSmokinBurst));
    ASSERT_EQ(burst.size(), 40u);
    for (const Sprite* piece : burst) {
        EXPECT_GE(piece->get_x(), 1000 - 32);
        EXPECT_LE(piece->get_x(), 1000 - 32 + 64);
    }
    EXPECT_TRUE(puffs_on(kLayerSprites).empty());
}

// A burst's 40 pieces, each drawn its numbers and then r(97) up and r(65)
// right of 32 left of Chrome: eight clouds of a fast puff (700 + r(700))
// and a slow one (300 + r(200)), turned 20 + r(20), heading -20 - r(60)
// (the first four) or r(60) - 160; ten pairs of debris falling at -400 -
// r(1000), heading r(700) - 800 and 800 - r(700), turned r(100) - 50; four
// purple puffs at 300 + r(200) heading -20 - r(140). Each seed takes some
// draws to their tops, the others free. A cloud is pink on frame 107 at
// 0.45 of an effect, 70 percent, fading by 40, shrinking by 50 and slowing
// by 1000; a piece of debris pink on frame 44 fading from 300 by 120,
// thrown at -2500; a purple puff slows by 1000 at animation speed 4.
TEST_F(FatherRoomTest, ABurstReachesTheTopsOfItsDraws) {
    using level_frame::draws_after;
    using Seed = level_frame::TopDraws;
    const Seed seeds[] = {
        {"the first cloud's fast speed and heading", {{700, 699}, {60, 59}}},
        {"its turn and rise", draws_after(2, {{20, 19}, {97, 96}})},
        {"its slow speed", draws_after(5, {{200, 199}})},
        {"the fifth cloud's heading", draws_after(41, {{60, 59}})},
        {"the first debris's fall", draws_after(80, {{1000, 999}})},
        {"its heading and turn", draws_after(81, {{700, 699}, {100, 99}})},
        {"the second debris's heading", draws_after(86, {{700, 699}})},
        {"the first purple puff's speed and heading", draws_after(180, {{200, 199}, {140, 139}})},
    };
    std::vector<int> ranges;
    for (int cloud = 0; cloud < 8; ++cloud) ranges.insert(ranges.end(), {700, 60, 20, 97, 65, 200, 60, 20, 97, 65});
    for (int debris = 0; debris < 20; ++debris) ranges.insert(ranges.end(), {1000, 700, 100, 97, 65});
    for (int purple = 0; purple < 4; ++purple) ranges.insert(ranges.end(), {200, 140, 97, 65});
    place(kChromeList, 1000, 800);
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        w.insert(kSmokinBurst, 1);
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        const std::vector<Sprite*> burst = puffs_on(kLayerSprites);
        ASSERT_EQ(burst.size(), 40u);
        std::size_t draw = 0;
        const auto place_of = [&](const Sprite& piece, std::size_t i) {
            EXPECT_EQ(piece.get_y(), 800 - d[draw]) << i;
            EXPECT_EQ(piece.get_x(), 1000 - 32 + d[draw + 1]) << i;
            draw += 2;
        };
        for (std::size_t i = 0; i < 16; ++i) {
            const Sprite& cloud = *burst[i];
            EXPECT_EQ(value(cloud, kEffectsMoveSpeed), (i % 2 == 0 ? 700 : 300) + d[draw]) << i;
            EXPECT_EQ(value(cloud, kEffectsMoveDir), i < 8 ? -20 - d[draw + 1] : d[draw + 1] - 160) << i;
            EXPECT_EQ(value(cloud, kEffectsAngle), 20 + d[draw + 2]) << i;
            EXPECT_EQ(cloud.get_frame(), 107);
            EXPECT_FLOAT_EQ(cloud.get_scaled_width(), 0.45f * object_type(kEffectsList).width);
            EXPECT_FLOAT_EQ(cloud.get_scaled_height(), 0.45f * object_type(kEffectsList).height);
            EXPECT_EQ(colour_of(cloud), (std::vector<int>{255, 87, 199, 178}));
            EXPECT_EQ((std::vector<double>{value(cloud, kEffectsOpacity), value(cloud, kEffectsSubOpacity),
                                           value(cloud, kEffectsResize), value(cloud, kEffectsSlowDown)}),
                      (std::vector<double>{70, 40, -50, 1000}));
            draw += 3;
            place_of(cloud, i);
        }
        for (std::size_t i = 16; i < 36; ++i) {
            const Sprite& debris = *burst[i];
            EXPECT_EQ(value(debris, kEffectsGravity), -400 - d[draw]) << i;
            EXPECT_EQ(value(debris, kEffectsMoveDir), i % 2 == 0 ? d[draw + 1] - 800 : 800 - d[draw + 1]) << i;
            EXPECT_EQ(value(debris, kEffectsAngle), d[draw + 2] - 50) << i;
            EXPECT_EQ(debris.get_frame(), 44);
            EXPECT_EQ(colour_of(debris), (std::vector<int>{255, 87, 199, 255}));
            EXPECT_EQ((std::vector<double>{value(debris, kEffectsOpacity), value(debris, kEffectsSubOpacity),
                                           value(debris, kEffectsMoveSpeed)}),
                      (std::vector<double>{300, 120, -2500}));
            draw += 3;
            place_of(debris, i);
        }
        for (std::size_t i = 36; i < 40; ++i) {
            const Sprite& purple = *burst[i];
            EXPECT_TRUE(purple.is_animation("Purple Puff")) << i;
            EXPECT_EQ(value(purple, kEffectsMoveSpeed), 300 + d[draw]) << i;
            EXPECT_EQ(value(purple, kEffectsMoveDir), -20 - d[draw + 1]) << i;
            EXPECT_EQ(value(purple, kEffectsSlowDown), 1000);
            EXPECT_EQ(purple.speed, 4);
            draw += 2;
            place_of(purple, i);
        }
    }
}

// The sound plays once "smokin_s" has risen to 0, every 9 ticks, at a rate
// from 1.8 to 3.79; with no Grey in the city it pans at his list's default
// instance.
TEST_F(FatherRoomTest, TheSmokesSoundRepeatsByItsCounter) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {16});
    set_global(frames, kGlobalPanDivisor, 1);
    working(frames).insert(kSmokinSound, -1);
    std::vector<int> sound_ticks;
    for (int t = 1; t <= 11; ++t) {
        level_frame::TestSoundBank::reset_channels();
        // The first sound's rate (1.8 + r(200)/100) drawn at its top.
        if (t == 1) random_seed = level_frame::seed_for({{200, 199}});
        step();
        if (t == 1) {
            EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{16, 3.79f, -5}}));
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "at the default's x, 0";
        }
        const int channel = level_frame::TestSoundBank::channel_of(16);
        if (channel < 0) continue;
        sound_ticks.push_back(t);
        EXPECT_GE(AudioManager::channels[channel].frequency, 1.8f);
        EXPECT_LE(AudioManager::channels[channel].frequency, 3.79f);
    }
    EXPECT_EQ(sound_ticks, (std::vector<int>{1, 10}));
}

// On entry: the objective, Mina no longer waiting, full health, the scene.
// The scene's room change leads back to the bastion.
TEST_F(FatherRoomTest, EntrySetsTheRoomUpAndTheSceneLeadsBack) {
    p.insert(kObjective, 1);
    p.insert(kMinaWaits, 1);
    set_value(reference_object(frames), kReferenceHealth, 10);
    entering("29+");
    tick();
    EXPECT_EQ(p.number(kObjective), 2919);
    EXPECT_FALSE(p.has(kMinaWaits));
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 100);
    EXPECT_TRUE(scene_loaded("city_father"));
    EXPECT_TRUE(cutscene_started(1));
    w.insert(kGoRoom, 1);
    tick();
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_EQ(transition(frames), "1,city,16+,1,1,1");
}

// The dialogue's lines 2883 to 2885 shake the room.
TEST_F(FatherRoomTest, TheQuakeLinesShakeTheRoom) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {15});
    set_global(frames, kGlobalPanDivisor, 1);
    for (const double line : {2882.0, 2883.0, 2885.0, 2886.0}) {
        set_value(camera(frames), kScrollShake, 0);
        set_global(frames, kGlobalDialogueEvent, line);
        level_frame::TestSoundBank::reset_channels();
        tick();
        const bool quake = line >= 2883 && line <= 2885;
        EXPECT_EQ(value(camera(frames), kScrollShake), quake ? 5 : 0) << line;
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (quake ? level_frame::Sounds{{15, 1.5, 0}} : level_frame::Sounds{}))
            << line;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(quake ? 1 : 0, 0.0)) << "asked for at x 0";
    }
}

// Chrome's talk points are kept at their Chrome, paired round his list; with
// no Chrome the list's default instance stands in.
TEST_F(FatherRoomTest, ChromesTalkPointsAreKeptAtHimOrAtTheDefaultInstance) {
    reference_object(frames).set_position(100, 50);
    Sprite& first = place(kTextList);
    set_value(first, kTextLineId, 2893);
    Sprite& other = place(kTextList);
    set_value(other, kTextLineId, 2000);
    const double untouched = value(other, kTextViewX);
    tick();
    const FrameObject& fallback = *frames.list(kChromeList).first_instance();
    EXPECT_EQ(value(first, kTextViewX), fallback.get_x() - 160 - 100);
    EXPECT_EQ(value(first, kTextViewY), fallback.get_y() - 190 - 50);

    place(kChromeList, 1000, 800);
    place(kChromeList, 2000, 900);
    Sprite& second = place(kTextList);
    set_value(second, kTextLineId, 2893);
    Sprite& third = place(kTextList);
    set_value(third, kTextLineId, 2893);
    tick();
    EXPECT_EQ(value(first, kTextViewX), 740);
    EXPECT_EQ(value(second, kTextViewX), 1740);
    EXPECT_EQ(value(second, kTextViewY), 660);
    EXPECT_EQ(value(third, kTextViewX), 740) << "round the list";
    EXPECT_EQ(value(other, kTextViewX), untouched);
}

// Chrome's clothes drop at him on every tick his melt shows frame 27.
TEST_F(FatherRoomTest, ChromesClothesDropOnTheMeltsFrame) {
    Sprite& chrome = place(kChromeList, 1000, 800);
    chrome.set_animation("Melt");
    chrome.force_frame(26);
    EXPECT_TRUE(puffs_on(kLayerSprites).empty());
    chrome.force_frame(27);
    for (int t = 0; t < 2; ++t) {
        const std::vector<Sprite*> clothes = puffs_on(kLayerSprites);
        ASSERT_EQ(clothes.size(), 1u);
        EXPECT_EQ(clothes[0]->get_x(), 1000);
        EXPECT_EQ(clothes[0]->get_y(), 800);
        EXPECT_TRUE(clothes[0]->is_animation("Chrome Clothes"));
    }
}

class GreyRoomTest : public concernb_fixture::ConcernbTest {
protected:
    GreyRoomTest() {
        in_room("7+");
        bank.hear(frames, {13, 63});
    }
    level_frame::TestSoundBank bank;
    static bool played(int n) { return level_frame::TestSoundBank::channel_of(n) != -1; }
};

// The first entry plays Grey's scene with its backdrop, once per game.
TEST_F(GreyRoomTest, TheFirstEntryPlaysGreysScene) {
    entering("7+");
    tick();
    EXPECT_TRUE(scene_loaded("eastcon_grey"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kElroGreyFlag), 1);
    const std::vector<PatternBackdrop*> backdrops = made<PatternBackdrop>(kCloudStripList);
    ASSERT_EQ(backdrops.size(), 1u);
    EXPECT_EQ(layer_index_of(*backdrops[0]), kLayerFront);
    frames.commit_new_instances();
    entering("7+");
    tick();
    EXPECT_FALSE(scene_loaded("eastcon_grey"));
}

// The "Dying" frames' sounds play once each time the frame is reached, not
// on every tick it shows; at frame 26 actor 4 ends too.
TEST_F(GreyRoomTest, TheDyingSoundsPlayOncePerReachingOfTheirFrame) {
    Sprite& grey = place(kGreyList, 500, 600);
    grey.set_animation("Dying");
    Sprite& four = actor(4);
    set_global(frames, kGlobalPanDivisor, 1);  // each sound from Grey
    std::vector<bool> sounds;
    for (const int frame : {17, 17, 17, 18, 17}) {
        grey.force_frame(frame);
        level_frame::TestSoundBank::reset_channels();
        step();
        sounds.push_back(played(13));
    }
    EXPECT_EQ(sounds, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{13, 1.1, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 500)}));
    EXPECT_EQ(value(four, kDemoDestroy), 0);
    grey.force_frame(26);
    level_frame::TestSoundBank::reset_channels();
    step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{13, 1.1, 0}, {63, 1.9, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 500)));
    EXPECT_EQ(value(four, kDemoDestroy), 1);
    level_frame::TestSoundBank::reset_channels();
    step();
    EXPECT_FALSE(played(63));
}

// Grey's smoke stands 32 left of him, and the scene's room change leads to
// concern's "9+".
TEST_F(GreyRoomTest, GreysSmokeAndTheWayOut) {
    place(kGreyList, 500, 600);
    w.insert(kSmokin, 0);
    w.insert(kGoRoom, 1);
    ++frames.loop_count;
    tick();
    const std::vector<Sprite*> puffs = made_on(kEffectsList, kLayerBack);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_GE(puffs[0]->get_x(), 500 - 32);
    EXPECT_LE(puffs[0]->get_x(), 500 - 32 + 64);
    EXPECT_EQ(transition(frames), "1,concern,9+,1,1,1");
}

}  // namespace smoke_rooms_test
