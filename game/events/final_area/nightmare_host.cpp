// The nightmare of the final area's stalks: an NPC of kind 43 is the body
// that the shared enemy code moves and hurts, and what the player sees is
// its shadow sprite (an Object221), which this group makes once, then
// places, shakes, greys and trails every tick. The shape it takes, its
// dream set, is "nmset"; the sets lie in files of their own.
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/robin.h"
#include "game/events/final_area/nightmare_host.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace nightmare_host_cpp {

// A new enemy's "set" is 1 once the shared code has given it its "id";
// the set-up marks it 2.
constexpr double kSetUpAsked = 1;
constexpr double kSetUpDone = 2;

constexpr double kHostWidth = 30;
constexpr double kHostHeight = 140;
constexpr double kHostMaxHealth = 1080;
constexpr double kHostDeathStyle = 1;
constexpr double kHostDecelerate = 3500;
constexpr double kHostMaxSpeed = 175;
constexpr const char* kHostWeakMulti = "0,0,0,0,0,0,0,0,0,0,-0.25";
constexpr double kStartShake = 0.2;
constexpr int kStartGrey = 32;

// The walker starts in mid-hop, landing where it stands; its first arc
// peaks 600 pixels higher than the later ones.
constexpr double kWalkerBaseSpeed = 235;
constexpr double kWalkerSpeedPerScore = 30;
constexpr int kWalkerStartFrame = 6;
constexpr double kWalkerStartClock = 0.5;
constexpr double kFirstArcOffset = -600;
// The flyer hovers over the top middle of the view, trailing its chain.
constexpr double kFlyerShake = 0.1;
constexpr int kFlyerStartFrame = 5;
constexpr double kFlyerHoverDrop = 24;
// The tri and the crawler fade in from a tall, invisible sprite.
constexpr double kTriShake = 0.2;
constexpr double kFadeInHeightFactor = 20;
constexpr double kCrawlerMaxSpeed = 20;
constexpr double kCrawlerWidth = 64;
constexpr double kCrawlerHeight = 32;

// The shake: a new offset every 1.5 ticks, now and then a pause of up to
// 5 ticks.
constexpr double kShakeStep = 1.5;
constexpr int kShakePauses = 16;
constexpr double kShakePauseShift = 10;

// The hurt window of "vulnerable", above -25 and at most -10.
constexpr double kHurtWindowLow = -25;
constexpr double kHurtWindowHigh = -10;
constexpr int kJitterSpan = 17;
constexpr int kJitterShift = 8;
// The grey flicker stays dark: 32 to 95.
constexpr int kGreyLevels = 96;
constexpr int kDarkestGrey = 32;

// The red puffs off the sprite and its afterimages.
constexpr double kPuffPeriod = 0.14;
constexpr double kAfterimagePeriod = 0.08;
constexpr int kPuffSpeeds = 150;
constexpr int kPuffSlowest = 50;
constexpr int kPuffSpread = 80;
constexpr int kPuffHalfSpread = 40;
constexpr int kPuffRise = 120;
constexpr Color kRedAfterimageTint{254, 14, 14, 0};

// The petals of a weakened set: one every 20 to 30 ticks, within 96 pixels.
constexpr double kPetalGapMin = 20;
constexpr int kPetalGaps = 11;
constexpr int kPetalSpeeds = 50;
constexpr int kPetalSlowest = 50;
constexpr int kPetalSpread = 193;
constexpr double kPetalHalfSpread = 96;


// Afterimages are Object221 instances too, but their owner field holds a kind marker instead of an
// NPC's id. This test is what keeps them from being placed or sampled like the live sprite, so the
// markers must stay distinct from NPC ids.
bool is_own_sprite(const Sprite& npc, const FrameObject& shadow) {
    return value(shadow, kObject221Owner) == value(npc, kNpcId);
}

// The caller must zero the shared counter first, since it supplies each segment's place. From 0
// the loop gives places 0 to 4 and frames 1 to 5, and leaves the counter at 5.
void create_nightmare_chain(Frames& frames, Sprite& shadow) {
    for (int n = 0; n < kChainSegments; ++n) {
        Sprite& segment = spawn_at(frames, create_object_162, 0, 0, kLayerBack);
        segment.set_animation("Isi Nightmare");
        set_value(segment, kObject162Kind, kObject162KindNightmareChain);
        const double place = global(frames, kGlobalCounter);
        set_value(segment, kObject162ChainPlace, place);
        segment.force_frame(double_to_int(place) + 1);
        add_global(frames, kGlobalCounter, 1);
        // Only the last segment made, place 4, is moved next to the sprite in the drawing order;
        // the others stay on the back layer.
        if (place == kChainHead) segment.move_front(shadow);
    }
}

// Runs at the end of the host set-up, because each branch overrides some of the general values
// written there, such as speed, size, shake or height factor. A set that matches no branch keeps
// the general values.
void setup_nightmare_dream_set(Frames& frames, Sprite& npc, Sprite& shadow) {
    const double set = working(frames).number(kNightmareSet);
    if (set == kWalkerDream) {
        // A higher score makes a slower walker: 0 gives 235, 1 gives 205 and 2 gives 175, which
        // equals the general host speed.
        set_value(npc, kNpcMaxSpeed, kWalkerBaseSpeed - kWalkerSpeedPerScore * companion_score(frames, kElroAnswersScore));
        set_value(npc, kNpcDirection, -1);
        set_value(npc, kNpcEnabled, 0);
        set_value(shadow, kObject221DreamState, kWalkerHop);
        hold_at(shadow, "Attack", kWalkerStartFrame);
        set_value(shadow, kObject221Clock, kWalkerStartClock);
        // The target is the sprite's own x and the floor line, so this first hop has no sideways
        // distance to cover.
        set_value(shadow, kObject221TargetX, shadow.get_x());
        set_value(shadow, kObject221TargetY, kDreamFloorY);
        set_value(shadow, kObject221ArcOffset, kFirstArcOffset);
    }
    if (set == kFlyerDream) {
        set_value(shadow, kObject221DreamState, kDreamStart);
        set_value(shadow, kObject221ShakeAmplitude, kFlyerShake);
        hold_at(shadow, "Fly Charge", kFlyerStartFrame);
        set_value(shadow, kObject221TargetX, global(frames, kGlobalPlayWidth) * 0.5);
        set_value(shadow, kObject221TargetY, global(frames, kGlobalPlayHeight) + kFlyerHoverDrop);
        // The chain takes its places from this counter, so it has to be zero before
        // create_nightmare_chain runs; other code here reuses the same global.
        set_global(frames, kGlobalCounter, 0);
        const Store w = working(frames);
        w.insert(kChainFollowX, npc.get_x());
        w.insert(kChainFollowY, npc.get_y());
        create_nightmare_chain(frames, shadow);
    }
    if (set == kTriDream) {
        set_value(npc, kNpcEnabled, 0);
        set_value(shadow, kObject221TargetY, npc.get_y());
        set_value(shadow, kObject221DreamState, kDreamStart);
        set_value(shadow, kObject221ShakeAmplitude, kTriShake);
        hold_at(shadow, "Tri Front", 1);
        shadow.set_animation_speed(0);
        // Factor 20 and alpha 0 are the starting point that shrink_into_view works down from: at
        // factor 20 its opacity formula gives 0 percent, so the first step of the fade shows no
        // jump.
        set_value(shadow, kObject221HeightFactor, kFadeInHeightFactor);
        shadow.blend_color.a = 0;
    }
    if (set == kCrawlerDream) {
        set_value(npc, kNpcDirection, -1);
        set_value(npc, kNpcEnabled, 1);
        set_value(npc, kNpcMaxSpeed, kCrawlerMaxSpeed);
        set_value(npc, kNpcHeight, kCrawlerHeight);
        set_value(npc, kNpcWidth, kCrawlerWidth);
        // The size is kept twice, as NPC values and as the instance's own width and height. Both
        // are changed together here, as in the general set-up, so that they agree.
        set_width(npc, kCrawlerWidth);
        set_height(npc, kCrawlerHeight);
        set_value(shadow, kObject221DreamState, kDreamStart);
        set_value(shadow, kObject221HeightFactor, kFadeInHeightFactor);
        shadow.set_animation("Crawl");
        shadow.blend_color.a = 0;
    }
}

// Makes the sprite and ties it to the NPC by storing the NPC's id as owner, the only link between
// the two. The NPC's id must therefore be set before this runs.
void setup_nightmare_host(Frames& frames, Sprite& npc) {
    Sprite& shadow = spawn_at(frames, create_object_221, npc.get_x(), npc.get_y(), kLayerSprites);
    set_value(shadow, kObject221Owner, value(npc, kNpcId));
    set_value(shadow, kObject221ShakeAmplitude, kStartShake);
    set_value(shadow, kObject221ShakeOffset, 1);
    // Placing multiplies the sprite's height by this factor, so 1 means the normal doubled height.
    set_value(shadow, kObject221HeightFactor, 1);
    tint_with(shadow, Color{kStartGrey, kStartGrey, kStartGrey, 0});
    shadow.move_behind(player_sprite(frames));

    set_value(npc, kNpcWidth, kHostWidth);
    set_value(npc, kNpcHeight, kHostHeight);
    set_value(npc, kNpcEnabled, 1);
    set_value(npc, kNpcMaxHealth, kHostMaxHealth);
    // Health is read back from the maximum, so the maximum has to be written first.
    set_value(npc, kNpcHealth, value(npc, kNpcMaxHealth));
    set_value(npc, kNpcDeathStyle, kHostDeathStyle);
    set_value(npc, kNpcDecelerate, kHostDecelerate);
    set_value(npc, kNpcMaxSpeed, kHostMaxSpeed);
    // The value 1 lies outside the hurt window, so the sprite does not start out jumping.
    set_value(npc, kNpcVulnerable, 1);
    set_value(npc, kNpcUsurper, 0);
    set_width(npc, value(npc, kNpcWidth));
    set_height(npc, value(npc, kNpcHeight));
    set_string(npc, kNpcStrWeaknesses, "");
    set_string(npc, kNpcStrWeakMulti, kHostWeakMulti);
    setup_nightmare_dream_set(frames, npc, shadow);
}

// Each action for every shaking sprite before the next, as the draws fall.
void update_nightmare_shake(Frames& frames) {
    // The draw of 0 to 15 less 10 gives -10 to 5. Only draws of 11 to 15 leave a pause above zero,
    // so about one roll in three is followed by a pause.
    each_shadow(frames, [](Sprite& s) { set_value(s, kObject221ShakePause, random(kShakePauses) - kShakePauseShift); });
    // Subtracting the step instead of resetting the clock keeps the overshoot: a clock at 0.3 goes
    // to -1.2, so the next roll comes that much sooner and the average pace holds.
    each_shadow(frames, [](Sprite& s) { add_value(s, kObject221ShakeClock, -kShakeStep); });
    each_shadow(frames, [](Sprite& s) {
        // The draw gives -1.00 to 1.00 in hundredths, scaled by the amplitude: with 0.2, a draw of
        // 150 becomes 0.5 and then an offset of 0.1.
        const double offset = (random(201) - 100) / 100.0;
        set_value(s, kObject221ShakeOffset, offset * value(s, kObject221ShakeAmplitude));
    });
}

// A sprite's shake clock stands still while its pause runs. The second test reads the pause after
// the countdown, so a pause that ends in this tick lets the clock move in the same tick.
void update_shake_clocks(Frames& frames) {
    on_shadows(
        frames, [](const FrameObject& s) { return value(s, kObject221ShakePause) > 0; },
        [&] { each_shadow(frames, [](Sprite& s) { add_value(s, kObject221ShakePause, -sixtieths()); }); });
    on_shadows(
        frames, [](const FrameObject& s) { return value(s, kObject221ShakePause) <= 0; },
        [&] {
            each_shadow(frames, [](Sprite& s) { add_value(s, kObject221ShakeClock, sixtieths()); });
            on_shadows(
                frames, [](const FrameObject& s) { return value(s, kObject221ShakeClock) >= 0; },
                [&] { update_nightmare_shake(frames); });
        });
}

// The sets, each tested on the then current "nmset".
void update_nightmare_host(Frames& frames, Sprite& npc) {
    update_shake_clocks(frames);
    struct DreamSet {
        double set;
        void (*update)(Frames&, Sprite&);
    };
    static constexpr DreamSet kDreamSets[] = {
        {kWalkerDream, update_dream_walker},
        {kFlyerDream, update_dream_flyer},
        {kTriDream, update_dream_tri},
        {kCrawlerDream, update_dream_crawler},
    };
    for (const DreamSet& dream : kDreamSets) {
        // The set is read from the store again for each row. If an update switches sets, a later
        // row can run in this same tick, while an earlier row waits for the next one.
        if (working(frames).number(kNightmareSet) == dream.set) dream.update(frames, npc);
    }
    // Tested after the sets, so a dream that ends during this tick's update already gets its first
    // defeat step, with the clock moving on from 0.
    on_shadows(frames, in_dream_state(kDreamDefeat), [&] {
        each_shadow(frames, [](Sprite& s) {
            add_value(s, kObject221Clock, frame_delta);
            // The stronger shake shows from the next roll on, because the offset is computed from
            // the amplitude only when it is rolled.
            set_value(s, kObject221ShakeAmplitude, 0.8);
        });
        update_nightmare_defeat(frames, npc);
    });
}

// While the host is hurt the sprite jumps about its place; with the host's
// health gone the sprite goes.
void shake_hurt_nightmare_sprite(const Sprite& npc, Sprite& shadow) {
    // The lower bound is excluded and the upper one included: -25 does not shake, -24 and -10 do,
    // -9 does not.
    if (value(npc, kNpcVulnerable) > kHurtWindowLow && value(npc, kNpcVulnerable) <= kHurtWindowHigh) {
        const double dy = random(kJitterSpan) - kJitterShift;
        const double dx = random(kJitterSpan) - kJitterShift;
        // Each offset of -8 to 8 is added to the host's position, not to the sprite's last one, so
        // the jumps never add up to a drift.
        shadow.set_position(round_half_up(value(npc, kNpcX)) + dx, round_half_up(value(npc, kNpcY)) + dy);
    }
    if (value(npc, kNpcHealth) <= 0) shadow.destroy();
}

// Rewrites the sprite's position, size and tint from the NPC's values on each call, so changes
// made to these elsewhere last only until the next placing. What should persist belongs in the
// fields read here, such as the height factor.
void place_nightmare_sprite(const Sprite& npc, Sprite& shadow) {
    if (!is_own_sprite(npc, shadow)) return;
    shadow.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    const double doubled_width = 2.0 * shadow.get_image_width();
    // Direction gives the sign and so mirrors the sprite; the shake is added on top. For an image
    // 50 wide, direction -1 and offset 0.1 give -100 + 10 = -90, while direction 1 gives 110.
    set_width(shadow, doubled_width * value(npc, kNpcDirection) + doubled_width * value(shadow, kObject221ShakeOffset));
    set_height(shadow, 2.0 * shadow.get_image_height() * value(shadow, kObject221HeightFactor));
    // Draws of 0 to 32 all end up as 32, so about a third of the ticks show the darkest grey and
    // the rest spread evenly up to 95.
    const int grey = std::max(random(kGreyLevels), kDarkestGrey);
    tint_with(shadow, Color{static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(grey),
                            static_cast<std::uint8_t>(grey), 0});
    // Comes last because it may replace the position set above or destroy the sprite, after which
    // nothing here may write to it.
    shake_hurt_nightmare_sprite(npc, shadow);
}

// A copy of the sprite's look as the trails sampled it, held.
void spawn_nightmare_afterimage(Frames& frames, const Sprite& npc, const Sprite& shadow) {
    Sprite& copy = spawn_at(frames, create_object_221, round_half_up(value(npc, kNpcX)),
                            round_half_up(value(npc, kNpcY)), kLayerBack);
    const bool red = value(shadow, kObject221AfterimageKind) == 0;
    set_value(copy, kObject221Owner, red ? kRedAfterimage : kPlainAfterimage);
    // Name, frame, size and angle come from globals that sample_nightmare_sprite fills just
    // before. They are shared scratch, so nothing may overwrite them between the sampling and this
    // copy.
    copy.set_animation(global_value(frames, kGlobalValueScratch24).text());
    copy.force_frame(double_to_int(global(frames, kGlobalCounter)));
    set_width(copy, global(frames, kGlobalScratch3));
    set_height(copy, global(frames, kGlobalScratch7));
    copy.set_angle(static_cast<float>(global(frames, kGlobalScratch37)));
    if (red) tint_with(copy, kRedAfterimageTint);
}

void emit_nightmare_trails(Frames& frames, const Sprite& npc, const Sprite& shadow) {
    if (every(frames, LevelTimer::kNightmarePuffs, kPuffPeriod)) {
        // Speeds run from 50 to 199. The puff starts 0 to 119 pixels above the host's position and
        // from 40 left to 39 right of it.
        const int speed = random(kPuffSpeeds) + kPuffSlowest;
        const double y = round_half_up(value(npc, kNpcY)) - random(kPuffRise);
        const double x = round_half_up(value(npc, kNpcX)) + random(kPuffSpread) - kPuffHalfSpread;
        call_spawn_effects_all_npc(frames, kBackLayerName, x, y,
                                   "Animation,Red Puff,#MoveDir,-90,#MoveSpeed," + int_to_string(speed));
    }
    if (every(frames, LevelTimer::kNightmareAfterimages, kAfterimagePeriod)) {
        spawn_nightmare_afterimage(frames, npc, shadow);
    }
}

// Stores the look of the sprite in globals, then lets the trails use it at once. The scaled size
// already contains this tick's shake and height factor, so it must run after placing.
void sample_nightmare_sprite(Frames& frames, const Sprite& npc, const Sprite& shadow) {
    if (!is_own_sprite(npc, shadow)) return;
    global_value(frames, kGlobalValueScratch24).set_string(shadow.get_animation_name());
    set_global(frames, kGlobalCounter, shadow.get_frame());
    set_global(frames, kGlobalScratch3, shadow.get_scaled_width());
    set_global(frames, kGlobalScratch7, shadow.get_scaled_height());
    set_global(frames, kGlobalScratch37, shadow.get_angle());
    emit_nightmare_trails(frames, npc, shadow);
}

// The petal counter comes round every 20 to 30 ticks.
bool good_petal_due(Frames& frames) {
    const Store w = working(frames);
    // The count has to survive from call to call, so this may only seed a missing key; a reset to
    // 0 here would make a petal due on every call. A fresh counter is due at once.
    w.insert(kPetalCounter, 0);
    w.add(kPetalCounter, sixtieths());
    if (w.number(kPetalCounter) < 0) return false;
    // Taking the gap off the count keeps the overshoot: a count of 0.2 and a draw of 4 give 0.2 -
    // 24 = -23.8, due again about 24 ticks later.
    w.subtract(kPetalCounter, kPetalGapMin + random(kPetalGaps));
    return true;
}

// The point is drawn y first, then x.
void spawn_good_petal(Frames& frames, int speed, double y_centre, double x_centre) {
    // The draw of 0 to 192 less 96 gives -96 to 96, so the spread is even on both sides of the
    // centre.
    const double y = y_centre - kPetalHalfSpread + random(kPetalSpread);
    const double x = x_centre - kPetalHalfSpread + random(kPetalSpread);
    call_spawn_effects_all_npc_object221(frames, kFrontLayerName, x, y,
                                         "Animation,Default3,AnimFrame,55,#MoveDir,-90,#MoveSpeed," +
                                             int_to_string(speed) +
                                             ",Width,4,Height,4,#Resize,200,#Opacity,200,#SubOpacity,350,#Angle,400");
}

int petal_speed() { return random(kPetalSpeeds) + kPetalSlowest; }

}  // namespace nightmare_host_cpp

// Entry point for one NPC on each tick: set-up once, then the dream logic on its own selected
// sprite, then placing, then sampling for the trails. The logic only changes fields, and the later
// steps turn them into what is seen, so the order matters.
void update_enemy_type_43(Frames& frames, Sprite& npc) {
    using namespace nightmare_host_cpp;
    // With the flag off even the set-up waits, and "set" stays at 1 until a tick on which the flag
    // is on.
    if (!flag(frames, LevelFlag::kNightmareHost)) return;
    if (value(npc, kNpcSet) == kSetUpAsked) {
        set_value(npc, kNpcSet, kSetUpDone);
        setup_nightmare_host(frames, npc);
    }
    // The helpers of the sets act on whatever is selected, so the selection must hold only this
    // NPC's sprite while they run.
    select_where(frames, kObject221List, [&](const FrameObject& s) { return is_own_sprite(npc, s); },
                 [&] { update_nightmare_host(frames, npc); });
    // While the walker's NPC is not enabled, its stored position is taken from the instance. This
    // must precede placing, which reads the stored values; otherwise the sprite would trail behind
    // the host.
    if (value(npc, kNpcEnabled) == 0 && working(frames).number(kNightmareSet) == kWalkerDream) {
        set_value(npc, kNpcX, npc.get_x());
        set_value(npc, kNpcY, npc.get_y());
    }
    each_instance(frames, kObject221List, [&](Sprite& shadow) { place_nightmare_sprite(npc, shadow); });
    // A separate pass, so that sampling sees the finished placement. It creates further Object221
    // instances, which the ownership test turns away should the loop reach them.
    each_instance(frames, kObject221List, [&](Sprite& shadow) { sample_nightmare_sprite(frames, npc, shadow); });
}

void spawn_good_petals_at_centre(Frames& frames, const Sprite& npc) {
    using namespace nightmare_host_cpp;
    if (!good_petal_due(frames)) return;
    // The speed is drawn only once a petal is due, and before the position; a call that is not due
    // uses up no random numbers.
    const int speed = petal_speed();
    spawn_good_petal(frames, speed, box_centre_y(npc), box_centre_x(shadow_sprite(frames)));
}

// Uses the same counter as the centred version, so calls to either one push back the next petal of
// both.
void spawn_good_petals(Frames& frames) {
    using namespace nightmare_host_cpp;
    if (!good_petal_due(frames)) return;
    const int speed = petal_speed();
    const Sprite& shadow = shadow_sprite(frames);
    spawn_good_petal(frames, speed, shadow.get_y(), shadow.get_x());
}

// Keeps no delay of its own: each call during an overlap asks for a hit of 10, so the pace of
// repeated hits is not decided here.
void hit_player_on_nightmare_contact(Frames& frames, const Sprite& npc) {
    constexpr double kContactDamage = 10;
    if (npc.overlaps(player_controller(frames))) hit_player(frames, kContactDamage);
}

Sprite& spawn_red_shot(Frames& frames, double x, double y, double side) {
    Sprite& shot = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    set_value(shot, kEffectsType, kRedShotEffect);
    shot.set_animation("Redshot");
    // The side is only stored on the effect; nothing in this function moves the shot. The returned
    // reference lets the caller adjust it further.
    set_value(shot, kEffectsVariable2, side);
    return shot;
}

void shrink_into_view(Frames& frames) {
    using namespace nightmare_host_cpp;
    on_shadows(
        frames, [](const FrameObject& s) { return dream_clock(s) < kInViewClock; },
        [&] {
            each_shadow(frames, [](Sprite& s) {
                const double j = value(s, kObject221HeightFactor);
                // The fall slows as it goes: 61 per second at factor 20, 4 per second at 1, so the
                // whole way takes about 0.9 seconds.
                set_value(s, kObject221HeightFactor, j - (3 * j + 1) * frame_delta);
                const double grown = value(s, kObject221HeightFactor) - 1;
                // Opacity follows the height left to lose: factor 20 gives 0 percent, 10.5 gives
                // 50 and 1 gives 100. The last step can pass slightly below 1, which
                // settle_in_view evens out.
                set_opacity_percent(s, (1 - grown / (kFadeInHeightFactor - 1)) * 100);
            });
        });
}

void settle_in_view(Sprite& shadow) {
    using namespace nightmare_host_cpp;
    // The clock doubles as the mark that the fade is over: at 100 shrink_into_view no longer picks
    // this sprite. Without it the factor would go on falling below 1.
    set_value(shadow, kObject221Clock, kInViewClock);
    set_value(shadow, kObject221HeightFactor, 1);
    shadow.blend_color.a = 255;
}
