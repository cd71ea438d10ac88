// The agent beside the puppet: it dashes out of the puppet's way, calls
// down strikes on a marked spot that knock the puppet down when its head
// stands there, and in the last stand fires a missile at the hit body.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object88.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/wasteland/kibuka_fight.h"

namespace kibuka_attacks_cpp {

using namespace kibuka;

constexpr double kAimBehind = 256;
constexpr double kAimInFront = 128;
// The two limits lie 352 pixels either side of the arena's centre at 1024, so a strike is not
// aimed nearer the walls than this.
constexpr double kAimLeft = 672;
constexpr double kAimRight = 1376;

// Limits for starting a dash: the controller's phase timer must be below 400, the agent's weapon
// count at 100 or more, and a puppet part at most 212 pixels away.
constexpr double kDashPhaseTimerBelow = 400;
constexpr double kWeaponReady = 100;
constexpr double kDashReach = 212;
constexpr double kEdgeMargin = 128;
constexpr double kArenaCentre = 1024;

// Besides being a time on the targeting clock, this is an exact mark: strike sets the clock to it
// and test_knock_down compares for equality, so both must use the same constant.
constexpr double kImpact = 655;
constexpr double kMarkerReach = 150;
constexpr double kMarkerAhead = 26;
constexpr double kNearMarkerRate = 50;

constexpr double kStrikePromptId = -10;
constexpr double kStrikePromptKind = 337;
constexpr double kPromptLeftOfAgent = 112;
constexpr double kPromptY = 430;
constexpr double kPromptMargin = 32;

constexpr double kSmokePeriod = 9;
constexpr int kPuffFrame = 56;

// These bound the controller's phase timer, while the times inside the volley's functions are on
// the agent's attacking clock.
constexpr double kVolleyFrom = 325;
constexpr double kVolleyTo = 580;
constexpr double kMissileSpeed = 800;

constexpr Color kRedPuff{255, 0, 0, 255};
constexpr Color kSparkColour{254, 245, 217, 255};
constexpr Color kBurstColour{196, 118, 0, 255};

Store store(Frames& frames) { return progress(frames); }
// Read from the store on every call, so a step that has just moved the clock is seen by the tests
// after it in the same tick.
double attacking(Frames& frames) { return store(frames).number(kAgentAttacking); }
double targeting(Frames& frames) { return store(frames).number(kAgentTargeting); }
// The upper end is left out on purpose: a step that fires in 20 to 25 sets its clock to 25, which
// is outside the window, so it cannot fire again on the next tick.
bool in_window(double v, double from, double to) { return v >= from && v < to; }

bool is_marker(const FrameObject& e) { return value(e, kEffectsType) == kMarkerEffect; }
bool is_strike_prompt(const FrameObject& t) { return value(t, kTextId) == kStrikePromptId; }
bool is_missile(const FrameObject& e) { return value(e, kEffectsType) == kMissileEffect; }

template <typename Fn>
void each_royal(Frames& frames, Fn&& fn) {
    each_instance(frames, kRoyalList, std::forward<Fn>(fn));
}
void royals_play(Frames& frames, const char* animation) {
    each_royal(frames, [animation](Sprite& royal) { restart_animation(royal, animation); });
}
// Looks at the selected controllers, not at all instances, so the answer depends on the selection
// the caller has in force; with nothing selected it is false.
bool any_controller(Frames& frames, bool (*test)(const FrameObject&)) {
    bool any = false;
    each_selected(frames.list(kBossControllerList), [&](const Sprite& c) { any = any || test(c); });
    return any;
}

void close_strike_prompts(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& t) {
        if (is_strike_prompt(t)) close_dialogue_box(t);
    });
}

void remove_strike_markers(Frames& frames) { call_reset_effect_kinds_all_effects_n_controller(frames); }

// The spot 256 pixels behind the puppet, away from the player; on its last
// life, 128 pixels in front of it.
void aim_strike(Frames& frames) {
    const Sprite* body = first_instance_where(frames, kNpcList, is_hit_body);
    if (body == nullptr) return;
    const double toward_player = sign_of(player_x(frames) - body->exact_x);
    // With the body at 1000 and the player at 1200 the spot is 744; with the body at 800 it would
    // be 544 and is held at 672. Without a hit body the previous spot stays in the global.
    set_global(frames, kGlobalScratch37, std::clamp(body->exact_x - kAimBehind * toward_player, kAimLeft, kAimRight));
    if (store(frames).number(kKibukaHp) <= 1) {
        set_global(frames, kGlobalScratch37,
                   std::clamp(body->exact_x + kAimInFront * toward_player, kAimLeft, kAimRight));
    }
}

void start_dash(Frames& frames, Sprite& agent) {
    Store p = store(frames);
    // The clock starts at 1 because 0 means that no dash is on: update_agent runs dash above 0 and
    // strike at exactly 0.
    p.set(kAgentAttacking, 1);
    set_value(agent, kNpcMoving, 1);
    royals_play(frames, "Run");
    remove_strike_markers(frames);
    // A strike under way is dropped and will count from the beginning after the dash. A negative
    // clock is left alone, so a wait that is still counting up to zero is not cut short.
    if (targeting(frames) >= 0) p.set(kAgentTargeting, 0);
    if (const Sprite* marker = first_instance_where(frames, kEffectsList, is_marker)) {
        set_global(frames, kGlobalCounter, marker->exact_x);
        set_global(frames, kGlobalScratch3, marker->exact_y);
        call_play_sound_all_n_controller(frames, 62, 1, marker->exact_x, 0);
        Sprite& smoke = spawn_at(frames, create_Effects, global(frames, kGlobalCounter),
                                 global(frames, kGlobalScratch3), kLayerCollisions);
        smoke.set_animation("Smoke 2");
        smoke.set_width(smoke.get_scaled_width() * 1.6f);
        smoke.set_height(smoke.get_scaled_height() * 1.6f);
        tint_with(smoke, kRedPuff);
    }
    close_strike_prompts(frames);
}

bool dash_may_start(Frames& frames, const Sprite& agent) {
    // The attacking clock must be at rest, otherwise a dash already running would be restarted
    // from 1 on each tick that meets the other conditions.
    if (store(frames).number(kAgentWeapon) < kWeaponReady || attacking(frames) != 0) return false;
    bool facing_away = false;
    // One selected controller is enough: it must be in the shooting phase, early in its timer, and
    // face the opposite way to the agent.
    each_selected(frames.list(kBossControllerList), [&](const Sprite& c) {
        facing_away = facing_away || (phase(c) == kKibukaPhaseShooting && phase_timer(c) < kDashPhaseTimerBelow &&
                                      value(agent, kNpcDirection) == -facing(c));
    });
    if (!facing_away) return false;
    // Only the horizontal distance counts, and any puppet part will do. With the agent at 1300 a
    // part at 1100 starts the dash, while one at 1080, 220 pixels off, does not.
    return first_instance_where(frames, kPartList, [&](const Sprite& part) {
               return std::abs(part.exact_x - agent.exact_x) <= kDashReach;
           }) != nullptr;
}

void stop_dash(Frames& frames, Sprite& agent) {
    // Back at 0 the clock lets strike run again, which update_agent may do in this same tick, and
    // lets a later dash start.
    store(frames).set(kAgentAttacking, 0);
    set_value(agent, kNpcMoving, 0);
    set_value(agent, kNpcDirection, -value(agent, kNpcDirection));
    set_value(agent, kNpcSpeed, 0);
    royals_play(frames, "Action Idle");
}

// Moves the agent through a fixed timeline on the attacking clock: dive at 20, slide at 50, sit at
// 100, run on from 130 until an edge ends it. Each step sets the clock to the end of its window so
// that it happens once; the 5 units of width let a tick that lands a little past the mark still
// trigger it. A single tick must therefore advance the clock by less than 5 units, or a step could
// be passed over.
void dash(Frames& frames, Sprite& agent) {
    Store p = store(frames);
    p.add(kAgentAttacking, sixtieths());
    if (in_window(attacking(frames), 20, 25)) {
        call_play_sound_all_n_controller(frames, 8, 1.6, agent.exact_x, 4);
        p.set(kAgentAttacking, 25);
        royals_play(frames, "Dive");
        add_value(agent, kNpcY, -28);
        set_value(agent, kNpcSpeed2, -300);
    }
    if (in_window(attacking(frames), 50, 55)) {
        call_play_sound_all_n_controller(frames, 16, 1.6, agent.exact_x, 4);
        p.set(kAgentAttacking, 55);
        // The agent stops driving itself here and is given a deceleration of 600, raised to 2000
        // when it sits at 100; kNpcMoving is set again at 130.
        set_value(agent, kNpcMoving, 0);
        set_value(agent, kNpcDecelerate, 600);
    }
    if (in_window(attacking(frames), 100, 105)) {
        p.set(kAgentAttacking, 105);
        set_value(agent, kNpcDecelerate, 2000);
        each_royal(frames, [](Sprite& royal) {
            // The animation is chosen before the frame, since the frame number belongs to it;
            // resume_animation then lets it play on from frame 4.
            royal.set_animation("Sit");
            royal.force_frame(4);
            royal.resume_animation();
        });
    }
    if (in_window(attacking(frames), 130, 135)) {
        p.set(kAgentAttacking, 135);
        set_value(agent, kNpcMoving, 1);
        royals_play(frames, "Run");
    }
    // It runs until 128 pixels short of the view's edge around the arena's
    // centre, then turns about and waits.
    const auto half_view = static_cast<float>(global(frames, kGlobalPlayWidth) / 2);
    // With a play width of 1280 the half is 640, so the left stop is at 1024 - 640 + 128 = 512 and
    // the right one at 1536. The test waits for 135 so that the earlier steps are finished before
    // the dash can end.
    if (attacking(frames) >= 135 && agent.exact_x <= static_cast<float>(kArenaCentre - half_view + kEdgeMargin)) {
        stop_dash(frames, agent);
    }
    // The clock is read again here: if the left test has just stopped the dash it is 0, so the
    // agent cannot be turned about twice in one tick.
    if (attacking(frames) >= 135 && agent.exact_x >= static_cast<float>(half_view + kArenaCentre - kEdgeMargin)) {
        stop_dash(frames, agent);
    }
}

// The blast where the marker stood: sounds, sand, blue puffs, four sparks
// and six pieces of debris.
void blast(Frames& frames) {
    if (const Sprite* marker = first_instance_where(frames, kEffectsList, is_marker)) {
        call_play_sound_all_object69_effects_n_controller(frames, 27, 0.6, marker->exact_x, 0);
        call_play_sound_all_object69_effects_n_controller(frames, 32, 0.6, marker->exact_x, -2);
        // The position is copied out before remove_strike_markers runs, and everything below works
        // from the copies and not from the marker.
        set_global(frames, kGlobalScratch3, marker->exact_x);
        set_global(frames, kGlobalScratch7, marker->exact_y);
        remove_strike_markers(frames);
        const double x = global(frames, kGlobalScratch3);
        const double y = global(frames, kGlobalScratch7);
        puff(frames, x, y, {.value2 = 9, .value5 = 212, .value6 = 2, .value7 = 40});
        for (int i = 0; i < 2; ++i) {
            Sprite& blue =
                emit(frames, x, y, kLayerSprites, {.value2 = 10, .value3 = -90, .value4 = 1200, .value5 = 400, .value6 = 1.5});
            set_string(blue, kRandomsStrString, "Blue Puff");
        }
        // The counter global is shared with other code in this namespace, so it has to be zeroed
        // before it serves as the index of the sparks.
        set_global(frames, kGlobalCounter, 0);
        for (int i = 0; i < 4; ++i) {
            Sprite& spark = spawn_at(frames, create_Effects, -200, 0, kLayerSprites);
            set_value(spark, kEffectsType, kStretchBeamEffect);
            // The four sparks stand 48 pixels apart and centred on the blast, at x - 72, x - 24, x
            // + 24 and x + 72. Their place goes into the effect's own fields, while the sprite
            // itself is spawned at -200, 0.
            set_value(spark, kEffectsX, x - 72 + global(frames, kGlobalCounter) * 48);
            set_value(spark, kEffectsY, y);
            set_value(spark, kEffectsVariable3, 1);
            tint_with(spark, kSparkColour);
            add_global(frames, kGlobalCounter, 1);
        }
        for (int i = 0; i < 6; ++i) {
            const double debris_y = y - random(180);
            // Debris is scattered up to 112 pixels either side of the blast and up to 180 off its
            // y, and flies off at headings between -180 and 0.
            const double debris_x = x - 112 + random(224);
            Sprite& debris = spawn_at(frames, create_Effects, debris_x, debris_y, kLayerSprites);
            debris.force_frame(kPuffFrame);
            set_value(debris, kEffectsMoveDir, -random(180));
            set_value(debris, kEffectsMoveSpeed, 200);
            set_value(debris, kEffectsSubOpacity, 200);
            set_value(debris, kEffectsOpacity, 150);
            set_value(debris, kEffectsAngle, 400 + random(200));
        }
    }
    close_strike_prompts(frames);
}

// One cycle of the strike on the targeting clock: summon at 100, impact at 350, tired at 685,
// recovery at 800 and back to 0 at 830. The clock jumps forward at each step, so a full cycle
// counts 100 + 245 + 30 + 95 + 25 = 495 units, less when the puppet's head stands at the marker.
// It is run only in the shooting phase with no dash on.
void strike(Frames& frames) {
    Store p = store(frames);
    p.add(kAgentTargeting, sixtieths());
    const double t = targeting(frames);
    if (in_range(t, 100, 105)) {
        p.set(kAgentTargeting, 105);
        royals_play(frames, "Summon");
        // The spot that aim_strike has kept up to date is read here, once per cycle, so the puppet
        // can move away from it afterwards. The height comes from the first royal, so one must
        // exist.
        call_spawn_kind11_effect_pair_all_n_controller(frames, global(frames, kGlobalScratch37),
                                                       first_sprite(frames, kRoyalList).exact_y, 1, 1);
        // The prompt appears only while the store holds no kKibukaHurt entry. It is spawned at a
        // provisional place; place_strike_prompts sets the real one.
        if (!p.has(kKibukaHurt)) {
            Sprite& prompt = spawn_at(frames, create_object_88, 2000, 0, kLayerHud);
            set_value(prompt, kTextId, kStrikePromptId);
            set_value(prompt, kTextLineId, kStrikePromptKind);
        }
    }
    // Reaching 350 is what sets off the impact: the clock then jumps straight to 655, and the
    // values between are not counted through.
    if (in_range(targeting(frames), 350, kImpact)) {
        p.set(kAgentTargeting, kImpact);
        shake_camera(frames, 15, 30);
        blast(frames);
    }
    if (in_range(targeting(frames), 685, 705)) {
        p.set(kAgentTargeting, 705);
        royals_play(frames, "Tired");
    }
    if (in_range(targeting(frames), 800, 805)) {
        p.set(kAgentTargeting, 805);
        each_royal(frames, [](Sprite& royal) {
            // Frame 12 lies just past the stretch that loop_tired_royals repeats, so from here the
            // animation is no longer sent back and can play out.
            royal.force_frame(12);
            royal.resume_animation();
        });
    }
    if (in_range(targeting(frames), 830, 835)) {
        // Zero starts the next cycle, so strikes repeat for as long as update_agent keeps calling
        // this.
        p.set(kAgentTargeting, 0);
        royals_play(frames, "Action Idle");
    }
}

// Knocked down only on the impact tick, with the head at the marker.
void test_knock_down(Frames& frames) {
    Store p = store(frames);
    bool knocked = false;
    each_selected(frames.list(kBossControllerList), [&](Sprite& c) {
        // Equality is enough because strike has set the clock to exactly 655 earlier in the same
        // tick, and its next step moves the clock on. This makes the order in update_agent, strike
        // before watch_marker, a requirement.
        if (knocked || phase(c) != kKibukaPhaseShooting || targeting(frames) != kImpact) return;
        knocked = true;
        reset_pose_acb(frames);
        set_value(c, kBossControllerMove, kKibukaKnockDown);
        set_value(c, kBossControllerPhase, kKibukaPhaseHole);
        set_value(c, kBossControllerPhaseTimer, 0);
        royals_play(frames, "Tired");
        // The strike's recovery steps are skipped: the clock is cleared here, and with the
        // controller out of the shooting phase it no longer counts for that controller.
        p.set(kAgentTargeting, 0);
        p.set(kShooting1, -1);
        p.set(kAgentEffect, 0);
    });
    // While the head stays at the marker and the impact is still to come, the clock gains 50 a
    // second on top of strike's own step, which brings the impact forward.
    if (global(frames, kGlobal47) == 0 && targeting(frames) < kImpact) {
        p.add(kAgentTargeting, kNearMarkerRate * frame_delta);
    }
}

void watch_marker(Frames& frames) {
    Sprite* marker = first_instance_where(frames, kEffectsList, is_marker);
    const Sprite* head = first_part(frames, kKibukaHead);
    const FrameObject* c = frames.list(kBossControllerList).first_selected();
    // With no marker, head or selected controller there is nothing to measure, and the lock-on
    // time is left as it was.
    if (marker == nullptr || head == nullptr || c == nullptr) return;
    // The point tested is 26 pixels ahead of the head. With the head at 900 facing 1 it is 926,
    // and a marker at 1070 is 144 away and within reach; facing -1 it is 874, and the same marker
    // is 196 away and out of reach.
    if (std::abs(marker->exact_x - (head->exact_x + kMarkerAhead * facing(*c))) <= kMarkerReach) {
        add_value(*marker, kMarkerLockOn, sixtieths());
        test_knock_down(frames);
    } else {
        // The lock-on time measures one unbroken stay, so leaving the marker starts it over.
        set_value(*marker, kMarkerLockOn, 0);
    }
}

// The order matters: start_dash raises the attacking clock first, so the same tick goes to dash
// and not to strike; watch_marker follows strike to catch the impact; the royals are moved last so
// that they take the agent's latest position.
void update_agent(Frames& frames, Sprite& agent) {
    if (dash_may_start(frames, agent)) start_dash(frames, agent);
    if (any_controller(frames, [](const FrameObject& c) { return phase(c) < kKibukaPhaseLastStand; }) &&
        attacking(frames) > 0) {
        dash(frames, agent);
    }
    if (any_controller(frames, [](const FrameObject& c) { return phase(c) == kKibukaPhaseShooting; }) &&
        attacking(frames) == 0) {
        strike(frames);
    }
    watch_marker(frames);
    each_royal(frames, [&](Sprite& royal) {
        royal.set_position(agent.exact_x, agent.exact_y);
        // The sign of the direction mirrors the royal: an image 40 pixels wide is drawn 80 wide
        // facing 1 and -80 facing -1. The size is taken from the image and not from the current
        // width, so the doubling does not build up from tick to tick.
        set_width(royal, royal.get_image_width() * 2.0 * value(agent, kNpcDirection));
    });
}

void smoke_puff(Frames& frames, const Sprite& from) {
    const double y = from.exact_y - random(96);
    // The puff appears within 24 pixels either side of the sprite and up to 96 off its y, so that
    // repeated puffs do not stack on one point.
    const double x = from.exact_x - 24 + random(48);
    Sprite& smoke = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    smoke.force_frame(kPuffFrame);
    set_value(smoke, kEffectsMoveDir, -90);
    set_value(smoke, kEffectsMoveSpeed, 100);
    set_value(smoke, kEffectsSubOpacity, 100);
    set_value(smoke, kEffectsAngle, 200 + random(100));
    smoke.set_width(static_cast<float>(smoke.get_image_width() * 0.75));
    smoke.set_height(static_cast<float>(smoke.get_image_height() * 0.75));
}

void summon_smoke(Frames& frames) {
    const bool summoning = first_instance_where(frames, kRoyalList, [](const Sprite& royal) {
                               return royal.is_animation("Summon");
                           }) != nullptr;
    if (!summoning) return;
    Store p = store(frames);
    // This clock counts only while a royal plays the summon, and test_knock_down clears it.
    p.add(kAgentEffect, sixtieths());
    if (p.number(kAgentEffect) < kSmokePeriod) return;
    // Subtracting the period keeps the remainder: 9.4 becomes 0.4, so the average rate holds at
    // uneven frame times. At most one round of puffs is made per tick.
    p.subtract(kAgentEffect, kSmokePeriod);
    if (const Sprite* placeholder = first_instance_where(frames, kNpcList, is_placeholder)) smoke_puff(frames, *placeholder);
    if (const Sprite* agent = first_instance_where(frames, kNpcList, is_agent_on_foot)) smoke_puff(frames, *agent);
}

void loop_tired_royals(Frames& frames) {
    each_royal(frames, [](Sprite& royal) {
        // Frame 11 is sent back to 7, which repeats the tired pose's last stretch until strike
        // moves it on to frame 12 or another animation is started.
        if (!royal.is_animation("Tired") || royal.get_frame() != 11) return;
        royal.force_frame(7);
        royal.resume_animation();
    });
}

// The strike prompts hang over the agent (prompt k over royal k, counting
// round), kept 32 pixels inside the view.
void place_strike_prompts(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const double width = global(frames, kGlobalPlayWidth);
    with_all(frames, kRoyalList, [&] {
        select_where(frames, kTextList, is_strike_prompt, [&] {
            each_selected_pair(frames.list(kTextList), frames.list(kRoyalList), [&](Sprite& prompt, const Sprite& royal) {
                // The place is kept relative to the view and turned into room coordinates below,
                // so each correction has to change both the stored value and the sprite's x.
                set_value(prompt, kTextViewX, royal.exact_x - view.exact_x - kPromptLeftOfAgent);
                set_value(prompt, kTextViewY, kPromptY);
                prompt.set_position(round_half_up(value(prompt, kTextViewX) + view.exact_x),
                                    round_half_up(value(prompt, kTextViewY) + view.exact_y));
                if (prompt.exact_x < view.exact_x + kPromptMargin) {
                    set_value(prompt, kTextViewX, kPromptMargin);
                    prompt.set_x(round_half_up(kPromptMargin + view.exact_x));
                }
                // In a view 1280 wide a prompt 300 wide goes no further right than 1280 - 32 - 300
                // = 948. This test comes after the left one, so for a prompt too wide to satisfy
                // both, the right margin is the one kept.
                if (value(prompt, kTextWidest) + prompt.exact_x > width + view.exact_x - kPromptMargin) {
                    set_value(prompt, kTextViewX, width - kPromptMargin - value(prompt, kTextWidest));
                    prompt.set_x(round_half_up(value(prompt, kTextViewX) + view.exact_x));
                }
            });
        });
    });
}

// ---------------------------------------------------------------------------
// The missile volley of the last stand.

void destroy_offscreen_missiles(Frames& frames) {
    const double right = screen_border(frames, ScreenBorder::kRight).exact_x;
    const double left = screen_border(frames, ScreenBorder::kLeft).exact_x;
    const double bottom = screen_border(frames, ScreenBorder::kBottom).exact_y;
    const double top = screen_border(frames, ScreenBorder::kTop).exact_y;
    each_instance(frames, kEffectsList, [&](Sprite& m) {
        if (!is_missile(m)) return;
        const double w = m.get_scaled_width();
        const double h = m.get_scaled_height();
        // A missile goes once it is its own width or height beyond a border: with the right border
        // at 1280 and a width of 40, past 1320.
        if (m.exact_x > right + w || m.exact_x < left - w || m.exact_y > bottom + h || m.exact_y < top - h) m.destroy();
    });
}

// Needs an agent on foot, which run_volley checks before the call, because the shooter is
// dereferenced below without a test. Setting the clock to 45 leaves the firing window, so one
// missile is fired per pass.
void fire_missile(Frames& frames) {
    Store p = store(frames);
    p.set(kAgentAttacking, 45);
    p.set(kAgentMode, 2);
    royals_play(frames, "Summon");
    with_all(frames, kPartList, [&] {
        select_where(frames, kNpcList, is_agent_on_foot, [&] {
            // The agent is turned toward the part paired with it before its direction is read
            // below, since that direction decides the side the missile and smoke appear on and
            // which way the missile spins.
            each_selected_pair(frames.list(kNpcList), frames.list(kPartList), [](Sprite& agent, const Sprite& part) {
                set_value(agent, kNpcDirection, sign_of(part.exact_x - agent.exact_x));
            });
        });
    });
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_agent_on_foot(npc)) set_value(npc, kNpcMoving, 0);
    });
    const Sprite& shooter = *first_instance_where(frames, kNpcList, is_agent_on_foot);
    const double d = value(shooter, kNpcDirection);
    Sprite& missile = spawn_at(frames, create_Effects, shooter.exact_x + 72 * d, shooter.exact_y, kLayerSprites);
    set_value(missile, kEffectsType, kMissileEffect);
    missile.force_frame(60);
    set_value(missile, kEffectsAngle, 500 * d);
    missile.move_behind(player_sprite(frames));
    Sprite& smoke = spawn_at(frames, create_Effects, shooter.exact_x + 48 * d, shooter.exact_y, kLayerSprites);
    smoke.set_animation("Smoke 2");
    set_value(smoke, kEffectsMoveSpeed, 100);
    set_value(smoke, kEffectsMoveDir, 270);
}

// Whatever effect overlaps a hit body bursts into a hit box that hurts
// enemies, with two puffs of smoke.
void burst_on_hit_bodies(Frames& frames) {
    each_instance(frames, kNpcList, [&](const Sprite& body) {
        if (!is_hit_body(body)) return;
        // The contacts are gathered first and destroyed only after the first one's position,
        // heading and layer have been used for the hit box.
        std::vector<Sprite*> contacts;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (e.overlaps(body)) contacts.push_back(&e);
        });
        // This leaves the function for this body alone; the remaining hit bodies are still tested.
        if (contacts.empty()) return;
        const Sprite& first = *contacts.front();
        set_global(frames, kGlobalCounter, first.exact_x);
        set_global(frames, kGlobalScratch3, first.exact_y);
        set_global(frames, kGlobalScratch7, value(first, kEffectsVariable));
        const double x = global(frames, kGlobalCounter);
        const double y = global(frames, kGlobalScratch3);
        Sprite& box = spawn_at(frames, create_Randoms, x, y, layer_index_of(first));
        box.set_height(64);
        box.set_width(128);
        set_value(box, kRandomsValue2, 50);
        set_value(box, kRandomsValue3, kHitEnemies);
        set_value(box, kRandomsValue4, 5);
        for (Sprite* e : contacts) e->destroy();
        for (int i = 0; i < 2; ++i) {
            Sprite& smoke = spawn_at(frames, create_Effects, x, y, kLayerFront);
            smoke.set_animation("Smoke 2");
            set_value(smoke, kEffectsMoveSpeed, 200);
            // The smoke flies along the first contact's heading, spread about 15 degrees to either
            // side: a heading of 180 gives roughly 165 to 195.
            set_value(smoke, kEffectsMoveDir, global(frames, kGlobalScratch7) - 15 + random(31));
            tint_with(smoke, kBurstColour);
        }
    });
}

// Takes the missile through its stages on the attacking clock: it hovers from 45 to 100, is aimed
// once at 100, and flies straight from 105. The heading is not corrected in flight, so it can miss
// a body that moves.
void fly_missile(Frames& frames, Sprite& missile) {
    Store p = store(frames);
    const Sprite* shooter = first_instance_where(frames, kNpcList, is_agent_on_foot);
    if (in_window(attacking(frames), 45, 100) && shooter != nullptr) {
        // Each tick closes a share of the gap to a point 128 pixels less than the shooter's y:
        // with a gap of 40 and a tick of a sixtieth of a second it moves 40 * 5 / 60, about 3.3
        // pixels.
        missile.set_y(missile.exact_y + (shooter->exact_y - 128 - missile.exact_y) * 5 * frame_delta);
    }
    const Sprite* body = first_instance_where(frames, kNpcList, is_hit_body);
    if (in_window(attacking(frames), 100, 105) && body != nullptr) {
        p.set(kAgentAttacking, 105);
        call_play_sound_all_npc_effects_n_controller(frames, 12, 1, missile.exact_x, 0);
        // The target is three quarters of the body's height off its y: a body at 600 and 200 high
        // is aimed at 450.
        const double dy = double_to_int(body->exact_y - 0.75 * body->get_scaled_height()) - double_to_int(missile.exact_y);
        const double dx = double_to_int(body->exact_x) - double_to_int(missile.exact_x);
        set_value(missile, kEffectsVariable, degrees_atan2(dy, dx));
        set_value(missile, kEffectsAngle, value(missile, kEffectsAngle) * 2);
    }
    // The clock is read again, so a missile aimed just above already flies in the same tick.
    if (attacking(frames) >= 105) {
        const double heading = value(missile, kEffectsVariable);
        missile.set_position(missile.exact_x + cos_degrees(heading) * kMissileSpeed * frame_delta,
                             missile.exact_y + sin_degrees(heading) * kMissileSpeed * frame_delta);
        // This can destroy the missile itself, so it stays the last thing done with it.
        burst_on_hit_bodies(frames);
    }
}

void run_volley(Frames& frames) {
    Store p = store(frames);
    // The volley counts on the same stored number as the dash. They keep apart by phase:
    // update_agent calls dash only with a selected controller in a phase below the last stand.
    p.add(kAgentAttacking, sixtieths());
    if (in_window(attacking(frames), 40, 45) && first_instance_where(frames, kNpcList, is_agent_on_foot) != nullptr) {
        fire_missile(frames);
    }
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (is_missile(e)) fly_missile(frames, e);
    });
    if (in_window(attacking(frames), 120, 125)) {
        p.set(kAgentAttacking, 125);
        royals_play(frames, "Tired");
    }
    // Ends the mode 2 that fire_missile set. The clock is not cleared here and keeps counting
    // while the volley's window lasts.
    if (attacking(frames) >= 170) p.set(kAgentMode, 1);
}

}  // namespace kibuka_attacks_cpp

namespace kibuka {

void update_missile_volley(Frames& frames) {
    using namespace kibuka_attacks_cpp;
    // Done outside the timer window below, so missiles that have left the screen are cleared even
    // when the volley itself is not running.
    destroy_offscreen_missiles(frames);
    narrow_controllers(frames, [](const FrameObject& c) { return in_range(phase_timer(c), kVolleyFrom, kVolleyTo); },
                       [&] { run_volley(frames); });
}

}  // namespace kibuka

void run_kibuka_attacks(Frames& frames) {
    using namespace kibuka_attacks_cpp;
    // The aim comes first because strike, called through update_agent, may read the spot in this
    // same tick.
    aim_strike(frames);
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (is_placeholder(npc)) update_agent(frames, npc);
    });
    summon_smoke(frames);
    loop_tired_royals(frames);
    // Placed after the agent's update so that the prompts follow the royals' new positions.
    place_strike_prompts(frames);
    narrow_controllers(frames, value_equals(kBossControllerPhase, kKibukaPhaseLastStand),
                       [&] { kibuka::update_missile_volley(frames); });
}
