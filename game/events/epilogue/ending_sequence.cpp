// The ending sequence: sixteen short scenes shot around the room while the
// credits roll, then the title card, then the hand-over to the results. The
// whole state lives in the working store, so a key written by one step is
// seen by the later steps of the same tick.
#include "game/definitions/creators.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object222.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object256.h"
#include "game/definitions/values/object265.h"
#include "game/definitions/values/object266.h"
#include "game/definitions/values/object75.h"
#include "game/definitions/values/object88.h"
#include "game/events/epilogue/ending.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/level/call_thunks.h"
#include "input/key_records.h"

namespace ending_sequence_cpp {

using namespace ending;

constexpr double kFirstRoll = -20;
constexpr double kRollSpeed = 80;
constexpr double kMusicSwitchAfter = 2.929;  // seconds of tick time
constexpr double kFastForward = 4;
// The cross-fade: opaque at half a second, dropped after 0.6.
constexpr double kFadeEnd = 0.6;
constexpr double kFadeRate = 200;  // percent a second
constexpr double kCoverFadeOut = 150;
// The frame of the scene props that a change of scene hides.
constexpr int kPropFrame = 27;
constexpr double kCardFrame = 10;
constexpr int kTitlePictureFrame = 27;
// Above the view by this much, a credit row has gone.
constexpr double kGoneAbove = 64;
constexpr int kCreditsColumns = 7;
constexpr int kCreditsRows = 300;

// The developer's jumps to a scene, and the jump to the results with the
// play record they show.
struct SceneKey {
    int key;
    double part;
};
constexpr SceneKey kSceneKeys[] = {{'k', 9}, {'l', 13}, {'p', 14}, {'o', 12}};
constexpr int kResultsKey = 'r';

// Runs once: run_ending calls it only while kCreditRoll is absent, and the first insert adds that
// key. The picture, card, banner and backdrop are made here but hidden, so each stays unseen until
// a later step shows it.
void build_ending(Frames& frames) {
    call_set_music_channels(frames, 0, 59, 21, 0);
    const Store w = working(frames);
    w.insert(kCreditRoll, kFirstRoll);
    w.insert(kMusicCredits, 0);
    w.insert(kCreditSeeds, 0);
    w.insert(kCreditSeedClock, 0);
    w.insert(kCreditSeedScatter, 0);
    w.insert(kCreditRollX, 0);
    w.insert(kCreditPlace, 0);
    w.insert(kCreditCreate, 0);
    w.insert(kCreditSpeed, kRollSpeed);
    w.insert(kSceneNumber, 0);
    const Sprite& ref = reference_object(frames);
    // Half of a 1280 by 720 view is added to its top left corner to get the middle: with the
    // reference object at (1000, 500) the centre is (1640, 860).
    const double cx = ref.exact_x + 640;
    const double cy = ref.exact_y + 360;

    Sprite& picture = spawn_at(frames, create_object_172, cx, cy, kLayerTop);
    picture.force_frame(kTitlePictureFrame);
    set_value(picture, kScreenPictureKind, kEndingTitlePicture);
    picture.set_visible(false);

    Sprite& card = spawn_at(frames, create_object_220, cx, cy, kLayerTop);
    card.set_animation("NewHUD");
    card.force_frame(static_cast<int>(kCardFrame));
    set_value(card, kHudItemKind, kHudKindEndingCard);
    card.set_visible(false);

    Sprite& kept = spawn_at(frames, create_object_256, -100, -100, kLayerHud);
    set_value(kept, kViewPieceKind, kViewPieceKept);

    Sprite& banner = spawn_at(frames, create_object_256, cx, ref.exact_y, kLayerTop);
    banner.set_animation("1");
    banner.force_frame(1);
    set_value(banner, kViewPieceKind, kViewPieceEndingBanner);
    set_value(banner, kViewPieceX, 640);
    banner.set_visible(false);

    // Sized and zeroed before build_credit_rows, because a fill after it would wipe the array.
    // run_scene_transition reads the order of the scenes from this same array.
    if (Array* credits = first_array(frames, kCreditsList)) {
        credits->resize(kCreditsColumns, kCreditsRows, 1);
        credits->fill_number(0);
    }

    auto& backdrop = spawn_at(frames, create_object_266, 0, 0, kLayerHud);
    backdrop.set_pattern_offset(-160, static_cast<float>(value(backdrop, kCreditsBackdropScroll)));
    backdrop.set_pattern_scale(2, 2);
    backdrop.set_width(640);
    backdrop.set_height(720);
    backdrop.set_visible(false);

    build_credit_rows(frames);
}

// Guarded by its own key, kEndTime1, and not by kCreditRoll. If only that key goes, the scenes
// start again and the stage is built again while the credit state stays as it was.
void start_scenes(Frames& frames) {
    const Store w = working(frames);
    w.insert(kEndPart, kFirstScene);
    w.insert(kEndTime1, 0);
    w.insert(kEndTime2, 0);
    w.insert(kEndingVar, 0);
    build_ending_stage(frames);
}

// The credits music comes in a moment after the sequence began.
void update_credits_music(Frames& frames) {
    const Store w = working(frames);
    w.add(kMusicCredits, frame_delta);
    if (w.number(kMusicCredits) >= kMusicSwitchAfter) {
        // run_ending calls this function only while the key exists, so removing it makes the music
        // call happen once.
        w.remove(kMusicCredits);
        call_update_music(frames, 2, 1, 0, 0);
    }
}

void begin_ending_part(Frames& frames) {
    const Store w = working(frames);
    w.set(kCreditSeedScatter, 1);
    // Only a part above 0 counts as a scene to begin. With 0, the value of an unfilled cell in the
    // order column, the clock runs on and the overlays stay as they are.
    if (w.number(kEndPart) > 0) {
        restart_scene_clock(frames);
        hide_scene_overlays(frames);
    }
}

// The opacity is worked out from the time since the transition began, not added up tick by tick:
// 0.1 seconds gives 20 percent, 0.25 gives 50 and 0.5 gives 100.
void fade_scene_transition_cover(Frames& frames, double t) {
    each_cutscene_effect(frames, kCutsceneSceneFade, [&](Sprite& cover) {
        if (t <= kFadeEnd) {
            set_opacity_percent(cover, t * kFadeRate);
        } else {
            // Reached once per transition, as run_scene_transition drops its clock in the same
            // tick. The cover has to be given its fade-out here, since no later call comes to do
            // it.
            set_value(cover, kEffectsSubOpacity, kCoverFadeOut);
        }
    });
}

// Runs while kSceneTransition is in the store; the key is both the request for a change of scene
// and its clock. A step that wants the next scene has to put it there with the value 0.
void run_scene_transition(Frames& frames) {
    const Store w = working(frames);
    // The clock is exactly 0 only before the first add below, so one cover is spawned for each
    // transition. Moving the add above this test would leave the fade without a cover.
    if (w.number(kSceneTransition) == 0) {
        const Sprite& ref = reference_object(frames);
        call_spawn_effects(frames, kHudLayerName, ref.exact_x + 640, ref.exact_y,
                           "AnimFrame,23,Filter,0,#Cutscene,561,Width,640,Height,720,Opacity,0");
    }
    w.add(kSceneTransition, frame_delta);
    const double t = w.number(kSceneTransition);
    fade_scene_transition_cover(frames, t);
    if (t > kFadeEnd) {
        w.remove(kSceneTransition);
        // The number goes up before the lookup. It starts at 0, so the first transition takes its
        // part from row 1 of the order column, the second from row 2.
        w.add(kSceneNumber, 1);
        const Array* credits = first_array(frames, kCreditsList);
        w.set(kEndPart, array_cell(credits, kSceneOrderColumn, double_to_int(w.number(kSceneNumber))).get_number());
        begin_ending_part(frames);
    }
}

// Holding a button plays the ending at four times the speed, the music's
// timing included.
void update_ending_fast_forward(Frames& frames) {
    time_scale = any_button_held(frames, false) ? static_cast<float>(kFastForward) : 1.0f;
}

void close_gone_credits(Frames& frames) {
    // With the top of the view at 1000 the line is 936: a row at 935 is gone, one at 936 is kept.
    // Texts are asked to advance, while picture pieces are destroyed directly.
    const double line = reference_object(frames).exact_y - kGoneAbove;
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextId) <= kCreditTextIds && text.get_y() < line) set_value(text, kTextAdvanceRequest, 1);
    });
    each_instance(frames, kViewPieceList, [&](Sprite& piece) {
        if (value(piece, kViewPieceKind) == kViewPieceCredit && piece.get_y() < line) piece.destroy();
    });
}

void jump_to_results(Frames& frames) {
    set_flag(frames, LevelFlag::kEndResults, true);
    // The epilogue's steps run a group only while its flag is set, so clearing this one stops the
    // ending from being called again; the rest of the current tick still runs.
    set_flag(frames, LevelFlag::kEndingSequence, false);
    set_global(frames, kGlobalPlayHours, 10);
    set_global(frames, kGlobalPlayMinutes, 45);
    set_global(frames, kGlobalPlaySeconds, 8);
    set_global(frames, kGlobalPlayFraction, 78);
    progress(frames).set(kAllLoot, 122);
    Array* completion = first_array(frames, kTweakList);
    set_array_cell(completion, kTweakOwned, 2, 3);
    set_array_cell(completion, kTweakOwned, 15, 1);
}

void run_ending_debug_keys(Frames& frames) {
    for (const SceneKey& key : kSceneKeys) {
        if (is_key_pressed(key.key)) {
            // kSceneNumber is left alone, so the next transition goes on from the old place in the
            // order: after a jump from number 3 to part 13 it still reads row 4. If several keys
            // are down, the last match in the table wins.
            working(frames).set(kEndPart, key.part);
            set_global(frames, kGlobalCounter, 1);
        }
    }
    if (is_key_pressed(kResultsKey)) jump_to_results(frames);
    // The counter is a flag for this tick only. run_ending zeroes it just before the call, so the
    // clock restarts only when a scene key was found above.
    if (global(frames, kGlobalCounter) == 1) {
        restart_scene_clock(frames);
        hide_scene_overlays(frames);
    }
}

// One tick of the ending, in a fixed order: set-up, music, stage, the current scene, credit seeds,
// transition, speed, credits, finale and developer keys. The steps pass work on through the store,
// so moving one changes what the later ones see in the same tick.
void run_ending(Frames& frames) {
    const Store w = working(frames);
    if (!w.has(kCreditRoll)) build_ending(frames);
    if (!w.has(kEndTime1)) start_scenes(frames);
    if (w.has(kMusicCredits)) update_credits_music(frames);
    if (w.number(kEndPart) == kFirstScene) run_ending_part(frames, kFirstScene);
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (value(item, kHudItemKind) == kHudKindSceneBar) item.set_visible(false);
    });
    if (w.number(kEndPart) != kFirstScene) update_ending_stage(frames);
    // The part is read afresh on each pass. A scene that moves kEndPart to a higher part lets that
    // part run in this same tick; a move to a lower one waits for the next.
    for (int part = kFirstScene + 1; part <= kLastScene; ++part) {
        if (w.number(kEndPart) != part) continue;
        // reset_stage hides these at the start of a scene, so they are shown again after it and
        // before the scene itself runs.
        if (part == 6) show_all(frames, kObject222List, true);
        run_ending_part(frames, part);
    }
    if (w.number(kCreditSeeds) == 1) {
        w.add(kCreditSeedClock, sixtieths());
        spawn_credit_seeds(frames);
    }
    // Tested after the spawning step, so if the value is 0 by now the swaying bombs go in this
    // tick. A value other than 0 or 1 neither spawns nor clears them.
    if (w.number(kCreditSeeds) == 0) {
        each_instance(frames, kEffectsList, [](Sprite& e) {
            if (value(e, kEffectsType) == kSwayingBombEffect) e.destroy();
        });
    }
    // Comes after the scenes, so a transition requested by one of them starts in the same tick.
    // The part it picks at its end misses the loop above and has its first pass there on the next
    // tick.
    if (w.has(kSceneTransition)) run_scene_transition(frames);
    if (!w.has(kFastForwardOff)) update_ending_fast_forward(frames);
    if (w.has(kCreditEnd)) {
        set_value(level_controller(frames), kLevelControllerLook, 0);
        finish_credits(frames);
    }
    // The credits roll from the second scene up to, but not including, the finale part.
    if (w.number(kEndPart) >= kFirstScene + 1 && w.number(kEndPart) < kFinalePart) roll_credits(frames);
    close_gone_credits(frames);
    if (w.number(kEndPart) == kFinalePart) run_ending_finale(frames);
    if (global(frames, kGlobalDeveloperMode) == 1) {
        set_global(frames, kGlobalCounter, 0);
        run_ending_debug_keys(frames);
    }
}

}  // namespace ending_sequence_cpp

void hide_scene_overlays(Frames& frames) {
    using namespace ending_sequence_cpp;
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (in_range(value(e, kEffectsCutscene), kCutsceneSkyOverlay, kCutsceneSkyStrip)) e.set_visible(false);
    });
    each_instance(frames, kObject75List, [](Sprite& prop) {
        // The frame test spares the other props of this type, such as the stage's door on frame
        // 26.
        if (prop.get_frame() == kPropFrame) prop.set_visible(false);
    });
}

void run_ending_sequence(Frames& frames) { ending_sequence_cpp::run_ending(frames); }
void run_ending_sequence_extra(Frames& frames) { ending_sequence_cpp::run_ending(frames); }
