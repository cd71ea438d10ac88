// Enemy type 3, the ceiling dropper: it hangs from a ceiling until the
// player passes below (or it is hit), drops, and runs at the player,
// turning at walls and at the frame's edges; a stomp or a hold freezes it
// until it is let go. One placed on the ground runs at once.
#include "game/definitions/values/object247.h"
#include "game/events/first_area/enemy_kit.h"

namespace enemy_dropper_cpp {

using namespace enemy_kit;

constexpr const char* kDropperWeaknesses = "1,1,1,1,1,1,80,1,1,1,1";
constexpr ValueSetting kSetUp[] = {
    {kNpcHealth, 40},   {kNpcMaxHealth, 40}, {kNpcDeathStyle, 1}, {kNpcMaxSpeed, 400}, {kNpcMaxFall, 1500},
    {kNpcVulnerable, 1}, {kNpcDecelerate, 1200}, {kNpcGravity, 1200}, {kNpcSeeMe, 1},  {kNpcUsurper, 0},
};
constexpr double kNpcWidthSetUp = 48;
constexpr double kNpcHeightSetUp = 32;
// Takes the place of the 400 in kSetUp at difficulty 1 and above.
constexpr double kHardSpeed = 450;
constexpr double kHangOffset = -32;
// A hanging dropper lets go with the player in this window below it.
constexpr double kDropReachX = 288;
// Measured upward from the player: with the player at (1000, 800), a dropper lets go when its body
// lies at x 712 to 1288 and y 480 to 800.
constexpr double kDropReachY = 320;
// The frame of "Jump" at which the hang ends. It is also the first frame shown for a fall without
// a hang, and start_running uses it to tell a dropper that has just let go from one placed on the
// ground.
constexpr int kLetGoFrame = 7;
constexpr double kDropLength = 64;
constexpr double kFalling = 2;

void play(Frames& frames, double sound, double ratio, double x, double volume) {
    call_play_sound_all_npc_object247(frames, sound, ratio, x, volume);
}

bool in_state(const FrameObject& body, double state) { return value(body, kDropperState) == state; }

void setup_enemy_type_3(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, create_object_247, npc, 0, kLayerSprites);
    body.move_to_back();
    apply_values(npc, kSetUp);
    size_npc(npc, kNpcWidthSetUp, kNpcHeightSetUp);
    set_string(npc, kNpcStrWeaknesses, kDropperWeaknesses);
    body.force_frame(2);
    // Must come after apply_values, which would write 400 over it.
    if (global(frames, kGlobalDifficulty) >= 1) set_value(npc, kNpcMaxSpeed, kHardSpeed);
    // The ceiling test: the NPC is lifted by one pixel, checked against the obstacles and put back
    // below. Its size has to be set by now, since the overlap depends on it. With no ceiling
    // there, kDropperHanging is not raised and the dropper starts running in its first pass.
    npc.set_position(npc.exact_x, npc.exact_y - 1);
    if (overlaps_obstacle(frames, npc)) {
        set_value(body, kDropperHanging, 1);
        body.set_angle(180);
        set_value(body, kDropperOffsetY, kHangOffset);
    }
    npc.set_position(npc.exact_x, npc.exact_y + 1);
}

void spawn_hop_dust(Frames& frames, const Sprite& body) {
    for (int i = 0; i < 4; ++i) {
        Sprite& dust = spawn_at(frames, create_Effects, body.exact_x, body.exact_y, kLayerSprites);
        set_value(dust, kEffectsResize, -100);
        dust.force_frame(9);
        set_value(dust, kEffectsMoveSpeed, 100 + random(101));
        set_value(dust, kEffectsMoveDir, 190 + random(161));
    }
}

void play_jump(Sprite& body, int from) {
    body.set_animation("Jump");
    body.force_frame(from);
    body.resume_animation();
}

// Letting go takes two stages. The player's position or a hit moves the state from waiting to
// dropping and starts "Jump"; the hang itself ends when that animation shows kLetGoFrame, so the
// body stays upside down at the ceiling until then.
void let_go_or_wait(Frames& frames, Sprite& body) {
    const double px = player_x(frames);
    const double py = player_y(frames);
    if (in_state(body, kDropperWaiting) && in_range(body.exact_x, px - kDropReachX, px + kDropReachX) &&
        in_range(body.exact_y, py - kDropReachY, py)) {
        restart_animation(body, "Jump");
        set_value(body, kDropperState, kDropperDropping);
    }
    if (in_state(body, kDropperWaiting)) {
        with_npc(frames, body, [&](Sprite& npc) {
            if (!in_hurt_window(npc)) return;
            restart_animation(body, "Jump");
            set_value(body, kDropperState, kDropperDropping);
        });
    }
    if (in_state(body, kDropperDropping) && body.is_animation("Jump") && body.get_frame() == kLetGoFrame) {
        set_value(body, kDropperHanging, 0);
    }
}

void start_running(Frames& frames, Sprite& body, Sprite& npc) {
    set_value(npc, kNpcEnabled, 1);
    // Marks the NPC as airborne at once. Otherwise the landing pass, which follows in the same
    // tick, could find kNpcAir at 0 during "Jump" and end the drop before it began.
    set_value(npc, kNpcAir, kFalling);
    set_value(npc, kNpcSpeed2, value(npc, kNpcMaxFall) / 2);
    // The side is chosen once, here; later it changes at walls and frame edges, not when the
    // player moves past.
    set_value(npc, kNpcDirection, sign_of(player_x(frames) - npc.exact_x));
    // True for a dropper that came off a ceiling; one placed on the ground still plays "Default"
    // and is not shifted. With kNpcY at 200 the hanging body stood at 200 - 32 = 168; now the
    // offset is 0 and kNpcY is 264, so it shows 96 pixels lower.
    if (body.is_animation("Jump") && body.get_frame() == kLetGoFrame) {
        add_value(npc, kNpcY, kDropLength);
        npc.set_position(npc.exact_x, value(npc, kNpcY));
        play(frames, 18, 1.6, npc.exact_x, -4);
    }
}

// A value of kNpcStompable above kStompableYes freezes the dropper, and a return to exactly that
// value frees it. Sound and dust come once per freeze, because the state has left running by the
// next tick.
void freeze_or_release(Frames& frames, Sprite& body, Sprite& npc) {
    if (in_state(body, kDropperRunning) && value(npc, kNpcStompable) > kStompableYes) {
        set_value(npc, kNpcSpeed, 0);
        set_value(npc, kNpcMoving, 0);
        body.stop_animation();
        set_value(body, kDropperState, kDropperFrozen);
        play(frames, 28, 0.9, npc.exact_x, 0);
        spawn_hop_dust(frames, body);
    }
    if (in_state(body, kDropperFrozen) && value(npc, kNpcStompable) == kStompableYes) {
        set_value(body, kDropperState, kDropperRunning);
        body.resume_animation();
    }
}

void run(Sprite& body, Sprite& npc) {
    // During "Land" the NPC stays put; the pass that ends "Land" switches to "Default", and
    // walking starts from there.
    if (!body.is_animation("Land") && value(npc, kNpcAir) == 0) set_value(npc, kNpcMoving, 1);
    // In the air without "Jump", as after walking off a ledge or on the first tick of one placed
    // on the ground: it stops walking and joins the jump at its falling part, skipping the let-go
    // frames.
    if (!body.is_animation("Jump") && value(npc, kNpcAir) != 0) {
        set_value(npc, kNpcMoving, 0);
        play_jump(body, kLetGoFrame);
    }
    // Turns only when the wall is on the side it walks to. With both at 1 the direction becomes
    // -1, and the same contact on the next tick no longer matches, so it does not flip back and
    // forth.
    if (value(npc, kNpcMoving) == 1 && value(npc, kNpcColliding) == value(npc, kNpcDirection)) {
        set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
    }
    // The test for 0 keeps a higher value, set by a stomp or a hold, from being overwritten.
    if (value(npc, kNpcMoving) == 1 && value(npc, kNpcStompable) == 0) set_value(npc, kNpcStompable, kStompableYes);
}

// Tests the body but corrects the NPC's stored position; place, later in the tick, carries the
// correction over to the body.
void edge(Frames& frames, Sprite& body, Sprite& npc) {
    if (body.exact_x < 0) {
        set_value(npc, kNpcX, 0);
        set_value(npc, kNpcDirection, 1);
    }
    if (body.exact_x > frames.frame_width) {
        set_value(npc, kNpcX, frames.frame_width);
        set_value(npc, kNpcDirection, -1);
    }
    if (body.exact_y < 0) set_value(npc, kNpcY, 0);
    // Below the frame the pair is removed outright, with no death animation.
    if (body.exact_y > frames.frame_height) {
        npc.destroy();
        body.destroy();
    }
}

// Each pass covers all its bodies before the next starts, so a dropper can let go, start running
// and be checked for landing within one tick. The landing pass has to precede run, or a body still
// in "Jump" on the ground would walk before "Land" plays.
void run_enemy_type_3_hops(Frames& frames) {
    each_instance(frames, kDropperBodyList, [](Sprite& body) {
        if (!in_state(body, kDropperWaiting)) return;
        body.set_animation("Default");
        // Overrides the speed that run_enemy_type_3_kind has just derived from the NPC's speed.
        body.set_animation_speed(5);
        body.resume_animation();
    });
    each_instance(frames, kDropperBodyList, [&](Sprite& body) {
        if (value(body, kDropperHanging) == 1) let_go_or_wait(frames, body);
    });
    each_body_with_npc(frames, kDropperBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        // Reached by droppers that let go in the pass above and by those that never hung. The
        // comparison needs the waiting and dropping states below kDropperRunning, and the frozen
        // one not below it.
        if (value(body, kDropperHanging) != 0 || value(body, kDropperState) >= kDropperRunning) return;
        set_value(body, kDropperState, kDropperRunning);
        body.set_angle(0);
        set_value(body, kDropperOffsetY, 0);
        start_running(frames, body, npc);
    });
    each_body_with_npc(frames, kDropperBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        if (value(body, kDropperState) < kDropperRunning || !body.is_animation("Jump") || value(npc, kNpcAir) != 0) {
            return;
        }
        restart_animation(body, "Land");
        play(frames, 28, 1.2, npc.exact_x, 0);
        spawn_hop_dust(frames, body);
    });
    each_body_with_npc(frames, kDropperBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        if (in_state(body, kDropperRunning) || in_state(body, kDropperFrozen)) freeze_or_release(frames, body, npc);
    });
    each_instance(frames, kDropperBodyList, [](Sprite& body) {
        if (!in_state(body, kDropperRunning) || !body.is_animation("Land") || body.get_frame() != 4) return;
        body.set_animation("Default");
        body.force_frame(2);
        body.resume_animation();
    });
    each_body_with_npc(frames, kDropperBodyList, kEnemyBodyNpcId, [](Sprite& body, Sprite& npc) {
        if (in_state(body, kDropperRunning)) run(body, npc);
    });
    each_body_with_npc(frames, kDropperBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { edge(frames, body, npc); });
}

void place(Sprite& body, const Sprite& npc) {
    const double dy = value(body, kDropperOffsetY);
    place_on_npc(body, npc, 0, dy);
    // size_body also resets the tint to white, so the hurt effect has to come after it.
    size_body(body, npc, false);
    shake_red_if_hurt(body, npc, dy);
}

void dying(Frames& frames) {
    each_body_with_npc(frames, kDropperBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        if (value(npc, kNpcVulnerable) > kEnemyDying) return;
        shake_on_npc(body, npc, 0, value(body, kDropperOffsetY), kBodyShake);
        // The living pass no longer sizes this body, so it is set to twice its image here, without
        // the NPC's stretch.
        set_width(body, body.get_image_width() * 2.0);
        set_height(body, body.get_image_height() * 2.0);
        tint_with(body, Color::white());
        body.set_layer(kLayerFront);
        body.set_animation("Death");
        destroy_if_npc_vulnerable_at_most_minus110(frames, body);
    });
}

}  // namespace enemy_dropper_cpp

void run_enemy_type_3_kind(Frames& frames) {
    using namespace enemy_dropper_cpp;
    set_up_placed(frames, setup_enemy_type_3);
    each_body_with_npc(frames, kDropperBodyList, kEnemyBodyNpcId, [](Sprite& body, Sprite& npc) {
        // Ties the steps to the pace: 400 gives an animation speed of 20, 450 gives 22.5.
        if (body.is_animation("Default")) body.set_animation_speed(static_cast<float>(value(npc, kNpcSpeed) / 20));
    });
    run_enemy_type_3_hops(frames);
    // Comes after the hops, which may have changed the NPC's stored position and the body's
    // offset.
    each_body_with_npc(frames, kDropperBodyList, kEnemyBodyNpcId, [](Sprite& body, Sprite& npc) { place(body, npc); });
    each_selected(frames.list(kNpcList), [&](const Sprite& npc) { hurt_player_on_contact(frames, npc); });
}

void update_enemy_type_3(Frames& frames) {
    using namespace enemy_dropper_cpp;
    enemy_kit::run_enemy_driver(frames, LevelFlag::kBlockrockDroppers, run_enemy_type_3_kind, dying);
}
