// Tolo, the companion of the helicopter fight: his modes, his walk at a
// middle distance from the player, his run for cover, his knock-down with
// its hints, and his sprites kept on his body.
#include "game/definitions/values/demo.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/wasteland/heli_fight.h"

namespace tolo_companion_cpp {

using namespace heli;

// Health at or below which he is knocked down.
constexpr double kKnockDownHealth = 470;

// The walk: away from a player closer than 300, toward one 356 or more
// away, and never past the arena's limits.
constexpr double kTooClose = 300;
// Between 300 and 356 he stands still and faces the player; the gap keeps him from switching
// between walking off and walking back.
constexpr double kTooFar = 356;
constexpr double kArenaRightLimit = 4216;
constexpr double kArenaLeftLimit = 2824;

// Cover: crouched on the floor at one of two spots, on the side of the
// arena's middle where he stands; his body low and off while he hides.
constexpr double kFloorY = 560;
// The middle lies halfway between the arena's limits and halfway between the cover spots, each 352
// away.
constexpr double kArenaMiddle = 3520;
constexpr double kRightCover = 3872;
constexpr double kLeftCover = 3168;
// The spot counts as reached within 16 pixels on either side, a band 32 wide. At speed 400 a frame
// of 1/60 second moves him about 6.7, so he does not step over it at an ordinary frame rate.
constexpr double kCoverReach = 16;
constexpr double kCoverSpeed = 400;
constexpr double kStandingHeight = 96;
constexpr double kCrouchingHeight = 16;
// "tolo_add" in cover: running, crouched, getting up.
constexpr double kRunning = 0;
constexpr double kCrouched = 1;
constexpr double kGettingUp = 2;
constexpr int kCrouchHeldFrame = 4;
constexpr int kCrouchEndFrame = 7;

// The knock-down: a hop away from the player, a slide until he lands,
// lying until 125, crouching until 142, then up with his throw timer at
// two thirds.
constexpr double kHop = -600;
constexpr double kSlideSpeed = 360;
constexpr double kKnockDownHitPause = 4;
constexpr double kStarsAbove = 64;
constexpr double kLanded = 1;
constexpr double kLieUntil = 125;
constexpr double kCrouchFrom = 130;
constexpr double kUpAt = 142;
// The share is taken of the whole-number throw time: 90.5 becomes 90, and 90 * 0.66 = 59.4 is
// where the throw timer goes on.
constexpr double kUpThrowShare = 0.66;
constexpr double kLandShake = 6;
constexpr double kLandShakeStrength = 20;

// The hints after a knock-down: by an explosion, a shot, the wrench, and
// the generic one at every fourth knock-down that told none of them.
constexpr double kBoomLine = 446;
constexpr double kShotLine = 444;
constexpr double kWrenchLine = 447;
constexpr double kGenericLine = 445;
constexpr double kGenericEvery = 4;
constexpr double kHitByShotMost = 2;
constexpr double kHitByWrench = 3;
constexpr double kHitByBlastLeast = 4;
constexpr double kHitByBlastMost = 6;

// The stun: his sprites shake and turn blue while his hurt window lasts.
constexpr double kHurtWindowLow = -25;
constexpr double kHurtWindowHigh = -10;
constexpr int kShakeRange = 17;
// Taken off a roll below 17, it centres the shake on his body.
constexpr int kShakeHalf = 8;
constexpr Color kStunBlue{14, 134, 254, 255};

constexpr double kToloActor = 1;


void face_tolo_away_from_player(Frames& frames) {
    const double px = player_x(frames);
    each_selected(frames.list(kNpcList), [px](Sprite& tolo) { set_value(tolo, kNpcDirection, sign_of(tolo.exact_x - px)); });
    default_npc_direction(frames);
}

// Turns him round at a limit just when he is heading outward, so one who stands past it but walks
// inward is left to go on. The sign lets one test serve both ends: at 4220, facing 1, (4220 -
// 4216) * 1 is at least 0, so he stops and faces -1.
void keep_tolo_in_arena(Frames& frames) {
    const auto turn = [&](double limit_test_sign, double limit, double facing) {
        narrow_each(
            frames, kNpcList,
            [&](const Sprite& tolo) {
                return (tolo.exact_x - limit) * limit_test_sign >= 0 && value(tolo, kNpcDirection) == facing;
            },
            [facing](Sprite& tolo) {
                set_value(tolo, kNpcMoving, 0);
                set_value(tolo, kNpcDirection, -facing);
            });
    };
    turn(1, kArenaRightLimit, 1);
    turn(-1, kArenaLeftLimit, -1);
}

// Expects his moving mark to be cleared by the caller. He first faces the player; being too close
// turns him away and sets the mark, being too far sets it with the direction kept, and in between
// he stands.
void update_tolo_walk(Frames& frames) {
    const double px = player_x(frames);
    each_selected(frames.list(kNpcList), [px](Sprite& tolo) { set_value(tolo, kNpcDirection, sign_of(px - tolo.exact_x)); });
    default_npc_direction(frames);
    narrow(frames, kNpcList, [px](const Sprite& tolo) { return std::abs(tolo.exact_x - px) < kTooClose; }, [&] {
        each_selected(frames.list(kNpcList), [](Sprite& tolo) { set_value(tolo, kNpcMoving, 1); });
        face_tolo_away_from_player(frames);
    });
    narrow_each(frames, kNpcList, [px](const Sprite& tolo) { return std::abs(tolo.exact_x - px) >= kTooFar; },
                [](Sprite& tolo) { set_value(tolo, kNpcMoving, 1); });
    // The limits are checked last because they need the final direction, after the turn away from
    // the player.
    narrow(frames, kNpcList, [](const Sprite& tolo) { return value(tolo, kNpcMoving) != 0; },
           [&] { keep_tolo_in_arena(frames); });
}

// Tolo put at y with his "y" following.
void set_tolo_y(Sprite& tolo, double y) {
    tolo.set_y(y);
    set_value(tolo, kNpcY, tolo.exact_y);
}

void run_tolo_to_cover(Frames& frames) {
    each_instance(frames, kNToloList, [](Sprite& s) {
        // The animation is started just when another one is showing; otherwise it would begin
        // again in each frame of the run.
        if (!s.is_animation("Run")) restart_animation(s, "Run");
    });
    // If he is in the air when cover is called, he is put on the floor at once and his fall speed
    // is cleared, so that the run is level.
    each_selected(frames.list(kNpcList), [](Sprite& tolo) {
        if (tolo.exact_y >= kFloorY) return;
        set_tolo_y(tolo, kFloorY);
        set_value(tolo, kNpcSpeed2, 0);
    });
    // The spot is chosen anew in each call from the side he is on, and so is the direction, which
    // brings him back if he passes it.
    each_selected(frames.list(kNpcList), [](Sprite& tolo) {
        const double spot = tolo.exact_x >= kArenaMiddle ? kRightCover : kLeftCover;
        set_value(tolo, kNpcDirection, sign_of(spot - tolo.exact_x));
    });
    each_selected(frames.list(kNpcList), [](Sprite& tolo) {
        tolo.set_x(tolo.exact_x + value(tolo, kNpcDirection) * kCoverSpeed * frame_delta);
        set_value(tolo, kNpcX, tolo.exact_x);
    });
    for (double spot : {kRightCover, kLeftCover}) {
        narrow_each(frames, kNpcList, [spot](const Sprite& tolo) { return std::abs(tolo.exact_x - spot) <= kCoverReach; },
                    [&](Sprite& tolo) {
                        // The step is advanced in the shared store, so update_tolo_cover sees it
                        // right away and handles the crouch in the same call.
                        working(frames).set(kToloAdd, kCrouched);
                        restart_tolo_sprites(frames, "Crouch");
                        set_tolo_y(tolo, kFloorY);
                        set_value(tolo, kNpcEnabled, 0);
                    });
    }
}

// Forces frame 4 again and again to keep the crouch still. When the helicopter hovers and is not
// retreating, he moves on to getting up and the animation is resumed.
void hold_tolo_crouch(Frames& frames) {
    each_instance(frames, kNToloList, [](Sprite& s) {
        if (s.is_animation("Crouch") && s.get_frame() == kCrouchHeldFrame) s.force_frame(kCrouchHeldFrame);
    });
    if (mode(frames) != kHover || retreating(frames)) return;
    working(frames).set(kToloAdd, kGettingUp);
    each_instance(frames, kNToloList, [](Sprite& s) { s.resume_animation(); });
}

void restore_weaknesses(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& tolo) { set_string(tolo, kNpcStrWeaknesses, kToloWeaknesses); });
}

// Waits for the last crouch frame and then hands over to walking. "tolo_add" changes its meaning
// here from the step in cover to the throw timer, so it must be written together with the mode.
void end_tolo_cover(Frames& frames) {
    const bool up = first_instance_where(frames, kNToloList, [](const Sprite& s) {
                        return s.is_animation("Crouch") && s.get_frame() == kCrouchEndFrame;
                    }) != nullptr;
    if (!up) return;
    Store w = working(frames);
    w.set(kToloMode, kToloWalking);
    w.set(kToloAdd, third_of_throw_time(frames));
    restore_weaknesses(frames);
}

void update_tolo_cover(Frames& frames) {
    Store w = working(frames);
    each_selected(frames.list(kNpcList), [](Sprite& tolo) {
        set_value(tolo, kNpcMoving, 0);
        // Refilling his health in each call keeps damage from adding up in cover; the knock-down
        // test comes after this in update_tolo_companion.
        set_value(tolo, kNpcHealth, value(tolo, kNpcMaxHealth));
        set_string(tolo, kNpcStrWeaknesses, "");
    });
    const auto set_all = [&](int k, double x) {
        each_selected(frames.list(kNpcList), [&](Sprite& tolo) { set_value(tolo, k, x); });
    };
    // Restores his body for the later steps. The crouched step switches it off again below, so of
    // the two changes the standing height is what lasts while he crouches.
    if (w.number(kToloAdd) != kRunning) {
        set_all(kNpcEnabled, 1);
        set_all(kNpcHeight, kStandingHeight);
    }
    // The steps are read from the store one after another rather than once, so a change made by
    // one block is picked up by the next in the same call.
    if (w.number(kToloAdd) == kRunning) {
        set_all(kNpcHeight, kCrouchingHeight);
        set_all(kNpcEnabled, 0);
        run_tolo_to_cover(frames);
    }
    if (w.number(kToloAdd) == kCrouched) {
        set_all(kNpcEnabled, 0);
        hold_tolo_crouch(frames);
    }
    if (w.number(kToloAdd) == kGettingUp) end_tolo_cover(frames);
    // Keeps the placed marks on his sprites' x, counting round: with two sprites the third mark
    // goes to the first, as 2 % 2 + 1 = 1. Without sprites the marks stay where they are.
    select_where(frames, kEffectsList, value_equals(kEffectsType, kPlacedMarkEffect), [&] {
        const ObjectList& sprites = frames.list(kNToloList);
        int k = 0;
        each_selected(frames.list(kEffectsList), [&](Sprite& warning) {
            const int count = sprites.instance_count();
            if (count > 0) warning.set_x(sprites.instance(k % count + 1)->exact_x);
            ++k;
        });
    });
}

// Turns him to face the player and sends him up; the slide in update_tolo_knockdown goes against
// his direction, which is what carries him away. The caller has set the mode and put "tolo_add" to
// 0 before this.
void start_tolo_knockdown(Frames& frames) {
    const double px = player_x(frames);
    each_selected(frames.list(kNpcList), [px](Sprite& tolo) {
        set_value(tolo, kNpcDirection, sign_of(px - tolo.exact_x));
        set_value(tolo, kNpcSpeed2, kHop);
        set_value(tolo, kNpcAir, 1);
        set_string(tolo, kNpcStrWeaknesses, "");
        set_value(tolo, kNpcSpeed, 0);
        set_value(tolo, kNpcMoving, 0);
    });
    restart_tolo_sprites(frames, "Flip");
    call_play_sound_all_npc(frames, 55, 1.5, tolo_x(frames), 0);
    set_global(frames, kGlobalHitPause, kKnockDownHitPause);
    // His open speech boxes are closed, so that he does not go on talking while he is knocked
    // over.
    each_instance(frames, kTextList, [](Sprite& box) {
        if (value(box, kTextSpeaker) == kToloSpeaker) story_steps::close_bubble(box);
    });
}

// Undoes the slide of this frame when it ended in an obstacle: with direction 1 and a frame of
// 1/60 second he was moved by -6 and is moved back by +6. The two steps must use the same speed.
void block_tolo_slide(Frames& frames) {
    each_selected(frames.list(kNpcList), [&](Sprite& tolo) {
        if (!overlaps_obstacle(frames, tolo)) return;
        tolo.set_x(tolo.exact_x + value(tolo, kNpcDirection) * kSlideSpeed * frame_delta);
        set_value(tolo, kNpcX, tolo.exact_x);
    });
}

// Whether one of the selected companions has a "hitby" in [low, high].
bool hit_by(Frames& frames, double low, double high) {
    bool found = false;
    each_selected(frames.list(kNpcList), [&](const Sprite& tolo) { found = found || in_range(value(tolo, kNpcHitBy), low, high); });
    return found;
}

// Tells at most one hint per knock-down, and each of the three special ones once. The caller has
// to set the counter to 0 first, since it records whether a hint was opened.
void show_tolo_stun_hint(Frames& frames) {
    Store w = working(frames);
    destroy_tolo_stars(frames);
    set_global(frames, kGlobalScratch37, box_spoken_by(frames, kPilotSpeaker) ? 1 : 0);
    struct Hint {
        StoreKey shown;
        double low, high, line;
    };
    constexpr Hint kHints[] = {
        {kToloStunBoom, kHitByBlastLeast, kHitByBlastMost, kBoomLine},
        {kToloStunShot, -std::numeric_limits<double>::infinity(), kHitByShotMost, kShotLine},
        {kToloStunWrench, kHitByWrench, kHitByWrench, kWrenchLine},
    };
    for (const Hint& hint : kHints) {
        // An open line of the pilot holds back the special hints without marking them as shown, so
        // they can still come at a later knock-down.
        if (global(frames, kGlobalScratch37) != 0 || global(frames, kGlobalCounter) != 0) break;
        if (w.number(hint.shown) != 0 || !hit_by(frames, hint.low, hint.high)) continue;
        w.set(hint.shown, 1);
        open_dialogue_line(frames, hint.line);
        set_global(frames, kGlobalCounter, 1);
    }
    if (global(frames, kGlobalCounter) != 0) return;
    // A knock-down is counted when none of the special hints opened, also when the pilot's line
    // was the reason. The fourth sets the count back to 0 and opens the generic line.
    w.add(kToloStuns, 1);
    if (w.number(kToloStuns) != kGenericEvery) return;
    w.set(kToloStuns, 0);
    open_dialogue_line(frames, kGenericLine);
}

// Needs a selected companion, as the first one is used without a test; the caller's selection of
// those no longer in the air provides it. The stars take the layer of his first sprite if there is
// one.
void land_tolo(Frames& frames) {
    working(frames).set(kToloAdd, kLanded);
    restart_tolo_sprites(frames, "Lie");
    const Sprite& tolo = static_cast<const Sprite&>(*frames.list(kNpcList).first_selected());
    const FrameObject* sprite = frames.list(kNToloList).first_instance();
    Sprite& stars = spawn_at(frames, create_Effects, tolo.exact_x, tolo.exact_y - kStarsAbove,
                             sprite != nullptr ? layer_index_of(*sprite) : kLayerSprites);
    set_value(stars, kEffectsType, kStarsEffect);
    stars.set_animation("Stars");
    const double x = tolo_x(frames);
    call_play_sound_all_npc(frames, 24, 2, x, -3);
    call_play_sound_all_npc(frames, 63, 1, x, 0);
    shake_camera(frames, kLandShake, kLandShakeStrength);
}

// Uses "tolo_add" as both step and clock: 0 while he flies, 1 at the landing, then rising with
// time. The landing value is raised in the same call, so the lying time starts at once.
void update_tolo_knockdown(Frames& frames) {
    Store w = working(frames);
    if (w.number(kToloAdd) == 0) {
        each_selected(frames.list(kNpcList), [](Sprite& tolo) {
            tolo.set_x(tolo.exact_x - value(tolo, kNpcDirection) * kSlideSpeed * frame_delta);
            set_value(tolo, kNpcX, tolo.exact_x);
        });
        // The obstacle test follows the slide and comes before the landing, so the stars and
        // sounds appear at his corrected place.
        block_tolo_slide(frames);
        narrow(frames, kNpcList, [](const Sprite& tolo) { return value(tolo, kNpcAir) == 0; },
               [&] { land_tolo(frames); });
    }
    if (w.number(kToloAdd) >= kLanded) w.add(kToloAdd, sixtieths());
    if (w.number(kToloAdd) >= kLieUntil && w.number(kToloAdd) < kCrouchFrom) {
        // The jump to 130 leaves the window, so the crouch and the hint are started once.
        w.set(kToloAdd, kCrouchFrom);
        each_instance(frames, kNToloList, [](Sprite& s) {
            s.set_animation("Crouch");
            s.force_frame(kCrouchHeldFrame);
            s.resume_animation();
        });
        set_global(frames, kGlobalCounter, 0);
        show_tolo_stun_hint(frames);
    }
    if (w.number(kToloAdd) < kUpAt) return;
    // The health has to be full before the mode leaves the knock-down, or the test in
    // update_tolo_companion would throw him down again in its next call.
    each_selected(frames.list(kNpcList), [](Sprite& tolo) { set_value(tolo, kNpcHealth, value(tolo, kNpcMaxHealth)); });
    restore_weaknesses(frames);
    w.set(kToloAdd, std::trunc(w.number(kToloThrowTime)) * kUpThrowShare);
    w.set(kToloMode, kToloWalking);
    restart_tolo_sprites(frames, "Default");
}

// fn(i-th instance of the list, i-th selected companion), the companions
// counted round.
template <typename Fn>
void each_with_companion(Frames& frames, ObjectList& objects, bool selected_only, Fn&& fn) {
    ObjectList& tolos = frames.list(kNpcList);
    int k = 0;
    const auto pair = [&](Sprite& o) {
        // The count goes up for each object, so the pairing depends on the order of the list. With
        // no companion at all the object is left untouched.
        const auto* tolo = static_cast<const Sprite*>(paired_instance(tolos, k++));
        if (tolo != nullptr) fn(o, *tolo);
    };
    if (selected_only) {
        each_selected(objects, pair);
    } else {
        for (int i = 1; i <= objects.instance_count(); ++i) pair(static_cast<Sprite&>(*objects.instance(i)));
    }
}

void place_at(Sprite& o, const Sprite& tolo) {
    o.set_position(round_half_up(value(tolo, kNpcX)), round_half_up(value(tolo, kNpcY)));
}

void shake_stunned_tolo(Frames& frames) {
    narrow(
        frames, kNpcList,
        [](const Sprite& tolo) {
            const double v = value(tolo, kNpcVulnerable);
            return v <= kHurtWindowHigh && v > kHurtWindowLow;
        },
        [&] {
            each_with_companion(frames, frames.list(kNToloList), false, [](Sprite& s, const Sprite& tolo) {
                // The offset is added to his stored place, not to the sprite's last one, so the
                // shaking does not drift.
                const double dy = random(kShakeRange) - kShakeHalf;
                const double dx = random(kShakeRange) - kShakeHalf;
                s.set_position(round_half_up(value(tolo, kNpcX)) + dx, round_half_up(value(tolo, kNpcY)) + dy);
            });
            each_instance(frames, kNToloList, [](Sprite& s) { tint_with(s, kStunBlue); });
        });
}

void place_tolo_sprites(Frames& frames) {
    select_where(frames, kDemoList, value_equals(kDemoId, kToloActor),
                 [&] { each_with_companion(frames, frames.list(kDemoList), true, place_at); });
    ObjectList& sprites = frames.list(kNToloList);
    each_with_companion(frames, sprites, false, place_at);
    // The direction mirrors the sprite through the sign of its width: an image 48 wide becomes 96
    // for direction 1 and -96 for direction -1.
    each_with_companion(frames, sprites, false, [](Sprite& s, const Sprite& tolo) {
        s.set_width(static_cast<float>(s.get_image_width()) * 2.0f * static_cast<float>(value(tolo, kNpcDirection)));
    });
    // The tint goes back to white in each call, which ends the blue of the stun as soon as
    // shake_stunned_tolo stops applying it.
    each_instance(frames, kNToloList, [](Sprite& s) { tint_with(s, Color::white()); });
}

}  // namespace tolo_companion_cpp

namespace heli {

// Runs his modes in a fixed order within one call, each block reading the mode again, so a change
// made above takes effect below. "tolo_add" is shared by walking, cover and knock-down, and
// whoever changes the mode also has to set it.
void update_tolo_companion(Frames& frames) {
    using namespace tolo_companion_cpp;
    Store w = working(frames);
    // He walks while the throw timer is below the whole part of the throw time. The moving mark is
    // cleared first, because update_tolo_walk just sets it where he should move.
    if (w.number(kToloMode) == kToloWalking && std::trunc(w.number(kToloThrowTime)) > w.number(kToloAdd)) {
        each_selected(frames.list(kNpcList), [](Sprite& tolo) { set_value(tolo, kNpcMoving, 0); });
        update_tolo_walk(frames);
    }
    if (w.number(kToloMode) == kToloCover) update_tolo_cover(frames);
    // A knock-down can break off any other mode. The test excludes the knock-down itself, so that
    // it is not started again while his health is still low.
    if (w.number(kToloMode) != kToloDown) {
        narrow(frames, kNpcList, [](const Sprite& tolo) { return value(tolo, kNpcHealth) <= kKnockDownHealth; }, [&] {
            w.set(kToloMode, kToloDown);
            w.set(kToloAdd, 0);
            start_tolo_knockdown(frames);
        });
    }
    if (w.number(kToloMode) == kToloDown) update_tolo_knockdown(frames);
    const double heli_mode = mode(frames);
    // The throw timer stands still during the helicopter's arrival, opening, hit reaction and
    // retreat, and goes on from the same value afterwards.
    if (w.number(kToloMode) == kToloWalking && heli_mode != kArrival && heli_mode != kOpening &&
        heli_mode != kHitReaction && !retreating(frames)) {
        w.add(kToloAdd, sixtieths());
        start_tolo_throw(frames);
    }
    if (w.number(kToloMode) == kToloThrowing) update_tolo_throw(frames);
    if (w.number(kToloMode) == kToloWorried) hold_tolo_worry(frames);
    select_where(frames, kNToloList, [](const Sprite& s) { return !s.is_animation("Throw"); }, [&] {
        if (w.number(kToloMode) == kToloWalking) animate_tolo(frames);
    });
    place_tolo_sprites(frames);
    // The shake comes after the normal placing, which would otherwise overwrite its offset and its
    // blue tint.
    shake_stunned_tolo(frames);
}

}  // namespace heli
