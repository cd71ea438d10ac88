#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "concern_fixture.h"

namespace concern_black_syringe_test {

class ConcernBlackRoomTest : public concern_fixture::ConcernTest {
protected:
    ConcernBlackRoomTest() {
        in_room("50+");
        p.insert(kSandpitFlag, 1);
    }
    Sprite& door(const char* text, double kind = kKindRoadblock) {
        Sprite& d = prop(kind, 0, 300);
        set_string(d, kObject162StrData, text);
        set_value(d, kObject162RoadblockSpeed, 5);
        set_value(d, kObject162RoadblockFixedOpen, 2);
        return d;
    }
    Sprite& bubble(double speaker) {
        Sprite& b = place(kTextList);
        set_value(b, kTextSpeaker, speaker);
        return b;
    }
};

struct DoorCase {
    const char* text;
    double kind;
    bool closes;
};
void PrintTo(const DoorCase& c, std::ostream* out) { *out << '"' << c.text << "\" kind " << c.kind; }

class ConcernDoorTest : public ConcernBlackRoomTest, public ::testing::WithParamInterface<DoorCase> {};

// "close6" shuts the doors whose text's first comma piece reads 8888 as an
// integer, and no other.
TEST_P(ConcernDoorTest, Close6ShutsOnlyDoor8888) {
    Sprite& d = door(GetParam().text, GetParam().kind);
    w.insert(kAlienClose6, 1);
    tick();
    EXPECT_FALSE(w.has(kAlienClose6));
    EXPECT_EQ(value(d, kObject162RoadblockSpeed), GetParam().closes ? -75 : 5);
    EXPECT_EQ(value(d, kObject162RoadblockFixedOpen), GetParam().closes ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Doors, ConcernDoorTest,
                         ::testing::Values(DoorCase{"8888", kKindRoadblock, true},
                                           DoorCase{"8888,roadblock", kKindRoadblock, true},
                                           DoorCase{"08888,x", kKindRoadblock, true},
                                           DoorCase{"88880,x", kKindRoadblock, false},
                                           DoorCase{"888,8", kKindRoadblock, false},
                                           DoorCase{"x8888", kKindRoadblock, false},
                                           DoorCase{"8888", kKindChest, false}));

// The sandpit's scenes load on entry; at x 488 the checkpoint is saved and
// the scene starts in the same tick, once.
TEST_F(ConcernBlackRoomTest, TheSandpitSceneSavesAndStartsOnce) {
    p.remove(kSandpitFlag);
    p.insert(kTheConcernFlag, 13);
    p.insert_text(kParty, "2");
    player().set_position(487, 0);
    entering("50+");
    tick();
    EXPECT_TRUE(scene_loaded("concern_sandpit"));
    EXPECT_TRUE(scene_loaded("concern_sandpit2"));
    EXPECT_FALSE(std::filesystem::exists("data/point"));
    EXPECT_FALSE(w.has(kCutsceneNo));
    player().set_position(488, 0);
    tick();
    EXPECT_TRUE(std::filesystem::exists("data/point"));
    EXPECT_TRUE(checkpoint_holds("-theconcern"));
    EXPECT_FALSE(checkpoint_holds("-sandpit")) << "saved before the scene starts";
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kSandpitFlag), 1);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_EQ(value(player(), kMotherMove3), 580);
    w.remove(kCutsceneNo);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo));
}

// The camera's floor is set on every tick; "startboss" switches the black
// fight on and takes the boss's stand-in away.
TEST_F(ConcernBlackRoomTest, StartbossSwitchesTheFightOn) {
    level_frame::Followed stand_in(actor(4));
    level_frame::Followed other(actor(5));
    tick();
    EXPECT_EQ(value(camera(frames), kScrollBottom), 664);
    EXPECT_EQ(value(camera(frames), kScrollNoNewY), 1);
    EXPECT_FALSE(flag(frames, LevelFlag::kConcernBlackFight));
    set_value(camera(frames), kScrollBottom, 0);
    w.insert(kStartBoss, 1);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollBottom), 664);
    EXPECT_FALSE(w.has(kStartBoss));
    EXPECT_TRUE(flag(frames, LevelFlag::kConcernBlackFight));
    EXPECT_FALSE(stand_in.alive(frames));
    EXPECT_TRUE(other.alive(frames));
}

// Once the fight is won, each entry lowers the doors by 128 pixels.
TEST_F(ConcernBlackRoomTest, LaterVisitsLowerTheDoors) {
    Sprite& d = door("1");
    set_value(d, kObject162RoadblockPreciseY, 300);
    entering("50+");
    tick();
    EXPECT_EQ(d.get_y(), 300) << "the fight not won";
    p.insert(kBlack1Beat, 1);
    tick();
    EXPECT_EQ(d.get_y(), 300) << "not an entry tick";
    entering("50+");
    tick();
    EXPECT_EQ(d.get_y(), 428);
    EXPECT_EQ(value(d, kObject162RoadblockPreciseY), 428);
    EXPECT_EQ(value(d, kObject162RoadblockHomeY), 428);
}

// "smack" throws five pieces in one tick, each on its own draws: the
// first heads r(150) - 150, falls with -200 - r(400) and is turned 50 +
// r(200); each seed takes some of them to their tops.
TEST_F(ConcernBlackRoomTest, SmackThrowsFivePieces) {
    place(kRoyalList, 400, 300);
    tick();  // the ambient dust's first fall, so that only the pieces draw
    const struct {
        level_frame::Draws draws;
        std::vector<double> way_fall_turn;  // kFree where the seed leaves it
    } cases[] = {
        {{{150, 149}}, {-1, level_frame::kFree, level_frame::kFree}},
        {level_frame::draws_after(1, {{400, 399}, {200, 199}}), {level_frame::kFree, -599, 249}},
    };
    for (const auto& c : cases) {
        frames.commit_new_instances();
        w.insert(kSmackCue, 1);
        random_seed = level_frame::seed_for(c.draws);
        tick();
        EXPECT_FALSE(w.has(kSmackCue));
        std::vector<Sprite*> debris = made_on(kEffectsList, kLayerCollisions);
        ASSERT_EQ(debris.size(), 5u);
        for (const Sprite* piece : debris) {
            EXPECT_EQ(piece->get_x(), 392);
            EXPECT_EQ(piece->get_y(), 310);
            EXPECT_EQ(value(*piece, kEffectsMoveSpeed), -2000);
            expect_debris_look(*piece);
        }
        const std::vector<double> got{value(*debris[0], kEffectsMoveDir), value(*debris[0], kEffectsGravity),
                                      value(*debris[0], kEffectsAngle)};
        EXPECT_EQ(level_frame::pinned_by(got, c.way_fall_turn),
                  level_frame::pinned_by(c.way_fall_turn, c.way_fall_turn));
    }
}

// The scene's cues as a player meets them: "demo_2_0" a Royal's cry at
// 1.5 + r(20)/100 (drawn at its top), "demo_4_1" Black's blow with its puff
// thrown up and to the right of him, "demo_4_0" the hardest blow, which
// shakes the view. The cry is heard from the Royal, the blows from Black:
// each one's offset from the view's middle (544 here) over 22.
TEST_F(ConcernBlackRoomTest, TheScenesCuesAreHeardAndSeen) {
    place(kRoyalList, 400, 300);
    place(kBlack2List, 600, 400);
    struct CueCase {
        StoreKey cue;
        level_frame::Sounds heard;
        double from_x;
        double shake;
        bool puff;
    };
    const CueCase cases[] = {
        {kDemo20Request, {{19, 1.69f, 2}}, 400, 0, false},
        {kDemo4Cue1, {{12, 0.8, 4}}, 600, 0, true},
        {kDemo4Cue0, {{44, 0.6, 4}, {85, 0.75, 0}}, 600, 15, false},
    };
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {12, 19, 44, 85});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();  // the ambient dust's first fall, whose rising mote is on the same layer as the puff
    frames.commit_new_instances();
    for (const CueCase& c : cases) {
        level_frame::TestSoundBank::reset_channels();
        set_value(camera(frames), kScrollShake, 0);
        w.insert(c.cue, 1);
        random_seed = level_frame::seed_for({{20, 19}});
        tick();
        EXPECT_FALSE(w.has(c.cue));
        EXPECT_EQ(level_frame::TestSoundBank::heard(), c.heard);
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  std::vector<double>(c.heard.size(), (static_cast<float>(c.from_x) - 544.0f) / 22.0f));
        EXPECT_EQ(value(camera(frames), kScrollShake), c.shake);
        const std::vector<Sprite*> puffs = made_on(kEffectsList, kLayerFront);
        if (!c.puff) continue;
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(puffs[0]->get_x(), 648);
        EXPECT_EQ(puffs[0]->get_y(), 330);
        EXPECT_EQ(value(*puffs[0], kEffectsMoveDir), -45);
        EXPECT_EQ(value(*puffs[0], kEffectsMoveSpeed), 800);
        EXPECT_EQ(value(*puffs[0], kEffectsSlowDown), 1600);
        // A puff at frame 99 fading from 200 by 350.
        EXPECT_EQ(puffs[0]->get_frame(), 99);
        EXPECT_EQ(value(*puffs[0], kEffectsOpacity), 200);
        EXPECT_EQ(value(*puffs[0], kEffectsSubOpacity), 350);
        frames.commit_new_instances();
    }
}

// The ambient dust falls on its three clocks only while the game runs;
// the rising mote flies at 90 + r(60), drawn after the two specks' places
// (here at its top).
TEST_F(ConcernBlackRoomTest, TheDustFallsOnlyWhileTheGameRuns) {
    set_global(frames, kGlobalPause, 1);
    step();
    EXPECT_TRUE(made(kEffectsList).empty());
    set_global(frames, kGlobalPause, 0);
    random_seed = level_frame::seed_for(level_frame::draws_after(4, {{60, 59}}));
    tick();
    const std::vector<Sprite*> specks = made_on(kEffectsList, kLayerBack);
    ASSERT_EQ(specks.size(), 2u);
    for (const Sprite* speck : specks) expect_dust_look(*speck);
    const std::vector<Sprite*> motes = made_on(kEffectsList, kLayerFront);
    ASSERT_EQ(motes.size(), 1u) << "the rising mote";
    const Sprite& mote = *motes[0];
    EXPECT_EQ(value(mote, kEffectsMoveSpeed), 149);
    EXPECT_EQ(value(mote, kEffectsMoveDir), 90);
    // A speck's frame and size, of its own type, turning by 700, unseen until
    // its own opacity rises.
    EXPECT_EQ(value(mote, kEffectsType), 62);
    EXPECT_EQ(value(mote, kEffectsAngle), 700);
    EXPECT_EQ(mote.get_frame(), 8);
    EXPECT_FLOAT_EQ(mote.get_scaled_width(), 0.1f * static_cast<float>(object_type(kEffectsList).width));
    EXPECT_FLOAT_EQ(mote.get_scaled_height(), 0.1f * static_cast<float>(object_type(kEffectsList).height));
    EXPECT_EQ(mote.blend_color.a, 0);
    EXPECT_EQ(value(mote, kEffectsOpacity), 0);
}

// After the fight the bubbles of speaker 5 follow the actors of id 5,
// counted round them; "scrollar" and "dizz" wait for such an actor.
TEST_F(ConcernBlackRoomTest, TheAftermathFollowsActor5) {
    w.insert(kBlackDeath, 1);
    w.insert(kScrollarCue, 1);
    w.insert(kDizzCue, 1);
    Sprite& b1 = bubble(5);
    Sprite& b2 = bubble(5);
    Sprite& b3 = bubble(5);
    Sprite& other = bubble(4);
    tick();
    EXPECT_TRUE(w.has(kScrollarCue));
    EXPECT_TRUE(w.has(kDizzCue));
    EXPECT_EQ(value(b1, kTextViewX), kOffsetNotTaken);
    reference_object(frames).set_position(100, 50);
    Sprite& first = actor(5, 500, 400);
    set_value(first, kDemoDirection, -1);
    actor(5, 700, 600);
    tick();
    EXPECT_EQ(value(b1, kTextViewX), 250);
    EXPECT_EQ(value(b1, kTextViewY), 200);
    EXPECT_EQ(value(b2, kTextViewX), 450);
    EXPECT_EQ(value(b3, kTextViewX), 250);
    EXPECT_EQ(value(other, kTextViewX), kOffsetNotTaken);
    EXPECT_FALSE(w.has(kScrollarCue));
    EXPECT_EQ(value(camera(frames), kScrollSlideX), 500);
    EXPECT_FALSE(w.has(kDizzCue));
    std::vector<Sprite*> stars;
    for (Sprite* e : made_on(kEffectsList, kLayerFront)) {
        if (e->is_animation("Stars")) stars.push_back(e);
    }
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->get_x(), 480);
    EXPECT_EQ(stars[0]->get_y(), 366);
}

// In "Anger" the Black blows a pair of puffs on frames 7 to 10 only; on
// other frames its clock is not even asked. Each puff is "Smoke 1" played at
// 7 and gone at its end, slowing by 4000. The left puff flies at
// 800 + r(100) way r(45) - 147.5, the right one at 800 + r(100) way
// -32.5 - r(45), the left drawn first; each pair here at the tops of one
// side's draws.
TEST_F(ConcernBlackRoomTest, TheAngerSmokeOnFrames7To10) {
    Sprite& black = place(kBlack2List, 600, 500);
    black.set_animation("Anger");
    const auto timer = static_cast<std::size_t>(LevelTimer::kBlackAngerSmoke);
    for (int frame : {6, 11}) {
        black.force_frame(frame);
        tick();
        EXPECT_TRUE(made_on(kEffectsList, kLayerSprites).empty()) << frame;
        EXPECT_EQ(frames.every_timers[timer], kTimerUnset) << frame;
    }
    black.force_frame(7);
    random_seed = level_frame::seed_for({{100, 99}, {45, 44}});
    tick();
    std::vector<Sprite*> smoke = made_on(kEffectsList, kLayerSprites);
    ASSERT_EQ(smoke.size(), 2u);
    EXPECT_EQ(smoke[0]->get_x(), 568);
    EXPECT_EQ(smoke[1]->get_x(), 632);
    EXPECT_EQ(smoke[0]->get_y(), 468);
    EXPECT_EQ(smoke[1]->get_y(), 468);
    EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 899);
    EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), 44 - 147.5);
    for (const Sprite* puff : smoke) {
        EXPECT_TRUE(puff->is_animation("Smoke 1"));
        EXPECT_EQ(puff->speed, 7);
        EXPECT_EQ(value(*puff, kEffectsAnimDestroy), 1);
        EXPECT_EQ(value(*puff, kEffectsSlowDown), 4000);
    }
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made_on(kEffectsList, kLayerSprites).empty()) << "at most a pair per 0.06 s";

    frames.every_timers[timer] = kTimerUnset;
    random_seed = level_frame::seed_for(level_frame::draws_after(2, {{100, 99}, {45, 44}}));
    tick();
    smoke = made_on(kEffectsList, kLayerSprites);
    ASSERT_EQ(smoke.size(), 2u);
    EXPECT_EQ(value(*smoke[1], kEffectsMoveSpeed), 899);
    EXPECT_EQ(value(*smoke[1], kEffectsMoveDir), -32.5 - 44);
}

class ConcernSyringeTest : public concern_fixture::ConcernTest {
protected:
    ConcernSyringeTest() { in_room("43+"); }
    Sprite& mirrored(int x = 0) { return effect_of_type(54, x, 0); }
};

// The scene plays on every entry; "ended" sends the player by train.
TEST_F(ConcernSyringeTest, TheSceneAndTheTrain) {
    entering("43+");
    tick();
    EXPECT_TRUE(scene_loaded("concern_syringe"));
    EXPECT_TRUE(cutscene_started(1));
    w.insert(kEndedCue, 1);
    tick();
    EXPECT_FALSE(w.has(kEndedCue));
    EXPECT_EQ(p.number(kTookTrain), -1);
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "1,concernb,1+,1,1");
}

// "stepping": Nobel's step on channel index 48, heard from Nobel (his
// offset from the view's middle, 544 here, over 22), and sparks at Nobel.
TEST_F(ConcernSyringeTest, NobelSteps) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {53});
    set_global(frames, kGlobalPanDivisor, 1);
    place(kNobelList, 300, 200);
    w.insert(kSteppingCue, 1);
    // The step's rate (3.1 + r(50)/100) and the spark's direction
    // (-200 - r(300)) drawn at their tops.
    random_seed = level_frame::seed_for({{50, 49}, {300, 299}});
    tick();
    EXPECT_FALSE(w.has(kSteppingCue));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(53), 48);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{53, 3.59f, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(300.0f - 544.0f) / 22.0f}));
    std::vector<Sprite*> sparks = made_on(kEffectsList, kLayerSprites);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->get_x(), 300);
    EXPECT_EQ(sparks[0]->get_y(), 200);
    EXPECT_EQ(value(*sparks[0], kEffectsMoveDir), -499);
    EXPECT_EQ(value(*sparks[0], kEffectsMoveSpeed), -3000);
    expect_debris_look(*sparks[0]);
    frames.commit_new_instances();

    // The next step's spark falls with -400 - r(400) and is turned
    // 50 + r(200), both at their tops.
    w.insert(kSteppingCue, 1);
    random_seed = level_frame::seed_for(level_frame::draws_after(2, {{400, 399}, {200, 199}}));
    tick();
    sparks = made_on(kEffectsList, kLayerSprites);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(value(*sparks[0], kEffectsGravity), -799);
    EXPECT_EQ(value(*sparks[0], kEffectsAngle), 249);
}

struct FadeCase {
    double clock;
    double setting;
    double db;
};

// Channel 47's volume follows the scene's clock and the effects' volume
// setting; once the clock reaches 100 the channel is paused.
TEST_F(ConcernSyringeTest, Channel47FadesWithTheClock) {
    level_frame::TestSoundBank bank;
    bank.add_sound(7);
    tick();
    EXPECT_FALSE(AudioManager::is_channel_playing(47));
    AudioManager::play_sample(7, 47, 1);
    AudioManager::resume_channel(47);
    for (const FadeCase& c : {FadeCase{30, 9, -25}, FadeCase{30, 5, -37}, FadeCase{0, 0, -42}, FadeCase{99, 9, -48}}) {
        put_working(kCutscene, c.clock);
        settings(frames).remove(kSetting3);
        settings(frames).insert(kSetting3, c.setting);
        tick();
        EXPECT_FLOAT_EQ(static_cast<float>(AudioManager::channels[47].volume_db), static_cast<float>(c.db))
            << c.clock << " " << c.setting;
        EXPECT_TRUE(AudioManager::is_channel_playing(47));
    }
    put_working(kCutscene, 100);
    tick();
    EXPECT_FALSE(AudioManager::is_channel_playing(47));
}

// The scene's effects of type 54 take the facing of Nobel number k counted
// round the list; without any Nobel, that of the list's default instance.
TEST_F(ConcernSyringeTest, TheEffectsMirrorNobel) {
    Sprite& e1 = mirrored();
    Sprite& e2 = mirrored();
    Sprite& e3 = mirrored();
    const float w2 = 2.0f * static_cast<float>(e1.get_image_width());
    tick();
    const float default_facing = sign_of(first_sprite(frames, kNobelList).get_scaled_width());
    for (Sprite* e : {&e1, &e2, &e3}) EXPECT_EQ(e->get_scaled_width(), default_facing * w2);

    Sprite& right = place(kNobelList);
    Sprite& left = place(kNobelList);
    left.set_width(-static_cast<float>(left.get_image_width()));
    ASSERT_LT(left.get_scaled_width(), 0);
    tick();
    EXPECT_EQ(e1.get_scaled_width(), w2);
    EXPECT_EQ(e2.get_scaled_width(), -w2);
    EXPECT_EQ(e3.get_scaled_width(), w2);
    EXPECT_TRUE(right.is_visible());
}

// "variable4" shows Nobel, "variable3" hides it; with both, it ends hidden;
// without a type-54 effect its visibility stays.
TEST_F(ConcernSyringeTest, TheEffectsShowAndHideNobel) {
    Sprite& nobel = place(kNobelList);
    nobel.set_visible(false);
    tick();
    EXPECT_FALSE(nobel.is_visible());
    Sprite& shows = mirrored();
    set_value(shows, kEffectsVariable4, 1);
    tick();
    EXPECT_TRUE(nobel.is_visible());
    Sprite& hides = mirrored();
    set_value(hides, kEffectsVariable3, 1);
    tick();
    EXPECT_FALSE(nobel.is_visible());
    Sprite& other_type = effect_of_type(53);
    set_value(other_type, kEffectsVariable4, 1);
    set_value(hides, kEffectsVariable3, 0);
    set_value(shows, kEffectsVariable4, 0);
    tick();
    EXPECT_FALSE(nobel.is_visible()) << "only type 54 counts";
}

}  // namespace concern_black_syringe_test
