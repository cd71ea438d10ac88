// The hide-and-seek's seeker as a foe: its phase pieces each tick, when it
// can be damaged, its second mode, its sprites, and the stun that follows
// a hit, with the arm it throws, the shock and the recovery.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object88.h"
#include "game/events/forest/forest.h"
#include "game/events/forest/stealth.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace stealth_seeker_cpp {

using namespace stealth;

// The damage rules: open to most kinds, or to none; the second mode's
// multipliers.
constexpr const char* kOpen = "1,1,-1,1,1,1,0,1,1,1";
constexpr const char* kSecondModeMultipliers = "1,1,1,1,1,1,0,1,1,1,1";
// With a full health of 1000 the second mode begins at 350 or less.
constexpr double kSecondModeShare = 0.35;
// The weak angle in the second mode: by its facing while stunned, the
// other one otherwise.
constexpr double kWeakFacingRight = 3;
constexpr double kWeakFacingLeft = 1;
constexpr double kWeakUnstunned = 33;
// The seeker's remarks.
constexpr double kLineSecondMode = 2145;
constexpr double kLineShock = 2146;
// The hurt flash while "vulnerable" lies above kHurtLow and up to kHurtHigh.
constexpr double kHurtLow = -25;
// The lower bound is excluded and the upper included, so -10 flashes and -25 does not.
constexpr double kHurtHigh = -10;
// A blade or a shotgun blast within this reach of the seeker's middle marks
// itself.
constexpr double kBlastReach = 48;
constexpr double kMiddleAbove = 50;

// The stun: its timer jumps to kHitHard on a hit of kinds 3 and 5, to
// kEnough after 8 hits; recovery from kRecover, the end at kStunOver.
constexpr double kMaxHits = 8;
constexpr double kHitHard = 60;
constexpr double kEnough = 90;
// These marks lie on one clock, kBehave2, and must keep rising in this order: update_stealth_stun
// jumps the clock from one to the next and tells its stages apart by them.
constexpr double kRecover = 100;
constexpr double kStunOver = 200;
constexpr double kHardHits[] = {3, 5};
constexpr double kArmFrame = 4;
constexpr double kArmFade = 800;
constexpr double kContactFrom = 10;
constexpr double kContactReach = 70;
constexpr double kContactAbove = 48;
constexpr double kContactDamage = 20;
constexpr double kFlinchSpeed = 400;
constexpr double kHurtPause = 15;
// The shock: "shockedash" 1 set outside, 2 while shocked, 3 after.
constexpr double kShockAsked = 1;
constexpr double kShocked = 2;
// catch_noticed asks for a value of at least 3, so this state outlives the stun and lets the later
// catch pick its shocked line.
constexpr double kShockOver = 3;
constexpr const char* kStunMark = "AnimFrame,122,Width*,0.1,Height*,0.1,#Opacity,300,#SubOpacity,1400,#Resize,2000";
// The arrow it draws as it recovers, with its frame before the hurt
// reaction.
constexpr int kRecoverFrame = 84;
constexpr int kRecoverFrameUnhurt = 81;

ObjectList& seekers(Frames& frames) { return frames.list(kNpcList); }

// Whether some selected instance passes.
template <typename Test>
bool any_of_selected(ObjectList& objects, Test&& test) {
    // The walk has no early end, so the test is skipped, not the loop, once one instance has
    // passed.
    bool found = false;
    each_selected(objects, [&](const Sprite& o) { found = found || test(o); });
    return found;
}
ObjectList& ashes(Frames& frames) { return frames.list(ash_list()); }

// The length of this string matters too: run_stealth_sequence copies it to kGlobalScratch3, and
// place_seeker_sprites takes a length of 1 or less to mean that the seeker is no enemy for now.
void set_weaknesses(Frames& frames, const char* rules) {
    each_selected(seekers(frames), [&](Sprite& seeker) { set_string(seeker, kNpcStrWeaknesses, rules); });
}

template <typename Fn>
void each_ash(Frames& frames, Fn&& fn) {
    each_instance(frames, ash_list(), std::forward<Fn>(fn));
}

bool is_arm(const Sprite& e) { return value(e, kEffectsType) == kSeekerArmEffect; }
void fade_arms(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (is_arm(e)) set_value(e, kEffectsSubOpacity, kArmFade);
    });
}

const Sprite& first_ash(Frames& frames) { return first_sprite(frames, ash_list()); }
// Dereferences the first selected seeker without a test, so it may only be called with a seeker
// selected; the root provides this by running the seeker's pieces inside for_seekers.
Sprite& first_seeker(Frames& frames) { return static_cast<Sprite&>(*seekers(frames).first_selected()); }

// The caller asks only while kAshMode is 0, and setting it to 1 here is what keeps the remark from
// being repeated every tick.
void enter_second_mode(Frames& frames, const Store& w) {
    bool low = false;
    each_selected(seekers(frames), [&](const Sprite& seeker) {
        low = low || value(seeker, kNpcHealth) <= kSecondModeShare * value(seeker, kNpcMaxHealth);
    });
    if (!low) return;
    w.set(kAshMode, 1);
    reset_object88_states_all(frames);
    say_remark(frames, kLineSecondMode);
}

void turn_weak_side(Frames& frames, const Store& w) {
    const bool stunned = w.number(kBehave) == kStunned;
    each_selected(seekers(frames), [&](Sprite& seeker) {
        const double direction = value(seeker, kNpcDirection);
        // With any other direction the weak angle stays as it was on the tick before.
        if (direction != 1 && direction != -1) return;
        const double side = direction == 1 ? kWeakFacingRight : kWeakFacingLeft;
        set_value(seeker, kNpcWeakAngle, stunned ? side : kWeakUnstunned);
    });
}

// Measures crawling time in kCrawlCheck. The reset comes before the addition, so the time builds
// up only while the controller is Robin with a move state other than 0.
void count_crawl(Frames& frames, const Store& w) {
    const Sprite& controller = player_controller(frames);
    if (value(controller, kMotherMoveState) == 0 || value(controller, kMotherCharacter) != kRobin) {
        w.set(kCrawlCheck, 0);
    }
    if (player_sprite(frames).is_animation("Crawl")) w.add(kCrawlCheck, sixtieths());
}

// Blades and blasts near the stunned seeker's middle mark themselves.
void mark_blasts_near(Frames& frames) {
    const auto is_blast = [](const Sprite& e) { return value(e, kEffectsType) == kShotgunShotEffect; };
    // Leaves early when there is no blast, which spares the narrowing and pairing on most ticks of
    // a stun.
    if (first_instance_where(frames, kEffectsList, is_blast) == nullptr) return;
    narrow(frames, kNpcList, value_equals(kNpcNotEnemy, 0), [&] {
        ObjectList& open = seekers(frames);
        int k = 0;
        each_instance(frames, kEffectsList, [&](Sprite& blast) {
            if (!is_blast(blast)) return;
            // The index goes up for blasts only, since other effects have returned above; counting
            // them as well would shift the pairing with the seekers.
            const FrameObject* seeker = paired_instance(open, k++);
            if (seeker == nullptr) return;
            // The seeker's position is taken 50 higher to measure from its middle. A blast level
            // with that middle and 48 to the side still counts, one at 49 does not.
            const double d = point_distance(blast.exact_x, blast.exact_y, seeker->exact_x, seeker->exact_y - kMiddleAbove);
            if (d <= kBlastReach) set_value(blast, kEffectsVariable6, 1);
        });
    });
}

// fn(seeker) for the seekers for which hit(seeker) holds; whether any did.
template <typename Hit, typename Fn>
bool each_seeker_where(Frames& frames, Hit&& hit, Fn&& fn) {
    // The test runs before the action for each seeker, so the action may clear the very field that
    // was tested.
    bool any_hit = false;
    each_selected(seekers(frames), [&](Sprite& seeker) {
        if (!hit(seeker)) return;
        any_hit = true;
        fn(seeker);
    });
    return any_hit;
}

void restart_ashes(Frames& frames, const char* animation) {
    each_ash(frames, [&](Sprite& ash) { restart_animation(ash, animation); });
}

// The first tick of a stun: the mark over the seeker, the arm pose, and the
// arm thrown when the hit came from behind.
void begin_stun(Frames& frames, const Store& w) {
    each_ash(frames, [](Sprite& ash) { ash.set_visible(true); });
    const Sprite& ash = first_ash(frames);
    call_spawn_effects_all_npc(frames, kFrontLayerName, ash.exact_x, ash.exact_y - kMiddleAbove, kStunMark);
    each_ash(frames, [](Sprite& a) {
        a.set_animation("Turn Arm Out");
        a.force_frame(kArmFrame);
    });
    // The sign of kNpcHitBy tells the side of the hit: below 0 from behind, above 0 from the
    // front. Only a hit from behind throws the arm.
    narrow(frames, kNpcList, [](const Sprite& s) { return value(s, kNpcHitBy) < 0; }, [&] {
        const Sprite& thrower = first_seeker(frames);
        const double direction = value(thrower, kNpcDirection);
        call_play_sound_all_npc(frames, 70, 2, ash.exact_x, -5);
        // The direction gives both the spin and the side: a seeker facing -1 throws at angle -1200
        // from 50 to the left. The seeker's id travels along in Variable2.
        const std::string arm = "#Type,-6985,#Variable2," + number_to_text(value(thrower, kNpcId)) + ",#Angle," +
                                number_to_text(direction * 1200) + ",Animation,Default2,AnimFrame,32";
        call_spawn_effects_all_npc(frames, kSpritesLayerName, ash.exact_x + direction * kMiddleAbove, ash.exact_y - 56,
                                   arm);
        // Clearing the hit here ends its part in the stun, so it cannot be taken up again on a
        // later tick.
        each_selected(seekers(frames), [](Sprite& s) { set_value(s, kNpcHitBy, 0); });
        // Only the presence of this key is tested later. update_stealth_weakness consumes it and
        // says the hint, and as that does not run during a stun, the hint waits until the stun is
        // over.
        if (w.has(kBackHint)) {
            w.add(kBackHint, 1);
        } else {
            w.insert(kBackHint, 0);
        }
    });
}

void shock(Frames& frames, const Store& w) {
    // Moves from asked to shocked once, so the line is said a single time; the code below then
    // already runs in the same tick.
    if (w.number(kShockedAsh) == kShockAsked) {
        reset_object88_states_all(frames);
        w.set(kShockedAsh, kShocked);
        say_line(frames, kLineShock, 0, 0);
    }
    if (w.number(kShockedAsh) != kShocked) return;
    // The angle is held at 0 for the whole shock. update_stealth_seeker skips turn_weak_side
    // meanwhile, which would otherwise write its own angle over this one.
    each_selected(seekers(frames), [](Sprite& s) { set_value(s, kNpcWeakAngle, 0); });
    if (!every(frames, LevelTimer::kSeekerShockSparks, 0.15)) return;
    const Sprite& seeker = first_seeker(frames);
    // One of four quarter turns, 0, 90, 180 or 270, so a few spark frames look more varied.
    const int angle = random(4) * 90;
    const int frame = 68 + random(3);
    const double y = seeker.exact_y - random(97);
    const double less = random(35);
    const double x = seeker.exact_x - less + random(71);
    const std::string spark = "Behind,Robin,#Opacity,200,#Subopacity,1200,AnimFrame," + int_to_string(frame) +
                              ",#Resize,200,Width*,0.5,Height*,0.5,Angle," + int_to_string(angle);
    call_spawn_effects_all_npc(frames, kSpritesLayerName, x, y, spark);
}

// Before the first hurt reaction the seeker keeps facing whom it noticed.
void face_noticed(Frames& frames, const Store& w) {
    const bool mina = w.number(kWhoNoised) == kMina;
    const ObjectList& minas = frames.list(kMinaList);
    const ObjectList& sprites = ashes(frames);
    int k = 0;
    each_selected(seekers(frames), [&](Sprite& seeker) {
        const int index = k++;
        // Seekers are paired with Minas by index, while the player's sprite serves all seekers.
        // The empty test keeps nth_in_list off an empty list.
        const FrameObject* target = mina ? (minas.empty() ? nullptr : nth_in_list(minas, index)) : &player_sprite(frames);
        const FrameObject* ash = nth_in_list(sprites, index);
        if (target == nullptr || ash == nullptr) return;
        // The side is judged from the drawn sprite: a target at 900 with the sprite at 1000 gives
        // -1.
        set_value(seeker, kNpcDirection, sign_of(target->exact_x - ash->exact_x));
    });
}

void recover(Frames& frames, const Store& w) {
    // Setting the hit count to its limit keeps update_stealth_stun from opening the seeker again
    // at the start of its next ticks.
    w.set(kWalkWait, kMaxHits);
    // Jumping to 100 leaves the range from 90 to 100 that leads here, so the recovery, with its
    // arrow, is started once per stun.
    w.set(kBehave2, kRecover);
    set_weaknesses(frames, "");
    each_selected(seekers(frames), [](Sprite& s) { set_value(s, kNpcHitBy, 0); });
    const Sprite& seeker = first_seeker(frames);
    Sprite& arrow = spawn_at(frames, create_Effects, seeker.exact_x, seeker.exact_y - kMiddleAbove, kLayerFront);
    arrow.set_animation("Default2");
    set_value(arrow, kEffectsType, kEnergyOrbEffect);
    set_value(arrow, kEffectsVariable3, 1);
    arrow.force_frame(kRecoverFrame);
    // A direction of -1 makes the width negative, which mirrors the arrow to the seeker's facing.
    set_width(arrow, arrow.get_scaled_width() * value(seeker, kNpcDirection));
    if (w.number(kWalkRandom) == 0) arrow.force_frame(kRecoverFrameUnhurt);
    if (w.number(kShockedAsh) == kShocked) w.set(kShockedAsh, kShockOver);
    if (showing_line(frames, kLineShock)) reset_object88_states_all(frames);
}

// The stun is over: back to hiding, ready to answer for the hurt.
void end_stun(Frames& frames, const Store& w) {
    // Read before the behave step, because the key is shared and the answer must be the one from
    // this stun.
    const bool hurt = w.number(kWalkRandom) == 1;
    call_shockwood_behave_step_all_npc(frames);
    w.set(kNoHide, 300);
    w.set(kVulnerableKey, 0);
    set_weaknesses(frames, "");
    if (!hurt) return;
    // The retort lasts only while the state is kHiding; run_stealth_sequence sets the key back to
    // 0 in any other state.
    w.set(kHurtRetort, 1);
    w.set(kNoHide, 300);
}

}  // namespace stealth_seeker_cpp

void update_stealth_seeker(Frames& frames) {
    using namespace stealth_seeker_cpp;
    // The pieces run in a fixed order and each test reads kBehave anew, so a state set by one
    // piece is acted on by the next in the same tick: a seeker that notices someone can begin its
    // chase at once.
    const Store w = working(frames);
    // The second mode is held back during a stun, so its speech reset and remark wait until the
    // stun has ended.
    if (w.number(kAshMode) == 0 && w.number(kBehave) != kStunned) enter_second_mode(frames, w);
    if (w.number(kAshMode) == 1) {
        each_selected(seekers(frames), [](Sprite& s) { set_string(s, kNpcStrWeakMulti, kSecondModeMultipliers); });
    }
    if (w.number(kAshMode) == 1 && w.number(kShockedAsh) != kShocked) turn_weak_side(frames, w);
    count_crawl(frames, w);
    if (w.number(kBehave) == kSearching) w.set(kLenient, 1);
    if (w.number(kBehave) != kChasing && w.number(kBehave) != kStunned) {
        set_global(frames, kGlobalCounter, 0);
        update_stealth_noticing(frames);
    }
    if (w.number(kBehave) == kChasing) update_stealth_chase(frames);
    if (w.number(kBehave) != kStunned) update_stealth_weakness(frames);
    if (w.number(kBehave) == kStunned) {
        // The hit's kind is saved before the stun code runs, because that code clears kNpcHitBy
        // and still needs the kind to spot a hard hit.
        set_global(frames, kGlobalScratch19, value(first_seeker(frames), kNpcHitBy));
        update_stealth_stun(frames);
    }
    // Tested again because update_stealth_stun may just have ended the stun.
    if (w.number(kBehave) == kStunned) mark_blasts_near(frames);
}

void update_stealth_weakness(Frames& frames) {
    using namespace stealth_seeker_cpp;
    const Store w = working(frames);
    if (w.number(kVulnerableKey) > 0) {
        set_weaknesses(frames, kOpen);
        // The window counts only while searching or chasing. In another state it drops to 0, and
        // the test below then closes the seeker in the same call, undoing the opening above.
        if (w.number(kBehave) != kSearching && w.number(kBehave) != kChasing) w.set(kVulnerableKey, 0);
    }
    if (w.number(kVulnerableKey) <= 0) set_weaknesses(frames, "");
    if (!w.has(kBackHint) || w.has(kDeadAsh)) return;
    // The key is removed before the remark so that the hint is said once for each stun that asked
    // for it, and not at all once the death has begun.
    w.remove(kBackHint);
    reset_object88_states_all(frames);
    say_remark(frames, kLineBackHint);
}

void update_stealth_stun(Frames& frames) {
    using namespace stealth_seeker_cpp;
    // Shared keys change their meaning here: kBehave2 is the stun's clock, kWalkWait the number of
    // hits and kWalkRandom is 1 once the seeker has been hurt.
    const Store w = working(frames);
    if (w.number(kWalkWait) < kMaxHits) set_weaknesses(frames, kOpen);
    if (w.number(kBehave2) == 0) begin_stun(frames, w);
    each_ash(frames, [](Sprite& ash) {
        // The frame is forced again every tick, which holds the pose until another animation such
        // as the hurt one takes over.
        if (ash.is_animation("Turn Arm Out")) ash.force_frame(kArmFrame);
    });
    const auto hit_from_front = [](const Sprite& s) { return value(s, kNpcHitBy) > 0; };
    if (w.number(kWalkRandom) == 0 && any_of_selected(seekers(frames), hit_from_front)) {
        call_play_sound_all_npc(frames, 78, 0.8, first_ash(frames).exact_x, 0);
        restart_ashes(frames, "Hurt");
        set_global(frames, kGlobalHitPause, kHurtPause);
        // Cleared here so that the first front hit brings the hurt reaction only; left in place,
        // it could be counted again below among the eight.
        each_seeker_where(frames, hit_from_front, [](Sprite& s) { set_value(s, kNpcHitBy, 0); });
        w.set(kWalkRandom, 1);
    }
    if (w.number(kWalkRandom) == 1) fade_arms(frames);
    const double kind = global(frames, kGlobalScratch19);
    // A hard hit shortens the stun: a clock at 20 jumps to 60, while one already at 60 or more is
    // left alone so that it never goes back.
    if (w.number(kBehave2) < kHitHard && (kind == kHardHits[0] || kind == kHardHits[1])) w.set(kBehave2, kHitHard);
    shock(frames, w);
    if (w.number(kWalkRandom) == 0) face_noticed(frames, w);
    if (w.number(kBehave2) > 0 && any_of_selected(seekers(frames), hit_from_front)) {
        w.add(kWalkWait, 1);
        const double controller_x = player_x(frames);
        each_seeker_where(frames, hit_from_front, [&](Sprite& s) {
            // The speed is set while the hit is still marked, because the same test picks the
            // seekers. A seeker to the right of the player gets -400, one to the left 400.
            set_value(s, kNpcSpeed, -kFlinchSpeed * sign_of(s.exact_x - controller_x));
        });
        restart_ashes(frames, "Hurt");
        each_seeker_where(frames, hit_from_front, [](Sprite& s) { set_value(s, kNpcHitBy, 0); });
        // Lifts a clock between 0 and 1 to 1, away from the 0 that would start the stun over.
        if (w.number(kBehave2) < 1) w.set(kBehave2, 1);
    }
    w.add(kBehave2, sixtieths());
    // The clock is slowed until the seeker is hurt, and a bit more while an arm is out, so a stun
    // without a front hit lasts longer.
    if (w.number(kWalkRandom) == 0 && w.number(kBehave2) < kRecover) w.subtract(kBehave2, frame_delta * 40);
    if (first_instance_where(frames, kEffectsList, is_arm) != nullptr) w.subtract(kBehave2, frame_delta * 10);
    // Touching the stunned seeker hurts only before its first hurt reaction and only between 10
    // and 100 on the clock, so the start of the stun gives time to step away.
    if (w.number(kBehave2) >= kContactFrom && w.number(kBehave2) < kRecover && w.number(kWalkRandom) == 0) {
        const Sprite& controller = player_controller(frames);
        const bool close = any_of_selected(seekers(frames), [&](const Sprite& s) {
            return point_distance(s.exact_x, s.exact_y - kMiddleAbove, controller.exact_x, controller.exact_y - kContactAbove) <=
                   kContactReach;
        });
        if (close) hit_player(frames, kContactDamage);
    }
    // These steps chain in one call: the eighth hit lifts the clock to 90, the next line sees 90
    // and recovers, and recover moves it on to 100.
    if (w.number(kWalkWait) >= kMaxHits && w.number(kBehave2) < kEnough) w.set(kBehave2, kEnough);
    if (w.number(kBehave2) >= kEnough && w.number(kBehave2) < kRecover) recover(frames, w);
    // From 100 to 200 the seeker stays closed while its arms fade, and at 200 the stun ends.
    if (w.number(kBehave2) >= kRecover) {
        set_weaknesses(frames, "");
        fade_arms(frames);
    }
    if (w.number(kBehave2) >= kStunOver) end_stun(frames, w);
}

void place_seeker_sprites(Frames& frames) {
    using namespace stealth_seeker_cpp;
    ObjectList& open = seekers(frames);
    // The root has just marked the seekers as enemies that can be seen; this takes it back for
    // those that have no damage rules worth the name.
    if (global(frames, kGlobalScratch3) <= 1) {
        each_selected(open, [](Sprite& s) {
            set_value(s, kNpcNotEnemy, 1);
            set_value(s, kNpcSeeMe, 0);
        });
    }
    int k = 0;
    each_ash(frames, [&](Sprite& ash) {
        const auto* paired = static_cast<const Sprite*>(paired_instance(open, k++));
        if (paired == nullptr) return;
        const Sprite& seeker = *paired;
        ash.set_position(round_half_up(value(seeker, kNpcX)), round_half_up(value(seeker, kNpcY)));
        // A seeker without its own width keeps the sprite at its image's size.
        const double factor = value(seeker, kNpcWidth) == 0 ? 1 : seeker.get_scaled_width() / value(seeker, kNpcWidth);
        // An image 40 wide with factor 1 becomes 80, and direction -1 makes it -80, a mirrored
        // sprite.
        set_width(ash, ash.get_image_width() * 2 * factor * value(seeker, kNpcDirection));
        // White is put back every tick, which ends the red of an earlier hurt flash; the flash
        // itself must therefore be applied further down.
        tint_with(ash, Color::white());
    });
    k = 0;
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (value(actor, kDemoId) != kSeekerActor) return;
        const auto* seeker = static_cast<const Sprite*>(paired_instance(open, k++));
        if (seeker == nullptr) return;
        actor.set_position(round_half_up(value(*seeker, kNpcX)), round_half_up(value(*seeker, kNpcY)));
    });
    const auto hurt = [](const Sprite& s) { return value(s, kNpcVulnerable) > kHurtLow && value(s, kNpcVulnerable) <= kHurtHigh; };
    narrow(frames, kNpcList, hurt, [&] {
        int n = 0;
        each_ash(frames, [&](Sprite& ash) {
            const Sprite& seeker = static_cast<const Sprite&>(*paired_instance(open, n++));
            // Shakes the sprite by -2 to 2 on each axis around the rounded position, not around
            // its last place, so the shaking cannot drift.
            const double dy = random(5) - 2;
            const double dx = random(5) - 2;
            ash.set_position(round_half_up(value(seeker, kNpcX)) + dx, round_half_up(value(seeker, kNpcY)) + dy);
            tint_with(ash, Color{255, 0, 0, 255});
        });
    });
    const Store w = working(frames);
    if (w.number(kBehave) == kStunned) return;
    // A stun needs a living seeker on the ground. This function does not clear a hit taken in the
    // air, and one with no health left is for the death code to handle.
    const bool struck = any_of_selected(open, [](const Sprite& s) {
        return value(s, kNpcAir) == 0 && value(s, kNpcHitBy) != 0 && value(s, kNpcHealth) > 0;
    });
    if (!struck) return;
    call_shockwood_behave_step_all_npc(frames);
    // Written after the behave step so that the stun stands. The seeker's pieces have already run
    // in this tick, so begin_stun follows on the next one.
    w.set(kBehave, kStunned);
    w.set(kNoHide, 300);
}

void clamp_seeker_speech(Frames& frames) {
    using namespace stealth_seeker_cpp;
    const Sprite& view = reference_object(frames);
    // Works on the texts the caller has left selected, so it must be called inside that selection.
    each_selected(frames.list(kTextList), [&](Sprite& speech) {
        const double right = frames.frame_width - value(speech, kTextWidest) - 64;
        if (value(speech, kTextViewX) < 64) set_value(speech, kTextViewX, 64);
        // The right limit is applied last and wins when a speech is too wide for both: a frame of
        // 640 and a width of 600 give -24.
        if (value(speech, kTextViewX) > right) set_value(speech, kTextViewX, right);
        add_value(speech, kTextViewX, -view.exact_x);
        add_value(speech, kTextViewY, -view.exact_y);
    });
}
