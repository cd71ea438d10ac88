// The launch room of area "house" (room 20): the darkened scene of the
// "launch" cutscene, whose script raises working keys that turn here into
// the royal's pose by the story's choices, the launch's smoke and rumble,
// the two light switches and the move to room 21.
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object180.h"
#include "game/definitions/values/object181.h"
#include "game/definitions/values/object184.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object75.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/backdrop.h"
#include "runtime/value.h"

namespace house_launch_cpp {

using namespace room_tests;
using namespace story_steps;

constexpr double kFarViewFrame = 20;
// Divides the left border's x, so the view covers less ground than the border: a border move of
// 123 shifts it by 100.
constexpr float kFarViewParallax = 1.23f;
constexpr float kFarViewOffset = 700.0f;

// The dialogue lines from 3241 on are the launch's: while one has run its
// event the room shakes, and the royal's lines follow the royal.
constexpr double kLaunchLines = 3241;
constexpr double kRoyalSpeaker = 1;

constexpr double kRoyalStandX = 816;
constexpr double kRoyalNearX = 912;
constexpr double kRoyalFarX = 1156;

constexpr int kLightFrame = 64;
constexpr const char* kLightAnimation = "10";

constexpr const char* kNextRoom = "1,house,21+,1,0,1";

// The n-th of the instances, counting round them; null when there are none.
Sprite* cyclic(const std::vector<Sprite*>& instances, std::size_t k) {
    // The empty test must come first, because a modulo by zero is undefined. With three instances,
    // k = 4 gives the instance at index 1.
    return instances.empty() ? nullptr : instances[k % instances.size()];
}

// The pointers belong to the room's object list, not to the vector. They are meant for use within
// the same call, before an instance can be destroyed.
std::vector<Sprite*> all_of(Frames& frames, int list) {
    std::vector<Sprite*> out;
    each_instance(frames, list, [&](Sprite& o) { out.push_back(&o); });
    return out;
}

// Recomputes x from the left border on each call instead of moving the view step by step, so no
// error builds up. A border at 1230 puts the view at 1230 / 1.23 + 700 = 1700.
void keep_far_view_in_front(Frames& frames) {
    const std::vector<Sprite*> layers = all_of(frames, kObject181List);
    const float border_x = static_cast<float>(screen_border(frames, ScreenBorder::kLeft).get_x());
    std::size_t k = 0;
    narrow_each(frames, kObject75List, [](const Sprite& s) { return s.get_frame() == kFarViewFrame; },
                [&](Sprite& view) {
                    view.set_x(border_x / kFarViewParallax + kFarViewOffset);
                    // Views and layers are paired in list order, starting again at the first layer
                    // when there are more views. Without a layer the view keeps its depth but
                    // still gets its x.
                    if (Sprite* layer = cyclic(layers, k++)) view.move_front(*layer);
                });
}

// Text positions are stored relative to the reference object, so its x and y are subtracted from
// the royal's. With a widest line of 300, the royal at 1000 and the reference at 200, the line
// goes to 1000 - 150 - 80 - 200 = 570.
void keep_royal_lines_with_royal(Frames& frames) {
    const std::vector<Sprite*> royals = all_of(frames, kRoyalList);
    const Sprite& reference = reference_object(frames);
    std::size_t k = 0;
    narrow_each(
        frames, kTextList,
        [](const Sprite& t) { return value(t, kTextLineId) >= kLaunchLines && value(t, kTextSpeaker) == kRoyalSpeaker; },
        [&](Sprite& line) {
            const Sprite* royal = cyclic(royals, k++);
            // Without a royal the line keeps the position it had.
            if (royal == nullptr) return;
            const float half_width = static_cast<float>(value(line, kTextWidest)) * 0.5f;
            set_value(line, kTextViewX, royal->get_x() - half_width - 80 - reference.get_x());
            set_value(line, kTextViewY, royal->get_y() - 240 - reference.get_y());
        });
}

// The lights: each "lights1" turns the hidden ones on, or all off when none
// is hidden; each "lights2" steps the lights the camera has passed.
void switch_lights(Frames& frames, const std::vector<Sprite*>& lights) {
    // Hiding comes before the keys are read, so a "lights1" key already present on entry still
    // ends with the lights on.
    if (room_entry(frames)) {
        for (Sprite* light : lights) light->set_visible(false);
    }
    Store w = working(frames);
    if (w.has(kLights1)) {
        bool any_hidden = false;
        for (Sprite* light : lights) {
            if (!shown(*light)) {
                light->set_visible(true);
                any_hidden = true;
            }
        }
        // Reached with the flag unset only if no light was hidden at the start. With two of five
        // hidden, those two come on and none goes off; the next key then turns all five off.
        if (!any_hidden) {
            for (Sprite* light : lights) light->set_visible(false);
        }
        w.remove(kLights1);
    }
    if (w.has(kLights2)) {
        const double camera_x = camera(frames).get_x();
        bool any_passed = false;
        for (Sprite* light : lights) {
            if (camera_x > light->get_x()) {
                // The step takes the light from frame 64 to 65, which the caller's filter leaves
                // out, so a light that stays there is not stepped again.
                light->force_frame(light->get_frame() + 1);
                any_passed = true;
            }
        }
        // The key waits until the camera is strictly past at least one light. Until then it is
        // tried again on each call that gets here.
        if (any_passed) w.remove(kLights2);
    }
}

// Expects the list to be narrowed to the royal's actor and its x to be set to the standing place
// already, since a score above 4 changes nothing. A score of 3 or 4 gives 912, and 2 or less gives
// 1156; both set the direction to -1.
void place_royal_by_score(Frames& frames) {
    const double score = progress(frames).number(kRoyalChoiceScore);
    each_selected(frames.list(kDemoList), [&](Sprite& actor) {
        if (score <= 4) {
            actor.set_x(kRoyalNearX);
            set_value(actor, kDemoDirection, -1);
        }
        if (score <= 2) actor.set_x(kRoyalFarX);
    });
}

// Adds to whatever kGlobalCounter holds, so the caller has to zero it first. The points sum to 9
// at most. Note that kTranscendRoyal earns its point when it is 0, unlike the others: accepting
// the royal with that one at 0 gives 3 + 1 = 4, which is the near place.
void score_royal_choices(Frames& frames) {
    Store p = progress(frames);
    double score = global(frames, kGlobalCounter);
    if (double_to_int(p.number(kForestTowerChoices)) == 1) score += 1;
    if (p.number(kAcceptRoyal) == 1) score += 3;
    if (p.number(kTranscendRoyal) == 0) score += 1;
    if (p.number(kAcceptRoyal2) == 1) score += 2;
    if (p.number(kAcceptRoyal3) == 1) score += 1;
    if (p.number(kLunchroomRoyal) == 1) score += 1;
    set_global(frames, kGlobalCounter, score);
    // Kept in progress, not in the working keys, because kPoseRoyal2 and the shuttle room read the
    // score later.
    p.insert(kRoyalChoiceScore, score);
    // The standing place has to be written first; place_royal_by_score only overrides it for low
    // scores.
    each_selected(frames.list(kDemoList), [](Sprite& actor) { actor.set_x(kRoyalStandX); });
    place_royal_by_score(frames);
}

// Reads the selection that run_room has narrowed, so it must be called from inside that block.
void switch_launch_lights(Frames& frames) {
    std::vector<Sprite*> lights;
    each_selected(frames.list(kTileList), [&](Sprite& light) { lights.push_back(&light); });
    switch_lights(frames, lights);
}

void begin_launch_scene(Frames& frames) {
    call_load_scene_scripts_1(frames, "launch");
    call_start_cutscene_with_option(frames, 1, 0);
    auto& dark = spawn_at(frames, create_object_184, 0, 0, kLayerFar);
    dark.set_pattern_scale(2.0f, 2.0f);
    dark.set_pattern_offset(0.0f, -176.0f);
    dark.set_width(frames.frame_width);
    dark.set_height(double_to_int(global(frames, kGlobalPlayHeight)));
    // Only the colour changes; the alpha is passed back in as it was.
    dark.blend_color.set(23, 82, 99, dark.blend_color.a);
    // The achievements object takes the report and does nothing with it;
    // the notice is all the player sees.
    call_show_achievement_notice(frames, "PITCH_BLACK");
}

void run_room(Frames& frames) {
    Store w = working(frames);
    keep_far_view_in_front(frames);
    each_instance<FrameObject>(frames, kObject184List, [](FrameObject& dark) { dark.set_y(0); });
    if (room_entry(frames)) {
        each_instance<FrameObject>(frames, kObject180List, [](FrameObject& o) { o.destroy(); });
        w.insert(kDarkening, 0);
        begin_launch_scene(frames);
    }
    // There is no timer on this branch, so the shake is set again and the sound is called on each
    // frame while the dialogue event stands at 3241 or more.
    if (global(frames, kGlobalDialogueEvent) >= kLaunchLines) {
        set_value(camera(frames), kScrollShake, 5);
        call_play_sound(frames, 15, 1.5, 0, -4);
    }
    keep_royal_lines_with_royal(frames);
    if (w.has(kPoseRoyal)) {
        narrow(frames, kDemoList, royal_actor, [&] {
            // The key is removed inside the narrowed block, so a frame in which the block does not
            // run leaves the request standing.
            w.remove(kPoseRoyal);
            set_global(frames, kGlobalCounter, 0);
            score_royal_choices(frames);
        });
    }
    // Uses the score already stored and leaves its key in place, so the royal is put back at the
    // chosen spot on each frame while the key is there.
    if (w.has(kPoseRoyal2)) {
        narrow(frames, kDemoList, royal_actor, [&] {
            each_selected(frames.list(kDemoList), [](Sprite& actor) { actor.set_x(kRoyalStandX); });
            place_royal_by_score(frames);
        });
    }
    narrow(frames, kTileList,
           [](const Sprite& s) { return s.is_animation(kLightAnimation) && s.get_frame() == kLightFrame; },
           [&] { switch_launch_lights(frames); });
    if (w.has(kDemo20Request)) {
        w.remove(kDemo20Request);
        // Gives a ratio from 1.25 to 1.45 in steps of a thousandth.
        const float ratio = static_cast<float>(1250 + random(201)) / 1000.0f;
        call_play_sound(frames, 13, ratio, first_sprite(frames, kMinaList).get_x(), -2);
        call_spawn_effects(frames, kSpritesLayerName, 1756, 1898, "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,50,Back");
        set_value(camera(frames), kScrollShake, 4);
    }
    if (w.has(kLaunching)) {
        // The shake is renewed on every frame the key is present, while the sound waits for its
        // 0.15 timer and varies between 0.70 and 0.90.
        set_value(camera(frames), kScrollShake, 4);
        if (every(frames, LevelTimer::kHouseLaunchRumble, 0.15)) {
            const float ratio = static_cast<float>(70 + random(21)) / 100.0f;
            call_play_sound_on_channel(frames, 108, ratio, 0, -4, 46);
        }
    }
    if (w.has(kGoRoom)) {
        // Empties the whole working store, not just this key, so the lights, pose and launch keys
        // do not outlast the scene.
        frames.working().clear();
        request_room_transition(frames, kNextRoom);
    }
}

}  // namespace house_launch_cpp

void run_house_launch_room(Frames& frames) { house_launch_cpp::run_room(frames); }
