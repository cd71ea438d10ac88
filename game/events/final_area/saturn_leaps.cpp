// The Saturn boss's movement and look: its leaps along a curve from one
// floor point to another and their landings, the sprite that follows its
// body (mirrored by its direction, shaking red while hurt, taller in some
// poses), the afterimages it trails while it flies, and the hit its body
// deals the player on contact.
#include <algorithm>
#include <cmath>

#include "game/definitions/values/n_cockrobin.h"
#include "game/definitions/values/npc.h"
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace saturn_leaps_cpp {

// The landing's shake, debris and thud.
constexpr double kLandingShake = 10;
constexpr double kLandingShakeStrength = 8;
constexpr const char* kLandingDebris = "#Value2,3";
constexpr double kLandingSound = 92;
// The landing pose hands back to the plain one from this frame.
constexpr int kLandedFrame = 4;
// The poses in which the boss stands taller.
constexpr const char* kTallPoses[] = {"Stand", "Button", "Stomp", "Leg Up"};
// Stands in for kBossHeight, which follow_saturn_boss writes back on each call, so a tall pose
// changes the body and its contact box only while a sprite shows it.
constexpr double kTallBossHeight = 320;
// While "vulnerable" lies in (-25, -10] the boss was just hurt.
constexpr double kHurtFrom = -10;
constexpr double kHurtUntil = -25;
constexpr Color kHurtTint{255, 0, 0, 255};
constexpr Color kPlainTint{255, 255, 255, 255};
constexpr double kContactDamage = 7;
// The trail: a new afterimage every 8 of its 20 ticks; afterimages fade at
// 300 percent a second.
constexpr double kTrailStart = 20;
constexpr double kTrailStep = 8;
constexpr double kTrailFade = 300;

bool shows_tall_pose(const Sprite& s) {
    for (const char* pose : kTallPoses) {
        if (s.is_animation(pose)) return true;
    }
    return false;
}

double rounded(const Sprite& npc, int k) { return round_half_up(value(npc, k)); }

// With the boss sprites selected.
void move_saturn_along_leap(Frames& frames) {
    const Store w = working(frames);
    // Zero means no trail is running, so a leap arms it once and its later steps leave the count
    // alone. At 20 update_saturn_trail may spawn an image at once, which takes the count to 12;
    // the next image waits until it is back at 20.
    if (w.number(kCockTrail) == 0) w.set(kCockTrail, kTrailStart);
    // The end must be exactly 1, because update_saturn_leap lands the boss on an equality test. A
    // step from 0.98 to 1.03 would otherwise pass it and the leap would never land.
    if (w.number(kLeapProgress) > 1) w.set(kLeapProgress, 1);
    call_bezier_point_all_n_cockrobin(frames, w.number(kLeapProgress), w.number(kLeapFromX), w.number(kLeapFromY),
                                      w.number(kLeapPeakX), w.number(kLeapPeakY), w.number(kLeapToX),
                                      w.number(kLeapToY));
    const double x = w.number(kBezierX);
    const double y = w.number(kBezierY);
    each_selected(frames.list(kCockrobinList), [&](Sprite& s) { s.set_position(x, y); });
    // The NPC gets only its kNpcX and kNpcY here; place_saturn_body turns them into its real
    // position, and follow_saturn_boss sets the sprites from the same pair.
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (!is_saturn_boss(npc)) return;
        set_value(npc, kNpcX, x);
        set_value(npc, kNpcY, y);
    });
}

void check_saturn_turn_after_landing(Frames& frames) {
    if (any_saturn_boss_faces_away(frames)) working(frames).insert(kCockTurn, 0);
}

// With the boss NPCs and the boss sprites selected.
void sync_saturn_boss(Frames& frames) {
    ObjectList& bosses = frames.list(kNpcList);
    ObjectList& sprites = frames.list(kCockrobinList);
    bool tall = false;
    each_selected(sprites, [&](const Sprite& s) { tall = tall || shows_tall_pose(s); });
    // The height value is raised before the next line copies it into the body's real height, and
    // the contact test below reads it too, so the order matters.
    if (tall) each_selected(bosses, [](Sprite& b) { set_value(b, kNpcHeight, kTallBossHeight); });
    each_selected(bosses, [](Sprite& b) { b.set_height(static_cast<float>(value(b, kNpcHeight))); });
    const auto hurt = [](const Sprite& b) {
        return value(b, kNpcVulnerable) <= kHurtFrom && value(b, kNpcVulnerable) > kHurtUntil;
    };
    // follow_saturn_boss has already put the sprites on the body in the plain tint. The shake and
    // the red overwrite that for this call only, so they end by themselves once kNpcVulnerable
    // leaves the range.
    narrow(frames, kNpcList, hurt, [&] {
        int k = 0;
        each_selected(sprites, [&](Sprite& s) {
            const auto& b = static_cast<const Sprite&>(*paired_instance(bosses, k++));
            const double y = rounded(b, kNpcY) - 3 + random(7);
            const double x = rounded(b, kNpcX) - 6 + random(13);
            s.set_position(x, y);
        });
        each_selected(sprites, [](Sprite& s) { tint_with(s, kHurtTint); });
    });
    const Store w = working(frames);
    bool beaten = false;
    each_selected(bosses, [&](const Sprite& b) { beaten = beaten || value(b, kNpcHealth) <= 0; });
    // The test for an existing kCockDeath keeps later calls, with the health still at or below 0,
    // from starting it at 0 again.
    if (beaten && !w.has(kCockDeath)) w.insert(kCockDeath, 0);
    const double px = player_x(frames);
    const double py = player_y(frames);
    bool touched = false;
    each_selected(bosses, [&](const Sprite& b) {
        const double height = value(b, kNpcHeight);
        // The body's y is at its feet, so the box's centre lies half the height above it. With a
        // height of 320 and exact_y at 600, the player's y counts from 280 to 600, both ends
        // included.
        touched = touched || (std::abs(px - b.exact_x) <= value(b, kNpcWidth) * 0.5 &&
                              std::abs(py - (b.exact_y - height * 0.5)) <= height * 0.5);
    });
    if (touched) hit_player(frames, kContactDamage);
}

// With the boss sprites selected: an afterimage of the first, at the body.
void spawn_saturn_afterimage(Frames& frames) {
    const Sprite& boss = static_cast<const Sprite&>(*frames.list(kCockrobinList).first_selected());
    call_finale_afterimage_all_n_cockrobin(frames, boss.get_animation_name(), boss.get_frame(), boss.get_scaled_width(),
                                           boss.get_scaled_height(), boss.get_angle());
}

}  // namespace saturn_leaps_cpp

// With the boss sprites selected.
void update_saturn_leap(Frames& frames) {
    using namespace saturn_leaps_cpp;
    const Store w = working(frames);
    ObjectList& sprites = frames.list(kCockrobinList);
    // The landing is tested before the step, so the boss reaches the end of the curve in one call
    // and lands in the next. Clearing the rate here also keeps the step below from running in the
    // same call.
    if (w.number(kLeapProgress) == 1) {
        w.set(kLeapProgress, 0);
        w.set(kLeapRate, 0);
        w.set(kCockTrail, 0);
        each_selected(sprites, [](Sprite& s) { restart_animation(s, "Land"); });
        shake_camera(frames, kLandingShake, kLandingShakeStrength);
        const FrameObject& at = *sprites.first_selected();
        call_spawn_randoms_all_n_cockrobin(frames, kSpritesLayerName, at.get_x(), at.get_y(), kLandingDebris);
        const float pitch = static_cast<float>(110 + random(11)) / 100.0f;
        call_play_sound_all_n_cockrobin(frames, kLandingSound, pitch, at.get_x(), 0);
        set_global(frames, kGlobalScratch7, -1);
    }
    if (w.number(kLeapRate) > 0) {
        // The rate is the share of the curve flown per second: 0.5 makes a leap last two seconds.
        w.add(kLeapProgress, w.number(kLeapRate) * frame_delta);
        move_saturn_along_leap(frames);
    }
}

void land_saturn_sprite(Frames& frames) {
    using namespace saturn_leaps_cpp;
    const auto landed = [](const Sprite& s) {
        // Tests for this frame or a later one, so a call that skips frame 4 still catches it.
        // Restarting "Default" then makes the test false, so each landing is handled once.
        return is_saturn_sprite(s) && s.is_animation("Land") && s.get_frame() >= kLandedFrame;
    };
    if (select_each_where(frames, kCockrobinList, landed, [](Sprite& s) { restart_animation(s, "Default"); })) {
        check_saturn_turn_after_landing(frames);
    }
}

void place_saturn_body(Frames& frames) {
    using namespace saturn_leaps_cpp;
    each_instance(frames, kNpcList, [](Sprite& b) {
        if (is_saturn_boss(b)) b.set_position(rounded(b, kNpcX), rounded(b, kNpcY));
    });
}

void follow_saturn_boss(Frames& frames) {
    using namespace saturn_leaps_cpp;
    select_where(frames, kNpcList, is_saturn_boss, [&] {
        select_where(frames, kCockrobinList, is_saturn_sprite, [&] {
            ObjectList& bosses = frames.list(kNpcList);
            int k = 0;
            each_selected(frames.list(kCockrobinList), [&](Sprite& s) {
                const auto& b = static_cast<const Sprite&>(*paired_instance(bosses, k++));
                s.set_position(rounded(b, kNpcX), rounded(b, kNpcY));
                // Twice the image's width, signed by the direction: an image 100 wide becomes 200
                // or, for a direction of -1, -200, which mirrors it.
                s.set_width(static_cast<float>(s.get_image_width() * 2 * value(b, kNpcDirection)));
                tint_with(s, kPlainTint);
            });
            // Reset first, so that sync_saturn_boss can raise it again; without this the boss
            // would stay tall after its first tall pose.
            each_selected(bosses, [](Sprite& b) { set_value(b, kNpcHeight, kBossHeight); });
            sync_saturn_boss(frames);
        });
    });
}

void update_saturn_trail(Frames& frames) {
    using namespace saturn_leaps_cpp;
    const Store w = working(frames);
    if (w.number(kCockTrail) < kTrailStart) return;
    w.subtract(kCockTrail, kTrailStep);
    select_where(frames, kCockrobinList, is_saturn_sprite, [&] { spawn_saturn_afterimage(frames); });
}

void fade_saturn_afterimages(Frames& frames) {
    using namespace saturn_leaps_cpp;
    each_instance(frames, kCockrobinList, [](Sprite& image) {
        if (!is_saturn_afterimage(image)) return;
        const float alpha = static_cast<float>(value(image, kCockrobinOpacity)) / 100.0f * 255.0f;
        // The opacity is a percentage: 40 gives an alpha of 102. The clamp matters above 100,
        // where 120 would give 306 and wrap to 50 in eight bits.
        image.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(alpha), 0, 255));
        add_value(image, kCockrobinOpacity, -(kTrailFade * frame_delta));
    });
    each_instance(frames, kCockrobinList, [](Sprite& image) {
        if (is_saturn_afterimage(image) && value(image, kCockrobinOpacity) <= 0) image.destroy();
    });
}
