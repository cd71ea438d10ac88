// The nightmare stalks: a dream of four stages on one clock. The set-up
// holds the camera on the dream view and makes the veil and the intro
// curtains; each stage starts when the clock is 0, builds its scenery,
// grows its stalks, releases its host and, once the host is beaten, is torn
// down; after the fourth the sequence ends with a cutscene.
#include <SDL.h>

#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object199.h"
#include "game/definitions/values/object200.h"
#include "game/definitions/values/object210.h"
#include "game/definitions/values/object211.h"
#include "game/definitions/values/object90.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/final_area/nightmare_stalks.h"
#include "game/events/rooms/weather.h"
#include "input/key_records.h"

namespace nightmare_stalks_sequence_cpp {

// Ceiling for the clock while a stage waits for its host to be beaten. run_nightmare_stage pulls
// the clock back to it, so time alone doesn't carry a stage on to kStageEndRequested.
constexpr double kParkedClock = 4000;
constexpr double kChangeDreamDelay = 150;
constexpr double kMotesAfter = 150;
constexpr double kStageFramesFrom = 10;
constexpr double kStageFramesUntil = 50;
constexpr double kFrameDropSpeed = 3000;  // pixels per second
constexpr double kDreamViewLift = 360;
constexpr float kVeilPatternScale = 2;
constexpr int kCurtainFrames[] = {1, 2};
constexpr double kEndCutscene = 1;
constexpr int kMaxOpacity = 100;

constexpr StoreKey kSetUpKeys[] = {kNightmareSet,     kNightmareClock,   kNightmareEffect1,
                                   kNightmareEffect2, kNightmareEffect3, kNightmareShake};

// Developer keys 3 to 5 lower the dream hosts' scores.
struct ScoreKey {
    SDL_Keycode key;
    StoreKey score;
};
constexpr ScoreKey kScoreKeys[] = {
    {SDLK_3, kElroAnswersScore},
    {SDLK_4, kMinaStoryScore},
    {SDLK_5, kRoyalChoiceScore},
};

// Destroys the stage sprites, which the stage builders make again, but keeps the intro curtains:
// no builder makes those, so they are only put back to unseen and not landed.
void reset_nightmare_frames(Frames& frames) {
    each_instance(frames, kObject202List, [](Sprite& s) {
        if (value(s, kObject202Role) == kIntroCurtain) {
            set_value(s, kObject202Opacity, 0);
            set_value(s, kObject202Landed, 0);
        } else {
            s.destroy();
        }
    });
}

// Runs on a tick that begins with the clock at 0, before any stage update, so the scenery exists
// when the updates look for it. Leftovers of an earlier dream go first. Stage 4 has no builder
// here and gets only the clearing.
void start_nightmare_stage(Frames& frames) {
    // add_stage_1_band counts up from this value to number its bands; another start value would
    // shift their places, speeds and greys.
    set_global(frames, kGlobalCounter, 0);
    for (int list : {kCloudStripList, kObject199List, kObject200List, kTitlePatternList}) destroy_all(frames, list);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        // Leaves get no effect type when spawned, so they are known by their animation; streaks
        // and shards are known by type.
        if (e.is_animation("Grey Leaf") || in_range(value(e, kEffectsType), kDreamStreakEffect, kDreamShardEffect)) {
            e.destroy();
        }
    });
    const double stage = nightmare_stage(frames);
    if (stage == 1) build_stage_1_scenery(frames);
    if (stage == 2) build_stage_2_scenery(frames);
    if (stage == 3) build_stage_3_scenery(frames);
}

// The stage frames drop at the clock's start and land at once.
void drop_stage_frames(Frames& frames) {
    // Frames shrink only while the clock is from 10 up to, but not including, 50, and only until
    // they are marked as landed.
    const double clock = nightmare_clock(frames);
    if (clock < kStageFramesFrom || clock >= kStageFramesUntil) return;
    const auto dropping = [](const Sprite& s) {
        return value(s, kObject202Role) == kStageFrame && value(s, kObject202Landed) == 0;
    };
    select_where(frames, kObject202List, dropping, [&] {
        each_selected(frames.list(kObject202List), [](Sprite& s) {
            set_height(s, s.get_scaled_height() - kFrameDropSpeed * frame_delta);
            // Opacity rises as the frame shrinks towards its image size. At twice the image height
            // it is (1 - 2/4) * 100 = 50, at the image height 75; above four times it would be
            // negative, which the clamp in update_nightmare_stage_clock turns into 0.
            set_value(s, kObject202Opacity, (1 - event_div(s.get_scaled_height(), 4.0 * s.get_image_height())) * 100);
            s.set_visible(true);
        });
        // Must stay inside the selection, because it works on the frames selected here.
        slam_stage_frames(frames);
    });
}

void show_all_frame_opacities(Frames& frames) { each_instance(frames, kObject202List, show_frame_opacity); }

void run_nightmare_stage(Frames& frames) {
    const Store w = working(frames);
    // Comes first: the drop and the stage updates below work on sprites that the builders make.
    if (nightmare_clock(frames) == 0) start_nightmare_stage(frames);
    drop_stage_frames(frames);
    show_all_frame_opacities(frames);
    if (nightmare_stage(frames) == 1) update_stage_1(frames);
    if (nightmare_stage(frames) == 2) {
        show_all_frame_opacities(frames);
        update_stage_2(frames);
    }
    if (nightmare_stage(frames) == 3) {
        show_all_frame_opacities(frames);
        update_stage_3(frames);
    }
    if (nightmare_stage(frames) == kLastStage) update_stage_4(frames);
    if (nightmare_stage(frames) == 1) scroll_stage_1_bands(frames);
    if (nightmare_stage(frames) == 3) {
        // Only advances the stored angle and offset, by 20 and 100 per second, ahead of the
        // backdrop update in the same tick.
        each_instance<PatternBackdrop>(frames, kObject200List, [](PatternBackdrop& b) {
            add_value(b, kObject200Angle, 20 * frame_delta);
            add_value(b, kObject200Offset, 100 * frame_delta);
        });
        update_stage_3_backdrops(frames);
    }
    if (nightmare_stage(frames) == 1) update_stage_1_weather(frames);
    if (nightmare_stage(frames) == 2) update_stage_2_shards(frames);
    // Read again here because a stage update can move the clock; update_stage_1, for one, jumps it
    // from 150 to 160.
    const double clock = nightmare_clock(frames);
    if (nightmare_stage(frames) == kLastStage && clock > kMotesAfter && clock < kStageEndRequested) {
        // The same counter times the fog in stage 1 and the nearer shards in stage 2.
        w.add(kNightmareEffect1, sixtieths());
        spawn_stage_4_motes(frames);
    }
    // A clock at 4000.5 goes back to 4000, gains one tick's worth at the end of the update and is
    // pulled back again next time. A requested end lies outside the test and is left alone.
    if (nightmare_clock(frames) > kParkedClock && nightmare_clock(frames) < kStageEndRequested) {
        w.set(kNightmareClock, kParkedClock);
    }
    // Last in the tick, so the stage's own updates have run before it is taken down.
    if (nightmare_clock(frames) >= kStageEndRequested) end_nightmare_stage(frames);
}

// Everything of the dream goes with the whole working store; only the mark
// that keeps the story from starting the nightmare again is left.
void end_nightmare_sequence(Frames& frames) {
    // The clearing has to come before the insert, or the mark would be wiped along with the rest.
    frames.working().clear();
    working(frames).insert(kNoNightmare, 0);
    call_start_cutscene_with_option(frames, kEndCutscene, 0);
    set_flag(frames, LevelFlag::kNightmareStalks, false);
    destroy_all(frames, kObject210List);
    destroy_all(frames, kObject202List);
}

// kChangeDream is both switch and counter: while the key exists, update_nightmare_stalks adds to
// it, and at 150 the dream is given up.
void change_dream_after_delay(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kChangeDream) < kChangeDreamDelay) return;
    // Without the removal the counter would stay above the delay and request the end again on
    // every later call.
    w.remove(kChangeDream);
    w.set(kNightmareClock, kStageEndRequested);
    clear_dream_objects(frames);
}

}  // namespace nightmare_stalks_sequence_cpp

Sprite& release_dream_host(Frames& frames, double x, double y) {
    Sprite& host = spawn_at(frames, create_NPC, x, y, kLayerCollisions);
    set_value(host, kNpcType, kFinaleEnemyFourth);
    return host;
}

// The animation lock is cleared last, so it ends at 0 whatever the two calls before it leave
// there.
void freeze_player_for_stalks(Frames& frames) {
    call_reset_player_state_all_object162(frames);
    call_freeze_player_all_object162(frames);
    set_value(player_controller(frames), kMotherAniLock, 0);
}

void set_up_nightmare(Frames& frames) {
    using namespace nightmare_stalks_sequence_cpp;
    const Store w = working(frames);
    // With the stage at 0 the clock doesn't advance, so the dream waits at clock 0 until a stage
    // number is set, and that stage then starts from its beginning.
    for (StoreKey key : kSetUpKeys) w.insert(key, 0);
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    const double width = view_width(frames);
    const double height = view_height(frames);
    Sprite& view = camera(frames);
    set_value(view, kScrollSlideX, width * 0.5);
    set_value(view, kScrollForceX, width * 0.5);
    // The dream view lies one screen below the top. With a view 720 high this gives 1440 - 360 =
    // 1080, the middle of the stretch from 720 to 1440 that the veil below covers. The lift is
    // fixed and doesn't follow the view height.
    set_value(view, kScrollForceY, height * 2 - kDreamViewLift);
    PatternBackdrop& veil = spawn_at(frames, create_object_210, 0, height, kLayerBack);
    veil.set_pattern_scale(kVeilPatternScale, kVeilPatternScale);
    veil.set_width(double_to_int(width));
    veil.set_height(double_to_int(height));
    veil.flags |= FrameObject::kEffectOff;
    // Both curtains start unseen at the bottom edge of the dream view. They are made once here and
    // outlive a reset by developer key 1.
    for (int frame : kCurtainFrames) {
        Sprite& curtain = spawn_at(frames, create_object_202, width * 0.5, height * 2, kLayerBack);
        curtain.force_frame(frame);
        set_value(curtain, kObject202Opacity, 0);
        set_value(curtain, kObject202Landed, 0);
        set_value(curtain, kObject202Role, kIntroCurtain);
    }
}

void run_nightmare_developer_keys(Frames& frames) {
    using namespace nightmare_stalks_sequence_cpp;
    const Store w = working(frames);
    if (is_key_pressed(SDLK_1)) {
        w.set(kNightmareSet, 0);
        w.set(kNightmareClock, 0);
        destroy_all(frames, kObject199List);
        destroy_all(frames, kObject200List);
        reset_nightmare_frames(frames);
    }
    // Sets the stage but not the clock. Scenery is built only at clock 0, so stage 1 starts
    // properly when the clock is at 0, as after key 1.
    if (is_key_pressed(SDLK_2)) w.set(kNightmareSet, 1);
    for (const ScoreKey& k : kScoreKeys) {
        if (is_key_pressed(k.key)) progress(frames).subtract(k.score, 1);
    }
    if (is_key_pressed(SDLK_9)) w.set(kNightmareClock, kStageEndRequested);
}

void update_nightmare_stage_clock(Frames& frames) {
    using namespace nightmare_stalks_sequence_cpp;
    const Store w = working(frames);
    // The rewind comes before the tests for 0, so the next stage starts, or the whole sequence
    // ends, in this same tick.
    if (nightmare_clock(frames) >= kClockRestart) w.set(kNightmareClock, 0);
    if (nightmare_clock(frames) == 0 && nightmare_stage(frames) == kSequenceOver) end_nightmare_sequence(frames);
    if (nightmare_stage(frames) > 0 && nightmare_stage(frames) < kSequenceOver) update_nightmare_frames(frames);
    if (nightmare_stage(frames) >= 1 && nightmare_stage(frames) < kSequenceOver) run_nightmare_stage(frames);
    if (nightmare_clock(frames) < kStageEndRequested && nightmare_stage(frames) < kSequenceOver) {
        each_instance(frames, kObject202List, [](Sprite& s) {
            // Fades add to the opacity without an upper limit of their own, so the value is held
            // to 0 to 100 here and shown again after the stage code. Once an end is requested,
            // this step is left out.
            set_value(s, kObject202Opacity, std::clamp(value(s, kObject202Opacity), 0.0, double{kMaxOpacity}));
            show_frame_opacity(s);
        });
    }
    // Done after the stage code, because that also sends sprites to the back, such as new streaks
    // in stage 2; this puts the backmost effects behind them again.
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kBackmostDreamEffect) e.move_to_back();
    });
    // Advanced last, so a clock of 0 is seen by one full pass. It also runs at kSequenceOver,
    // where it still has to reach the restart value before the sequence can end.
    if (nightmare_stage(frames) > 0) w.add(kNightmareClock, sixtieths());
}

void update_nightmare_stalks(Frames& frames) {
    using namespace nightmare_stalks_sequence_cpp;
    const Store w = working(frames);
    const double stage = nightmare_stage(frames);
    if (stage == 1) update_stage_1_nut(frames);
    if (stage == 2) update_stage_2_teslas(frames);
    if (stage == 3) update_stage_3_cogs(frames);
    if (w.has(kChangeDream)) {
        w.add(kChangeDream, sixtieths());
        change_dream_after_delay(frames);
    }
}
