// The moon's decompression: while the player carries the royal back to
// the shuttle the royal is kept in one piece from room to room (the
// progress key "carry_royal" holds where it was put down), wind, jolts,
// debris and explosions fill the view, and when the moon's time has run
// out the alarm sounds and the player dies.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/robin.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/text.h"

namespace midway_decompression_cpp {

using story_steps::royal_actor;

// The shuttle's room, where the royal is never rebuilt.
constexpr const char* kShuttleRoom = "3+";
// Where a room's royal waits to be placed, off the room's left edge.
constexpr double kOffRoomX = -128;
// The rebuilt royal lies as shot: its frames of "Shot" when rebuilt and
// when put down.
constexpr double kRebuiltFrame = 7;
constexpr double kPutDownFrame = 4;
constexpr double kRebuiltUid = -1;

const char* const kWindLoop = "wind,8,1,0,1";
constexpr double kWindyIdle = 2;
// The room rows' zone effects: held up in reach while the royal is carried,
// out of the way otherwise.
constexpr double kZonesWhileCarrying = 224;
constexpr double kZonesOtherwise = 720;

// The moon's time run out: the flash over the view, the slow motion, and
// the player's end after this many real ticks.
const char* const kFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,Filter,255,Opacity,70,#Opacity,70,#SubOpacity,50,Back";
constexpr double kSlowMotionTicks = 30;
constexpr double kDeathAfter = 100;
constexpr double kAlarmSound = 27;
constexpr double kAlarmChannel = 46;

bool in_shuttle_room(Frames& frames) { return room_tests::room_is(frames, kShuttleRoom); }
bool carrying(Frames& frames) { return value(player_controller(frames), kMotherMove1) == kStateCarry; }

Sprite& make_royal_trigger(Frames& frames) {
    Sprite& trigger = spawn_at(frames, create_object_235, 0, 0, kLayerCollisions);
    set_value(trigger, kMarkerKind, kMarkerKindMoon);
    return trigger;
}

// x, y, direction and room joined by ",".
std::string royal_place(double x, double y, double direction, const std::string& room) {
    return number_to_string(x) + "," + number_to_string(y) + "," + number_to_string(direction) + "," + room;
}

void lie_as_shot(Sprite& actor, double frame) {
    set_string(actor, kDemoStrAnimation, "Shot");
    set_value(actor, kDemoNextAnim, 0);
    set_value(actor, kDemoForceFrame, frame);
}

void rebuild_royal(Frames& frames) {
    Sprite& actor = spawn_at(frames, create_Demo, kOffRoomX, 0, kLayerCollisions);
    set_value(actor, kDemoUid, kRebuiltUid);
    set_value(actor, kDemoId, story_steps::kRoyalActor);
    lie_as_shot(actor, kRebuiltFrame);
    spawn_at(frames, create_N_Royal, kOffRoomX, 0, kLayerSprites);
    make_royal_trigger(frames);
    force_object219_frame_88(frames);
}

// The royal put down in this room: each actor not yet at that x is placed
// there, so it happens once per entry.
void restore_dropped_royal(Frames& frames) {
    const std::string& place = progress(frames).text(kCarryRoyal);
    if (get_token_default(place, 4) != room_id(frames)) return;
    const int x = string_to_int(get_token_default(place, 1));
    const int y = string_to_int(get_token_default(place, 2));
    const int direction = string_to_int(get_token_default(place, 3));
    narrow_each(frames, kDemoList, [&](const Sprite& a) { return a.get_x() != x; }, [&](Sprite& actor) {
        actor.set_position(x, y);
        set_value(actor, kDemoDirection, direction);
    });
}

// With the royal actors selected.
void update_carried_royal(Frames& frames) {
    Store p = progress(frames);
    ObjectList& actors = frames.list(kDemoList);
    if (!p.has(kCarryRoyal)) {
        const Sprite& first = static_cast<const Sprite&>(*actors.first_selected());
        p.insert_text(kCarryRoyal, royal_place(first.get_x(), first.get_y(), value(first, kDemoDirection), room_id(frames)));
        make_royal_trigger(frames);
    }
    if (p.has(kCarryRoyal)) restore_dropped_royal(frames);
    if (!carrying(frames)) {
        narrow(frames, kMarkerList, is_royal_trigger, [&] {
            each_selected_pair(frames.list(kMarkerList), actors,
                               [](Sprite& trigger, Sprite& actor) { trigger.set_position(actor.get_x(), actor.get_y()); });
        });
    }
    const Sprite& player = player_controller(frames);
    if (carrying(frames)) {
        each_instance(frames, kRoyalList, [](Sprite& royal) { royal.set_visible(false); });
        each_selected(actors, [&](Sprite& actor) {
            actor.set_position(player.get_x(), player.get_y());
            set_value(actor, kDemoDirection, value(player, kMotherDirection));
        });
    }
    if (!carrying(frames)) {
        // Put down: the royal shows again where the player left it.
        select_where(frames, kRoyalList, [](const Sprite& royal) { return !shown(royal); }, [&] {
            each_selected(frames.list(kRoyalList), [](Sprite& royal) { royal.set_visible(true); });
            p.set_text(kCarryRoyal,
                       royal_place(player.get_x(), player.get_y(), value(player, kMotherDirection), room_id(frames)));
            each_selected(actors, [](Sprite& actor) {
                set_string(actor, kDemoStrAnimWas, "butt");
                lie_as_shot(actor, kPutDownFrame);
            });
        });
    }
}

// Positions are from the reference object (the view's top left); random
// numbers are drawn in the order the comments give.
void emit_debris(Frames& frames, const Sprite& view) {
    const int y = view.get_y() + 400 + random(244);
    Sprite& debris = spawn_at(frames, create_Effects, view.get_x(), y, kLayerBack);
    debris.set_animation("Default2");
    debris.force_frame(107);
    set_value(debris, kEffectsAngle, 1000);
    set_value(debris, kEffectsMoveSpeed, 3000);
    set_value(debris, kEffectsDeath, 35);
    const double width = debris.get_image_width() + random(100);
    set_width(debris, width);
    set_height(debris, debris.get_image_height() * event_div(width, debris.get_image_width()));
    debris.set_x(debris.exact_x - debris.get_scaled_width());
    set_opacity_percent(debris, random(20) + 20);
    debris.set_angle(static_cast<float>(random(360)));
}

void emit_leaf(Frames& frames, const Sprite& view) {
    const int y = view.get_y() + 400 + random(244);
    Sprite& leaf = spawn_at(frames, create_Effects, view.get_x(), y, kLayerBack);
    leaf.set_animation("Leaf");
    set_value(leaf, kEffectsMoveSpeed, 3000);
    set_value(leaf, kEffectsDeath, 35);
    leaf.set_x(leaf.exact_x - leaf.get_scaled_width());
    leaf.set_angle(static_cast<float>(random(4) * 90));
}

// An effect somewhere over the view below its top 160 pixels, the height
// drawn first.
Sprite& spawn_over_view(Frames& frames, const Sprite& view, const char* animation, double speed) {
    const int y = view.get_y() + 160 + random(double_to_int(global(frames, kGlobalPlayHeight) - 160));
    const int x = view.get_x() + random(double_to_int(global(frames, kGlobalPlayWidth)));
    Sprite& effect = spawn_at(frames, create_Effects, x, y, kLayerFront);
    effect.set_animation(animation);
    set_value(effect, kEffectsMoveDir, -90);
    set_value(effect, kEffectsMoveSpeed, speed);
    return effect;
}

void emit_decompression_debris(Frames& frames) {
    const Sprite& view = reference_object(frames);
    if (every(frames, LevelTimer::kDecompressionDebris, 0.05)) emit_debris(frames, view);
    if (every(frames, LevelTimer::kDecompressionLeaves, 0.055)) emit_leaf(frames, view);
    if (every(frames, LevelTimer::kDecompressionSmoke, 0.15)) {
        Sprite& smoke = spawn_over_view(frames, view, "Smoke 2", 100);
        set_opacity_percent(smoke, random(40) + 30);
    }
    if (every(frames, LevelTimer::kDecompressionBlasts, 0.16)) spawn_over_view(frames, view, "Explosion 1", 120);
}

void run_moon_time_end(Frames& frames) {
    Store w = working(frames);
    if (w.number(kMoonTimeEnd) == 0) {
        call_play_sound(frames, kAlarmSound, 0.7, 0, -3);
        call_spawn_effects(frames, kHudLayerName, 0, 0, kFlash);
        set_global(frames, kGlobalSlowMotion, kSlowMotionTicks);
    }
    // Real ticks, slow motion or not.
    if (!player_in_cutscene(frames)) w.add(kMoonTimeEnd, sixtieths() / time_scale);
    const Sprite& view = reference_object(frames);
    if (every(frames, LevelTimer::kMoonEndBlasts, 0.04)) {
        const int y = view.get_y() + 400 + random(244);
        const int x = view.get_x() + random(double_to_int(global(frames, kGlobalPlayWidth)));
        Sprite& blast = spawn_at(frames, create_Effects, x, y, kLayerBack);
        blast.set_animation("Explosion 2");
        set_value(blast, kEffectsMoveDir, -90);
        set_value(blast, kEffectsMoveSpeed, 120);
    }
    if (every(frames, LevelTimer::kMoonEndAlarm, 0.15)) call_play_sound_on_channel(frames, kAlarmSound, 1, 0, -10, kAlarmChannel);
    if (w.number(kMoonTimeEnd) >= kDeathAfter) set_value(reference_object(frames), kReferenceHealth, 0);
}

void jolt(Frames& frames) {
    Store w = working(frames);
    if (!w.has(kDecompressionJolts)) {
        w.insert(kDecompressionJolts, 0);
        play_from_start(player_sprite(frames), "Windy");
        set_string(reference_object(frames), kReferenceStrAmbience, kWindLoop);
    }
    if (w.number(kDecompressionJolts) >= 0) {
        w.subtract(kDecompressionJolts, random(15));
        const int shake = 2 + random(5);
        shake_camera(frames, shake, 2 + random(4));
    }
}

}  // namespace midway_decompression_cpp

void run_midway_decompression(Frames& frames) {
    using namespace midway_decompression_cpp;
    if (!in_shuttle_room(frames)) {
        each_instance(frames, kMarkerList, [](Sprite& trigger) {
            if (is_royal_trigger(trigger)) trigger.set_position(kOffRoomX, 0);
        });
        narrow(frames, kDemoList, royal_actor, [&] { update_carried_royal(frames); });
        if (room_entry(frames) && progress(frames).has(kCarryRoyal)) rebuild_royal(frames);
    }
    jolt(frames);
    Sprite& sprite = player_sprite(frames);
    if (value(sprite, kRobinIdle) != kWindyIdle) set_value(sprite, kRobinIdle, kWindyIdle);
    const double zones_y = carrying(frames) ? kZonesWhileCarrying : kZonesOtherwise;
    each_instance(frames, kEffectsList, [&](Sprite& zone) {
        if (value(zone, kEffectsType) == kCarryZoneEffect) zone.set_y(zones_y);
    });
    Store w = working(frames);
    if (w.has(kDecompression) && w.number(kDecompression) == 0) emit_decompression_debris(frames);
    if (w.has(kMoonTimeEnd)) run_moon_time_end(frames);
}
