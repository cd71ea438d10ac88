// Bounce pads: a player coming down on one from the air is flung upwards
// with a flip while the pad springs. The pad has a small solid top to
// stand on, taken away while the flung player is in the air.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/children.h"

namespace bounce_pads_cpp {

// Replaces kSetupDone in the pad's setup value, so that a pad gets its top just once.
constexpr double kSetUp = 3;

constexpr float kTopWidth = 64;
constexpr float kTopHeight = 16;
// Half of kTopWidth.
constexpr int kTopOffsetX = 32;
constexpr int kTopParkedX = -64;

// Only pads this near the player are tested; the player is tested this far
// lower than he stands.
constexpr double kReach = 256;
constexpr double kProbe = 2;

constexpr double kFlingSpeed = -600;
constexpr float kFlipSpeed = 25;

// The spring: its timer counts sixtieths of a second from 1; the lid rests
// on kRestFrame.
constexpr int kRestFrame = 4;
// A bounce plays its first tick at 35 and goes on at 28. From count 20 the speed falls by 30 a
// second, so it takes about 38 counts to get from 28 to 9, just before kSpringEnd at 60.
constexpr double kSpringSpeed = 35;
constexpr double kBounceSpeed = 28;
constexpr double kSlowestSpeed = 9;
constexpr double kSlowing = 30;  // a second
constexpr double kSettleAt = 20;
constexpr double kSpringEnd = 60;
constexpr double kBounceHitPause = 4;

// During a ground pound, update_bounce_pads neither puts the tops back in place nor clears the
// pads' pressed switches.
bool tools_allow(Frames& frames) { return value(player_controller(frames), kMotherMove1) != kStateGroundPound; }

// The pad's solid top (null when it has none).
Sprite* top_of(Frames& frames, const Sprite& pad) {
    // The link is the pad's id, which set_up stores as the owner of the top. Both callers accept a
    // pad without a top.
    const double id = value(pad, kObject162Id);
    return first_instance_where(frames, kSolidBlockList, value_equals(kSolidBlockOwner, id));
}

bool top_touches_player(Frames& frames, const Sprite& pad) {
    const Sprite* top = top_of(frames, pad);
    return top != nullptr && top->overlaps(player_controller(frames));
}

void move_player(Frames& frames, double dy) {
    Sprite& player = player_controller(frames);
    // Adds to the exact position, so that moving there and back leaves no rounding behind.
    player.set_y(player.exact_y + dy);
}

void set_up(Frames& frames, Sprite& pad) {
    set_value(pad, kObject162Setup, kSetUp);
    set_value(pad, kObject162PadSpringSpeed, kSpringSpeed);
    Sprite& top = spawn_at(frames, create_object_246, pad.x, pad.y, kLayerCollisions);
    top.set_width(kTopWidth);
    top.set_height(kTopHeight);
    set_value(top, kSolidBlockOwner, value(pad, kObject162Id));
}

void place_top(Frames& frames, const Sprite& pad, double x, double y) {
    if (Sprite* top = top_of(frames, pad)) {
        top->set_position(x, y);
    }
}

void test_bounce(Frames& frames, Sprite& pad) {
    Sprite& player = player_controller(frames);
    // A used pad waits until the player has left the air, so one landing gives one fling.
    if (value(pad, kObject162PadUsed) != 0 || std::hypot(pad.x - player.x, pad.y - player.y) > kReach ||
        value(player, kMotherAir) != 1) {
        return;
    }
    // The player is shifted just for the overlap test and shifted back at the end, with no return
    // in between.
    move_player(frames, -kProbe);
    if (top_touches_player(frames, pad)) {
        // The value 1 starts the spring's timer, and spring picks it up later in the same tick.
        set_value(pad, kObject162PoundHit, 1);
        set_value(pad, kObject162PadUsed, 1);
        Sprite& robin = player_sprite(frames);
        robin.set_animation("Flip");
        robin.restart_animation();
        robin.set_animation_speed(kFlipSpeed);
        set_value(player, kMotherSpeed2, kFlingSpeed);
        set_value(player, kMotherLockJump, 1);
    }
    move_player(frames, kProbe);
}

void rest(Sprite& pad) { pad.force_frame(kRestFrame); }

// Unlike rest, which holds the forced frame, this lets the animation run on from it.
void restart_lid(Sprite& pad, int frame) {
    pad.force_frame(frame);
    pad.resume_animation();
}

void spring(Frames& frames, Sprite& pad) {
    pad.set_animation_speed(static_cast<float>(value(pad, kObject162PadSpringSpeed)));
    // Exactly 1 means the first tick of a bounce. The timer is advanced below, so this block does
    // not run again for the same bounce.
    if (value(pad, kObject162PoundHit) == 1) {
        restart_lid(pad, 1);
        pad.set_animation_speed(static_cast<float>(kSpringSpeed));
        set_value(pad, kObject162PadSpringSpeed, kBounceSpeed);
        set_global(frames, kGlobalHitPause, kBounceHitPause);
        // A pad can also spring without having flung the player; the sounds then get the smaller
        // values.
        const bool flung = value(pad, kObject162PadUsed) == 1;
        const double x = player_controller(frames).x;
        call_play_sound_all_object162(frames, 20, flung ? 0.8 : 0.6, x, 0);
        call_play_sound_all_object162(frames, 31, flung ? 0.7 : 0.5, x, 0);
    }
    add_value(pad, kObject162PoundHit, sixtieths());
    move_player(frames, kProbe);
    const double timer = value(pad, kObject162PoundHit);
    // Until count 20 the lid loops through the frames up to kRestFrame, going back to 1 when it
    // passes it.
    if (timer < kSettleAt && pad.get_frame() > kRestFrame) {
        restart_lid(pad, 1);
    }
    // Must come before the next check, which moves any frame below kRestFrame up to it and would
    // hide the wrap that ends the spring. Zeroing the timer also switches off the checks below,
    // which is why they read it afresh.
    if (value(pad, kObject162PoundHit) >= kSpringEnd && pad.get_frame() < kRestFrame) {
        set_value(pad, kObject162PoundHit, 0);
        rest(pad);
    }
    if (value(pad, kObject162PoundHit) >= kSettleAt && pad.get_frame() < kRestFrame) {
        restart_lid(pad, kRestFrame);
    }
    if (value(pad, kObject162PoundHit) >= kSettleAt && value(pad, kObject162PadSpringSpeed) > kSlowestSpeed) {
        add_value(pad, kObject162PadSpringSpeed, -kSlowing * frame_delta);
    }
    // A player standing on the top stops the spring early. After a fling the top is already
    // parked, so the player who has just left does not trigger this.
    if (top_touches_player(frames, pad)) {
        set_value(pad, kObject162PoundHit, 0);
        rest(pad);
    }
    move_player(frames, -kProbe);
}

}  // namespace bounce_pads_cpp

void update_bounce_pads(Frames& frames) {
    using namespace bounce_pads_cpp;
    ObjectList& pads = mechanics_list(frames);
    narrow_each(frames, kObject162List, value_equals(kObject162Setup, kSetupDone), [&](Sprite& p) { set_up(frames, p); });
    // The tops go back before the bounce test, which needs them under the player. Pads in use are
    // parked again right after it and before spring runs.
    if (tools_allow(frames)) {
        each_selected(pads, [&](const Sprite& p) { place_top(frames, p, p.x - kTopOffsetX, p.y); });
    }
    each_selected(pads, [&](Sprite& p) { test_bounce(frames, p); });
    narrow_each(frames, kObject162List, value_equals(kObject162PadUsed, 1), [&](Sprite& p) {
        place_top(frames, p, kTopParkedX, 0);
        // The top stays parked for the rest of this tick and returns with the next placing.
        if (value(player_controller(frames), kMotherAir) != 1) {
            set_value(p, kObject162PadUsed, 0);
        }
    });
    narrow_each(frames, kObject162List, [](const FrameObject& p) { return value(p, kObject162PoundHit) >= 1; },
                [&](Sprite& p) { spring(frames, p); });
    narrow_each(frames, kObject162List, value_equals(kObject162PoundHit, 0), [](Sprite& p) { rest(p); });
    if (tools_allow(frames)) {
        each_selected(pads, [](FrameObject& p) { set_value(p, kObject162SwitchPressed, 0); });
    }
}
