#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object199.h"
#include "game/definitions/values/object200.h"
#include "game/definitions/values/object202.h"
#include "game/definitions/values/object210.h"
#include "game/definitions/values/object211.h"
#include "game/definitions/values/object90.h"
#include "game/definitions/values/scroll.h"
#include "game/events/final_area/final_area.h"
#include "game/events/final_area/nightmare_stalks.h"
#include "game/events/mechanics/mechanics.h"
#include "input/key_records.h"
#include "tests/game/events/final_area/final_area_fixture.h"

namespace nightmare_stalks_test {

using final_area_fixture::animation;

// The nightmare of the stalks on the final area's group, its start-up run:
// the veil and the two intro curtains made, the clock at 0 before stage 1.
class StalksTest : public final_area_fixture::FinaleFixture {
protected:
    StalksTest()
        : FinaleFixture({{kObject202List, {animation("Default", 12)}},
                         {kObject162List, {animation("Default", 1), animation("Stalk", 6), animation("Cog", 1)}},
                         {kEffectsList,
                          {animation("Default", 23), animation("Default2", 2), animation("Default3", 30),
                           animation("Grey Leaf", 2), animation("Smoke 2", 4)}}}) {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kLevelMechanics, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        set_flag(frames, LevelFlag::kNightmareStalks, true);
        // As in the game, where a sound asked for at an x is panned toward it.
        set_global(frames, kGlobalPanDivisor, 1);
        w.insert(kNightmareStarted, 0);
        step();
    }

    void at(double stage, double clock) {
        w.set(kNightmareSet, stage);
        w.set(kNightmareClock, clock);
    }
    // One tick with these keys pressed while Left Shift is held in developer mode.
    void step_with_developer_keys(std::initializer_list<SDL_Keycode> keys) {
        set_global(frames, kGlobalDeveloperMode, 1);
        record_key_event(SDLK_LSHIFT, true);
        for (SDL_Keycode k : keys) record_key_event(k, true);
        step();
        input_records.key_count = 0;
    }
    void strike(const char* report) { set_string(player_sprite(frames), kRobinStrInteract, report); }
    const std::string& report() { return string(player_sprite(frames), kRobinStrInteract); }
    // As a tick of the game does first: the instances destroyed in the tick
    // before leave their lists.
    void step() {
        frames.process_destroy_queue();
        FinaleFixture::step();
    }
    std::vector<Sprite*> step_made(int list) {
        frames.process_destroy_queue();
        return FinaleFixture::step_made(list);
    }
    int alive(int list) {
        int n = 0;
        each_instance<FrameObject>(frames, list, [&](FrameObject& o) { n += is_destroyed(o) ? 0 : 1; });
        return n;
    }
    std::vector<Sprite*> frames_of_role(double role) {
        std::vector<Sprite*> out;
        each_instance(frames, kObject202List, [&](Sprite& s) {
            if (!is_destroyed(s) && value(s, kObject202Role) == role) out.push_back(&s);
        });
        return out;
    }
    PatternBackdrop& veil() { return *static_cast<PatternBackdrop*>(frames.list(kObject210List).instance(1)); }
    bool player_frozen() { return value(player_controller(frames), kMotherStop) == 1; }
    // Ticks until the stage number moves on, at most `limit`.
    int ticks_until_next_stage(int limit) {
        const double stage = w.number(kNightmareSet);
        for (int n = 1; n <= limit; ++n) {
            step();
            if (w.number(kNightmareSet) != stage) return n;
        }
        return -1;
    }
};

// ---------------------------------------------------------------------------
// The sequence: set-up, clock, stages, end.

TEST_F(StalksTest, BeforeStageOneTheClockStandsAndOnlyTheVeilLives) {
    ASSERT_EQ(alive(kObject210List), 1);
    ASSERT_EQ(frames_of_role(kIntroCurtain).size(), 2u);
    // The veil hangs from a view's height down, the curtains wait at the
    // view's middle two heights down, all on the back layer.
    const double width = view_width(frames);
    const double height = view_height(frames);
    EXPECT_EQ((std::vector<double>{veil().exact_x, veil().exact_y}), (std::vector<double>{0, height}));
    EXPECT_EQ(layer_index_of(veil()), kLayerBack);
    for (const Sprite* c : frames_of_role(kIntroCurtain)) {
        EXPECT_EQ((std::vector<double>{c->exact_x, c->exact_y}), (std::vector<double>{width * 0.5, height * 2}));
        EXPECT_EQ(layer_index_of(*c), kLayerBack);
    }
    EXPECT_EQ(value(camera(frames), kScrollForceY), global(frames, kGlobalPlayHeight) * 2 - 360);
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(w.number(kNightmareClock), 0);
    EXPECT_EQ(alive(kObject199List), 0) << "no stage started";
    for (Sprite* c : frames_of_role(kIntroCurtain)) {
        EXPECT_FALSE(c->is_visible());
        EXPECT_EQ(value(*c, kObject202Opacity), 0);
    }
}

TEST_F(StalksTest, DeveloperKeyTwoStartsStageOneInTheSameTick) {
    step_with_developer_keys({SDLK_2});
    EXPECT_EQ(w.number(kNightmareSet), 1);
    EXPECT_EQ(alive(kObject199List), 5) << "the bands of stage 1";
    // Band n from the view's height down, 320 less 80 a band, far back.
    double n = 0;
    each_instance<FrameObject>(frames, kObject199List, [&](FrameObject& band) {
        ++n;
        EXPECT_EQ((std::vector<double>{band.exact_x, band.exact_y}),
                  (std::vector<double>{0, 320 - 80 * n + view_height(frames)}))
            << n;
        EXPECT_EQ(layer_index_of(band), kLayerFar);
    });
    EXPECT_EQ(w.number(kNightmareClock), 1) << "and the clock runs on";
    for (Sprite* c : frames_of_role(kIntroCurtain)) EXPECT_TRUE(c->is_visible()) << "the curtains drop";
}

struct EndCase {
    double stage;
    int ticks;  // from the key to the next stage number
};

// Key 9 ends any stage through the reserved values: the fade from 5000,
// the teardown at 5010, the next stage at 5015 (stage 3 at 5165) and, a
// tick later, its start.
TEST_F(StalksTest, KeyNineEndsTheStageThroughTheReservedClockValues) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {119});
    for (const EndCase& c : {EndCase{1, 16}, EndCase{2, 16}, EndCase{3, 166}}) {
        at(c.stage, 0);
        step();
        at(c.stage, 300);
        level_frame::TestSoundBank::reset_channels();
        step_with_developer_keys({SDLK_9});
        EXPECT_EQ(w.number(kNightmareClock), 5001) << c.stage;
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{119, 1, -4}})) << "the change's sound";
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
        EXPECT_EQ(value(camera(frames), kScrollShake), 5) << "and the view shakes";
        EXPECT_EQ(ticks_until_next_stage(200) + 1, c.ticks) << c.stage;
        EXPECT_EQ(w.number(kNightmareSet), c.stage + 1);
        EXPECT_EQ(alive(kObject199List) + alive(kObject200List), 0) << "torn down at 5010";
        EXPECT_TRUE(frames_of_role(kStageFrame).empty()) << c.stage;
        EXPECT_EQ(frames_of_role(kIntroCurtain).size(), 2u) << "the curtains stay";
        step();
        EXPECT_EQ(w.number(kNightmareClock), 1) << "the next stage started";
    }
    EXPECT_EQ(alive(kCloudStripList), 0) << "stage 2's backdrop went with stage 3's start";
}

TEST_F(StalksTest, AChangeOfDreamEndsTheStage150TicksLaterAndClearsTheStalks) {
    at(1, 4000);
    call_mechanics_spark(frames, 1, 640, 1332);
    frames.commit_new_instances();
    w.insert(kStalks, 1);
    w.insert(kStalkFull1, 0.5);
    w.insert(kChangeDream, 0);
    for (int i = 0; i < 149; ++i) step();
    EXPECT_EQ(w.number(kNightmareClock), 4001) << "parked at 4000, then the tick's step";
    EXPECT_TRUE(w.has(kChangeDream));
    const std::vector<Sprite*> smoke = step_made(kEffectsList);
    EXPECT_FALSE(w.has(kChangeDream));
    EXPECT_EQ(w.number(kNightmareClock), 5000);
    EXPECT_FALSE(w.has(kStalks));
    EXPECT_FALSE(w.has(kStalkFull1));
    int pieces = 0;
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (in_range(value(o, kObject162Kind), kKindStalk, kKindStalkRoot)) {
            ++pieces;
            EXPECT_TRUE(is_destroyed(o));
        }
    });
    EXPECT_EQ(pieces, 8) << "seven pieces and the root";
    int puffs = 0;
    for (Sprite* e : smoke) puffs += e->is_animation("Smoke 2") && value(*e, kEffectsMoveDir) == -90 ? 1 : 0;
    EXPECT_EQ(puffs, 8);
}

TEST_F(StalksTest, AfterStageFourTheSequenceEndsOnTheNextTick) {
    at(4, 5164);
    w.insert(kStalkFull1, 1);
    step();
    EXPECT_EQ(w.number(kNightmareSet), 5);
    EXPECT_GE(w.number(kNightmareClock), 8000);
    EXPECT_TRUE(flag(frames, LevelFlag::kNightmareStalks));
    step();
    EXPECT_FALSE(flag(frames, LevelFlag::kNightmareStalks));
    EXPECT_TRUE(w.has(kNoNightmare));
    for (StoreKey gone : {kNightmareSet, kNightmareClock, kNightmareStarted, kStalkFull1, kFinale}) {
        EXPECT_FALSE(w.has(gone)) << gone.text;
    }
    EXPECT_EQ(alive(kObject210List), 0);
    EXPECT_EQ(alive(kObject202List), 0);
}

// ---------------------------------------------------------------------------
// Veil and frame sprites.

// An idle veil schedules its next flash: in stage 4 a flash comes at twice
// the rate and lasts up to twice as long.
TEST_F(StalksTest, TheVeilFlashesMoreOftenInStageFour) {
    for (double stage : {1.0, 4.0}) {
        at(stage, 300);
        // The first wait drawn at the top of its odds, r(600) or r(300) ticks
        // back from the flash's length.
        const int odds = stage == 4 ? 300 : 600;
        random_seed = level_frame::seed_for({{odds, odds - 1}});
        double lowest = 1e9;
        double highest = -1e9;
        for (int i = 0; i < 400; ++i) {
            set_value(veil(), kVeilFlashTicks, 0);
            set_value(veil(), kVeilDarkTicks, 0);
            update_nightmare_veil(frames);
            if (i == 0) { EXPECT_EQ(value(veil(), kVeilFlashTicks), (stage == 4 ? 20 : 10) - (odds - 1)) << stage; }
            lowest = std::min(lowest, value(veil(), kVeilFlashTicks));
            highest = std::max(highest, value(veil(), kVeilFlashTicks));
            EXPECT_FALSE(veil().is_visible());
        }
        if (stage == 4) {
            EXPECT_GE(lowest, 20 - 299);
            EXPECT_GT(highest, 10) << "flashes of up to 20 ticks";
            EXPECT_LE(highest, 20);
        } else {
            EXPECT_LT(lowest, 20 - 299);
            EXPECT_LE(highest, 10);
        }
    }
}

TEST_F(StalksTest, TheVeilCoversTheViewOnlyWhileAStageLives) {
    for (const auto& [clock, x] : {std::pair{4000.0, 0}, std::pair{5000.0, 1300}, std::pair{8000.0, 1300}}) {
        at(2, clock);
        set_value(veil(), kVeilFlashTicks, 5);
        tick();
        EXPECT_EQ(veil().get_x(), x) << clock;
    }
    // A flash: shown with its effect on, and the dark pause after it.
    at(2, 300);
    set_value(veil(), kVeilFlashTicks, 5);
    frames.frame_time += 1;
    random_seed = level_frame::seed_for({{2, 1}});
    update_nightmare_veil(frames);
    EXPECT_EQ(value(veil(), kObject210Strength), 3) << "it shimmers at 2 + r(2), here the top of its draw";
    EXPECT_TRUE(veil().is_visible());
    EXPECT_EQ(veil().flags & FrameObject::kEffectOff, 0u);
    EXPECT_EQ(value(veil(), kVeilFlashTicks), 4);
    EXPECT_EQ(value(veil(), kVeilDarkTicks), 20);
    // The flash's last tick already counts into the dark pause.
    set_value(veil(), kVeilFlashTicks, 0.5);
    update_nightmare_veil(frames);
    EXPECT_FALSE(veil().is_visible());
    EXPECT_NE(veil().flags & FrameObject::kEffectOff, 0u);
    EXPECT_EQ(value(veil(), kVeilDarkTicks), 19);
}

// Each stage start stretches the curtains again; while they drop and the
// wake-up scene is over, the player is given back control on every tick.
// Each drop lands with sounds 120 at 0.85, -6 dB and 63 at 0.7, -9 dB.
TEST_F(StalksTest, TheCurtainsDropAgainAtEachStartAndReleaseThePlayer) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {63, 120});
    for (bool entering : {false, true}) {
        if (entering) w.insert(kBedEntry, 1);
        for (Sprite* c : frames_of_role(kIntroCurtain)) set_value(*c, kObject202Landed, 1);
        level_frame::TestSoundBank::reset_channels();
        at(1, 0);
        int released_ticks = 0;
        std::vector<double> shakes;
        for (int i = 0; i < 3; ++i) {
            set_value(player_controller(frames), kMotherStop, 1);
            set_value(camera(frames), kScrollShake, 0);
            step();
            released_ticks += player_frozen() ? 0 : 1;
            shakes.push_back(value(camera(frames), kScrollShake));
        }
        EXPECT_EQ(shakes, (std::vector<double>{0, 5, 0})) << "the landing shakes the view";
        for (Sprite* c : frames_of_role(kIntroCurtain)) {
            EXPECT_EQ(value(*c, kObject202Landed), 1) << "landed again";
            EXPECT_EQ(c->get_scaled_height(), 2 * c->get_image_height());
            EXPECT_EQ(c->blend_color.a, 255);
        }
        EXPECT_EQ(released_ticks, entering ? 0 : 2) << "the two ticks of the drop";
        EXPECT_EQ(level_frame::TestSoundBank::heard(120), (level_frame::TestSoundBank::Heard{120, 0.85, -6}));
        EXPECT_EQ(level_frame::TestSoundBank::heard(63), (level_frame::TestSoundBank::Heard{63, 0.7, -9}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "neither panned";
        at(0, 0);
    }
}

TEST_F(StalksTest, NoShakeInTheFirstFiftyTicksOfAStage) {
    at(2, 40);
    step();
    const double early = w.number(kNightmareShake);
    EXPECT_EQ(early, 0);
    at(2, 300);
    step();
    EXPECT_LT(w.number(kNightmareShake), 0) << "counted up to 0 and drawn back down";
    EXPECT_EQ(value(camera(frames), kScrollShake), 2);
    // The next shake 10 + r(30) ticks on, here at the top of that draw.
    w.set(kNightmareShake, -0.5);
    random_seed = level_frame::seed_for({{30, 29}});
    update_nightmare_frames(frames);
    EXPECT_EQ(w.number(kNightmareShake), 0.5 - 39);
}

// ---------------------------------------------------------------------------
// Stage 1: the weather.

// Fog rolls in from past the view's right and grey leaves blow across it.
// The fog draws its wait 10 + r(5), its drop r(128) below 296 under the
// view, its spin -100 - r(500) and its speed 2500 + r(800); then the leaf
// its wait 10 + r(10), its drop r(height) under the view, its animation's
// speed 14 + r(5), its way 150 + r(21), its speed 1100 + r(800) and r(2):
// at 1 it falls in along the view's top instead, r(width) across. Each row's
// seed pins some of these draws.
struct WeatherCase {
    level_frame::Draws draws;
    // fog wait, fog drop, fog spin, fog speed, leaf wait, leaf drop, leaf
    // animation speed, leaf way, leaf speed, leaf across (from the view's
    // left for a leaf from the top): NaN where the row leaves the draw free.
    std::vector<double> want;
};

TEST_F(StalksTest, StageOneWeatherBlowsFogAndLeavesInFromTheRight) {
    using level_frame::kFree;
    using level_frame::draws_after;
    using level_frame::kAnyDraw;
    const WeatherCase cases[] = {
        {{{5, 4}, {128, 127}}, {14, 127, kFree, kFree, kFree, kFree, kFree, kFree, kFree, kFree}},
        {draws_after(2, {{500, 499}, {800, 799}}), {kFree, kFree, -599, 3299, kFree, kFree, kFree, kFree, kFree, kFree}},
        {draws_after(4, {{10, 9}, {720, 719}, {5, 4}, {21, kAnyDraw}, {800, kAnyDraw}, {2, 0}}),
         {kFree, kFree, kFree, kFree, 19, 719, 18, kFree, kFree, 1280 + 16}},
        {draws_after(7, {{21, 20}, {800, 799}}), {kFree, kFree, kFree, kFree, kFree, kFree, kFree, 170, 1899, kFree}},
        {draws_after(9, {{2, 1}, {1280, 1279}}), {kFree, kFree, kFree, kFree, kFree, kFree, kFree, kFree, kFree, 1279}},
    };
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    at(1, 300);
    const Sprite& view = reference_object(frames);
    for (const WeatherCase& c : cases) {
        w.set(kNightmareEffect1, -0.5);
        w.set(kNightmareEffect2, -0.5);
        random_seed = level_frame::seed_for(c.draws);
        update_stage_1_weather(frames);
        const std::vector<Sprite*> made_now = made(kEffectsList);
        frames.commit_new_instances();
        ASSERT_EQ(made_now.size(), 2u) << "fog, then a leaf";
        const Sprite& fog = *made_now[0];
        const Sprite& leaf = *made_now[1];
        const bool from_top = leaf.get_x() != 1280 + 16;
        const std::vector<double> got = {0.5 - w.number(kNightmareEffect1),
                                         fog.get_y() - 720.0 - 296,
                                         value(fog, kEffectsAngle),
                                         value(fog, kEffectsMoveSpeed),
                                         0.5 - w.number(kNightmareEffect2),
                                         leaf.get_y() - 720.0,
                                         static_cast<double>(leaf.speed),
                                         value(leaf, kEffectsMoveDir),
                                         value(leaf, kEffectsMoveSpeed),
                                         static_cast<double>(from_top ? leaf.get_x() - view.get_x() : leaf.get_x())};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        EXPECT_EQ(fog.get_x(), 1280 + 640);
        EXPECT_EQ(fog.layer->index, kLayerFront);
        EXPECT_EQ(value(fog, kEffectsMoveDir), 180);
        EXPECT_TRUE(leaf.is_animation("Grey Leaf"));
        EXPECT_EQ(leaf.layer->index, kLayerFront);
    }
}

// The two swinging sprites of stage one's scenery start their sway at
// r(360) each, in the order they are made (frame 11, then 10); here at the
// top of the first draw and one short of it in the second. The scenery's
// places are read with them.
TEST_F(StalksTest, StageOneSwingingSpritesStartAtTheirDrawnPhases) {
    frames.commit_new_instances();
    random_seed = level_frame::seed_for({{360, 359}, {360, 358}});
    build_stage_1_scenery(frames);
    std::vector<double> phases;
    // Every scenery sprite stands on the far layer, by its frame: the
    // stage's frames 7 and 8 mid-view 628 below a view's height, the
    // swinging 11 and 10 at 1108 and 960 400 below it, 9 at 970 418 below.
    const double mid = view_width(frames) * 0.5;
    const double height = view_height(frames);
    const std::vector<std::vector<double>> places = {
        {7, mid, height + 628}, {8, mid, height + 628}, {11, 1108, height + 400}, {10, 960, height + 400},
        {9, 970, height + 418}};
    std::vector<std::vector<double>> placed;
    for (const Sprite* s : made(kObject202List)) {
        if (value(*s, kObject202Role) == kSwingingSprite) phases.push_back(value(*s, kObject202Phase));
        placed.push_back({double(s->get_frame()), s->exact_x, s->exact_y});
        EXPECT_EQ(layer_index_of(*s), kLayerFar);
    }
    EXPECT_EQ(phases, (std::vector<double>{359, 358}));
    EXPECT_EQ(placed, places);
}

// ---------------------------------------------------------------------------
// Stage 1: the nut.

class StalksStage1Test : public StalksTest {
protected:
    StalksStage1Test() {
        sounds.hear(frames, {30});
        at(1, 0);
        step();
        at(1, 150);
        step();
        w.insert(kStalkFull1, 0);
    }
    FrameObject* nut() {
        return first_instance_where(frames, kObject162List, [](const Sprite& o) {
            return value(o, kObject162LinkId) == -557 && !is_destroyed(o);
        });
    }
    level_frame::TestSoundBank sounds;
};

// The stalk grows with a nut at its foot and sound 30 at 1.35, -6 dB.
TEST_F(StalksStage1Test, TheStalkGrowsWithANutAtItsFoot) {
    EXPECT_EQ(level_frame::TestSoundBank::heard(30), (level_frame::TestSoundBank::Heard{30, 1.35, -6}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
    EXPECT_EQ(w.number(kNightmareClock), 161);
    EXPECT_EQ(w.number(kStalks), 1);
    ASSERT_NE(nut(), nullptr);
    EXPECT_EQ(value(*nut(), kObject162LinkId), -557);
    EXPECT_EQ((std::vector<int>{nut()->get_x(), nut()->get_y()}),
              (std::vector<int>{static_cast<int>(view_width(frames) * 0.5), 1344}))
        << "at the stalk's foot, mid-view";
    EXPECT_EQ(layer_index_of(*nut()), kLayerSprites);
    int pieces = 0;
    each_instance(frames, kObject162List, [&](Sprite& o) { pieces += is_object162_kind(o, kKindStalk) ? 1 : 0; });
    EXPECT_EQ(pieces, 7);
    // The swing sparks on the back layer at its first free part's x, r(9)
    // from 4 above its y: here at the top of that draw (the tick's one draw
    // before it free).
    frames.every_timers.assign(frames.every_timers.size(), kTimerUnset);
    random_seed = level_frame::seed_for(level_frame::draws_after(1, {{9, 8}}));
    std::vector<Sprite*> sparks = step_made(kEffectsList);
    std::erase_if(sparks, [](const Sprite* e) { return !e->is_animation("Default3"); });
    ASSERT_EQ(sparks.size(), 1u);
    const Sprite* swung = first_instance_where(frames, kObject162List, [](const Sprite& o) {
        return is_object162_kind(o, kKindPart) && value(o, kObject162HangPointInUse) == 0;
    });
    ASSERT_NE(swung, nullptr);
    EXPECT_EQ(layer_index_of(*sparks[0]), kLayerBack);
    EXPECT_EQ(sparks[0]->get_x(), swung->get_x());
    EXPECT_EQ(sparks[0]->get_y(), swung->get_y() - 4 + 8);
    EXPECT_EQ(sparks[0]->get_frame(), 25);
    EXPECT_EQ((std::vector<double>{value(*sparks[0], kEffectsAngle), value(*sparks[0], kEffectsResize)}),
              (std::vector<double>{400, -40}));
}

TEST_F(StalksStage1Test, AStrikeFillsTheStalkForItsCountAndASecondAddsNothing) {
    strike("-557,roadblock");
    step();
    EXPECT_EQ(report(), "");
    EXPECT_EQ(w.number(kWrenchStalk), 1);
    for (int i = 0; i < 4; ++i) step();
    strike("-557,roadblock");
    step();
    EXPECT_EQ(report(), "") << "emptied all the same";
    EXPECT_EQ(w.number(kWrenchStalk), 6) << "the running count goes on";
    for (int i = 0; i < 4; ++i) step();
    EXPECT_FALSE(w.has(kWrenchStalk));
    // The count's last tick already sinks.
    EXPECT_NEAR(w.number(kStalkFull1), 10 * 0.22 / 60 - 0.025 / 60, 1e-12);
    step();
    EXPECT_NEAR(w.number(kStalkFull1), 10 * 0.22 / 60 - 2 * 0.025 / 60, 1e-12) << "sinks without strikes";
    strike("-430,roadblock,1");
    step();
    EXPECT_EQ(report(), "-430,roadblock,1") << "a cog's report is not the nut's";
}

TEST_F(StalksStage1Test, AFullStalkTakesTheNutAndThePlayer) {
    w.set(kStalkFull1, 0.999);
    strike("-557,roadblock");
    step();
    EXPECT_EQ(nut(), nullptr);
    EXPECT_TRUE(player_frozen());
    EXPECT_EQ(value(player_controller(frames), kMotherAniLock), 0);
    EXPECT_EQ(w.number(kStalkFull1), 1);
    set_value(player_controller(frames), kMotherStop, 0);
    step();
    EXPECT_FALSE(player_frozen()) << "once";
    EXPECT_EQ(w.number(kStalkFull1), 1) << "a full stalk stays full";
}

// ---------------------------------------------------------------------------
// Stages 2 and 3: the tesla stalks and the cogs.

struct TeslaCase {
    bool key;
    double start;
    double after;
};

TEST_F(StalksTest, ATeslaStalkFillsOnlyWhileItsKeyIsThere) {
    at(2, 300);
    for (const TeslaCase& c : {TeslaCase{true, 0.5, 0.5 + 0.09 / 60}, TeslaCase{false, 0.5, 0.5 - 0.02 / 60},
                               TeslaCase{false, 1, 1}, TeslaCase{true, 1, 1}, TeslaCase{false, 0, 0}}) {
        w.remove(kStalkFull1);
        w.insert(kStalkFull1, c.start);
        w.remove(kStalkFull2);
        frames.working().remove("tesla_1");
        if (c.key) frames.working().insert_double("tesla_1", 1);
        update_stage_2_teslas(frames);
        EXPECT_NEAR(w.number(kStalkFull1), c.after, 1e-12) << c.key << " " << c.start;
        EXPECT_FALSE(w.has(kStalkFull2)) << "an absent stalk stays absent";
    }
    w.insert(kStalkFull2, 1);
    w.set(kStalkFull1, 1);
    for (int i = 0; i < 2; ++i) {
        set_value(player_controller(frames), kMotherStop, 0);
        update_stage_2_teslas(frames);
        EXPECT_TRUE(player_frozen()) << "on every tick while both are full";
    }
}

// At 75 the two stalks grow at 35 and 65 percent of the view with a tesla
// anchor each; at 200 the host comes down in the middle, facing left.
TEST_F(StalksTest, StageTwoGrowsTwoAnchoredStalksThenReleasesTheHost) {
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    at(2, 75);
    w.remove(kStalks);
    level_frame::TestSoundBank sounds;
    sounds.add_sound(30);
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    update_stage_2(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (std::vector<level_frame::TestSoundBank::Heard>{{30, 1.35, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
    EXPECT_EQ(w.number(kNightmareClock), 160);
    EXPECT_EQ(w.number(kStalks), 2);
    const auto anchor_channels = [&] {
        std::vector<double> channels;
        for (Sprite* a : made(kObject162List)) {
            if (!is_object162_kind(*a, kKindTeslaCoil)) continue;
            channels.push_back(value(*a, kObject162TeslaChannel));
            EXPECT_EQ(value(*a, kObject162CoilElecvator), 256);
            EXPECT_EQ(a->layer->name, "Back");
        }
        return channels;
    };
    EXPECT_EQ(anchor_channels(), (std::vector<double>{1, 2}));
    update_stage_2(frames);
    EXPECT_EQ(anchor_channels(), (std::vector<double>{1, 2})) << "the stalks grow once";

    w.set(kNightmareClock, 200);
    update_stage_2(frames);
    EXPECT_EQ(w.number(kNightmareClock), 210);
    const std::vector<Sprite*> npcs = made(kNpcList);
    ASSERT_EQ(npcs.size(), 1u);
    EXPECT_EQ(value(*npcs[0], kNpcType), kFinaleEnemyFourth);
    EXPECT_EQ(npcs[0]->get_x(), 640);
    EXPECT_EQ(npcs[0]->get_y(), 720 - 128);
    EXPECT_EQ(layer_index_of(*npcs[0]), kLayerCollisions);
    EXPECT_EQ(value(*npcs[0], kNpcDirection), -1);
}

// The second stage's scenery on the far layer: sprite 5 in the middle, 594
// below the dream view's top; the two stage frames (3 and 4) doubled, 636
// below it; the pattern backdrop from 64 left of the view, 128 wider than
// it and 16 short of the view's height.
TEST_F(StalksTest, StageTwoSceneryFramesTheView) {
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    set_global(frames, kGlobalViewHeight, 700);
    build_stage_2_scenery(frames);
    const std::vector<Sprite*> sprites = made(kObject202List);
    ASSERT_EQ(sprites.size(), 3u);
    struct Expected {
        int y;
        int frame;
        double role;
    };
    const Expected expected[] = {{720 + 594, 5, kStageSprite5}, {720 + 636, 3, kStageFrame}, {720 + 636, 4, kStageFrame}};
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = *sprites[i];
        EXPECT_EQ(s.get_x(), 640) << i;
        EXPECT_EQ(s.get_y(), expected[i].y) << i;
        EXPECT_EQ(s.get_frame(), expected[i].frame) << i;
        EXPECT_EQ(value(s, kObject202Role), expected[i].role) << i;
        EXPECT_EQ(s.layer, &frames.layer(kLayerFar)) << i;
        const float scale = expected[i].role == kStageFrame ? 2 : 1;
        EXPECT_EQ(s.get_scaled_width(), scale * s.get_image_width()) << i;
        EXPECT_EQ(s.get_scaled_height(), scale * s.get_image_height()) << i;
    }
    const std::vector<PatternBackdrop*> backdrops = made<PatternBackdrop>(kCloudStripList);
    ASSERT_EQ(backdrops.size(), 1u);
    EXPECT_EQ(backdrops[0]->get_x(), -64);
    EXPECT_EQ(backdrops[0]->get_y(), 720);
    EXPECT_EQ(backdrops[0]->width, 1280 + 128);
    EXPECT_EQ(backdrops[0]->height, 700 - 16);
    EXPECT_EQ(backdrops[0]->layer, &frames.layer(kLayerFar));
}

// Every tick the stage frames sway 1.5 degrees either side at 50 degrees a
// second, and sprite 5 turns its phase on at the back of its layer; from
// clock 25 it shows, fading in at 50 percent a second to 100 and swaying a
// quarter turn ahead of the frames.
TEST_F(StalksTest, StageTwoFramesSwayAndSpriteFiveFadesInFrom25) {
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    build_stage_2_scenery(frames);
    frames.commit_new_instances();
    Sprite& sprite5 = *frames_of_role(kStageSprite5)[0];
    Sprite& frame = *frames_of_role(kStageFrame)[0];
    sprite5.set_visible(false);
    sprite5.move_to_front();
    set_value(sprite5, kObject202Phase, 60);
    set_value(frame, kObject202Phase, 180);
    const double step_phase = 50.0 / 60;
    at(2, 24);
    update_stage_2(frames);
    EXPECT_FLOAT_EQ(frame.get_angle(), 1.5f) << "at its phase before the step";
    EXPECT_DOUBLE_EQ(value(frame, kObject202Phase), 180 + step_phase);
    EXPECT_DOUBLE_EQ(value(sprite5, kObject202Phase), 60 + step_phase);
    EXPECT_EQ(sprite5.get_index_in_layer(), 1) << "at the back";
    EXPECT_FALSE(sprite5.is_visible()) << "not before 25";
    EXPECT_EQ(value(sprite5, kObject202Opacity), 0);

    at(2, 25);
    update_stage_2(frames);
    EXPECT_TRUE(sprite5.is_visible());
    EXPECT_DOUBLE_EQ(value(sprite5, kObject202Opacity), step_phase);
    EXPECT_NEAR(sprite5.get_angle(), 1.5 * sin_degrees(60 + 2 * step_phase), 1e-5);
    EXPECT_EQ(sprite5.blend_color.a, 2);
    set_value(sprite5, kObject202Opacity, 99.5);
    update_stage_2(frames);
    EXPECT_EQ(value(sprite5, kObject202Opacity), 100);
    EXPECT_EQ(sprite5.blend_color.a, 255);
}

// An anchor rides on its stalk's charged piece; once the piece reports a
// state above 1 the anchor goes, with its own bolts only.
TEST_F(StalksTest, AnAnchorRidesItsStalkAndGoesWithItsBoltsWhenItLetsGo) {
    at(2, 300);
    Sprite& piece = place(kObject162List, 300, 700);
    set_value(piece, kObject162Kind, kKindStalk);
    set_value(piece, kObject162StalkNumber, 1);
    set_value(piece, kObject162StalkState, 1);
    Sprite& anchor = place(kObject162List, 0, 0);
    set_value(anchor, kObject162Kind, kKindTeslaCoil);
    set_value(anchor, kObject162TeslaChannel, 1);
    set_value(anchor, kObject162Id, 5);
    Sprite& piece2 = place(kObject162List, 900, 650);
    set_value(piece2, kObject162Kind, kKindStalk);
    set_value(piece2, kObject162StalkNumber, 2);
    set_value(piece2, kObject162StalkState, 1);
    Sprite& other = place(kObject162List, 0, 0);
    set_value(other, kObject162Kind, kKindTeslaCoil);
    set_value(other, kObject162TeslaChannel, 2);
    Sprite& bolt = place(kEffectsList, 0, 0);
    set_value(bolt, kEffectsType, kTeslaBoltEffect);
    set_value(bolt, kEffectsVariable, 5);
    Sprite& stranger = place(kEffectsList, 0, 0);
    set_value(stranger, kEffectsType, kTeslaBoltEffect);
    set_value(stranger, kEffectsVariable, 6);
    update_stage_2_teslas(frames);
    EXPECT_EQ(anchor.exact_x, 300);
    EXPECT_EQ(anchor.exact_y, 700);
    EXPECT_EQ(other.exact_x, 900) << "each on its own stalk";
    EXPECT_FALSE(is_destroyed(anchor));

    set_value(piece, kObject162StalkState, 2);
    update_stage_2_teslas(frames);
    EXPECT_TRUE(is_destroyed(anchor));
    EXPECT_TRUE(is_destroyed(bolt));
    EXPECT_FALSE(is_destroyed(stranger)) << "another anchor's bolt";
    EXPECT_FALSE(is_destroyed(other)) << "the other stalk's anchor";
}

// Between clock 40 and 5000 the countdowns bring shards up from below the
// view and streaks in from its right; the shards swing as they rise and go
// once above the view, the streaks once past its left edge.
TEST_F(StalksTest, ShardsRiseSwingingAndStreaksSlideInFromTheRight) {
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    at(2, 100);
    // The draws in their order: the near shard's wait, x, frame, swing
    // speed and rise; the streak's wait, y, width, speed and opacity. The
    // second seed takes the shard's wait and rise and the streak's wait,
    // width and opacity to their tops (a seed past the search's reach,
    // replayed below); the others the shard's x, its swing and the streak's
    // y, and the streak's speed. "Default3" runs a frame past the streak's
    // 24, so that a later frame would show.
    Sprite& plain = place(kEffectsList);
    plain.set_animation("Default3");
    plain.force_frame(24);
    const float made_width = plain.get_scaled_width();
    std::vector<Sprite*> made_now;
    using level_frame::draws_after;
    using level_frame::kAnyDraw;
    constexpr std::uint32_t kTopsSeed = 418763364u;
    const std::uint32_t seeds[] = {
        9u,
        kTopsSeed,
        level_frame::seed_for(draws_after(1, {{1280, 1279}})),
        level_frame::seed_for(draws_after(3, {{360, 359}, {400, kAnyDraw}, {20, kAnyDraw}, {64, 63}})),
        level_frame::seed_for(draws_after(8, {{800, 799}})),
    };
    for (const std::uint32_t seed : seeds) {
        SCOPED_TRACE(seed);
        frames.commit_new_instances();
        w.set(kNightmareEffect1, -0.5);
        w.set(kNightmareEffect2, -2);
        w.set(kNightmareEffect3, -0.5);
        random_seed = seed;
        const int wait1 = random(5);
        const int x = random(1280);
        const int frame = random(2);
        const int swing = random(360);
        const int rise = random(400);
        const int wait3 = random(20);
        const int low = random(64);
        const int wider = random(64);
        const int speed = random(800);
        const int opacity = random(61);
        if (seed == kTopsSeed) {
            EXPECT_EQ((std::vector<int>{wait1, rise, wait3, wider, opacity}), (std::vector<int>{4, 399, 19, 63, 60}));
        }
        random_seed = seed;
        update_stage_2_shards(frames);
        EXPECT_EQ(w.number(kNightmareEffect1), 0.5 - 10 - wait1);
        EXPECT_EQ(w.number(kNightmareEffect2), -1);
        EXPECT_EQ(w.number(kNightmareEffect3), 0.5 - 20 - wait3);
        made_now = made(kEffectsList);
        ASSERT_EQ(made_now.size(), 2u) << "a near shard and a streak";
        const Sprite& shard = *made_now[0];
        EXPECT_EQ(value(shard, kEffectsType), kDreamShardEffect);
        EXPECT_EQ(shard.get_x(), x);
        EXPECT_EQ(shard.get_y(), 720 * 2 + 32);
        EXPECT_EQ(shard.layer->index, 6);
        EXPECT_EQ(shard.get_frame(), 22 + frame);
        EXPECT_EQ(value(shard, kEffectsVariable), x);
        EXPECT_EQ(value(shard, kEffectsVariable3), 360 + swing);
        EXPECT_EQ(value(shard, kEffectsVariable4), 800 + rise);
        EXPECT_EQ(shard.blend_color.a, 204);
        EXPECT_EQ(shard.get_scaled_width() < 0, shard.get_x() > 640) << "mirrored right of the centre";
        const Sprite& streak = *made_now[1];
        EXPECT_EQ(value(streak, kEffectsType), kDreamStreakEffect);
        EXPECT_EQ(streak.get_x(), 1280 + 128);
        EXPECT_EQ(streak.get_y(), 720 + low);
        EXPECT_EQ(streak.layer->index, 0);
        EXPECT_EQ(streak.get_frame(), 24);
        EXPECT_EQ(streak.get_scaled_width(), made_width + wider);
        EXPECT_EQ(value(streak, kEffectsMoveDir), 180);
        EXPECT_EQ(value(streak, kEffectsMoveSpeed), 800 + speed);
        EXPECT_EQ(streak.blend_color.a, static_cast<int>((40 + opacity) / 100.0 * 255));
    }
    // The far shard, due alone: the next in 15 + r(10) ticks, low on the far
    // layer and fainter, rising at 300 + r(400); here the wait and the rise
    // at the tops of their draws.
    frames.commit_new_instances();
    w.set(kNightmareEffect1, -10);
    w.set(kNightmareEffect2, -0.5);
    w.set(kNightmareEffect3, -10);
    random_seed = level_frame::seed_for({{10, 9}, {1280, kAnyDraw}, {2, kAnyDraw}, {360, kAnyDraw}, {400, 399}});
    update_stage_2_shards(frames);
    EXPECT_EQ(w.number(kNightmareEffect2), 0.5 - 15 - 9);
    const std::vector<Sprite*> far = made(kEffectsList);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(value(*far[0], kEffectsType), kDreamShardEffect);
    EXPECT_EQ(far[0]->get_y(), 720 * 2 - 64);
    EXPECT_EQ(far[0]->layer->index, kLayerFar);
    EXPECT_EQ(far[0]->blend_color.a, 153);
    EXPECT_EQ(value(*far[0], kEffectsVariable4), 300 + 399);

    frames.commit_new_instances();
    at(2, 5000);
    Sprite& rising = *made_now[0];
    set_value(rising, kEffectsVariable, 500);
    set_value(rising, kEffectsVariable2, 0);
    set_value(rising, kEffectsVariable3, 540);
    set_value(rising, kEffectsVariable4, 600);
    rising.set_y(1000);
    update_stage_2_shards(frames);
    EXPECT_TRUE(made(kEffectsList).empty()) << "none from 5000";
    EXPECT_DOUBLE_EQ(value(rising, kEffectsVariable2), 9);
    EXPECT_NEAR(rising.exact_x, 500 + rising.get_image_width() * sin_degrees(9), 1);
    EXPECT_EQ(rising.exact_y, 1000 - 10);
    EXPECT_NEAR(std::fmod(rising.get_angle() + 360.0, 360.0), 360 + 22 * sin_degrees(9 - 90), 1e-3) << "swung back";

    Sprite& passed = *made_now[1];
    passed.set_x(reference_object(frames).get_x() - passed.get_scaled_width() - 100);
    rising.set_y(reference_object(frames).get_y() - 100);
    update_stage_2_shards(frames);
    EXPECT_TRUE(is_destroyed(passed)) << passed.get_x() << " " << reference_object(frames).get_x() << " "
                                      << passed.get_scaled_width();
    EXPECT_TRUE(is_destroyed(rising)) << "risen above the view " << rising.get_y() << " "
                                      << reference_object(frames).get_y();
}

// At 75 the third stage's stalks grow at 30 and 70 percent of the view
// with a cog at each foot, struck by its own id; at 200 the host comes.
TEST_F(StalksTest, StageThreeGrowsCoggedStalksThenReleasesTheHost) {
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    at(3, 75);
    w.remove(kStalks);
    level_frame::TestSoundBank sounds;
    sounds.add_sound(30);
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    update_stage_3(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (std::vector<level_frame::TestSoundBank::Heard>{{30, 1.35, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
    EXPECT_EQ(w.number(kNightmareClock), 160);
    EXPECT_EQ(w.number(kStalks), 2);
    std::vector<std::pair<double, int>> cogs;
    for (Sprite* c : made(kObject162List)) {
        if (!is_object162_kind(*c, kKindValve)) continue;
        cogs.emplace_back(value(*c, kObject162LinkId), c->get_x());
        EXPECT_EQ(c->get_y(), 1328);
        EXPECT_EQ(layer_index_of(*c), kLayerSprites);
        EXPECT_TRUE(c->is_animation("Cog"));
    }
    EXPECT_EQ(cogs, (std::vector<std::pair<double, int>>{{-430, 384}, {-431, 896}}));

    w.set(kNightmareClock, 200);
    update_stage_3(frames);
    EXPECT_EQ(w.number(kNightmareClock), 210);
    const std::vector<Sprite*> npcs = made(kNpcList);
    ASSERT_EQ(npcs.size(), 1u);
    EXPECT_EQ(value(*npcs[0], kNpcType), kFinaleEnemyFourth);
    EXPECT_EQ(npcs[0]->get_x(), 640);
    EXPECT_EQ(npcs[0]->get_y(), 720 + 480);
}

// From 25 the orbiter shows, lands at twice its image size with one shake
// and circles 64 pixels round a point 400 below the dream view's top.
TEST_F(StalksTest, TheOrbiterLandsOnceAndCirclesTheMiddle) {
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    build_stage_3_scenery(frames);
    frames.commit_new_instances();
    std::vector<Sprite*> orbiters = frames_of_role(kOrbiter);
    ASSERT_EQ(orbiters.size(), 1u);
    Sprite& orbiter = *orbiters[0];
    orbiter.set_visible(false);
    at(3, 25);
    set_value(camera(frames), kScrollShake, 0);
    update_stage_3(frames);
    const double phase = 20.0 / 60;
    EXPECT_TRUE(orbiter.is_visible());
    EXPECT_DOUBLE_EQ(value(orbiter, kObject202Phase), phase);
    EXPECT_NEAR(orbiter.exact_x, 640 + cos_degrees(phase) * 64, 1e-6);
    EXPECT_NEAR(orbiter.exact_y, 720 + 400 + sin_degrees(phase) * 64, 1e-6);
    EXPECT_EQ(orbiter.get_scaled_height(), 2 * orbiter.get_image_height());
    EXPECT_EQ(value(orbiter, kObject202Opacity), 100);
    EXPECT_EQ(orbiter.blend_color.a, 255);
    EXPECT_EQ(value(orbiter, kObject202Landed), 1);
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);

    set_value(camera(frames), kScrollShake, 0);
    update_stage_3(frames);
    EXPECT_EQ(value(camera(frames), kScrollShake), 0) << "one landing";
    EXPECT_DOUBLE_EQ(value(orbiter, kObject202Phase), 2 * phase);

    at(3, 4000);
    update_stage_3(frames);
    EXPECT_DOUBLE_EQ(value(orbiter, kObject202Phase), 2 * phase) << "parked";
}

// The third stage's scenery: the turning backdrop on the far layer, then
// overlay b (a quarter turn behind) and overlay a on the front layer, all
// three over the whole view, unseen and at a pattern scale of 2; the
// orbiter (frame 6) 428 below the dream view's top and the stage frame
// (frame 12) 626 below it, both doubled in the middle of the view.
TEST_F(StalksTest, StageThreeSceneryLaysTheBackdropOverlaysAndFrames) {
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    build_stage_3_scenery(frames);
    std::vector<PatternBackdrop*> patterns = made<PatternBackdrop>(kObject200List);
    ASSERT_EQ(patterns.size(), 1u);
    EXPECT_EQ(patterns[0]->layer, &frames.layer(kLayerFar));
    const std::vector<PatternBackdrop*> overlays = made<PatternBackdrop>(kTitlePatternList);
    ASSERT_EQ(overlays.size(), 2u);
    EXPECT_EQ(value(*overlays[0], kObject211Overlay), kOverlayB);
    EXPECT_EQ(value(*overlays[0], kObject211SwayPhase), -90);
    EXPECT_EQ(value(*overlays[1], kObject211Overlay), kOverlayA);
    EXPECT_EQ(value(*overlays[1], kObject211SwayPhase), 0);
    patterns.insert(patterns.end(), overlays.begin(), overlays.end());
    for (const PatternBackdrop* p : patterns) {
        EXPECT_EQ(p->get_x(), 0);
        EXPECT_EQ(p->get_y(), 720);
        EXPECT_EQ(p->width, 1280);
        EXPECT_EQ(p->height, 720);
        EXPECT_EQ(p->blend_color.a, 0);
        EXPECT_EQ(p->pattern_scale_x, 2);
        EXPECT_EQ(p->pattern_scale_y, 2);
    }
    EXPECT_EQ(overlays[0]->layer, &frames.layer(kLayerFront));
    EXPECT_EQ(overlays[1]->layer, &frames.layer(kLayerFront));

    const std::vector<Sprite*> sprites = made(kObject202List);
    ASSERT_EQ(sprites.size(), 2u);
    const std::pair<int, double> expected[] = {{720 + 428, kOrbiter}, {720 + 626, kStageFrame}};
    const int frames_shown[] = {6, 12};
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = *sprites[i];
        EXPECT_EQ(s.get_x(), 640) << i;
        EXPECT_EQ(s.get_y(), expected[i].first) << i;
        EXPECT_EQ(value(s, kObject202Role), expected[i].second) << i;
        EXPECT_EQ(s.get_frame(), frames_shown[i]) << i;
        EXPECT_EQ(s.get_scaled_width(), 2 * s.get_image_width()) << i;
        EXPECT_EQ(s.get_scaled_height(), 2 * s.get_image_height()) << i;
        EXPECT_EQ(s.layer, &frames.layer(kLayerFar)) << i;
    }
}

struct FadeCase {
    double clock;
    std::uint8_t alpha;
};

// The backdrop fades in from clock 20 to 45 and stays shown to 5000; its
// angle wraps at 360 and its offset at 512, both handed to its pattern.
TEST_F(StalksTest, StageThreeBackdropFadesInTurningAndScrolling) {
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    build_stage_3_scenery(frames);
    PatternBackdrop& backdrop = *made<PatternBackdrop>(kObject200List)[0];
    frames.commit_new_instances();
    for (const FadeCase& c : {FadeCase{19, 7}, FadeCase{20, 0}, FadeCase{32.5, 127}, FadeCase{44, 244}, FadeCase{45, 255},
                              FadeCase{4999, 255}, FadeCase{5000, 7}}) {
        at(3, c.clock);
        backdrop.blend_color.a = 7;
        update_stage_3_backdrops(frames);
        EXPECT_EQ(backdrop.blend_color.a, c.alpha) << c.clock;
    }
    set_value(backdrop, kObject200Angle, 365);
    set_value(backdrop, kObject200Offset, 515);
    update_stage_3_backdrops(frames);
    EXPECT_EQ(value(backdrop, kObject200Angle), 5);
    EXPECT_EQ(value(backdrop, kObject200Offset), 3);
    EXPECT_EQ(backdrop.pattern_angle, 5);
    EXPECT_EQ(backdrop.pattern_offset_x, 3);
    set_value(backdrop, kObject200Angle, 359);
    update_stage_3_backdrops(frames);
    EXPECT_EQ(backdrop.pattern_angle, 359) << "not wrapped below 360";
}

struct OverlayCase {
    double overlay;
    double opacity;
    double phase;
    double opacity_after;  // and on the next tick
    double phase_after;
    std::uint8_t alpha;
};

// Overlay a sways at 50 degrees a second and fades in at 60 percent a
// second until it reaches 25; overlay b at 60 and 20 until 12; a phase
// past 360 comes round.
TEST_F(StalksTest, StageThreeOverlaysSwayAndFadeInToTheirOpacity) {
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    build_stage_3_scenery(frames);
    const std::vector<PatternBackdrop*> overlays = made<PatternBackdrop>(kTitlePatternList);
    frames.commit_new_instances();
    at(3, 100);
    for (const OverlayCase& c : {OverlayCase{kOverlayA, 24.5, 10, 25.5, 10 + 50.0 / 60, 65},
                                 OverlayCase{kOverlayB, 11.9, 359.5, 11.9 + 20.0 / 60, 0.5, 31},
                                 OverlayCase{kOverlayA, 30, 0, 30, 50.0 / 60, 76}}) {
        SCOPED_TRACE(c.overlay);
        PatternBackdrop& o = *overlays[c.overlay == kOverlayB ? 0 : 1];
        set_value(o, kObject211Opacity, c.opacity);
        set_value(o, kObject211SwayPhase, c.phase);
        update_stage_3_backdrops(frames);
        EXPECT_NEAR(value(o, kObject211Opacity), c.opacity_after, 1e-9);
        EXPECT_NEAR(value(o, kObject211SwayPhase), c.phase_after, 1e-9);
        EXPECT_EQ(o.blend_color.a, c.alpha);
        update_stage_3_backdrops(frames);
        EXPECT_NEAR(value(o, kObject211Opacity), c.opacity_after, 1e-9) << "no further";
    }
}

class StalksStage3Test : public StalksTest {
protected:
    StalksStage3Test() {
        at(3, 75);
        step();
        w.insert(kStalkFull1, 0);
        w.insert(kStalkFull2, 0);
    }
    int cogs() {
        int n = 0;
        each_instance(frames, kObject162List, [&](Sprite& o) {
            n += is_object162_kind(o, kKindValve) && !is_destroyed(o) ? 1 : 0;
        });
        return n;
    }
};

TEST_F(StalksStage3Test, CogStrikesDriveTheirStalksOneReportATick) {
    ASSERT_EQ(cogs(), 2);
    EXPECT_EQ(w.number(kStalks), 2);
    strike("-431,roadblock,1");
    update_stage_3_cogs(frames);
    EXPECT_EQ(report(), "");
    EXPECT_EQ(w.number(kCogStalk2), 9);
    EXPECT_FALSE(w.has(kCogStalk1));
    EXPECT_NEAR(w.number(kStalkFull2), 0.2 / 60, 1e-12);
    EXPECT_EQ(w.number(kStalkFull1), 0) << "the other sinks, held at 0";
    for (int i = 0; i < 4; ++i) update_stage_3_cogs(frames);
    strike("-431,roadblock,1");
    update_stage_3_cogs(frames);
    EXPECT_EQ(w.number(kCogStalk2), 9) << "a second strike restarts the count";
    for (int i = 0; i < 20; ++i) update_stage_3_cogs(frames);
    EXPECT_FALSE(w.has(kCogStalk2));
    EXPECT_NEAR(w.number(kStalkFull2), 15 * 0.2 / 60 - 12 * 0.025 / 60, 1e-12);
}

TEST_F(StalksStage3Test, BothStalksExactlyFullTakeTheCogsAndThePlayerOnce) {
    w.set(kStalkFull1, 1);
    w.set(kStalkFull2, 0.9);
    update_stage_3_cogs(frames);
    EXPECT_EQ(cogs(), 2) << "one full is not enough";
    EXPECT_EQ(w.number(kStalkFull1), 1) << "the full one stays";
    w.set(kStalkFull2, 1);
    update_stage_3_cogs(frames);
    EXPECT_EQ(cogs(), 0);
    EXPECT_TRUE(player_frozen());
    set_value(player_controller(frames), kMotherStop, 0);
    frames.process_destroy_queue();
    update_stage_3_cogs(frames);
    EXPECT_FALSE(player_frozen()) << "nothing more once the cogs are gone";
}

// ---------------------------------------------------------------------------
// Stage 4 and the change of stage.

struct MoteCase {
    double clock;
    double countdown;
    bool mote;
};

TEST_F(StalksTest, MotesOnlyBetween150And5000OnceTheCountdownReachesZero) {
    at(4, 0);
    step();
    for (const MoteCase& c : {MoteCase{150, 0, false}, MoteCase{151, -1, true}, MoteCase{151, -1.5, false},
                              MoteCase{4000, 5, true}, MoteCase{4999, 0, true}, MoteCase{5000, 0, false}}) {
        at(4, c.clock);
        w.set(kNightmareEffect1, c.countdown);
        int motes = 0;
        for (Sprite* e : step_made(kEffectsList)) motes += e->get_frame() == 23 ? 1 : 0;
        EXPECT_EQ(motes, c.mote ? 1 : 0) << c.clock << " " << c.countdown;
    }
    // A mote waits 10 + r(25) for the next, after its place (y, then x) is
    // 4 + 2 x r(7) wide and starts at 40 - r(11) percent; here at the tops
    // of those draws.
    using level_frame::kAnyDraw;
    frames.commit_new_instances();
    w.set(kNightmareEffect1, 0);
    random_seed = level_frame::seed_for({{25, 24}, {1, kAnyDraw}, {1, kAnyDraw}, {7, 6}, {11, 10}});
    spawn_stage_4_motes(frames);
    const std::vector<Sprite*> made_now = made(kEffectsList);
    ASSERT_EQ(made_now.size(), 1u);
    EXPECT_EQ(w.number(kNightmareEffect1), -(10 + 24));
    EXPECT_EQ(made_now[0]->get_scaled_width(), 4 + 2 * 6);
    EXPECT_EQ(value(*made_now[0], kEffectsOpacity), 40 - 10);
    EXPECT_EQ(made_now[0]->layer->index, kLayerFar);
    // Its place: r(the view's height less 128) below the view's height and
    // r(the view's width) across, here at their tops.
    const int high = static_cast<int>(view_height(frames));
    const int wide = static_cast<int>(view_width(frames));
    frames.commit_new_instances();
    w.set(kNightmareEffect1, 0);
    random_seed = level_frame::seed_for({{25, kAnyDraw}, {high - 128, high - 129}, {wide, wide - 1}});
    spawn_stage_4_motes(frames);
    const std::vector<Sprite*> placed = made(kEffectsList);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->get_y(), high + high - 129);
    EXPECT_EQ(placed[0]->get_x(), wide - 1);
}

TEST_F(StalksTest, TheChangeOfStageTakesTheFrameSpritesByRole) {
    at(1, 0);
    step();
    at(1, 40);
    step();
    ASSERT_EQ(frames_of_role(kStageFrame).size(), 2u);
    ASSERT_EQ(frames_of_role(kSwingingSprite).size(), 2u);
    ASSERT_EQ(frames_of_role(kStageSprite9).size(), 1u);
    at(1, 5000);
    step();
    EXPECT_TRUE(frames_of_role(kStageSprite9).empty()) << "at once";
    EXPECT_EQ(frames_of_role(kSwingingSprite).size(), 2u);
    for (Sprite* s : frames_of_role(kIntroCurtain)) EXPECT_EQ(s->blend_color.a, 255);
    for (int i = 0; i < 9; ++i) step();
    EXPECT_EQ(w.number(kNightmareClock), 5010);
    for (Sprite* s : frames_of_role(kIntroCurtain)) EXPECT_LT(s->blend_color.a, 255) << "fading";
    step();
    EXPECT_TRUE(frames_of_role(kStageFrame).empty());
    EXPECT_TRUE(frames_of_role(kSwingingSprite).empty());
    for (Sprite* s : frames_of_role(kIntroCurtain)) EXPECT_EQ(s->blend_color.a, 0) << "kept, unseen";
    EXPECT_EQ(frames_of_role(kIntroCurtain).size(), 2u);
}

TEST_F(StalksTest, TheStalkKeysGoOnlyWithAStalkPiece) {
    at(4, 4000);
    w.insert(kStalks, 2);
    w.insert(kStalkX1, 100);
    clear_dream_objects(frames);
    EXPECT_TRUE(w.has(kStalks)) << "no piece, so the keys stay";
    call_mechanics_spark(frames, 1, 640, 1332);
    frames.commit_new_instances();
    const std::vector<Sprite*> pieces = live_instances(kObject162List, [](const Sprite& o) {
        return in_range(value(o, kObject162Kind), kKindStalk, kKindStalkRoot);
    });
    ASSERT_FALSE(pieces.empty());
    const int x = pieces[0]->get_x();
    const int y = pieces[0]->get_y();
    // Each piece bursts in smoke rising at 100 + r(100), here the first at
    // the top of its draw.
    random_seed = level_frame::seed_for({{100, 99}});
    clear_dream_objects(frames);
    std::vector<Sprite*> smoke = made(kEffectsList);
    std::erase_if(smoke, [](const Sprite* e) { return !e->is_animation("Smoke 2"); });
    ASSERT_EQ(smoke.size(), pieces.size());
    EXPECT_EQ(smoke[0]->get_x(), x);
    EXPECT_EQ(smoke[0]->get_y(), y - 32);
    EXPECT_EQ(smoke[0]->layer->index, kLayerBack);
    EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), -90);
    EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 199);
    EXPECT_FALSE(w.has(kStalks));
    EXPECT_FALSE(w.has(kStalkX1));
}

}  // namespace nightmare_stalks_test
