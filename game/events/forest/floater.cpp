// The forest's floater (enemy type 20) and its body (Object192): a
// creature that drifts about while it is on screen, fades and flickers and
// trails particles; the charged special or a carried box key upsets it and
// it chases the player; a wrench or an electric hit knocks it small and it
// flees before it calms down. A hideout near where it was placed shields
// it until the hideout lets it go.
#include <algorithm>
#include <cmath>

#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object192.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/randoms.h"
#include "game/events/forest/forest_enemies.h"

namespace floater_cpp {

using namespace forest_enemies;

constexpr BodyKind kFloaterBody{kFloaterBodyList, create_object_192, kLayerCollisions, BodyEnd::kDyingShake,
                                kDyingInPlace, true};

// Made the kind's weaknesses at the start of each pass, before any NPC is set up, so that
// kind_weaknesses can supply them to the set-up, the body update and the hideout step.
constexpr const char* kFloaterWeaknesses = "0,-1,-1,0,0,0,0,0,0,1,1";
constexpr const char* kFloaterWeakMulti = "0,0,0,0,0,0,0,0,0,1";
// Written once, when the NPC is set up. The max speed is a starting value: speed_toward and the
// knocked mood overwrite it as soon as a body has somewhere to go.
constexpr ValueSetting kFloaterSetUp[] = {
    {kNpcWidth, 64},   {kNpcHeight, 64},      {kNpcMaxSpeed, 800}, {kNpcDecelerate, 500},
    {kNpcMaxHealth, 50}, {kNpcQuads, 8},      {kNpcUsurper, 1},    {kNpcUsurperLive, 1},
    {kNpcHealth, 50},  {kNpcVulnerable, 1},
};
constexpr float kFloaterSize = 64;
constexpr int kStillFrame = 2;
constexpr double kFastMaxSpeed = 950;
constexpr double kHiddenDrop = 5;
// The special's charge shows on the tool object; the "variable" that lets
// it upset the creature off screen too.
constexpr double kUpsetAnywhere = 6;

// Kept inside the room: 64 pixels from its sides, 96 from top and bottom.
constexpr double kRoomMarginX = 64;
constexpr double kRoomMarginY = 96;
// Targets held 64 pixels inside the view, from its top-left corner.
constexpr double kViewLeft = 64;
// With the 64 pixel margin, 1216 and 656 are the far edges of a view 1280 wide and 720 high.
constexpr double kViewRight = 1216;
constexpr double kViewTop = 64;
constexpr double kViewBottom = 656;

// Calm: a new target on one roll in 15, up to 160 pixels off, at up to 200
// pixels a second gained at 300 a second.
constexpr int kWanderRolls = 15;
constexpr int kWanderReach = 160;
constexpr double kCalmTopSpeed = 200;
constexpr double kCalmGain = 300;
// Upset: the chase renews its target every 22 to 43 ticks, 48 above the
// player's feet, at up to 450 pixels a second gained at 800.
constexpr double kRetargetAt = 22;
constexpr int kRetargetDraw = 22;
constexpr double kChaseAbove = 48;
constexpr double kChaseTopSpeed = 450;
constexpr double kChaseGain = 800;
constexpr int kUpsetFrame = 5;
// Knocked: it flees 160 pixels straight from the player at 800, and turns
// back after 200 ticks; hits count again after 30.
constexpr double kFleeDistance = 160;
constexpr double kFleeSpeed = 800;
constexpr double kKnockedFor = 200;
constexpr double kHitCooldown = 30;
constexpr int kIdleAgainFrame = 6;

// At 60 ticks a second this is 2.5 points a tick, so 25 points in the 10 ticks between flickers. A
// target further off than that is replaced before the opacity reaches it.
constexpr double kOpacityRate = 150;  // percent per second
constexpr double kTrailEvery = 4;
constexpr double kFlickerEvery = 10;
constexpr int kFlickerDraw = 40;
constexpr double kContactReach = 40;
constexpr double kContactDamage = 10;

double mood(const FrameObject& b) { return value(b, kFloaterMood); }
bool in_mood(const FrameObject& b, double m) { return mood(b) == m; }

// A new mood, from its start.
void enter_mood(Sprite& b, double m) {
    set_value(b, kFloaterMood, m);
    // The zeroed timer is what the upset and knocked updates take as the first tick of their mood,
    // and the zeroed speed and distance drop any movement under way. The target, heading, retarget
    // count and hit cooldown carry over.
    for (int k : {kFloaterRoll, kFloaterMoodTimer, kFloaterSpeed, kFloaterDistance}) set_value(b, k, 0);
}

Sprite& tool_object(Frames& frames) { return first_sprite(frames, kOverlay141List); }
bool special_charging(Frames& frames) { return value(tool_object(frames), kOverlayFireRequest) > 0; }
bool on_screen(const Sprite& npc) { return value(npc, kNpcOnScreen) == 1; }

// Measured from the NPC, not the body: the movement is applied to the NPC, and its bodies are
// placed on it afterwards.
double distance_to_target(const Sprite& npc, const Sprite& b) {
    return point_distance(npc.exact_x, npc.exact_y, value(b, kFloaterTargetX), value(b, kFloaterTargetY));
}
// The remaining distance and the heading from the NPC to the body's target.
void aim_at_target(const Sprite& npc, Sprite& b) {
    set_value(b, kFloaterDistance, distance_to_target(npc, b));
    set_value(b, kFloaterHeading,
              heading_between(npc.exact_x, npc.exact_y, value(b, kFloaterTargetX), value(b, kFloaterTargetY)));
}

// The limits move with the view. With the view's left edge at 1000, a target's x is held between
// 1064 and 2216. Call it before aim_at_target, which stores the distance and heading of the target
// as it then stands.
void clamp_target_into_view(Frames& frames, Sprite& b) {
    const Sprite& view = reference_object(frames);
    set_value(b, kFloaterTargetX,
              std::clamp(value(b, kFloaterTargetX), view.exact_x + kViewLeft, view.exact_x + kViewRight));
    set_value(b, kFloaterTargetY,
              std::clamp(value(b, kFloaterTargetY), view.exact_y + kViewTop, view.exact_y + kViewBottom));
}

// The NPC's "maxspeed" from the distance to the first body's target, at
// most `top`; the bodies below it gain `gain` a second, those above take it.
void speed_toward(Sprite& npc, const std::vector<Sprite*>& bodies, double top, double gain) {
    if (bodies.empty()) return;
    // The cap shrinks on approach, so the creature slows down before it arrives. With a top of 200
    // the braking starts 75 pixels off (2 * 75 + 50), with a top of 450 at 200 pixels. The 50
    // keeps it moving over the last stretch.
    set_value(npc, kNpcMaxSpeed, std::min(2 * distance_to_target(npc, *bodies.front()) + 50, top));
    const double max_speed = value(npc, kNpcMaxSpeed);
    // Gain first, then cut: a gain may overshoot the cap, and a cap that has shrunk since the last
    // tick pulls the faster bodies down with it.
    for (Sprite* b : bodies) {
        if (value(*b, kFloaterSpeed) < max_speed) add_value(*b, kFloaterSpeed, gain * frame_delta);
    }
    for (Sprite* b : bodies) {
        if (value(*b, kFloaterSpeed) > max_speed) set_value(*b, kFloaterSpeed, max_speed);
    }
}

// The filter is a plain function pointer, so only lambdas without captures fit. Filters that
// capture something call selected_where directly.
std::vector<Sprite*> bodies_where(Frames& frames, bool (*keep)(const Sprite&)) {
    return selected_where(frames.list(kFloaterBodyList), keep);
}

// A resting calm body waits 10 ticks, rolls, and either waits again or picks a target and drifts
// there. Each step selects the calm bodies afresh and reads what the step before it left in the
// roll, timer, distance and speed, so the order of the loops matters.
void wander_enemy_type_20(Frames& frames, Sprite& npc) {
    const auto calm = [](const Sprite& b) { return in_mood(b, kFloaterCalm); };
    for (Sprite* b : selected_where(frames.list(kFloaterBodyList), calm)) {
        // The wait counts only at rest, so no new roll comes up in the middle of a drift.
        if (value(*b, kFloaterSpeed) == 0) add_value(*b, kFloaterMoodTimer, sixtieths());
    }
    for (Sprite* b : selected_where(frames.list(kFloaterBodyList), calm)) {
        if (value(*b, kFloaterMoodTimer) >= 10 && value(*b, kFloaterMoodTimer) < 20) {
            set_value(*b, kFloaterRoll, random(kWanderRolls));
            // Moving the timer to 20 takes it out of the 10 to 20 window, so the roll is not drawn
            // again on the next tick. The next loop sends a failed roll back to 0 for another
            // wait.
            set_value(*b, kFloaterMoodTimer, 20);
        }
    }
    for (Sprite* b : selected_where(frames.list(kFloaterBodyList), calm)) {
        if (value(*b, kFloaterRoll) != kFloaterWanderRoll && value(*b, kFloaterMoodTimer) >= 20) {
            set_value(*b, kFloaterMoodTimer, 0);
        }
    }
    const std::vector<Sprite*> rolled = selected_where(frames.list(kFloaterBodyList), [&](const Sprite& b) {
        return calm(b) && value(b, kFloaterRoll) == kFloaterWanderRoll;
    });
    // random(321) - 160 gives -160 to 160. All x offsets are drawn before the y offsets, so
    // merging the two loops would change the order of the random draws when several bodies roll at
    // once.
    for (Sprite* b : rolled) set_value(*b, kFloaterTargetX, npc.exact_x + random(2 * kWanderReach + 1) - kWanderReach);
    for (Sprite* b : rolled) set_value(*b, kFloaterTargetY, npc.exact_y + random(2 * kWanderReach + 1) - kWanderReach);
    for (Sprite* b : rolled) {
        // Clamp before aiming, or the stored distance and heading would belong to a point outside
        // the view.
        clamp_target_into_view(frames, *b);
        set_value(*b, kFloaterRoll, 0);
        aim_at_target(npc, *b);
    }
    speed_toward(npc, selected_where(frames.list(kFloaterBodyList),
                                     [&](const Sprite& b) { return calm(b) && value(b, kFloaterDistance) != 0; }),
                 kCalmTopSpeed, kCalmGain);
    // A distance of 0 means there is nowhere to go. Clearing the speed here is also what lets the
    // waiting timer above start counting again.
    for (Sprite* b : selected_where(frames.list(kFloaterBodyList), calm)) {
        if (value(*b, kFloaterDistance) == 0) set_value(*b, kFloaterSpeed, 0);
    }
}

// The three upset triggers, each over the calm bodies, in this order.
void upset_if(Frames& frames, bool trigger) {
    if (!trigger) return;
    // Calm bodies alone respond. A body already upset does not restart its mood when a second
    // trigger holds, and a knocked one has to calm down first.
    for (Sprite* b : bodies_where(frames, [](const Sprite& b) { return in_mood(b, kFloaterCalm); })) {
        enter_mood(*b, kFloaterUpset);
    }
}

// The mood has two stages: the "IdleToUpset" animation, during which no chase speed is given, then
// "Upset" with the chase. The roll field, used for wandering while calm, serves here as the flag
// for the second stage.
void update_enemy_type_20_upset(Frames& frames, Sprite& npc) {
    const auto upset = [](const Sprite& b) { return in_mood(b, kFloaterUpset); };
    for (Sprite* b : bodies_where(frames, upset)) {
        // The timer is 0 on the mood's first tick alone, because the loop below advances it. The
        // opening animation, the turn to the player and the warning marker therefore come once per
        // upset.
        if (value(*b, kFloaterMoodTimer) != 0) continue;
        restart_animation(*b, "IdleToUpset");
        set_value(*b, kFloaterTargetOpacity, 100);
        set_value(npc, kNpcDirection, sign_of(player_x(frames) - npc.exact_x));
        spawn_warning_marker(frames, npc);
    }
    for (Sprite* b : bodies_where(frames, upset)) add_value(*b, kFloaterMoodTimer, sixtieths());
    // Changing to "Upset" makes this test fail from then on, so the switch and its sound happen
    // once. The chasing list is built afterwards, so a body that has just risen joins it on the
    // same tick.
    const std::vector<Sprite*> risen = bodies_where(
        frames, [](const Sprite& b) { return in_mood(b, kFloaterUpset) && b.is_animation("IdleToUpset") && b.get_frame() == kUpsetFrame; });
    for (Sprite* b : risen) {
        restart_animation(*b, "Upset");
        set_value(*b, kFloaterRoll, 1);
    }
    if (!risen.empty()) call_play_sound_all_npc_object192(frames, 86, 1, risen.front()->exact_x, 2);
    const std::vector<Sprite*> chasing =
        bodies_where(frames, [](const Sprite& b) { return in_mood(b, kFloaterUpset) && value(b, kFloaterRoll) == 1; });
    for (Sprite* b : chasing) add_value(*b, kFloaterRetarget, sixtieths());
    for (Sprite* b : chasing) {
        if (value(*b, kFloaterRetarget) < kRetargetAt) continue;
        // Subtracting keeps the overshoot and builds in the next wait. At a count of 22.5 a draw
        // of 10 leaves -9.5, and from there the count needs 31.5 more to reach 22 again.
        add_value(*b, kFloaterRetarget, -(kRetargetAt + random(kRetargetDraw)));
        set_value(*b, kFloaterTargetX, player_x(frames));
        set_value(*b, kFloaterTargetY, player_y(frames) - kChaseAbove);
    }
    // Aimed again every tick, even while the target stays the same, since the NPC has moved. This
    // also replaces the distance that move_enemy_type_20 counts down.
    for (Sprite* b : chasing) aim_at_target(npc, *b);
    speed_toward(npc, chasing, kChaseTopSpeed, kChaseGain);
}

// Whether a hit box over the NPC knocks it: a wrench's unless the wrench
// carries a full electrified charge, an electric one always.
bool knocking_hit(Frames& frames, const Sprite& npc) {
    bool wrench = false;
    bool electric = false;
    each_instance(frames, kRandomsList, [&](const Sprite& r) {
        // The return skips this one box and the walk goes on. Both kinds of hit are gathered over
        // all the boxes, because an electric hit counts even when a wrench box does not.
        if (!npc.overlaps(r) || value(r, kRandomsType) != kHitBoxType) return;
        wrench = wrench || is_wrench_hit_box(r);
        electric = electric || value(r, kRandomsDamageType) == kDamageTypeElectric;
    });
    const bool electrified = progress(frames).has(kElectrifying);
    return (wrench && (!electrified || !electric_charge_full(frames))) || electric;
}

// Leaves its answer in the counter global too: 1 when a hit knocks, 0 otherwise. A body already
// knocked can be in the ready list, since the cooldown is shorter than the mood; it then starts
// its flight over.
void check_enemy_type_20_hit(Frames& frames, const Sprite& npc, const std::vector<Sprite*>& ready) {
    set_global(frames, kGlobalCounter, 0);
    if (!knocking_hit(frames, npc)) return;
    set_global(frames, kGlobalCounter, 1);
    for (Sprite* b : ready) {
        enter_mood(*b, kFloaterKnocked);
        // The cooldown loop in update_enemy_type_20_body runs later on the same tick, so the first
        // tick is taken off this 30 at once.
        set_value(*b, kFloaterHitCooldown, kHitCooldown);
    }
}

void burst_at(Frames& frames, double x, double y) {
    call_spawn_effects_all_npc_object192(frames, "Collisions", x, y, "Back,AnimFrame,52,#SubOpacity,600,#Resize,-1600");
    call_spawn_randoms_all_npc_object192(frames, "Collisions", x, y,
                                         "#Value1,5,#Value2,15,!String,Smoke 1,#Value8,800,#Value9,1200");
    call_spawn_effects_all_npc_object192(frames, "Back", x, y, "AnimFrame,12,#SubOpacity,1600");
    call_play_sound_all_npc_object192(frames, 62, 5, x, -5);
    call_play_sound_all_npc_object192(frames, 12, 1.2, x, 0);
}

// The first tick picks the escape point, later ticks run the flight and the wait, and the
// "SmallToIdle" animation leads back to calm. The fresh list is taken before the timer moves and
// reused until each body is aimed.
void update_enemy_type_20_knocked(Frames& frames, Sprite& npc) {
    const auto knocked = [](const Sprite& b) { return in_mood(b, kFloaterKnocked); };
    const std::vector<Sprite*> fresh = bodies_where(
        frames, [](const Sprite& b) { return in_mood(b, kFloaterKnocked) && value(b, kFloaterMoodTimer) == 0; });
    for (Sprite* b : fresh) {
        restart_animation(*b, "Small");
        set_value(*b, kFloaterTargetOpacity, 100);
        // The heading to the player turned half round. With the player straight to the right the
        // heading is 0, h is -180, its cosine -1, and the target lies 160 pixels to the left.
        const double h = heading_between(b->exact_x, b->exact_y, player_x(frames), player_y(frames) - kChaseAbove) - 180;
        set_value(*b, kFloaterTargetX, b->exact_x + kFleeDistance * cos_degrees(h));
        set_value(*b, kFloaterTargetY, b->exact_y + kFleeDistance * sin_degrees(h));
    }
    if (!fresh.empty()) burst_at(frames, fresh.front()->exact_x, fresh.front()->exact_y);
    for (Sprite* b : fresh) clamp_target_into_view(frames, *b);
    for (Sprite* b : fresh) aim_at_target(npc, *b);
    for (Sprite* b : bodies_where(frames, knocked)) add_value(*b, kFloaterMoodTimer, sixtieths());
    const std::vector<Sprite*> fleeing = bodies_where(
        frames, [](const Sprite& b) { return in_mood(b, kFloaterKnocked) && value(b, kFloaterDistance) != 0; });
    // Full speed at once, without the gradual gain of the other moods, but the cap below still
    // applies: 160 pixels from the target it is 2 * 160 + 50 = 370. From 375 pixels on it would be
    // the full 800.
    for (Sprite* b : fleeing) set_value(*b, kFloaterSpeed, kFleeSpeed);
    if (!fleeing.empty()) {
        set_value(npc, kNpcMaxSpeed, std::min(2 * distance_to_target(npc, *fleeing.front()) + 50, kFleeSpeed));
    }
    for (Sprite* b : bodies_where(frames, knocked)) {
        if (value(*b, kFloaterSpeed) > value(npc, kNpcMaxSpeed)) set_value(*b, kFloaterSpeed, value(npc, kNpcMaxSpeed));
    }
    for (Sprite* b : bodies_where(frames, knocked)) {
        // The animation check makes this a single restart; without it "SmallToIdle" would begin
        // again each tick and not get to the frame that ends the mood.
        if (value(*b, kFloaterMoodTimer) >= kKnockedFor && b->is_animation("Small")) restart_animation(*b, "SmallToIdle");
    }
    for (Sprite* b : bodies_where(frames, knocked)) {
        if (!b->is_animation("SmallToIdle") || b->get_frame() != kIdleAgainFrame) continue;
        restart_animation(*b, "Default");
        enter_mood(*b, kFloaterCalm);
    }
}

// Its alpha as a percentage.
double alpha_percent(const Sprite& b) { return b.blend_color.a / 255.0 * 100; }

void spawn_enemy_type_20_trail(Frames& frames, Sprite& b) {
    if (value(b, kFloaterTrailTimer) < kTrailEvery) return;
    // Taken off before the mood check, so the time spent small does not pile up and come out as a
    // run of trail puffs afterwards.
    add_value(b, kFloaterTrailTimer, -kTrailEvery);
    if (in_mood(b, kFloaterKnocked)) return;
    const double x = b.exact_x;
    const double y = b.exact_y;
    const double dy = random(41) - 20;
    const double dx = random(41) - 20;
    // Knocked bodies have already returned, so the second look is the upset one: larger and at the
    // body's full alpha, where the calm one has half.
    const std::string look = in_mood(b, kFloaterCalm)
                                 ? "Back,AnimFrame,52,#Resize,-200,Width*,0.12,Height*,0.12,Opacity," +
                                       number_to_string(alpha_percent(b) * 0.5)
                                 : "Back,AnimFrame,52,#Resize,-200,Width*,0.15,Height*,0.15,Filter,255,Opacity," +
                                       number_to_string(alpha_percent(b));
    call_spawn_effects_all_npc_object192(frames, "Collisions", x + dx, y + dy, look);
    // The puff went onto the "Collisions" layer, so the bodies are brought back in front of it.
    each_selected(frames.list(kFloaterBodyList), [](Sprite& body) { body.move_to_front(); });
}

// The first moving body steers the NPC; each moving body counts down its own distance. The step
// goes into the NPC's x and y values, and the sprite itself follows in place_enemy_type_20_body.
void move_enemy_type_20(Frames& frames, Sprite& npc) {
    const std::vector<Sprite*> moving =
        bodies_where(frames, [](const Sprite& b) { return value(b, kFloaterSpeed) > 0; });
    if (moving.empty()) return;
    const Sprite& first = *moving.front();
    const double speed = value(first, kFloaterSpeed);
    const double heading = value(first, kFloaterHeading);
    add_value(npc, kNpcX, speed * cos_degrees(heading) * frame_delta);
    add_value(npc, kNpcY, speed * sin_degrees(heading) * frame_delta);
    for (Sprite* b : moving) add_value(*b, kFloaterDistance, -value(*b, kFloaterSpeed) * frame_delta);
    for (Sprite* b : moving) {
        const double across = value(*b, kFloaterSpeed) * cos_degrees(value(*b, kFloaterHeading));
        // A knocked body does not turn the NPC, so it keeps its facing while it flees. Purely
        // vertical movement gives no side to face either.
        if (across == 0 || in_mood(*b, kFloaterKnocked)) continue;
        set_value(npc, kNpcDirection, sign_of(across));
        break;
    }
    for (Sprite* b : moving) {
        // Arrival is judged by the distance covered, not by position, and the NPC is not snapped
        // to the target. For a calm body the cleared timer starts the wait for the next roll.
        if (value(*b, kFloaterDistance) > 0) continue;
        set_value(*b, kFloaterDistance, 0);
        set_value(*b, kFloaterSpeed, 0);
        if (in_mood(*b, kFloaterCalm)) set_value(*b, kFloaterMoodTimer, 0);
    }
}

void fade_enemy_type_20(Sprite& b) {
    add_value(b, kFloaterOpacity,
              kOpacityRate * frame_delta * sign_of(value(b, kFloaterTargetOpacity) - value(b, kFloaterOpacity)));
    const float alpha = static_cast<float>(value(b, kFloaterOpacity)) / 100.0f * 255.0f;
    // The fade moves in whole steps and can pass 100. An opacity of 102 gives 260, which would
    // wrap round to 4 in the 8-bit alpha, nearly invisible, without the clamp.
    b.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(alpha), 0, 255));
}

// A box on the player within 40 pixels either side of the NPC's middle,
// between its y and that y plus the player's height.
void hit_player_nearby(Frames& frames, const Sprite& npc) {
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherInvincible) > 0) return;
    if (!in_range(player.exact_x, npc.exact_x - kContactReach, npc.exact_x + kContactReach)) return;
    // The player's y is at the feet, so this holds when the NPC's y lies somewhere between the
    // player's head and feet.
    if (!in_range(player.exact_y, npc.exact_y, npc.exact_y + player.get_scaled_height())) return;
    if (value(npc, kNpcHurtful) != 1 || value(npc, kNpcHealth) <= 0) return;
    hit_player(frames, kContactDamage);
}

// Needs the NPC's bodies selected. The moods run first because they set the speed and heading that
// the move uses. The hit check sits between the upset and knocked updates, so a body hit this tick
// starts to flee on the same tick.
void update_enemy_type_20_body(Frames& frames, Sprite& npc) {
    ObjectList& bodies = frames.list(kFloaterBodyList);
    if (on_screen(npc)) wander_enemy_type_20(frames, npc);
    const bool anywhere = value(npc, kNpcVariable) == kUpsetAnywhere;
    // The two special triggers exclude each other: this one asks for the NPC to be on screen, the
    // next drops that condition for an NPC whose variable is 6.
    upset_if(frames, on_screen(npc) && !anywhere && special_charging(frames));
    upset_if(frames, anywhere && special_charging(frames));
    upset_if(frames, on_screen(npc) && working(frames).has(kLiftedBoxKey));
    update_enemy_type_20_upset(frames, npc);
    // Picked before the cooldowns are lowered, so a body whose cooldown runs out on this tick can
    // be hit from the next one.
    const std::vector<Sprite*> ready =
        bodies_where(frames, [](const Sprite& b) { return value(b, kFloaterHitCooldown) <= 0; });
    if (!ready.empty()) check_enemy_type_20_hit(frames, npc, ready);
    for (Sprite* b : bodies_where(frames, [](const Sprite& b) { return value(b, kFloaterHitCooldown) > 0; })) {
        add_value(*b, kFloaterHitCooldown, -sixtieths());
    }
    update_enemy_type_20_knocked(frames, npc);
    each_selected(bodies, [&](Sprite& b) {
        add_value(b, kFloaterTrailTimer, sixtieths());
        spawn_enemy_type_20_trail(frames, b);
    });
    move_enemy_type_20(frames, npc);
    each_selected(bodies, fade_enemy_type_20);
    each_selected(bodies, [](Sprite& b) { add_value(b, kFloaterFlickerTimer, sixtieths()); });
    each_selected(bodies, [](Sprite& b) {
        // An upset body keeps the target of 100 set when its mood began. The others get a new
        // target between 61 and 100.
        if (in_mood(b, kFloaterUpset) || value(b, kFloaterFlickerTimer) < kFlickerEvery) return;
        set_value(b, kFloaterTargetOpacity, 100 - random(kFlickerDraw));
        add_value(b, kFloaterFlickerTimer, -kFlickerEvery);
    });
    // A creature whose bodies are all knocked does no contact damage.
    if (!bodies_where(frames, [](const Sprite& b) { return !in_mood(b, kFloaterKnocked); }).empty()) {
        hit_player_nearby(frames, npc);
    }
    set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
}

void init_enemy_type_20(Frames& frames, Sprite& npc) {
    make_body(frames, kFloaterBody, npc);
    apply_values(npc, kFloaterSetUp);
    npc.force_frame(kStillFrame);
    npc.set_width(kFloaterSize);
    npc.set_height(kFloaterSize);
    set_value(npc, kNpcSeeMe, 0);
    set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
    set_string(npc, kNpcStrWeakMulti, kFloaterWeakMulti);
    // Has to follow apply_values, which would put the 800 of the table back.
    if (global(frames, kGlobalDifficulty) > 0) set_value(npc, kNpcMaxSpeed, kFastMaxSpeed);
    if (link_hideouts_in_reach(frames, npc)) set_value(npc, kNpcDrop, kHiddenDrop);
}

void keep_inside_room(Frames& frames, Sprite& npc) {
    const Sprite& level = level_controller(frames);
    const double w = value(level, kLevelControllerWidth) * global(frames, kGlobalPlayWidth);
    const double h = value(level, kLevelControllerHeight) * global(frames, kGlobalPlayHeight);
    // The test reads the sprite's position as last placed, while the correction goes into the
    // value that the placing step applies next.
    if (npc.exact_x < kRoomMarginX) set_value(npc, kNpcX, kRoomMarginX);
    if (npc.exact_x > w - kRoomMarginX) set_value(npc, kNpcX, w - kRoomMarginX);
    if (npc.exact_y < kRoomMarginY) set_value(npc, kNpcY, kRoomMarginY);
    if (npc.exact_y > h - kRoomMarginY) set_value(npc, kNpcY, h - kRoomMarginY);
}

// With the NPC's bodies selected.
void place_enemy_type_20_body(Frames& frames, Sprite& npc, NarrowingByValue& owners) {
    // The sprite sits on whole pixels while the values keep their fractions. At 50 pixels a second
    // a tick moves less than one pixel, and rounding the values themselves would distort such slow
    // drifts.
    npc.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    // The direction multiplies the width below, so 0 would leave the body without any. sign_of can
    // give 0 when the player is exactly level with the NPC in x.
    if (value(npc, kNpcDirection) == 0) set_value(npc, kNpcDirection, 1);
    each_selected(frames.list(kFloaterBodyList), [&](Sprite& b) {
        place_on_owner(b, npc);
        set_width(b, b.get_image_width() * 2.0 * value(npc, kNpcDirection));
    });
    // The upset shake, -1 to 1 pixel each way. It is added after the body has been put on its
    // owner, so the offsets do not add up from tick to tick.
    each_selected(frames.list(kFloaterBodyList), [](Sprite& b) {
        if (!b.is_animation("Upset")) return;
        const double dy = random(3) - 1;
        const double dx = random(3) - 1;
        b.set_position(b.exact_x + dx, b.exact_y + dy);
    });
    each_selected(frames.list(kFloaterBodyList), [&](Sprite& b) {
        owners.narrow(value(b, kEnemyBodyNpcId), [&] { end_body(frames, kFloaterBody, b, first_selected_of(frames, kNpcList)); });
    });
}

// With the NPC's bodies selected.
void update_enemy_type_20_hideout(Frames& frames, Sprite& npc) {
    shield_by_hideouts(frames, npc, selected_where(frames.list(kFloaterBodyList), [](const Sprite&) { return true; }),
                       kind_weaknesses(frames));
}

}  // namespace floater_cpp

// Each pass narrows the bodies to one NPC's after another by one index of
// their selection (with_bodies for each NPC, at a cost of n log n); the
// bodies' own owners likewise, with the NPCs the pass walks read first.
void update_enemy_type_20(Frames& frames) {
    using namespace floater_cpp;
    if (!flag(frames, LevelFlag::kShockwoodFloaters)) return;
    // Comes before the set-up, because init_enemy_type_20 already copies these weaknesses to the
    // NPC.
    set_kind_weaknesses(frames, kFloaterWeaknesses);
    set_up_marked_enemies(frames, [&](Sprite& npc) { init_enemy_type_20(frames, npc); });
    ObjectList& npcs = frames.list(kNpcList);
    // Builds a new index for each pass, so a pass does not work from a selection or owner ids read
    // before the previous one.
    const auto each_npc_with_bodies = [&](auto&& fn) {
        NarrowingByValue bodies(frames, kFloaterBodyList, kEnemyBodyNpcId);
        each_selected(npcs, [&](Sprite& npc) { fn(bodies, npc); });
    };
    // Only NPCs with health left think and move. The placing and hideout passes below have no such
    // condition, so a body still follows its NPC, and can be ended, once the health is gone.
    each_npc_with_bodies([&](NarrowingByValue& bodies, Sprite& npc) {
        if (value(npc, kNpcHealth) > 0) with_bodies(bodies, npc, [&] { update_enemy_type_20_body(frames, npc); });
    });
    // Between moving and placing, so that a corrected position reaches the sprite on this tick.
    each_selected(npcs, [&](Sprite& npc) { keep_inside_room(frames, npc); });
    {
        // The owners index narrows the NPC list itself while the bodies are placed, so the walk
        // uses its own copy of the selection instead of the list.
        const std::vector<Sprite*> walked = selected_where(npcs, [](const Sprite&) { return true; });
        NarrowingByValue bodies(frames, kFloaterBodyList, kEnemyBodyNpcId);
        NarrowingByValue owners(frames, kNpcList, kNpcId);
        for (Sprite* npc : walked) {
            with_bodies(bodies, *npc, [&] { place_enemy_type_20_body(frames, *npc, owners); });
        }
    }
    each_npc_with_bodies([&](NarrowingByValue& bodies, Sprite& npc) {
        with_bodies(bodies, npc, [&] { update_enemy_type_20_hideout(frames, npc); });
    });
}
