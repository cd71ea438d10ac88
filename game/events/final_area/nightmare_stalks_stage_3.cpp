// The nightmare stalks' third stage: a turning, scrolling backdrop fades in
// under two swaying overlays, a frame lands, a sprite circles in the middle
// of the view, and two stalks grow with a cog at the foot of each. Each
// wrench strike on a cog drives its stalk for a moment; both full, the cogs
// go and the player stops.
#include <array>

#include "game/definitions/creators.h"
#include "game/definitions/values/object200.h"
#include "game/definitions/values/object211.h"
#include "game/events/final_area/nightmare_stalks.h"
#include "game/events/mechanics/mechanics.h"

namespace nightmare_stalks_stage_3_cpp {

constexpr float kPatternScale = 2;
// The backdrop's offset is wound back by 512 when it reaches it, a jump that stays unseen as long
// as 512 is a whole number of pattern repeats along x.
constexpr double kPatternWrap = 512;
constexpr double kFadeFrom = 20;
constexpr double kFadeUntil = 45;
// This is the gap at the start alone. Overlay b gains 60 degrees a second against a's 50, so it
// closes a gap of 90 after nine seconds.
constexpr double kOverlayBStart = -90;  // degrees: a quarter turn behind overlay a

constexpr double kOrbiterFrom = 25;
constexpr double kParkedClock = 4000;
constexpr double kOrbiterFade = 800;    // percent per second
constexpr double kOrbitSpeed = 20;      // degrees per second
constexpr double kOrbiterShrink = 3000; // pixels per second
constexpr double kOrbitRadius = 64;
constexpr double kOrbitCentreY = 400;   // below the dream view's top
constexpr double kLandingShake = 5;

constexpr double kStalksFrom = 75;
// The clock is thrown forward to this value as the stalks appear. It lies outside the window from
// 75 that lets them appear, so the step cannot repeat on the next tick.
constexpr double kStalksClock = 160;
constexpr double kStalkY = 1332;
constexpr double kCogY = 1328;
constexpr double kHostFrom = 200;
constexpr double kHostClock = 210;

constexpr double kDriveTicks = 10;
// Ten ticks of drive at 0.2 a second add about 0.033, so a stalk needs some thirty strikes, and
// more if it is left to sink in between.
constexpr double kDriveFill = 0.2;   // per second while a drive runs
constexpr double kSinkRate = 0.025;  // per second without one

// The two cogs: the id a strike on each reports, its share of the view's
// width, its stalk's drive and fullness.
struct Cog {
    double id;
    // Compared whole with the player's interact text. Its first part repeats the id above, so the
    // two have to be changed together.
    const char* strike;
    double share;
    StoreKey drive;
    StoreKey full;
};
// The order matters: update_stage_3 numbers its sparks 1 and 2 and takes the x of spark n from
// entry n - 1. In a view 1000 wide they stand at 300 and 700.
constexpr std::array<Cog, 2> kCogs = {{
    {-430, "-430,roadblock,1", 0.3, kCogStalk1, kStalkFull1},
    {-431, "-431,roadblock,1", 0.7, kCogStalk2, kStalkFull2},
}};

// The list of object 162 holds stalk pieces as well as cogs, so code that moves or destroys cogs
// has to go through this test.
bool is_cog(const FrameObject& o) { return is_object162_kind(o, kKindValve); }

// The pattern is placed one view height down, where the dream's view begins, and covers that view.
// It starts with no alpha and stays unseen until update_stage_3_backdrops raises it.
PatternBackdrop& add_view_pattern(Frames& frames, PatternBackdrop* (*creator)(int, int), int layer) {
    PatternBackdrop& p = spawn_at(frames, creator, 0, double_to_int(view_height(frames)), layer);
    p.blend_color.a = 0;
    p.set_pattern_scale(kPatternScale, kPatternScale);
    p.set_width(double_to_int(view_width(frames)));
    p.set_height(double_to_int(view_height(frames)));
    return p;
}

Sprite& add_doubled_frame(Frames& frames, double y, int frame, double role) {
    Sprite& s = spawn_at(frames, create_object_202, double_to_int(view_width(frames) * 0.5), double_to_int(y), kLayerFar);
    // The frame is picked before the image size is read, so the doubling goes by the frame that is
    // shown.
    s.force_frame(frame);
    set_width(s, s.get_image_width() * 2);
    set_height(s, s.get_image_height() * 2);
    set_value(s, kObject202Role, role);
    return s;
}

// On the orbiters.
void update_stage_3_orbiter(Frames& frames) {
    ObjectList& orbiters = frames.list(kObject202List);
    each_selected(orbiters, [](Sprite& s) {
        if (value(s, kObject202Opacity) > 100) set_value(s, kObject202Opacity, 100);
    });
    // The shrink in update_stage_3 goes on after the landing, about 50 pixels a tick at 60 frames
    // a second. Catching heights below double as well as at it lets the lines below put the loss
    // back.
    const auto at_landed_height = [](const Sprite& s) { return s.get_scaled_height() <= 2.0 * s.get_image_height(); };
    narrow(frames, kObject202List, at_landed_height, [&] {
        each_selected(orbiters, [](Sprite& s) {
            set_height(s, 2.0 * s.get_image_height());
            set_value(s, kObject202Opacity, 100);
        });
        // shake_on_orbiter_landing
        const bool first_landing = narrow_each(frames, kObject202List, value_equals(kObject202Landed, 0),
                                               [](Sprite& s) { set_value(s, kObject202Landed, 1); });
        if (first_landing) shake_camera(frames, kLandingShake);
    });
    each_selected(orbiters, [](Sprite& s) {
        show_frame_opacity(s);
        // The width takes the height's scale: an image of 100 by 50 standing 150 high is drawn 300
        // wide.
        set_width(s, s.get_image_width() * event_div(s.get_scaled_height(), s.get_image_height()));
        // The sprite rocks instead of spinning: phase 0 gives 180 degrees, 90 gives 360 and 270
        // gives 0. At 20 degrees a second one swing there and back takes 18 seconds, the same as
        // one orbit.
        s.set_angle(static_cast<float>(180 + 180 * sin_degrees(value(s, kObject202Phase))));
    });
}

void add_stage_3_cogs(Frames& frames) {
    for (const Cog& c : kCogs) {
        Sprite& cog = spawn_at(frames, create_object_162, double_to_int(view_width(frames) * c.share), kCogY, kLayerSprites);
        // This kind is what is_cog looks for; without it the cogs would be neither kept behind the
        // player nor removed at the end.
        set_value(cog, kObject162Kind, kKindValve);
        set_value(cog, kObject162LinkId, c.id);
        cog.set_animation("Cog");
        cog.move_to_back();
    }
}

// The drive key's presence is the state: while it exists the stalk fills, otherwise it sinks. On
// the tick a drive runs out both happen, because the key is already gone when the second test is
// made.
void drive_cog_stalk(Frames& frames, const Cog& c) {
    const Store w = working(frames);
    if (w.has(c.drive)) {
        w.subtract(c.drive, sixtieths());
        if (w.number(c.drive) <= 0) w.remove(c.drive);
        w.add(c.full, kDriveFill * frame_delta);
    }
    // A stalk that has reached 1 no longer sinks, so the player can finish one and then turn to
    // the other.
    if (!w.has(c.drive) && w.number(c.full) < 1) w.subtract(c.full, kSinkRate * frame_delta);
    // The clamp makes a full stalk exactly 1, which the equality test in update_stage_3_cogs
    // relies on.
    w.set(c.full, std::clamp(w.number(c.full), 0.0, 1.0));
}

}  // namespace nightmare_stalks_stage_3_cpp

void build_stage_3_scenery(Frames& frames) {
    using namespace nightmare_stalks_stage_3_cpp;
    add_view_pattern(frames, create_object_200, kLayerFar);
    PatternBackdrop& overlay_b = add_view_pattern(frames, create_object_211, kLayerFront);
    set_value(overlay_b, kObject211Overlay, kOverlayB);
    set_value(overlay_b, kObject211SwayPhase, kOverlayBStart);
    // This overlay keeps the overlay value it was created with. That has to be kOverlayA, or
    // update_stage_3_backdrops would neither sway it nor fade it in.
    add_view_pattern(frames, create_object_211, kLayerFront);
    const double height = view_height(frames);
    // The height given here holds until the clock reaches kOrbiterFrom; from then on the orbit
    // sets the position on each tick.
    add_doubled_frame(frames, height + 428, 6, kOrbiter);
    add_doubled_frame(frames, height + 626, 12, kStageFrame);
}

void update_stage_3(Frames& frames) {
    using namespace nightmare_stalks_stage_3_cpp;
    const Store w = working(frames);
    select_each_where(frames, kObject202List, frame_role_is(kStageSprite5), [](Sprite& s) {
        add_value(s, kObject202Phase, 50 * frame_delta);
        s.move_to_back();
    });
    const double clock = nightmare_clock(frames);
    // From kParkedClock on the orbiters are left alone. Otherwise the pinned height would undo the
    // shrinking that change_frame_sprites gives them when the stage ends.
    if (clock >= kOrbiterFrom && clock < kParkedClock) {
        const double width = view_width(frames);
        const double height = view_height(frames);
        select_where(frames, kObject202List, frame_role_is(kOrbiter), [&] {
            each_selected(frames.list(kObject202List), [&](Sprite& s) {
                s.set_visible(true);
                add_value(s, kObject202Opacity, kOrbiterFade * frame_delta);
                add_value(s, kObject202Phase, kOrbitSpeed * frame_delta);
                set_height(s, s.get_scaled_height() - kOrbiterShrink * frame_delta);
                const double phase = value(s, kObject202Phase);
                // Phase 0 puts the sprite 64 pixels right of the centre and phase 90 puts it 64
                // below, since y grows downward.
                s.set_position(width * 0.5 + cos_degrees(phase) * kOrbitRadius,
                               height + kOrbitCentreY + sin_degrees(phase) * kOrbitRadius);
            });
            update_stage_3_orbiter(frames);
        });
    }
    // The clock is read afresh for these windows because the step inside changes it. After the
    // jump to 160 the host's window at 200 is still ahead, so both steps cannot fall on one tick.
    if (nightmare_clock(frames) >= kStalksFrom && nightmare_clock(frames) < kStalksClock) {
        w.set(kNightmareClock, kStalksClock);
        for (int n = 1; n <= 2; ++n) {
            call_mechanics_spark(frames, n, view_width(frames) * kCogs[static_cast<std::size_t>(n - 1)].share, kStalkY);
        }
        w.insert(kStalks, 2);
        call_play_sound(frames, 30, 1.35, 0, -4);
        add_stage_3_cogs(frames);
    }
    // The same jump out of the window as for the stalks: 200 becomes 210, and one host is
    // released.
    if (nightmare_clock(frames) >= kHostFrom && nightmare_clock(frames) < kHostClock) {
        w.set(kNightmareClock, kHostClock);
        release_dream_host(frames, double_to_int(view_width(frames) * 0.5), double_to_int(view_height(frames) + 480));
    }
    Sprite& player = player_sprite(frames);
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (is_cog(o)) o.move_behind(player);
    });
}

void update_stage_3_backdrops(Frames& frames) {
    using namespace nightmare_stalks_stage_3_cpp;
    each_instance<PatternBackdrop>(frames, kTitlePatternList, [](PatternBackdrop& o) {
        if (value(o, kObject211Overlay) != kOverlayA) return;
        add_value(o, kObject211SwayPhase, 50 * frame_delta);
        // The rise stops once 25 is reached but is not clamped: at one point a tick, 24.5 may end
        // as 25.5. Overlay b below does the same around 12.
        if (value(o, kObject211Opacity) < 25) add_value(o, kObject211Opacity, 60 * frame_delta);
    });
    each_instance<PatternBackdrop>(frames, kTitlePatternList, [](PatternBackdrop& o) {
        if (value(o, kObject211Overlay) != kOverlayB) return;
        add_value(o, kObject211SwayPhase, 60 * frame_delta);
        if (value(o, kObject211Opacity) < 12) add_value(o, kObject211Opacity, 20 * frame_delta);
    });
    // One turn taken off is enough, as a tick adds about one degree, and the sine below is the
    // same either way.
    each_instance<PatternBackdrop>(frames, kTitlePatternList, [](PatternBackdrop& o) {
        if (value(o, kObject211SwayPhase) >= 360) add_value(o, kObject211SwayPhase, -360);
    });
    const double clock = nightmare_clock(frames);
    each_instance<PatternBackdrop>(frames, kObject200List, [clock](PatternBackdrop& b) {
        // Clock 30 is 10 of the 25 units into the fade and gives a fraction of 0.4.
        if (clock >= kFadeFrom && clock < kFadeUntil) b.blend_color.a = fade_alpha(event_div(clock - kFadeFrom, kFadeUntil - kFadeFrom));
        // Sets full alpha outright, since the last tick of the fade need not fall exactly on its
        // end. It lets go at kStageEndRequested so that end_nightmare_stage can fade the backdrop
        // out.
        if (clock >= kFadeUntil && clock < kStageEndRequested) b.blend_color.a = 255;
        if (value(b, kObject200Angle) >= 360) add_value(b, kObject200Angle, -360);
        if (value(b, kObject200Offset) >= kPatternWrap) add_value(b, kObject200Offset, -kPatternWrap);
        b.set_pattern_offset(static_cast<float>(value(b, kObject200Offset)), 0);
        b.set_pattern_angle(static_cast<float>(value(b, kObject200Angle)));
    });
    each_instance<PatternBackdrop>(frames, kTitlePatternList, [](PatternBackdrop& o) {
        set_opacity_percent(o, value(o, kObject211Opacity));
        // The pattern sways up to 256 pixels to either side; overlay b's start of -90 puts it at
        // the far negative end.
        o.set_pattern_offset(static_cast<float>(sin_degrees(value(o, kObject211SwayPhase)) * 256), 0);
    });
}

// Strikes are taken before the stalks are driven, so a strike already fills its stalk on the tick
// it arrives.
void update_stage_3_cogs(Frames& frames) {
    using namespace nightmare_stalks_stage_3_cpp;
    const Store w = working(frames);
    Sprite& player = player_sprite(frames);
    for (const Cog& c : kCogs) {
        if (string(player, kRobinStrInteract) != c.strike) continue;
        // The text is blanked once taken, so that one strike renews the drive once instead of
        // holding it up tick after tick.
        set_string(player, kRobinStrInteract, "");
        w.insert(c.drive, kDriveTicks);
        // Strikes do not add up: one that lands with 4 ticks left brings the drive back to 10, not
        // to 14.
        w.set(c.drive, kDriveTicks);
    }
    for (const Cog& c : kCogs) drive_cog_stalk(frames, c);
    if (w.number(kStalkFull1) != 1 || w.number(kStalkFull2) != 1) return;
    // The freeze sits inside the selection of cogs, so it goes with their removal and not with the
    // fullness test alone.
    select_where(frames, kObject162List, is_cog, [&] {
        each_selected(frames.list(kObject162List), [](Sprite& cog) { cog.destroy(); });
        freeze_player_for_stalks(frames);
    });
}
