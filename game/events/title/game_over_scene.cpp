// The game-over scene on the title frame: the character the player died as
// falls in and lands with a jolt, a picture rises from below, the frame
// pictures fade in, a second picture drops with a second jolt, and the
// title menu is asked for its game-over page. The demo build drops one
// picture and leaves the title frame to enter it anew. Its clock "udead"
// stops at 600 for good.
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object198.h"
#include "game/definitions/values/robin.h"
#include "game/events/hud/hud.h"
#include "game/events/level/shared_routines.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frames.h"

namespace game_over_scene_cpp {

// The scene clock's marks, in ticks.
constexpr double kFallFrom = 30;
// Also the value the clock jumps to when Robin lands, however early that is, so the later marks
// count from the landing.
constexpr double kLanded = 150;
constexpr double kSecondDropFrom = 160;
// The clock jumps here when the top picture lands, which leaves 20 until the closing part.
constexpr double kSecondLanded = 400;
constexpr double kEndFrom = 420;
// The clock jumps from the first tick at or past 420 straight to 430, so the step that starts
// Robin's last animation runs once.
constexpr double kLastAnimation = 430;
constexpr double kMenuAt = 460;
// Assigned rather than counted up to, so the clock holds exactly this value and can be compared
// with it for equality.
constexpr double kDone = 600;
// Start value of the shake countdown, which update_game_over_scene lowers by sixtieths().
constexpr double kJolt = 15;

// In pixels per second, like kRiseSpeed, since both are multiplied by frame_delta.
constexpr double kFallSpeed = 1500;
constexpr double kRiseSpeed = 2000;
constexpr double kLandingBelowMiddle = 176;
constexpr double kBottomBelowMiddle = 140;
constexpr double kTopAboveMiddle = 140;
constexpr double kCharacterAbove = 34;  // the shown character stands above the falling Robin
// Percent per second: a full fade of the frame pictures takes 100 / 80 = 1.25 seconds.
constexpr double kFrameFadeRate = 80;

// "type" of the scene's pictures; "variable" (value N) of the frame
// pictures is their opacity.
constexpr double kTopPicture = 1;
constexpr double kBottomPicture = 2;
constexpr double kFramePicture = 3;

constexpr double kMenuPage = 8;
constexpr double kDemoMenuState = 2;
constexpr double kExitRestart = 3;

// Calls fn for the effects of one "type", which keeps the scene's pictures apart although they
// share one object list.
template <typename Fn>
void each_picture(Frames& frames, double type, Fn&& fn) {
    each_instance(frames, kEffectsList, [&](Sprite& p) {
        if (value(p, kEffectsType) == type) fn(p);
    });
}

// x and y are offsets from the reference object, not absolute places. The picture comes back with
// its frame forced, for the caller to adjust.
Sprite& add_picture(Frames& frames, double x, double y, double type, int frame) {
    const Sprite& ref = reference_object(frames);
    Sprite& picture = spawn_at(frames, create_Effects, ref.exact_x + x, ref.exact_y + y, kStartLayer2);
    set_value(picture, kEffectsType, type);
    picture.force_frame(frame);
    return picture;
}

// The three characters start at the same point, 16 pixels above the reference, and differ in
// animation, frame and visibility.
template <typename Creator>
Sprite& add_character(Frames& frames, Creator creator, const char* animation, int frame, bool visible) {
    const Sprite& ref = reference_object(frames);
    Sprite& character = spawn_at(frames, creator, ref.exact_x + 536, ref.exact_y - 16, kStartLayer2);
    character.set_animation(animation);
    character.force_frame(frame);
    character.set_visible(visible);
    return character;
}

// Called once, while the clock is still 0. The pictures and characters belong to the full scene;
// the overlays and edges are made for both builds.
void build_scene(Frames& frames) {
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);
    const bool demo = global(frames, kGlobalBuildSwitch) == kDemoBuild;
    if (!demo) {
        Sprite& left = add_picture(frames, 0, height, kFramePicture, 85);
        // The frame pictures start fully transparent and stay so until the landing in fall raises
        // their "variable" above 0.
        left.blend_color.a = 0;
        left.set_angle(180);
        Sprite& right = add_picture(frames, width, 0, kFramePicture, 85);
        right.blend_color.a = 0;
        add_picture(frames, 544, height + 128, kBottomPicture, 84);
        Sprite& robin = add_character(frames, create_Robin, "Stills", 10, true);
        Sprite& mina = add_character(frames, create_N_Mina, "Fall", 3, false);
        Sprite& elro = add_character(frames, create_N_Elro3, "Fall", 5, false);
        add_picture(frames, 534, -128, kTopPicture, 86);
        // The character the player died as is the one shown; Robin still falls.
        const double character = global(frames, kGlobalDeathCharacter);
        if (character == 1 || character == 2) {
            robin.set_visible(false);
            (character == 1 ? mina : elro).set_visible(true);
        }
    }
    const Sprite& ref = reference_object(frames);
    // Two full-size patterns lie over each other; the direction picks their grey, their angle and,
    // in scroll_overlays, the way they drift and how opaque they get.
    for (const double direction : {1.0, -1.0}) {
        PatternBackdrop& overlay = spawn_at(frames, create_object_198, ref.exact_x, ref.exact_y, kStartLayer1);
        overlay.set_pattern_scale(2, 2);
        if (direction < 0) overlay.set_pattern_angle(180);
        overlay.set_width(double_to_int(width));
        overlay.set_height(double_to_int(height));
        const int grey = direction > 0 ? 30 : 45;
        overlay.blend_color.set(grey, grey, grey, 0);
        set_value(overlay, kObject198Direction, direction);
    }
    // Side 0 stands at the left, from the bottom corner, and side 1 at the right, from the top
    // corner.
    for (const double side : {0.0, 1.0}) {
        Sprite& edge = spawn_at(frames, create_object_134, ref.exact_x + side * width, ref.exact_y + (1 - side) * height,
                                kStartLayer1);
        edge.set_angle(side == 0 ? -90.0f : 90.0f);
        // The edge is turned by 90 degrees, so its width runs along the height of the play area.
        edge.set_width(static_cast<float>(height));
    }
    if (demo) {
        const Sprite& r = reference_object(frames);
        Sprite& picture = spawn_at(frames, create_object_172, r.exact_x + width * 0.5, r.exact_y - 360, kStartLayer2);
        set_value(picture, kScreenPictureKind, kGameOverDemoPicture);
        picture.force_frame(21);
        call_music_state_start(frames, 0, 1, 1, 0);
    }
}

void jolt(Frames& frames) { working(frames).set(kShake, kJolt); }

void fall(Frames& frames) {
    const Store work = working(frames);
    const double landing = global(frames, kGlobalPlayHeight) * 0.5 + kLandingBelowMiddle;
    each_instance(frames, kRobinList, [](Sprite& robin) { robin.set_y(robin.exact_y + kFallSpeed * frame_delta); });
    each_instance(frames, kRobinList, [&](Sprite& robin) {
        if (robin.exact_y < landing) return;
        // Ends the fall: scene_step does not call this method again once the clock is at 150.
        work.set(kGameOverClock, kLanded);
        robin.set_y(landing);
        robin.set_animation("Bed");
        // The landing plays from frame 5 and hold_frame stops it at 9; the closing part later goes
        // on from 10 to 15.
        robin.force_frame(5);
        robin.resume_animation();
        robin.set_animation_speed(11);
        jolt(frames);
        call_play_sound_start(frames, 63, 1.5, 0, -7);
        call_play_sound_start(frames, 13, 0.8, 0, -3);
        // Mina and Elro get their crouch whether shown or not, so it does not matter here which
        // character the player died as.
        each_instance(frames, kMinaList, [](Sprite& mina) {
            mina.set_animation("Crouch");
            mina.restart_animation();
        });
        each_instance(frames, kElro3List, [](Sprite& elro) {
            elro.set_animation("Sword Crouch");
            elro.restart_animation();
        });
        // One fade step lifts the value above 0. From then on the fade in scene_step carries it
        // further by itself.
        each_picture(frames, kFramePicture, [](Sprite& p) { add_value(p, kEffectsVariable, kFrameFadeRate * frame_delta); });
    });
    const double bottom = global(frames, kGlobalPlayHeight) * 0.5 + kBottomBelowMiddle;
    // The picture moves only while Robin falls, so it must arrive first. With the reference at y 0
    // it covers half the height less 12 at 2000 a second, and Robin half the height plus 192 at
    // 1500, so it does.
    each_picture(frames, kBottomPicture, [&](Sprite& p) {
        p.set_y(p.exact_y - kRiseSpeed * frame_delta);
        if (p.exact_y <= bottom) p.set_y(bottom);
    });
    // The shown character stays above the falling Robin of the same place in the list.
    ObjectList& robins = frames.list(kRobinList);
    // Guards the remainder below, which would otherwise divide by an instance count of zero.
    if (robins.empty()) return;
    for (const int list : {kMinaList, kElro3List}) {
        int n = 0;
        each_instance(frames, list, [&](Sprite& character) {
            // Places count from 1 and wrap around: with two Robins, three characters would take
            // places 1, 2 and 1.
            const FrameObject& robin = *robins.instance(n++ % robins.instance_count() + 1);
            // Runs after the landing correction, so the character ends 34 pixels above the final
            // spot and not above an overshoot.
            character.set_position(robin.exact_x, robin.exact_y - kCharacterAbove);
        });
    }
}

// Lets an animation play up to the given frame and pins it there. It has to be called each tick
// for as long as the pose should last.
void hold_frame(Frames& frames, int list, int frame) {
    each_instance(frames, list, [&](Sprite& s) {
        if (s.get_frame() >= frame) s.force_frame(frame);
    });
}

void second_drop(Frames& frames) {
    const Store work = working(frames);
    const double stop = global(frames, kGlobalPlayHeight) * 0.5 - kTopAboveMiddle;
    // Falls from 128 pixels above the reference to 140 above the middle; the last step is cut back
    // to that line.
    each_picture(frames, kTopPicture, [&](Sprite& p) {
        p.set_y(p.exact_y + kFallSpeed * frame_delta);
        if (p.exact_y < stop) return;
        work.set(kGameOverClock, kSecondLanded);
        p.set_y(stop);
        jolt(frames);
        call_play_sound_start(frames, 63, 0.8, 0, -8);
        call_play_sound_start(frames, 13, 0.65, 0, -3);
        call_music_state_start(frames, 2, 1, 1, 0);
    });
}

void scene_step(Frames& frames) {
    const Store work = working(frames);
    // Read anew at each test because the steps below move the clock. After a landing that sets
    // 150, the poses are already held in the same tick.
    const auto clock = [&] { return work.number(kGameOverClock); };
    if (clock() >= kFallFrom && clock() < kLanded) fall(frames);
    if (clock() >= kLanded && clock() < kEndFrom) {
        hold_frame(frames, kRobinList, 9);
        hold_frame(frames, kMinaList, 4);
        hold_frame(frames, kElro3List, 3);
    }
    if (clock() >= kSecondDropFrom && clock() < kSecondLanded) second_drop(frames);
    if (clock() >= kEndFrom && clock() < kDone) {
        // True on the first pass only, as the clock is then put at 430. A second pass would force
        // frame 10 again and stop the animation from advancing.
        if (clock() < kLastAnimation) {
            work.set(kGameOverClock, kLastAnimation);
            each_instance(frames, kRobinList, [](Sprite& robin) {
                robin.force_frame(10);
                robin.resume_animation();
            });
        }
        hold_frame(frames, kRobinList, 15);
        if (clock() >= kMenuAt) {
            // Putting the clock at 600 closes this branch, so the menu is asked for a single time.
            work.set(kGameOverClock, kDone);
            work.set(kMakeMenu, 1);
            work.set(kMenu, 0);
            work.set(kMenu2, kMenuPage);
        }
    }
    // Stands outside the clock's windows, so the fade runs on through them. It works strictly
    // between 0 and 100 and stops with the first value that reaches 100.
    each_picture(frames, kFramePicture, [](Sprite& p) {
        if (!(value(p, kEffectsVariable) > 0 && value(p, kEffectsVariable) < 100)) return;
        add_value(p, kEffectsVariable, kFrameFadeRate * frame_delta);
        p.blend_color.set_opacity_percent(static_cast<float>(value(p, kEffectsVariable)));
    });
}

// The short scene: one picture falls to the middle and the clock jumps to 150. It then counts on
// to 420, where the menu state and the exit kind are set in one step.
void demo_scene_step(Frames& frames) {
    const Store work = working(frames);
    const double clock = work.number(kGameOverClock);
    if (clock >= kFallFrom && clock < kLanded) {
        const double stop = global(frames, kGlobalPlayHeight) * 0.5;
        each_instance(frames, kScreenPictureList, [&](Sprite& p) {
            if (value(p, kScreenPictureKind) != kGameOverDemoPicture) return;
            p.set_y(p.exact_y + kFallSpeed * frame_delta);
            if (p.exact_y < stop) return;
            p.set_y(stop);
            work.set(kGameOverClock, kLanded);
            jolt(frames);
            call_play_sound_start(frames, 13, 0.6, 0, -3);
        });
    }
    if (clock >= kEndFrom && clock < kDone) {
        work.set(kGameOverClock, kDone);
        work.set(kMenu, kDemoMenuState);
        work.set(kMenu2, 0);
        work.insert(kExitKind, kExitRestart);
        // The full scene's step may then run from the next tick on, but with the clock at 600 none
        // of its windows matches.
        if (global(frames, kGlobalMenuVariant2) == 1) set_global(frames, kGlobalBuildSwitch, kFullGameBuild);
    }
}

void scroll_overlays(Frames& frames) {
    each_instance<PatternBackdrop>(frames, kGameOverOverlayList, [](PatternBackdrop& overlay) {
        add_value(overlay, kObject198Scroll, 10 * frame_delta);
        // Shows the opacity reached in the previous tick, since the growth comes after it.
        overlay.blend_color.set_opacity_percent(static_cast<float>(value(overlay, kObject198Opacity)));
        const bool up = value(overlay, kObject198Direction) == 1;
        const bool down = value(overlay, kObject198Direction) == -1;
        // Both overlays take the same time to fade in: 100 / 75 and 40 / 30 are each about 1.33
        // seconds.
        if (up) set_value(overlay, kObject198Opacity, std::min(value(overlay, kObject198Opacity) + 75 * frame_delta, 100.0));
        if (down) set_value(overlay, kObject198Opacity, std::min(value(overlay, kObject198Opacity) + 30 * frame_delta, 40.0));
        // Subtracting 512 rather than setting 0 keeps the remainder. At that point the offsets
        // jump back by 512 across and 256 down.
        if (value(overlay, kObject198Scroll) >= 512) add_value(overlay, kObject198Scroll, -512);
        const double scroll = value(overlay, kObject198Scroll);
        overlay.set_pattern_offset(static_cast<float>(value(overlay, kObject198Direction) * scroll),
                                   static_cast<float>(scroll * 0.5));
    });
}

}  // namespace game_over_scene_cpp

// Runs once per tick. The scene is built before the clock first moves, and the step comes before
// the clock is advanced, so marks set by a step are what the advance starts from.
void update_game_over_scene(Frames& frames) {
    using namespace game_over_scene_cpp;
    const Store work = working(frames);
    if (work.number(kGameOverClock) == 0) {
        work.insert(kShake, 0);
        build_scene(frames);
    }
    if (global(frames, kGlobalBuildSwitch) == kFullGameBuild) {
        call_set_music_channels_start(frames, 0, 39, 0, 0);
        scene_step(frames);
    } else if (global(frames, kGlobalBuildSwitch) == kDemoBuild) {
        demo_scene_step(frames);
    }
    scroll_overlays(frames);
    if (work.number(kGameOverClock) != kDone) work.add(kGameOverClock, sixtieths());
    // The last subtraction can take the value a little below zero, so the end of a shake is any
    // value that is not above 0.
    if (work.number(kShake) > 0) work.subtract(kShake, sixtieths());
}
