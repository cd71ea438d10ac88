// Markers over characters: the warning sign that pops up with a squash and
// stretch over an enemy (its "movedir" the enemy's id) or over the player
// (animation "Warning"), sounds once, rises, holds and fades; and plain and
// pulsing markers that sit over an enemy. A marker whose enemy is gone
// stays where it was last put.
#include "game/definitions/values/npc.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace character_markers_cpp {

using namespace level_objects;

constexpr const char* kPlayerWarning = "Warning";
// A warning's "variable".
constexpr double kSoundPending = 1;
constexpr double kSoundPlayed = 2;

constexpr double kAboveHead = 1.5;  // times the character's scaled height

constexpr int kWarningSound = 42;
constexpr double kWarningPitch = 1.4;
constexpr double kWarningVolume = 3;
constexpr double kWarningChannel = 55;
constexpr int kPlayerWarningSound = 119;
constexpr double kPlayerWarningPitch = 2.2;
constexpr double kPlayerWarningVolume = -4;

// The warning's script by its "life".
constexpr double kStretchUntil = 4;
constexpr double kSquashUntil = 8;
constexpr double kHoldUntil = 12;
constexpr double kFastRiseUntil = 12;
constexpr double kSlowRiseUntil = 16;
constexpr double kWaitAt = 70;
constexpr double kWaitUntil = 79;
constexpr double kFadeFrom = 80;
constexpr double kFade = 900;

constexpr double kPulseSpeed = 750;  // degrees per second
constexpr double kPulseReach = 6;    // pixels of width

double life(const Sprite& s) { return value(s, kEffectsLife); }
bool pending_sound(const Sprite& s) { return value(s, kEffectsVariable) == kSoundPending; }

void place_over(Sprite& marker, const Sprite& character) {
    marker.set_position(character.exact_x, character.exact_y - character.get_scaled_height() * kAboveHead);
}

// Runs fn on the marker's NPC selection (the NPCs whose "id" is its
// "movedir") when there is one, with the first of them; `npcs` selects the
// NPCs by "id".
template <typename Fn>
void with_npc_of(Frames& frames, SelectingByValue& npcs, const Sprite& marker, Fn&& fn) {
    npcs.select(value(marker, kEffectsMoveDir),
                [&] { fn(static_cast<Sprite&>(*frames.list(kNpcList).first_selected())); });
}

// With the warning's own NPCs selected, few in a long list: a narrowing
// that keeps them all (or none) saves nothing.
void end_warning_on_npc_death(Frames& frames, Sprite& warning, const Sprite& npc) {
    narrow_in_place(frames, kNpcList, [](const Sprite& s) { return value(s, kNpcHealth) <= 0; },
                    [&] { warning.destroy(); });
    if (pending_sound(warning)) {
        call_play_sound_on_channel_all_npc_effects(frames, kWarningSound, kWarningPitch, npc.exact_x, kWarningVolume,
                                                   kWarningChannel);
        set_value(warning, kEffectsVariable, kSoundPlayed);
    }
}

void follow_marked_npc_by(Frames& frames, SelectingByValue& npcs, Sprite& marker) {
    with_npc_of(frames, npcs, marker, [&](const Sprite& npc) { place_over(marker, npc); });
}

void follow_warned_npc(Frames& frames, SelectingByValue& npcs, Sprite& warning) {
    with_npc_of(frames, npcs, warning, [&](const Sprite& npc) {
        place_over(warning, npc);
        end_warning_on_npc_death(frames, warning, npc);
    });
}

// Warnings that found no NPC still sound, once for all of them.
void follow_warned_npcs(Frames& frames) {
    {
        // Each warning's NPC by one index of the NPC list for the pass, not a
        // select_where over the whole list for each warning; nothing between
        // two warnings reads the NPC selection.
        SelectingByValue npcs(frames, kNpcList, kNpcId);
        each_selected_counted(frames, frames.list(kEffectsList),
                              [&](Sprite& warning) { follow_warned_npc(frames, npcs, warning); });
    }
    narrow(frames, kEffectsList, pending_sound, [&] {
        call_play_sound_on_channel_all_effects(frames, kWarningSound, kWarningPitch, 0, kWarningVolume, kWarningChannel);
        each_selected(frames.list(kEffectsList), [](Sprite& w) { set_value(w, kEffectsVariable, kSoundPlayed); });
    });
}

void sound_player_warning(Frames& frames) {
    narrow(frames, kEffectsList, pending_sound, [&] {
        call_play_sound_all_effects(frames, kPlayerWarningSound, kPlayerWarningPitch, player_x(frames),
                                    kPlayerWarningVolume);
        each_selected(frames.list(kEffectsList), [](Sprite& w) { set_value(w, kEffectsVariable, kSoundPlayed); });
    });
}

void resize_by(Sprite& s, double width_speed, double height_speed) {
    set_height(s, s.get_scaled_height() + height_speed * frame_delta);
    set_width(s, s.get_scaled_width() + width_speed * frame_delta);
}

}  // namespace character_markers_cpp

void update_warning_pops(Frames& frames) {
    using namespace character_markers_cpp;
    narrow_each(frames, kEffectsList, value_equals(kEffectsLife, 0), [](Sprite& w) {
        set_height(w, w.get_scaled_height() * 0.2);
        set_width(w, w.get_scaled_width() * 2);
    });
    narrow(frames, kEffectsList,
           [](const Sprite& s) { return value(s, kEffectsVariable) >= kSoundPending && !s.is_animation(kPlayerWarning); },
           [&] { follow_warned_npcs(frames); });
    narrow(frames, kEffectsList, [](const Sprite& s) { return s.is_animation(kPlayerWarning); }, [&] {
        each_selected(frames.list(kEffectsList), [&](Sprite& w) { place_over(w, player_controller(frames)); });
        sound_player_warning(frames);
    });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return life(s) > 0 && life(s) <= kStretchUntil; },
                [](Sprite& w) { resize_by(w, -1500, 1500); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return life(s) > kStretchUntil && life(s) <= kSquashUntil; },
                [](Sprite& w) { resize_by(w, 250, -500); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return in_range(life(s), kSquashUntil, kHoldUntil); },
                [](Sprite& w) { scale_image(w, 2, 2); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return in_range(life(s), 0, kFastRiseUntil); },
                [](Sprite& w) { w.set_y(w.exact_y - 50 * frame_delta); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return in_range(life(s), 0, kSlowRiseUntil); },
                [](Sprite& w) { w.set_y(w.exact_y - 25 * frame_delta); });
    narrow_each(frames, kEffectsList,
                [](const Sprite& s) { return value(s, kEffectsVariable9) > 0 && in_range(life(s), kWaitAt, kWaitUntil); },
                [](Sprite& w) {
                    add_value(w, kEffectsVariable9, -sixtieths());
                    set_value(w, kEffectsLife, kWaitAt);
                });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return life(s) >= kFadeFrom; },
                [](Sprite& w) { set_value(w, kEffectsSubOpacity, kFade); });
}

// One marker, as the dispatcher calls it for each: a walk of the NPC list
// costs less than indexing it for one look-up.
void follow_marked_npc(Frames& frames, Sprite& marker) {
    using namespace character_markers_cpp;
    select_where(frames, kNpcList, value_equals(kNpcId, value(marker, kEffectsMoveDir)),
                 [&] { place_over(marker, static_cast<Sprite&>(*frames.list(kNpcList).first_selected())); });
}

void update_npc_pulse_markers(Frames& frames) {
    using namespace character_markers_cpp;
    ObjectList& markers = frames.list(kEffectsList);
    {
        // Each marker's NPC by one index of the NPC list for the pass, as the
        // warnings find theirs.
        SelectingByValue npcs(frames, kNpcList, kNpcId);
        each_selected_counted(frames, markers, [&](Sprite& marker) { follow_marked_npc_by(frames, npcs, marker); });
    }
    each_selected(markers, [](Sprite& marker) { add_value(marker, kEffectsVariable, kPulseSpeed * frame_delta); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) >= 360; },
                [](Sprite& marker) { add_value(marker, kEffectsVariable, -360); });
    each_selected(markers, [](Sprite& marker) {
        set_width(marker, marker.get_image_width() * 2 + kPulseReach * sin_degrees(value(marker, kEffectsVariable)));
    });
    each_selected(markers, [](Sprite& marker) { keep_aspect(marker); });
}
