// The shuttle room of area "house" (room 21) stages two flights: outbound
// (scene "launch2": the rising sky, clouds and stars, the royal's pose, the
// rumble and the rocket's burn-up, then area "midway") and, once
// "space_homeward" is stored, homeward (scene "midway_leave2": the star
// field past the escape shuttle, the falling stones, the turn of the view,
// then "blocky" room 2).
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object184.h"
#include "game/definitions/values/object198.h"
#include "game/definitions/values/object208.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/backdrop.h"
#include "runtime/tick.h"
#include "runtime/value.h"

namespace house_shuttle_cpp {

using namespace room_tests;
using namespace story_steps;

constexpr double kRocket = -1451;
constexpr double kColourLayer = -1556;
constexpr double kTwinkleCutscene = 61;
constexpr double kRoyalLines = 3292;
constexpr double kRoyalSpeaker = 1;
// The scroll runs downwards from 0 and is lifted by 512 once it gets here, so it stays roughly
// between -512 and 0.
constexpr double kScrollWrap = -512;
// While kCutscene is below this, the outbound flight is updated; from here on only its room change
// is still served.
constexpr double kCutsceneOver = 99999;
// kBurnup gains frame_delta on each call, so this is nine seconds after the key's number was 0.
constexpr double kBurnupEnd = 9;
// The rumble's level stops falling here, and no more rumble is played.
constexpr double kSilent = -50;

constexpr const char* kMidway = "1,midway,3+,1,1,1";
constexpr const char* kBlockyHome = "4,blocky,2+,1,1,1";

// Visits a list as PatternBackdrop, so the callbacks can reach the pattern's offset, scale and
// angle.
template <typename Fn>
void each_backdrop(Frames& frames, int list, Fn&& fn) {
    each_instance<PatternBackdrop>(frames, list, fn);
}

// The sky (type 198) and the star field (type 208) keep their vertical
// scroll in the same value.
static_assert(kObject198Scroll == kStarFieldScroll);
// Only changes the stored number; nothing moves on screen until apply_scroll copies it to the
// pattern. Multiplying by frame_delta makes the speed a rate per second, whatever the frame rate.
void scroll_by(Frames& frames, int list, double speed) {
    each_backdrop(frames, list, [&](PatternBackdrop& b) { add_value(b, kStarFieldScroll, -speed * frame_delta); });
}
void apply_scroll(Frames& frames, int list) {
    each_backdrop(frames, list, [](PatternBackdrop& b) {
        b.set_pattern_offset(0.0f, static_cast<float>(value(b, kStarFieldScroll)));
    });
}
// Adds 512 instead of resetting to 0, so the part beyond the limit is kept: -520 becomes -8. There
// is one correction per call, which is enough as long as a frame moves less than 512; the fastest
// scroll here, 800 a second, moves about 13 at 60 frames a second.
void wrap_scroll(Frames& frames, int list) {
    each_backdrop(frames, list, [](PatternBackdrop& b) {
        if (value(b, kStarFieldScroll) <= kScrollWrap) add_value(b, kStarFieldScroll, 512);
    });
}

// The layered backdrops that every flight builds the same way.
PatternBackdrop& dark_overlay(Frames& frames, int width, int height) {
    auto& dark = spawn_at(frames, create_object_184, 0, 0, kLayerFar);
    dark.set_pattern_scale(2.0f, 2.0f);
    dark.set_pattern_offset(0.0f, -176.0f);
    dark.set_width(width);
    dark.set_height(height);
    return dark;
}
PatternBackdrop& star_field(Frames& frames) {
    auto& stars = spawn_at(frames, create_object_208, 0, 0, kLayerFar);
    stars.set_pattern_scale(2.0f, 2.0f);
    stars.set_width(frames.frame_width);
    stars.set_height(double_to_int(global(frames, kGlobalPlayHeight)));
    return stars;
}
// Sends itself to the back, so both scene builders call it after dark_overlay to have the colour
// end up behind the overlay.
Sprite& colour_layer(Frames& frames, int r, int g, int b) {
    Sprite& layer = spawn_at(frames, create_Effects, 0, 0, kLayerFar);
    set_value(layer, kEffectsType, kColourLayer);
    layer.force_frame(23);
    layer.blend_color.set(r, g, b, layer.blend_color.a);
    layer.set_width(2560);
    layer.set_height(1440);
    layer.move_to_back();
    return layer;
}

void build_outbound_scene(Frames& frames) {
    Sprite& rocket = spawn_at(frames, create_Effects, 1380, 1060, kLayerFront);
    rocket.set_animation("Default3");
    set_value(rocket, kEffectsType, kRocket);
    rocket.force_frame(12);
    // Starts fully transparent. The kStarz key later drives the opacity up in
    // update_outbound_flight.
    star_field(frames).blend_color.a = 0;
    dark_overlay(frames, frames.frame_width, 2560).move_to_back();
    colour_layer(frames, 14, 198, 254);
    // A value of 0 means clouds are being made, so they begin with the scene; a number of 1 or
    // more stops them.
    working(frames).insert(kClouds, 0);
}

// Unlike the outbound scene, the stars keep their opacity from the start, and the overlay takes
// the size of the play area.
void build_homeward_scene(Frames& frames) {
    star_field(frames);
    dark_overlay(frames, double_to_int(global(frames, kGlobalPlayWidth)),
                 double_to_int(global(frames, kGlobalPlayHeight)));
    colour_layer(frames, 17, 0, 0);
    Sprite& shuttle = spawn_at(frames, create_object_162, double_to_int(global(frames, kGlobalPlayWidth) * 0.5), 230, kLayerBack);
    shuttle.set_animation("Escape Shuttle");
    shuttle.restart_animation();
    shuttle.move_to_back();
    set_value(shuttle, kObject162Kind, -873);
}

// Uses the score that the launch room stored in progress. A score above 4 leaves the actor where
// it is, 3 or 4 gives 1968, and 2 or less gives 2212. The second test comes last so that it
// overrides the first, while the direction of -1 stays.
void place_royal_in_shuttle(Frames& frames) {
    const double score = progress(frames).number(kRoyalChoiceScore);
    each_selected(frames.list(kDemoList), [&](Sprite& actor) {
        if (score <= 4) {
            actor.set_x(1968);
            set_value(actor, kDemoDirection, -1);
        }
        if (score <= 2) actor.set_x(2212);
    });
}

void update_star_field(Frames& frames) {
    wrap_scroll(frames, kStarFieldList);
    Store w = working(frames);
    // The number is the opacity in percent, so going from 0 to 100 takes 2.5 seconds. The test
    // comes before the addition, which means the last step may end slightly above 100.
    if (w.number(kStarz) < 100) w.add(kStarz, 40 * frame_delta);
}

void update_launch_rumble(Frames& frames) {
    Store w = working(frames);
    // Runs on each call, so it relies on insert leaving a number that is already there; otherwise
    // the level could not fall from frame to frame.
    w.insert(kSoundDown, -2);
    // The fall begins once kCutscene is past 200. From -2 to -50 at 6 a second takes eight
    // seconds.
    if (w.number(kSoundDown) > kSilent && w.number(kCutscene) > 200) w.add(kSoundDown, -6 * frame_delta);
    // The timer comes first in the test, so it is consulted even after the rumble has fallen
    // silent.
    if (every(frames, LevelTimer::kShuttleRumble, 0.15) && w.number(kSoundDown) > kSilent) {
        const float ratio = static_cast<float>(70 + random(21)) / 100.0f;
        call_play_sound_on_channel(frames, 108, ratio, 0, w.number(kSoundDown), 46);
    }
    // A value of exactly 1 asks for a single call of shake and rumble; other values keep the key
    // and the rumble going. The caller drops the fraction beforehand so that this comparison can
    // match.
    if (w.number(kLaunching) == 1) w.remove(kLaunching);
}

// Acts on the selection narrowed to the rocket by update_burnup. From 4.5 to 9 seconds the rocket
// moves 25 a second in y and grows 10 a second in height, about 112 and 45 in all, and is then
// destroyed.
void move_burning_rocket(Frames& frames) {
    const double burnup = working(frames).number(kBurnup);
    each_selected(frames.list(kEffectsList), [&](Sprite& rocket) {
        if (burnup >= 4.5) {
            rocket.set_y(rocket.get_y() + 25 * frame_delta);
            rocket.set_height(static_cast<float>(rocket.get_scaled_height() + 10 * frame_delta));
        }
        if (burnup >= kBurnupEnd) rocket.destroy();
    });
}

// Reads the rocket's position from the two globals that update_burnup fills. A piece lands between
// 64 left and 223 right of that x, and between 128 above and 159 below that y.
void spawn_trail_piece(Frames& frames, const char* animation) {
    const int dy = random(288);
    const int dx = random(288);
    Sprite& piece = spawn_at(frames, create_Effects, global(frames, kGlobalCounter) - 64 + dx,
                             global(frames, kGlobalScratch3) - 128 + dy, kLayerFront);
    piece.set_animation(animation);
    set_value(piece, kEffectsAnimDestroy, 1);
    set_value(piece, kEffectsMoveSpeed, 2000);
    set_value(piece, kEffectsMoveDir, 90);
    piece.set_animation_speed(30);
}

// The stages add up instead of replacing each other: smoke from the start, fire from 2 seconds and
// blasts from 5, so all three run together near the end. Separate timers let each keep its own
// pace.
void spawn_burnup_trail(Frames& frames) {
    const double burnup = working(frames).number(kBurnup);
    if (burnup > 0 && every(frames, LevelTimer::kShuttleTrailSmoke, 0.082)) spawn_trail_piece(frames, "Smoke 1");
    if (burnup >= 2 && every(frames, LevelTimer::kShuttleTrailFire, 0.05)) spawn_trail_piece(frames, "Explosion 1");
    if (burnup >= 5 && every(frames, LevelTimer::kShuttleTrailBlast, 0.04)) spawn_trail_piece(frames, "Explosion 2");
}

void update_burnup(Frames& frames) {
    Store w = working(frames);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kRocket), [&] {
        ObjectList& effects = frames.list(kEffectsList);
        const Sprite* first = nullptr;
        each_selected(effects, [&](Sprite& rocket) {
            if (first == nullptr) first = &rocket;
        });
        // The position is saved before move_burning_rocket may destroy the rocket. The final blast
        // and the trail pieces are placed from these globals, not from the sprite.
        set_global(frames, kGlobalCounter, first->get_x());
        set_global(frames, kGlobalScratch3, first->get_y());
        // Green and blue sink together while red stays at 255, so the rocket turns from white to
        // red. At 4.5 the value is 255 - 72 = 183, and at 9 it is 255 - 144 = 111.
        const int g = 255 - double_to_int(16 * w.number(kBurnup));
        each_selected(effects, [&](Sprite& rocket) { rocket.blend_color.set(255, g, g, rocket.blend_color.a); });
        move_burning_rocket(frames);
    });
    // Removing the key here makes the final blast happen once, since update_burnup is called only
    // while the key exists.
    if (w.number(kBurnup) >= kBurnupEnd) {
        w.remove(kBurnup);
        Sprite& blast = spawn_at(frames, create_Effects, global(frames, kGlobalCounter) + 64,
                                 global(frames, kGlobalScratch3), kLayerFront);
        blast.set_animation("Explosion 2");
        set_value(blast, kEffectsAnimDestroy, 1);
        set_value(blast, kEffectsMoveSpeed, 1800);
        set_value(blast, kEffectsMoveDir, 90);
        blast.set_width(blast.get_scaled_width() * 2.5f);
        blast.set_height(blast.get_scaled_height() * 2.5f);
        blast.set_animation_speed(24);
    }
    if (w.number(kBurnup) < kBurnupEnd) spawn_burnup_trail(frames);
}

void spawn_flight_cloud(Frames& frames) {
    if (!every(frames, LevelTimer::kShuttleClouds, 0.015)) return;
    // The shade, 128 to 255, passes through the same global that update_burnup uses for the
    // rocket's x. The flight updates the burn-up first and the clouds afterwards, so this write
    // comes after that position has been read.
    set_global(frames, kGlobalCounter, 128 + random(128));
    const Sprite& reference = reference_object(frames);
    const int dx = random(double_to_int(global(frames, kGlobalPlayWidth)));
    Sprite& cloud = spawn_at(frames, create_Effects, reference.get_x() + dx, reference.get_y() - 128, kLayerCollisions);
    cloud.set_animation("Default3");
    cloud.force_frame(13);
    // Sign and size combine into a factor of -2, -1, 1 or 2, so the one cloud picture varies in
    // width and in the sign of its width.
    const int sign = random(2) == 0 ? -1 : 1;
    const int size = 1 + random(2);
    cloud.set_width(cloud.get_scaled_width() * static_cast<float>(sign * size));
    const int grey = double_to_int(global(frames, kGlobalCounter)) & 0xff;
    cloud.blend_color.set(grey, grey, grey, cloud.blend_color.a);
    cloud.blend_color.set_opacity_percent(static_cast<float>(10 + random(20)));
    set_value(cloud, kEffectsDeath, 40);
    set_value(cloud, kEffectsMoveSpeed, 2500 + random(1000));
    set_value(cloud, kEffectsMoveDir, 90);
    cloud.set_animation_speed(30);
}

// Opacity falls by a fifth of the number: 250 gives 50 percent and 500 gives 0. As the key gains
// 60 a second, this takes a little over eight seconds, after which the sky is destroyed.
void fade_flight_sky(Frames& frames) {
    const double sky = working(frames).number(kSkyFade);
    each_backdrop(frames, kGameOverOverlayList, [&](PatternBackdrop& b) {
        b.blend_color.set_opacity_percent(static_cast<float>(100 - 0.2 * sky));
    });
    if (sky >= 500) each_backdrop(frames, kGameOverOverlayList, [](PatternBackdrop& b) { b.destroy(); });
}

// The royal's lines follow the royal: the k-th line the k-th royal,
// counting round them; with no royal they stay where they are.
void keep_royal_lines_with_royal(Frames& frames) {
    std::vector<Sprite*> royals;
    each_instance(frames, kRoyalList, [&](Sprite& r) { royals.push_back(&r); });
    // Also protects the modulo below from a division by zero.
    if (royals.empty()) return;
    const Sprite& reference = reference_object(frames);
    std::size_t k = 0;
    narrow_each(
        frames, kTextList,
        [](const Sprite& t) { return value(t, kTextLineId) >= kRoyalLines && value(t, kTextSpeaker) == kRoyalSpeaker; },
        [&](Sprite& line) {
            const Sprite& royal = *royals[k++ % royals.size()];
            const float half_width = static_cast<float>(value(line, kTextWidest)) * 0.5f;
            // Centres the line on the royal, shifts it 40 left and makes it relative to the
            // reference object. A royal at 2000, a widest line of 300 and a reference at 1500 give
            // 2000 - 150 - 40 - 1500 = 310.
            set_value(line, kTextViewX, royal.get_x() - half_width - 40 - reference.get_x());
            set_value(line, kTextViewY, royal.get_y() - 240 - reference.get_y());
        });
}

void update_outbound_flight(Frames& frames) {
    Store w = working(frames);
    // Worked out once because the setup happens in two places: the sky is made before the
    // scrolling, so that it takes part in this frame, and the rest of the scene is built further
    // down. A stored kSpaceFade suppresses both.
    const bool set_up = room_entry(frames) && !progress(frames).has(kSpaceFade);
    if (set_up) {
        auto& sky = spawn_at(frames, create_object_198, 0, 0, kLayerFar);
        sky.set_pattern_scale(2.0f, 2.0f);
        sky.set_width(2560);
        sky.set_height(1440);
        sky.blend_color.set(137, 109, 91, sky.blend_color.a);
    }
    scroll_by(frames, kGameOverOverlayList, 800);
    apply_scroll(frames, kGameOverOverlayList);
    const double reference_y = reference_object(frames).get_y();
    // The overlay is tied to the reference object's y, so it follows the view instead of staying
    // at the room's top.
    each_instance<FrameObject>(frames, kObject184List, [&](FrameObject& o) { o.set_y(reference_y - 64); });
    wrap_scroll(frames, kGameOverOverlayList);
    if (w.has(kBlueSky)) {
        w.remove(kBlueSky);
        // White removes the brownish tint given at setup; the alpha is kept so that a running fade
        // is not disturbed.
        each_backdrop(frames, kGameOverOverlayList, [](PatternBackdrop& b) { b.blend_color.set(255, 255, 255, b.blend_color.a); });
    }
    narrow_each(
        frames, kEffectsList,
        [](const Sprite& e) { return value(e, kEffectsCutscene) == kTwinkleCutscene && value(e, kEffectsSubOpacity) == 0; },
        [](Sprite& star) { star.blend_color.set_opacity_percent(static_cast<float>(5 + random(26))); });
    if (w.has(kStarz)) {
        const auto alpha = static_cast<float>(w.number(kStarz));
        each_backdrop(frames, kStarFieldList, [&](PatternBackdrop& b) { b.blend_color.set_opacity_percent(alpha); });
        // The offset is copied before the scroll advances, so the field shows the position reached
        // on the previous frame.
        apply_scroll(frames, kStarFieldList);
        each_backdrop(frames, kStarFieldList, [](PatternBackdrop& b) { b.move_to_front(); });
        scroll_by(frames, kStarFieldList, 7);
        update_star_field(frames);
    }
    if (set_up) {
        call_load_scene_scripts_1(frames, "launch2");
        call_start_cutscene_with_option(frames, 1, 0);
        build_outbound_scene(frames);
    }
    if (w.has(kPoseRoyal)) {
        narrow(frames, kDemoList, royal_actor, [&] {
            // Removed inside the narrowed block, so the request stays if the block does not run on
            // this frame.
            w.remove(kPoseRoyal);
            place_royal_in_shuttle(frames);
        });
    }
    if (w.has(kPoseRoyal2)) {
        narrow(frames, kDemoList, royal_actor, [&] {
            // The base position must be restored before the score is applied. This key is not
            // removed here, so the pose is set again on each frame while it stands.
            each_selected(frames.list(kDemoList), [](Sprite& actor) { actor.set_x(1872); });
            place_royal_in_shuttle(frames);
        });
    }
    if (w.has(kLaunching)) {
        w.set(kLaunching, double_to_int(w.number(kLaunching)));
        set_value(camera(frames), kScrollShake, 4);
        update_launch_rumble(frames);
    }
    if (w.has(kBurnup)) {
        // Counts before the update, so the update's thresholds are compared with the time
        // including this frame.
        w.add(kBurnup, frame_delta);
        update_burnup(frames);
    }
    if (w.has(kClouds)) {
        // Dropping the fraction lets any number from 0 up to, but not including, 1 count as 0 and
        // keep the clouds coming.
        w.set(kClouds, double_to_int(w.number(kClouds)));
        if (w.number(kClouds) == 0) spawn_flight_cloud(frames);
    }
    if (w.has(kSkyFade)) {
        w.add(kSkyFade, 60 * frame_delta);
        fade_flight_sky(frames);
    }
    keep_royal_lines_with_royal(frames);
}

void run_shuttle_outbound(Frames& frames) {
    Store w = working(frames);
    if (w.number(kCutscene) < kCutsceneOver) update_outbound_flight(frames);
    if (w.has(kGoRoom)) {
        w.remove(kGoRoom);
        request_room_transition(frames, kMidway);
    }
}

// Starts the stone 300 below the play area at a random x across its width, and hands it back
// through the last parameter. The caller sets speed, direction and look, and may use its pointer
// only after this call.
void spawn_stone(Frames& frames, int layer, Sprite*& made) {
    const Sprite& reference = reference_object(frames);
    const int dx = random(double_to_int(global(frames, kGlobalPlayWidth)));
    Sprite& stone = spawn_at(frames, create_Effects, reference.get_x() + dx,
                             reference.get_y() + global(frames, kGlobalPlayHeight) + 300, layer);
    stone.set_animation("Default2");
    stone.force_frame(111 + random(2));
    made = &stone;
}

void update_falling_stones(Frames& frames) {
    Store w = working(frames);
    const double stones = w.number(kStones);
    // The number is the time in seconds since the key was 0. A light shake is renewed from a
    // quarter of a second on, and at two seconds the stronger one replaces it and the key is
    // removed.
    if (stones >= 0.25) set_value(camera(frames), kScrollShake, 5);
    if (stones >= 2) {
        set_value(camera(frames), kScrollShake, 40);
        w.remove(kStones);
    }
    // Near stones go on the front layer at 4500 to 5999, in a darker grey. The far ones below move
    // at 1000 to 1499 on the far layer, at three quarters of the picture's size, which gives the
    // depth.
    if (every(frames, LevelTimer::kShuttleStonesNear, 0.05)) {
        Sprite* stone = nullptr;
        spawn_stone(frames, kLayerFront, stone);
        set_value(*stone, kEffectsMoveSpeed, 4500 + random(1500));
        set_value(*stone, kEffectsMoveDir, -90);
        set_value(*stone, kEffectsDeath, 60);
        stone->set_angle(static_cast<float>(random(360)));
        stone->blend_color.set(150, 150, 150, stone->blend_color.a);
    }
    if (every(frames, LevelTimer::kShuttleStonesFar, 0.05)) {
        Sprite* stone = nullptr;
        spawn_stone(frames, kLayerFar, stone);
        set_value(*stone, kEffectsMoveSpeed, 1000 + random(500));
        set_value(*stone, kEffectsMoveDir, -90);
        set_value(*stone, kEffectsAngle, random(1600) - 800);
        stone->set_width(static_cast<float>(stone->get_image_width()) * 0.75f);
        stone->set_height(static_cast<float>(stone->get_image_height()) * 0.75f);
        set_value(*stone, kEffectsDeath, 60);
        stone->set_angle(static_cast<float>(random(360)));
        stone->blend_color.set(192, 192, 192, stone->blend_color.a);
    }
}

// kTurn holds the degrees still to go and kTurn2 the speed in degrees a second. The first call
// sets them to 180 and 0 itself, whatever number the key arrived with.
void turn_shuttle_view(Frames& frames) {
    Store w = working(frames);
    if (!w.has(kTurn2)) {
        w.insert(kTurn2, 0);
        w.set(kTurn, 180);
    }
    // Speeds up by 15 a second until about 30, but only during the first half of the turn. That
    // takes two seconds and uses about 30 of the 180 degrees.
    if (w.number(kTurn2) < 30 && w.number(kTurn) > 90) w.add(kTurn2, 15 * frame_delta);
    // Near the end the speed is held down to the degrees that remain, so the turn slows gently:
    // with 20 left, a speed of 30 is cut to 20.
    if (w.number(kTurn2) > w.number(kTurn) && w.number(kTurn) < 90) w.set(kTurn2, w.number(kTurn));
    w.add(kTurn, -w.number(kTurn2) * frame_delta);
    if (w.number(kTurn) < 0) w.set(kTurn, 0);
    // Converts what remains into what has been turned, so the pattern's angle runs from 0 towards
    // 180.
    const auto angle = static_cast<float>(180 - w.number(kTurn));
    each_backdrop(frames, kStarFieldList, [&](PatternBackdrop& b) { b.set_pattern_angle(angle); });
    if (w.number(kTurn) == 0) w.remove(kTurn);
}

void run_homeward(Frames& frames) {
    Store w = working(frames);
    if (room_entry(frames)) {
        call_load_scene_scripts_1(frames, "midway_leave2");
        call_start_cutscene_with_option(frames, 1, 0);
        // Built before the lines below, so the new star field is already scrolled and brought to
        // the front on the first frame.
        build_homeward_scene(frames);
    }
    apply_scroll(frames, kStarFieldList);
    each_backdrop(frames, kStarFieldList, [](PatternBackdrop& b) { b.move_to_front(); });
    // Ten times the speed of the outbound star field; at 70 a second a wrap of 512 comes about
    // every 7.3 seconds.
    scroll_by(frames, kStarFieldList, 70);
    wrap_scroll(frames, kStarFieldList);
    if (w.has(kStones)) {
        w.add(kStones, frame_delta);
        update_falling_stones(frames);
    }
    if (w.has(kTurn)) turn_shuttle_view(frames);
    if (w.has(kGoRoom)) {
        w.remove(kGoRoom);
        request_room_transition(frames, kBlockyHome);
    }
}

void run_room(Frames& frames) {
    Store p = progress(frames);
    Store w = working(frames);
    // The stored key picks the flight. The outbound branch runs first and consumes kGoRoom itself,
    // so its transition leads to "midway", while the homeward one leads to "blocky".
    if (!p.has(kSpaceHomeward)) run_shuttle_outbound(frames);
    // Served whichever flight is running, and leads to the same place as the outbound flight's own
    // room change.
    if (w.has(kGoRoom2)) {
        w.remove(kGoRoom2);
        request_room_transition(frames, kMidway);
    }
    if (p.has(kSpaceHomeward)) run_homeward(frames);
}

}  // namespace house_shuttle_cpp

void run_house_shuttle_room(Frames& frames) { house_shuttle_cpp::run_room(frames); }
