// The arrow over the player's head that shows where something can be used
// or talked to: asked for anew every tick by what the player stands at,
// popped in large after a full fade-out, faded in fast and out slower, and
// held on its frame while the game is paused.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object260.h"
#include "game/events/hud/hud.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_tools/wrench.h"
#include "runtime/text.h"

namespace interaction_prompt_cpp {

constexpr double kArrowAbove = 112;
constexpr double kRaisedBy = 64;
// At 60 ticks a second a fade in adds 80 per tick, so the arrow is full in 2 ticks. The 1600 of
// the fade out takes off about 27 per tick and needs 4.
constexpr double kFadeIn = 4800;     // percent per second
constexpr double kFadeOut = 1600;
constexpr double kPopHeight = 6;     // times the image's size
constexpr double kPopWidth = 3.5;
constexpr double kSettled = 2;
constexpr double kShrinkHeight = 800;  // pixels per second
constexpr double kShrinkWidth = 700;
constexpr double kWorkbenchReach = 40;
constexpr double kLockReach = 48;
constexpr double kEyeHeight = 48;
// A door 100 pixels wide gives a reach of 40 either side of its centre, so its outer tenths don't
// count.
constexpr float kDoorReachDivisor = 2.5f;
constexpr float kTalkReachDivisor = 1.5f;
constexpr double kNearTalkFirst = 16;
constexpr double kNearTalkLast = 18;
constexpr double kNearTalkSlack = 4;
constexpr double kTalkLineToken = 2;
constexpr int kOpenChestFrames[] = {2, 7};

bool is_arrow(const FrameObject& item) { return value(item, kHudItemKind) == kHudKindArrow; }

template <typename Fn>
void each_arrow(Frames& frames, Fn&& fn) {
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (is_arrow(item)) fn(item);
    });
}
// Writes the same value to every arrow, replacing what an earlier check wrote. The last caller
// wins, so the order of the checks decides the outcome.
void request(Frames& frames, double r) {
    each_arrow(frames, [&](Sprite& a) { set_value(a, kArrowRequest, r); });
}

template <typename Keep, typename Fn>
void each_object162(Frames& frames, Keep&& keep, Fn&& fn) {
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (keep(o)) fn(o);
    });
}

double kind_of(const FrameObject& o) { return value(o, kObject162Kind); }

// The player stands on the object's bottom edge within reach of its
// centre.
bool stands_at(const Sprite& player, const FrameObject& o, double reach) {
    // The heights must match exactly, so a player even slightly above or below the object's bottom
    // edge gets no prompt. Only the sideways distance has slack.
    return player.exact_y == o.get_box_edge(3) && std::abs(player.exact_x - box_centre_x(o)) <= reach;
}
bool near_talk_at(const Sprite& player, const Sprite& talk, double reach) {
    // Unlike stands_at, this lets the player be up to 4 pixels above or below the bottom edge.
    return std::abs(player.exact_y - talk.get_box_edge(3)) <= kNearTalkSlack &&
           std::abs(player.exact_x - box_centre_x(talk)) <= reach;
}
double talk_reach(const Sprite& talk) {
    // The marker's own command text widens the reach: a token of 10 on a marker 30 pixels wide
    // gives 10 + 30 / 1.5 = 30 pixels either side of the centre.
    return string_to_int(get_token(string(talk, kMarkerStrCommand), kTalkReachToken, token_delimiter)) +
           static_cast<double>(talk.get_scaled_width() / kTalkReachDivisor);
}

// Takes back the request just made when the chest shows an open frame or its lock value is
// negative. The in-front flag goes with it, so prompt and flag agree.
void check_object_frame(Frames& frames, Sprite& chest) {
    const bool open = std::find(std::begin(kOpenChestFrames), std::end(kOpenChestFrames), chest.get_frame()) !=
                      std::end(kOpenChestFrames);
    if (open || value(chest, kObject162Locked) < 0) {
        request(frames, kArrowNotAsked);
        set_value(chest, kObject162PlayerInFront, 0);
    }
}

// Runs after the request and the in-front flag are set, because it can only withdraw them: for
// statues in the demo build, and for chests through check_object_frame.
void check_object_rules(Frames& frames, Sprite& o) {
    if (global(frames, kGlobalBuildSwitch) == kDemoBuild && kind_of(o) == kKindStatue) {
        request(frames, kArrowNotAsked);
        set_value(o, kObject162PlayerInFront, 0);
    }
    if (kind_of(o) == kKindChest && value(o, kObject162PlayerInFront) == 1) check_object_frame(frames, o);
}

// Statues and chests that are not waiting.
void check_object_prompt(Frames& frames, const Sprite& player) {
    each_object162(
        frames,
        [](const Sprite& o) { return in_range(kind_of(o), kKindStatue, kKindChest) && value(o, kObject162Locked) != -1; },
        [&](Sprite& o) {
            // The reach is the full unscaled image width on each side of the centre, so the prompt
            // shows a little before the player overlaps the object.
            if (!stands_at(player, o, o.get_image_width())) return;
            request(frames, kArrowAsked);
            set_value(o, kObject162PlayerInFront, 1);
            check_object_rules(frames, o);
        });
}

void check_workbench_prompt(Frames& frames, const Sprite& player) {
    each_object162(frames, [](const Sprite& o) { return kind_of(o) == kKindFirstWorkbench; }, [&](Sprite& o) {
        // Measures from the object's own x, not the centre of its box as stands_at does.
        if (player.exact_y != o.get_box_edge(3) || std::abs(player.exact_x - o.exact_x) > kWorkbenchReach) return;
        request(frames, kArrowAsked);
        // Stays set when the player walks off; update_hud_menu_objects clears it once an arrow
        // ends the checks unasked.
        set_value(o, kObject162WorkbenchPrompt, 1);
    });
}

void check_wide_prompt(Frames& frames, const Sprite& player) {
    each_instance(frames, kDoorList, [&](Sprite& door) {
        if (value(door, kDoorLocked) != 0) return;
        if (stands_at(player, door, door.get_scaled_width() / kDoorReachDivisor)) request(frames, kArrowAsked);
    });
}

void check_lock_prompt(Frames& frames) {
    if (!(value(reference_object(frames), kReferenceKeys) > 0)) return;
    const Sprite& robin = player_sprite(frames);
    const bool near = first_instance_where(frames, kObject162List, [&](const FrameObject& o) {
                          // A circle of 48 pixels around a point 48 above the player's y. A marker
                          // 30 to the side of that point and 10 below it is about 32 away and
                          // counts.
                          return kind_of(o) == kKindLockMarker &&
                                 std::hypot(o.exact_x - robin.exact_x, o.exact_y - (robin.exact_y - kEyeHeight)) <= kLockReach;
                      }) != nullptr;
    if (near) request(frames, kArrowAsked);
}

void check_talk_prompt(Frames& frames, const Sprite& player) {
    each_instance(frames, kMarkerList, [&](Sprite& talk) {
        const double state = value(talk, kMarkerKind);
        if (!in_range(state, kTalkKindFirst, kTalkKindLast) || !stands_at(player, talk, talk_reach(talk))) return;
        // mark_talk_prompt
        const bool answers = state == 3 || state == 6 || state == 7 ||
                             string_to_int(get_token(string(talk, kMarkerStrCommand), kTalkLineToken, token_delimiter)) > 0;
        if (answers) request(frames, kArrowAsked);
    });
}

void check_near_talk_prompt(Frames& frames, const Sprite& player) {
    each_instance(frames, kMarkerList, [&](Sprite& talk) {
        const double state = value(talk, kMarkerKind);
        if (!in_range(state, kNearTalkFirst, kNearTalkLast) || !near_talk_at(player, talk, talk_reach(talk))) return;
        request(frames, kArrowAsked);
        // mark_special_talk_prompt
        if (state == kNearTalkLast) request(frames, kArrowAskedToTalk);
    });
}

// A chest that waits for a companion: the player on its own y, and such a
// companion about.
void check_standing_prompt(Frames& frames, const Sprite& player) {
    // Takes just the chests whose lock value is -1, the ones check_object_prompt passes over, so
    // no chest is handled by both.
    each_object162(
        frames, [](const Sprite& o) { return kind_of(o) == kKindChest && value(o, kObject162Locked) == -1; },
        [&](Sprite& chest) {
            if (player.exact_y != chest.exact_y ||
                std::abs(player.exact_x - box_centre_x(chest)) > chest.get_image_width()) {
                return;
            }
            // check_waiting_npc
            const bool waiting = first_instance_where(frames, kNpcList, [](const FrameObject& npc) {
                                     return value(npc, kNpcLiftable) == kLiftableCarried &&
                                            value(npc, kNpcVariable) == kBoxKeyUnfitted;
                                 }) != nullptr;
            if (!waiting) return;
            request(frames, kArrowAsked);
            set_value(chest, kObject162PlayerInFront, 1);
        });
}

bool blocked(const Sprite& player) {
    return value(player, kMotherStop) != 0 || value(player, kMotherMove1) != 0 || value(player, kMotherMoveState) == 1;
}

// Asked for after a full fade-out: it pops in large and shrinks to twice
// its image's size.
void pop_prompt(Sprite& arrow) {
    // The fade is still 0 only on the first asked tick, so the large size is set once per
    // appearance. The caller must add to the fade after this call, or the arrow would never pop.
    if (value(arrow, kArrowFade) <= 0) {
        set_height(arrow, arrow.get_image_height() * kPopHeight);
        set_width(arrow, arrow.get_image_width() * kPopWidth);
    }
    const double settled_height = arrow.get_image_height() * kSettled;
    // An image 32 pixels high starts at 192 and shrinks by 800 a second to 64, which takes 0.16
    // seconds. The check after the step stops a long tick from overshooting.
    if (arrow.get_scaled_height() > settled_height) {
        set_height(arrow, arrow.get_scaled_height() - kShrinkHeight * frame_delta);
        if (arrow.get_scaled_height() < settled_height) set_height(arrow, settled_height);
    }
    if (arrow.get_scaled_width() > arrow.get_image_width() * kSettled) {
        set_width(arrow, arrow.get_scaled_width() - kShrinkWidth * frame_delta);
        clamp_width_to_double(arrow);
    }
}

}  // namespace interaction_prompt_cpp

// Raises a width that shrank too far: with an image 32 wide, 70 less a step of 12 is 58, which
// goes back up to 64. Wider items are left alone.
void clamp_width_to_double(Sprite& item) {
    const double settled = item.get_image_width() * 2.0;
    if (item.get_scaled_width() < settled) set_width(item, settled);
}

// Clears the old requests, lets the checks ask again, applies the lift and the block, and only
// then sizes and fades each arrow by the final value. Moving a step changes which request wins.
void update_hud_menu_objects(Frames& frames) {
    using namespace interaction_prompt_cpp;
    const bool paused = game_paused(frames);
    each_arrow(frames, [&](Sprite& a) {
        // Pausing holds only the animation; the checks, the fade and the placing below still run.
        if (paused) {
            a.stop_animation();
        } else {
            a.resume_animation();
        }
        // A request marked as asked twice outlives this reset. It is lowered to a plain one after
        // the checks, so it lasts this tick and is cleared in the next unless made again.
        if (value(a, kArrowRequest) != kArrowAskedTwice) set_value(a, kArrowRequest, kArrowNotAsked);
    });
    Sprite& player = player_controller(frames);
    check_object_prompt(frames, player);
    check_workbench_prompt(frames, player);
    check_wide_prompt(frames, player);
    check_lock_prompt(frames);
    check_talk_prompt(frames, player);
    check_near_talk_prompt(frames, player);
    each_arrow(frames, [](Sprite& a) {
        if (value(a, kArrowRequest) == kArrowAskedTwice) set_value(a, kArrowRequest, kArrowAsked);
    });
    // The key's presence is what counts, not its number. It also picks the other animation further
    // down.
    const bool lift = working(frames).has(kCheckLift);
    if (lift) request(frames, kArrowAsked);
    // Overrides all requests so far, the lift's included. The chest check after it can still ask
    // while the player is blocked.
    if (blocked(player)) request(frames, kArrowNotAsked);
    check_standing_prompt(frames, player);
    // With no arrow in the list this is false, and the workbench flags stay as they are.
    const bool unasked = first_instance_where(frames, kHudItemList, [](const FrameObject& a) {
                             return is_arrow(a) && value(a, kArrowRequest) == kArrowNotAsked;
                         }) != nullptr;
    if (unasked) {
        each_object162(frames, [](const Sprite& o) { return kind_of(o) == kKindFirstWorkbench; },
                       [](Sprite& o) { set_value(o, kObject162WorkbenchPrompt, 0); });
    }
    each_arrow(frames, [&](Sprite& a) {
        const bool asked = value(a, kArrowRequest) >= kArrowAsked;
        if (asked) {
            pop_prompt(a);
            add_value(a, kArrowFade, kFadeIn * frame_delta);
            if (value(a, kArrowFade) > 100) set_value(a, kArrowFade, 100);
        } else if (value(a, kArrowRequest) == kArrowNotAsked) {
            add_value(a, kArrowFade, -kFadeOut * frame_delta);
            if (value(a, kArrowFade) < 0) set_value(a, kArrowFade, 0);
            if (value(a, kArrowFade) == 0) set_value(a, kArrowFadedOut, 0);
        }
        // Changed only while asked, so an arrow fading out keeps the picture it had.
        if (asked) a.set_animation(lift ? "Arrow2" : "Arrow");
        a.set_position(player.exact_x, player.exact_y - kArrowAbove);
        // A fade of 100 gives 255. The clamp keeps the number within a byte, as a larger one would
        // wrap round in the cast.
        a.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(value(a, kArrowFade) / 100 * 255), 0, 255));
        // While an enemy is carried the arrow stands 112 + 64 = 176 pixels above the player's y.
        if (value(player, kMotherMove1) == kStateCarryEnemy) a.set_position(a.exact_x, a.exact_y - kRaisedBy);
    });
}
