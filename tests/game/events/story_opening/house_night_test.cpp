/*
 * Runs the house's night room one frame at a time and checks what each frame leaves behind. A test
 * puts request or state keys in the progress and working stores, places the player or a sprite,
 * calls tick(), then reads back keys, flags, new sprites, sounds and camera shake. Many keys act
 * as requests: being present is what counts, even with the value 0, and the room removes them once
 * handled. State carries over between ticks, so tests that loop over cases clear or reset what the
 * last case left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace house_night_test {

class NightTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    NightTest() {
        // Enough frames for the player's poses (frame 8 of its stills, 5 to
        // 16 of its bed) and for the sheets' frame 23; the player starts on
        // a pose no step asks for.
        enter_level({{kRobinList, level_frame::still_animations({"Idle", "Stills", "Bed", "Stand", "Relax"}, 16)},
                     {kEffectsList, level_frame::still_animations({"Default"}, 30)}});
        // With 1 here a tick is an ordinary one. The nightmare test sets it back to 0 to get the
        // entry tick.
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        // x 1900 lies between the two ends at which walking makes a choice (1816 and 2100), so a
        // test that does not move the player cannot choose by position.
        player_controller(frames).set_position(1900, 500);
    }
    void tick() { level_frame::logged([&] { run_house_night_room(frames); }); }
    // These initialisers run before the constructor's body, so both handles are taken before
    // enter_level, from the frames of the already built base. Tests keep using them after
    // frames.progress().clear() and frames.working().clear().
    Store p = progress(frames);
    Store w = working(frames);
};

TEST_F(NightTest, TheNightmareStartsOnlyAfterTheEntryTickAndNotWhileBlocked) {
    level_frame::install_test_content({{kEffectsList, level_frame::still_animations({"Default"}, 30)}});
    Sprite& scene_sheet = place(kEffectsList);
    // The sheet's fade is read at the end of the test, once the nightmare has started.
    set_value(scene_sheet, kEffectsCutscene, 4);
    set_value(reference_object(frames), kReferenceHealth, 5);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_FALSE(w.has(kNightmareStarted)) << "never on the entry tick";
    EXPECT_FALSE(flag(frames, LevelFlag::kNightmareStalks));

    // The key blocks by being present, though its value is 0. The started flag is set to 1 in the
    // same step, so the block is the one thing left to hold the nightmare back.
    w.insert(kNoNightmare, 0);
    set_global(frames, kGlobalRoomStarted, 1);
    w.insert(kLoveText, 0);
    tick();
    EXPECT_FALSE(w.has(kNightmareStarted)) << "blocked";
    EXPECT_FALSE(w.has(kLoveText)) << "the dialogue requests still work";
    ASSERT_EQ(made(kTextList).size(), 1u);

    // Removing the block is the only change before the next tick, so the start that follows is due
    // to it alone.
    w.remove(kNoNightmare);
    tick();
    EXPECT_TRUE(w.has(kNightmareStarted));
    EXPECT_TRUE(w.has(kBedEntry));
    EXPECT_TRUE(flag(frames, LevelFlag::kNightmareStalks));
    EXPECT_EQ(value(player_controller(frames), kMotherX), 488);
    EXPECT_EQ(value(player_controller(frames), kMotherDirection), 1);
    EXPECT_EQ(value(player_sprite(frames), kRobinIdle), 11);
    EXPECT_TRUE(player_sprite(frames).is_animation("Stills"));
    EXPECT_EQ(player_sprite(frames).get_frame(), 8) << "the player drops in its still pose";
    // A tick is 1/60 s, so the first one adds 1200 / 60 = 20 and the offset reads -700.
    EXPECT_DOUBLE_EQ(value(player_sprite(frames), kRobinOffY), -720 + 1200 * level_frame::kTick)
        << "from 720 above, falling 1200 a second from the first tick";
    EXPECT_EQ(value(scene_sheet, kEffectsSubOpacity), 250) << "the nightmare's sheets fade fast";
    // The night's dark over the play area and 128 either side of it, far
    // behind: the white frame tinted almost black.
    std::vector<const Sprite*> darks;
    // Picking by type keeps other effects made in the same tick out of the count.
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == -1114) darks.push_back(e);
    }
    ASSERT_EQ(darks.size(), 1u);
    const Sprite& dark = *darks[0];
    // One vector comparison shows all the values together when it fails. The casts are needed
    // because a braced list does not accept a non-constant int as a double.
    EXPECT_EQ((std::vector<double>{dark.exact_x, dark.exact_y, static_cast<double>(layer_index_of(dark)),
                                   static_cast<double>(dark.get_frame()), static_cast<double>(dark.blend_color.r),
                                   static_cast<double>(dark.blend_color.g), static_cast<double>(dark.blend_color.b),
                                   dark.get_scaled_width(), dark.get_scaled_height()}),
              (std::vector<double>{-128, 0, kLayerFar, kEffectsWhiteFrame, 29, 29, 32,
                                   global(frames, kGlobalPlayWidth) + 256, 2 * global(frames, kGlobalPlayHeight)}));
}

TEST_F(NightTest, ElrosScoreCountsTheAnswersOnlyWhileAbsent) {
    struct Case {
        double tower;
        double stay;
        double glad;
        double score;
    };
    // The rows fit one point for each answer that does not truncate to 1: 1, 1 and 1.9 give 0,
    // three zeros give 3, and 1, 2, 0 give 0 + 1 + 1 = 2.
    for (const Case& c : {Case{1, 1, 1.9, 0}, Case{0, 0, 0, 3}, Case{1, 2, 0, 2}}) {
        // Clearing also drops the score of the row before, without which the room would not
        // compute a new one.
        frames.progress().clear();
        p.insert(kTowercellQuestion, c.tower);
        p.insert(kStaySafe, c.stay);
        p.insert(kGladForElro, c.glad);
        tick();
        EXPECT_EQ(p.number(kElroAnswersScore), c.score);
    }
    // The answers are now 0, 2 and 0, which would score 3 if counted again. The stored 2 has to
    // survive.
    p.set(kTowercellQuestion, 0);
    tick();
    EXPECT_EQ(p.number(kElroAnswersScore), 2) << "computed once";
}

TEST_F(NightTest, TheDialogueRequestsShowTheirLines) {
    p.insert(kPolroLove, 2.6);
    p.insert(kPolroMechanic, 1);
    p.insert(kPolroWeek, 1);
    w.insert(kLoveText, 0);
    w.insert(kWeekText, 0);
    w.insert(kMechText, 0);
    w.insert(kAloneText, 0);
    tick();
    // The week request goes as well, although it shows no line: a request is used up whether or
    // not its condition holds.
    for (StoreKey key : {kLoveText, kWeekText, kMechText, kAloneText}) EXPECT_FALSE(w.has(key)) << key.text;
    const std::vector<Sprite*> lines = made(kTextList);
    ASSERT_EQ(lines.size(), 3u) << "no week line while \"polro_week\" is not 0";
    EXPECT_EQ(value(*lines[0], kTextLineId), 3472);
    EXPECT_EQ(value(*lines[1], kTextLineId), 3476);
    EXPECT_EQ(value(*lines[2], kTextLineId), 3482);
    for (const Sprite* line : lines) {
        EXPECT_EQ((std::vector<int>{line->get_x(), line->get_y(), layer_index_of(*line)}),
                  (std::vector<int>{1950, 288, kLayerText}));
    }
    // made() lists sprites not yet committed, so this empties it and the next count starts from 0.
    frames.commit_new_instances();

    // The first tick used up the week request, so it has to be inserted again along with the
    // changed condition.
    p.set(kPolroWeek, 0);
    w.insert(kWeekText, 0);
    tick();
    ASSERT_EQ(made(kTextList).size(), 1u);
    const Sprite& week = *made(kTextList)[0];
    EXPECT_EQ((std::vector<double>{value(week, kTextLineId), static_cast<double>(week.get_x()),
                                   static_cast<double>(week.get_y())}),
              (std::vector<double>{3474, 1950, 228}))
        << "the week's line higher than the others";
}

// The player dropped into bed lands once the sprite is 36 below its place:
// a thud (13 at 1, 0 dB) and a shake of 10 on that tick, none before.
TEST_F(NightTest, TheDropIntoBedLandsWithAThudAndAShake) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {13});
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    // 140 above the bed the fade deepens, once.
    p.insert(kGoal, 0);
    p.insert(kSpeed, 0);
    w.insert(kNightmareSet, 0);
    w.insert(kBedEntry, 10);
    // Each tick adds 20 to the offset: -161 becomes -141, just short of the mark, and -160 becomes
    // -140, which reaches it.
    for (const double off_y : {-161.0, -160.0}) {
        set_value(player_sprite(frames), kRobinOffY, off_y);
        tick();
    }
    EXPECT_EQ((std::vector<double>{p.number(kGoal), p.number(kSpeed), w.number(kNightmareSet)}),
              (std::vector<double>{15, 30, 1}));
    struct Case {
        double off_y;  // before the tick, which adds 20
        bool lands;
    };
    // 15 + 20 = 35 is one short of the bed, while 16 + 20 = 36 just reaches it.
    for (const Case& c : {Case{15, false}, Case{16, true}}) {
        SCOPED_TRACE(c.off_y);
        // Sounds, shake and the entry count are reset for each row, so what is read afterwards
        // comes from this row's tick.
        level_frame::TestSoundBank::reset_channels();
        set_value(camera(frames), kScrollShake, 0);
        w.remove(kBedEntry);
        w.insert(kBedEntry, 10);
        set_value(player_sprite(frames), kRobinOffY, c.off_y);
        tick();
        // In the air the count goes up by one a tick, 10 to 11; landing moves it straight to 500.
        EXPECT_EQ(w.number(kBedEntry), c.lands ? 500 : 11);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (c.lands ? level_frame::Sounds{{13, 1, 0}} : level_frame::Sounds{}));
        if (c.lands) {
            // The expected pan comes from the game's own sound_pan, so this checks which x the
            // sound is asked for at and not the pan formula.
            EXPECT_EQ(level_frame::TestSoundBank::pans(),
                      std::vector<double>{sound_pan(frames, player_controller(frames).get_x())})
                << "from the player";
            EXPECT_TRUE(player_sprite(frames).is_animation("Bed"));
            EXPECT_EQ(player_sprite(frames).get_frame(), 5) << "landed in bed";
            EXPECT_EQ(player_sprite(frames).speed, 8);
            EXPECT_EQ(value(player_sprite(frames), kRobinOffY), 36) << "held at the bed";
        }
        // The landing's burst where the player lies.
        std::vector<std::vector<double>> bursts;
        for (const Sprite* r : made(kRandomsList)) {
            bursts.push_back({r->exact_x, r->exact_y, static_cast<double>(layer_index_of(*r))});
        }
        const Sprite& player = player_controller(frames);
        const std::vector<double> burst{static_cast<double>(player.get_x()), static_cast<double>(player.get_y()),
                                        kLayerSprites};
        EXPECT_EQ(bursts, (c.lands ? std::vector<std::vector<double>>{burst} : std::vector<std::vector<double>>{}));
        frames.commit_new_instances();
        EXPECT_EQ(value(camera(frames), kScrollShake), c.lands ? 10 : 0);
    }

    // At the bed's frame 16 the player stands up, two above its place.
    Sprite& body = player_sprite(frames);
    // The landing row left the body in "Bed" at frame 5. Forcing frame 16 skips the frames
    // between, and the next tick takes the standing pose.
    body.force_frame(16);
    set_value(player_controller(frames), kMotherY, 500);
    // Locked beforehand, so that the 0 read below shows the tick released it.
    set_value(player_controller(frames), kMotherAniLock, 1);
    tick();
    EXPECT_TRUE(body.is_animation("Stand"));
    EXPECT_EQ((std::vector<double>{body.speed, value(body, kRobinOffY), static_cast<double>(body.get_y()),
                                   value(player_controller(frames), kMotherAniLock)}),
              (std::vector<double>{8, 0, 500 - 2, 0}));
}

// "windy" sets the wind's ambience; "startit" makes the fade subtractive at
// 30 with no goal; each key goes once read.
TEST_F(NightTest, WindyAndStartItSetTheAmbienceAndTheFade) {
    // Both start at 0, so the 30 and the -1 read below must have been written by the tick.
    p.insert(kSubtractive, 0);
    p.insert(kGoal, 0);
    w.insert(kWindy, 0);
    w.insert(kStartIt, 0);
    tick();
    EXPECT_FALSE(w.has(kWindy));
    EXPECT_FALSE(w.has(kStartIt));
    EXPECT_EQ(string(reference_object(frames), kReferenceStrAmbience), "10,wind,0,1");
    EXPECT_EQ(p.number(kSubtractive), 30);
    EXPECT_EQ(p.number(kGoal), -1);
}

TEST_F(NightTest, TheChoiceIsMadeByWalkingAndLeavesAfterASecond) {
    struct Case {
        int x;
        double choice;  // 0: none
    };
    // The ends themselves choose: 1816 gives -1 and 2100 gives 1, while one pixel inside either,
    // 1817 or 2099, gives none.
    for (const Case& c : {Case{1816, -1}, Case{2100, 1}, Case{1817, 0}, Case{2099, 0}}) {
        // A choice stored by the row before would keep the position from being read, so both
        // stores are emptied first.
        frames.progress().clear();
        frames.working().clear();
        player_controller(frames).set_position(c.x, 500);
        w.insert(kChoice, 0);
        tick();
        EXPECT_EQ(p.number(kPolroChoice), c.choice) << c.x;
        // The working key doubles as the timer: it stays 0 while the player has not chosen and is
        // above 0 from the tick of the choice.
        EXPECT_EQ(w.number(kChoice) > 0, c.choice != 0) << c.x;
    }

    frames.progress().clear();
    frames.working().clear();
    p.insert(kPolroChoice, 1);
    // x 100 is well past the left end and would give -1 if it were read, so the stored 1 tells the
    // two apart.
    player_controller(frames).set_position(100, 500);
    w.insert(kChoice, 0);
    tick();
    EXPECT_EQ(w.number(kChoice), 0) << "a stored choice: the position is not read";
    EXPECT_EQ(p.number(kPolroChoice), 1);

    // A stored choice does not start the timer by itself, as the 0 above shows, so the test starts
    // it by hand.
    w.set(kChoice, 1);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {13});
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    int ticks = 0;
    // The cap of 200 ends the loop if the key is never removed; the count of 60 below then fails
    // instead of the test hanging.
    while (w.has(kChoice) && ticks < 200) {
        // Without this, the first tick's check could also hear sounds left on the channels.
        level_frame::TestSoundBank::reset_channels();
        tick();
        ++ticks;
        if (ticks == 1) {
            EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{13, 0.2, -4}}))
                << "the choice's low note";
            EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{0}) << "asked for at x 0, unpanned";
            EXPECT_TRUE(player_sprite(frames).is_animation("Relax"));
        }
    }
    // 60 ticks of 1/60 s make the one second, and the key is gone at the end of it.
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,descent,10+,1,1,1");
}

// The choice darkens the view from the reference on the HUD layer: a black
// sheet kept through the cutscene (7) and a grey one that fades.
TEST_F(NightTest, TheChoiceCoversTheViewFromTheReference) {
    set_flag(frames, LevelFlag::kSpawners, true);
    init_parameter_keys(frames);
    // Away from the origin, so sheets placed at 0, 0 instead of at the reference would fail.
    reference_object(frames).set_position(1700, 260);
    p.insert(kPolroChoice, 1);
    // A value above 0 with a stored choice goes straight to the running timer, without any
    // walking.
    w.insert(kChoice, 1);
    tick();
    frames.commit_new_instances();
    const std::vector<Sprite*> sheets = effects_of(16);
    ASSERT_EQ(sheets.size(), 2u);
    for (const Sprite* sheet : sheets) {
        EXPECT_EQ((std::vector<double>{sheet->exact_x, sheet->exact_y, static_cast<double>(layer_index_of(*sheet)),
                                       sheet->get_scaled_width(), sheet->get_scaled_height(),
                                       static_cast<double>(sheet->get_frame())}),
                  (std::vector<double>{1700, 260, kLayerHud, 1280, 720, 23}));
    }
    // The order is colour, then the keep flag, the cutscene and the fade: the black sheet has 1, 7
    // and 0, the grey one 0, 0 and 50.
    const auto shown = [](const Sprite& s) {
        return std::vector<double>{static_cast<double>(s.blend_color.r), static_cast<double>(s.blend_color.g),
                                   static_cast<double>(s.blend_color.b), value(s, kEffectsDontDestroy),
                                   value(s, kEffectsCutscene), value(s, kEffectsSubOpacity)};
    };
    EXPECT_EQ(shown(*sheets[0]), (std::vector<double>{0, 0, 0, 1, 7, 0})) << "the black sheet";
    EXPECT_EQ(shown(*sheets[1]), (std::vector<double>{127, 127, 127, 0, 0, 50})) << "the grey sheet";
}

}  // namespace house_night_test
