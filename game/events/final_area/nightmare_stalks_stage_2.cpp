// The nightmare stalks' second stage: a tall backdrop and three sprites
// frame the view, shards rise from below swinging as they go, streaks slide
// in from the right, and two stalks grow with a tesla anchor each. A stalk
// fills while the mechanics keep its tesla key and sinks otherwise; both
// full, the player stops.
#include <array>

#include "game/definitions/creators.h"
#include "game/definitions/values/object90.h"
#include "game/events/final_area/nightmare_stalks.h"
#include "game/events/mechanics/mechanics.h"

namespace nightmare_stalks_stage_2_cpp {

constexpr double kSpritesFrom = 25;
constexpr double kStalksFrom = 75;
// The clock jumps here from 75, cutting the wait: the host follows 40 units after the stalks
// instead of 125.
constexpr double kStalksClock = 160;
constexpr double kStalkY = 1332;
constexpr double kHostFrom = 200;
constexpr double kHostClock = 210;
constexpr double kEffectsAfter = 40;
constexpr int kAnchorFrame = 70;
constexpr double kUnrecordedElecvator = 256;
constexpr int kStreakFrame = 24;
constexpr double kSwayReach = 1.5;   // degrees either side
constexpr double kSwaySpeed = 50;    // degrees per second
constexpr double kShardSwing = 22;   // degrees either side
// An empty stalk fills in about 11 seconds with the key held throughout, while a nearly full one
// takes about 50 to sink back.
constexpr double kTeslaFill = 0.09;  // per second while the key is there
constexpr double kSinkRate = 0.02;   // per second without it

// Indexed by stalk number less one, so the order must match the numbers 1 and 2 used for keys and
// channels.
constexpr std::array<StoreKey, 2> kStalkFull = {kStalkFull1, kStalkFull2};

// One shard: frame `frame` plus a draw of two, its rise speed `rise` plus
// a draw of 400, mirrored right of the view's centre.
void spawn_shard(Frames& frames, double y, int layer, int frame, double rise, std::uint8_t alpha) {
    const double width = view_width(frames);
    const int x = random(double_to_int(width));
    Sprite& shard = spawn_at(frames, create_Effects, x, y, layer);
    set_value(shard, kEffectsType, kDreamShardEffect);
    shard.set_animation("Default3");
    shard.force_frame(frame + random(2));
    // A negative width mirrors the sprite. In a view 1280 wide, x = 300 gives a positive double
    // width and x = 900 a negative one.
    set_width(shard, shard.get_image_width() * 2 * sign_of(width * 0.5 - x));
    // The starting x is kept as the axis of the swing, because update_stage_2_shards works out the
    // position anew from it each tick. The next two values are the swing speed in degrees per
    // second and the rise in pixels per second.
    set_value(shard, kEffectsVariable, x);
    set_value(shard, kEffectsVariable3, 360 + random(360));
    set_value(shard, kEffectsVariable4, rise + random(400));
    shard.blend_color.a = alpha;
}

void spawn_stage_2_shards(Frames& frames) {
    const Store w = working(frames);
    const double height = view_height(frames);
    // Each of the three counters climbs to 0 on its own and is then set back by a random gap, so
    // the kinds of effect don't fall into a common rhythm.
    if (w.number(kNightmareEffect1) >= 0) {
        w.subtract(kNightmareEffect1, 10 + random(5));
        // These start 32 pixels below the dream view, rise at 800 or more and are fairly opaque.
        // The second kind sits on the far layer, slower and fainter, which gives depth.
        spawn_shard(frames, double_to_int(height * 2 + 32), kLayerCollisions, 22, 800, 204);
    }
    if (w.number(kNightmareEffect2) >= 0) {
        w.subtract(kNightmareEffect2, 15 + random(10));
        spawn_shard(frames, double_to_int(height * 2 - 64), kLayerFar, 20, 300, 153);
    }
    if (w.number(kNightmareEffect3) >= 0) {
        w.subtract(kNightmareEffect3, 20 + random(20));
        const int y = double_to_int(height) + random(64);
        Sprite& streak = spawn_at(frames, create_Effects, double_to_int(view_width(frames) + 128), y, kLayerFar);
        set_value(streak, kEffectsType, kDreamStreakEffect);
        streak.set_animation("Default3");
        streak.force_frame(kStreakFrame);
        set_width(streak, streak.get_scaled_width() + random(64));
        set_value(streak, kEffectsMoveDir, 180);
        set_value(streak, kEffectsMoveSpeed, 800 + random(800));
        set_opacity_percent(streak, 40 + random(61));
        streak.move_to_back();
    }
}

bool is_shard(const Sprite& e) { return value(e, kEffectsType) == kDreamShardEffect; }
bool is_streak(const Sprite& e) { return value(e, kEffectsType) == kDreamStreakEffect; }

// An anchor's bolts go with it: each bolt of the -1112 type whose coil id
// is that of the anchor at its place in the anchors' selection.
void remove_anchor_arcs(Frames& frames) {
    ObjectList& anchors = frames.list(kObject162List);
    const auto of_anchor = [](const Sprite& bolt, const FrameObject& anchor) {
        return value(bolt, kEffectsVariable) == value(anchor, kObject162Id);
    };
    select_where(frames, kEffectsList, value_equals(kEffectsType, kTeslaBoltEffect), [&] {
        narrow_each(frames, kEffectsList, paired_with(anchors, of_anchor), [](Sprite& bolt) { bolt.destroy(); });
    });
}

void update_tesla_stalk(Frames& frames, int n) {
    const Store w = working(frames);
    const StoreKey full = kStalkFull[static_cast<std::size_t>(n - 1)];
    // The key's presence alone counts, not its value; for stalk 1 it is "tesla_1".
    if (frames.working().has_key("tesla_" + int_to_string(n))) {
        w.add(full, kTeslaFill * frame_delta);
    } else if (w.number(full) < 1) {
        // Reached only below 1, so a stalk that is full stays full while the other one catches up.
        w.subtract(full, kSinkRate * frame_delta);
    }
    const auto charged_piece = [n](const FrameObject& o) {
        return is_object162_kind(o, kKindStalk) && value(o, kObject162StalkNumber) == n &&
               value(o, kObject162StalkState) >= 1;
    };
    // Carries the place and state of the first charged piece over to the anchor's selection below
    // through globals, since the two selections are on the same list and one replaces the other.
    select_where(frames, kObject162List, charged_piece, [&] {
        const FrameObject& top = *frames.list(kObject162List).first_selected();
        set_global(frames, kGlobalCounter, top.exact_x);
        set_global(frames, kGlobalScratch3, top.exact_y);
        set_global(frames, kGlobalScratch7, value(top, kObject162StalkState));
    });
    const auto anchor = [n](const FrameObject& o) {
        return is_object162_kind(o, kKindTeslaCoil) && value(o, kObject162TeslaChannel) == n;
    };
    select_where(frames, kObject162List, anchor, [&] {
        Sprite& player = player_sprite(frames);
        each_selected(frames.list(kObject162List), [&](Sprite& a) {
            // The anchor follows the stalk's piece on every tick; it is created at 0, 0 and gets
            // its real place only here.
            a.set_position(global(frames, kGlobalCounter), global(frames, kGlobalScratch3));
            a.move_behind(player);
        });
        // The stalk has let go: its anchor and the anchor's bolts go.
        if (global(frames, kGlobalScratch7) > 1) {
            // State 1 keeps the anchor, anything above it removes it. The anchors go first and
            // their bolts are then found through the same selection.
            each_selected(frames.list(kObject162List), [](Sprite& a) { a.destroy(); });
            remove_anchor_arcs(frames);
        }
    });
    // Comes after both filling and sinking, so a full stalk holds exactly 1 for the equality test
    // in update_stage_2_teslas.
    w.set(full, std::clamp(w.number(full), 0.0, 1.0));
}

void add_stage_2_anchors(Frames& frames) {
    for (int i = 0; i < 2; ++i) {
        // update_stage_2 sets this global to 0 beforehand, so the anchors get channels 1 and 2,
        // the numbers update_tesla_stalk searches for.
        add_global(frames, kGlobalScratch37, 1);
        Sprite& anchor = spawn_at(frames, create_object_162, 0, 0, kLayerBack);
        set_value(anchor, kObject162Kind, kKindTeslaCoil);
        set_value(anchor, kObject162TeslaChannel, global(frames, kGlobalScratch37));
        set_value(anchor, kObject162CoilElecvator, kUnrecordedElecvator);
        anchor.force_frame(kAnchorFrame);
    }
}

}  // namespace nightmare_stalks_stage_2_cpp

void build_stage_2_scenery(Frames& frames) {
    const double width = view_width(frames);
    const double height = view_height(frames);
    Sprite& sprite5 =
        spawn_at(frames, create_object_202, double_to_int(width * 0.5), double_to_int(height + 594), kLayerFar);
    sprite5.force_frame(5);
    set_value(sprite5, kObject202Role, kStageSprite5);
    for (int frame : {3, 4}) {
        Sprite& s =
            spawn_at(frames, create_object_202, double_to_int(width * 0.5), double_to_int(height + 636), kLayerFar);
        s.force_frame(frame);
        set_width(s, s.get_image_width() * 2);
        set_height(s, s.get_image_height() * 2);
        set_value(s, kObject202Role, kStageFrame);
    }
    // Starts 64 pixels left of the view and is 128 wider, so it reaches 64 pixels past either side
    // and the edges stay covered.
    PatternBackdrop& backdrop = spawn_at(frames, create_object_90, -64, double_to_int(height), kLayerFar);
    backdrop.set_width(double_to_int(width + 128));
    backdrop.set_height(double_to_int(global(frames, kGlobalViewHeight) - 16));
}

void update_stage_2(Frames& frames) {
    using namespace nightmare_stalks_stage_2_cpp;
    const Store w = working(frames);
    ObjectList& frame_sprites = frames.list(kObject202List);
    select_each_where(frames, kObject202List, frame_role_is(kStageFrame), [](Sprite& s) {
        // The 90 degree shift makes the frames begin at -1.5 degrees, a quarter of a sway behind
        // sprite 5, which uses the same speed without the shift.
        s.set_angle(static_cast<float>(kSwayReach * sin_degrees(value(s, kObject202Phase) - 90)));
        add_value(s, kObject202Phase, kSwaySpeed * frame_delta);
    });
    select_each_where(frames, kObject202List, frame_role_is(kStageSprite5), [](Sprite& s) {
        // Advances from the start of the stage, before the sprite is shown, so its sway keeps its
        // distance from that of the frames.
        add_value(s, kObject202Phase, kSwaySpeed * frame_delta);
        s.move_to_back();
    });
    if (nightmare_clock(frames) >= kSpritesFrom) {
        select_where(frames, kObject202List, frame_role_is(kStageSprite5), [&] {
            each_selected(frame_sprites, [](Sprite& s) {
                s.set_visible(true);
                // At 50 per second the sprite needs two seconds from 0 to full; the surplus is cut
                // off by the clamp at the end of the tick.
                add_value(s, kObject202Opacity, 50 * frame_delta);
                s.set_angle(static_cast<float>(kSwayReach * sin_degrees(value(s, kObject202Phase))));
            });
            fade_in_selected_frames(frames);
        });
    }
    if (nightmare_clock(frames) >= kStalksFrom && nightmare_clock(frames) < kStalksClock) {
        // Moves the clock out of the window, so the stalks, sound and anchors come once.
        w.set(kNightmareClock, kStalksClock);
        const double width = view_width(frames);
        // In a view 1280 wide the stalks stand at 448 and 832, equally far from the centre.
        call_mechanics_spark(frames, 1, width * 0.35, kStalkY);
        call_mechanics_spark(frames, 2, width * 0.65, kStalkY);
        w.insert(kStalks, 2);
        call_play_sound(frames, 30, 1.35, 0, -4);
        // Must come before the anchors are added, because their channels are counted from this
        // value.
        set_global(frames, kGlobalScratch37, 0);
        add_stage_2_anchors(frames);
    }
    if (nightmare_clock(frames) >= kHostFrom && nightmare_clock(frames) < kHostClock) {
        w.set(kNightmareClock, kHostClock);
        Sprite& host = release_dream_host(frames, double_to_int(view_width(frames) * 0.5),
                                          double_to_int(view_height(frames) - 128));
        set_value(host, kNpcDirection, -1);
    }
}

void update_stage_2_shards(Frames& frames) {
    using namespace nightmare_stalks_stage_2_cpp;
    const Store w = working(frames);
    const double clock = nightmare_clock(frames);
    if (clock > kEffectsAfter && clock < kStageEndRequested) {
        // All three counters advance before any effect is spawned, and only while the clock is
        // within the stage's effect window.
        for (StoreKey countdown : {kNightmareEffect1, kNightmareEffect2, kNightmareEffect3}) w.add(countdown, sixtieths());
        spawn_stage_2_shards(frames);
    }
    const Sprite& view = reference_object(frames);
    select_each_where(frames, kEffectsList, is_shard, [](Sprite& shard) {
        add_value(shard, kEffectsVariable2, value(shard, kEffectsVariable3) * frame_delta);
        const double phase = value(shard, kEffectsVariable2);
        // Swings one unscaled image width to either side of the stored axis. The mirrored shards
        // have a negative scaled width, which is why the image width is used. The exact y keeps
        // fractions of a pixel from being lost.
        shard.set_position(value(shard, kEffectsVariable) + shard.get_image_width() * sin_degrees(phase),
                           shard.exact_y - value(shard, kEffectsVariable4) * frame_delta);
        // At phase 0 the shard crosses its axis with a tilt of -22 degrees, and at 90 it is at the
        // far right and upright, so it leans most in mid-swing.
        shard.set_angle(static_cast<float>(kShardSwing * sin_degrees(phase - 90)));
    });
    select_each_where(frames, kEffectsList, is_shard, [&](Sprite& shard) {
        // Tested after all shards have moved; they only rise, so the top edge is the one that
        // matters.
        if (shard.get_y() < view.get_y() - 32) shard.destroy();
    });
    select_each_where(frames, kEffectsList, is_streak, [&](Sprite& streak) {
        // The margin is the streak's own width as scaled, because each was widened by a random
        // amount when it was made.
        if (streak.get_x() < view.get_x() - streak.get_scaled_width()) streak.destroy();
    });
}

void update_stage_2_teslas(Frames& frames) {
    using namespace nightmare_stalks_stage_2_cpp;
    const Store w = working(frames);
    // Counts the stalks 1 and 2 for the loop; each pass updates one of them completely.
    set_global(frames, kGlobalScratch11, 0);
    for (int i = 0; i < 2; ++i) {
        add_global(frames, kGlobalScratch11, 1);
        update_tesla_stalk(frames, double_to_int(global(frames, kGlobalScratch11)));
    }
    // Tested after both updates, so the second stalk to fill takes effect in the same tick. The
    // freeze is repeated on every tick on which both are full.
    if (w.number(kStalkFull1) == 1 && w.number(kStalkFull2) == 1) {
        call_routine(frames, kResetPlayerState);
        call_routine(frames, kFreezePlayer);
        set_value(player_controller(frames), kMotherAniLock, 0);
    }
}
