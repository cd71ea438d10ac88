#include "tools/demo_pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

namespace demo_pictures {

using demo_art::Colour;
using demo_art::darker;

namespace demo_pictures_detail {

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kBrass{206, 160, 72, 255};
constexpr Colour kDarkBrass{120, 84, 36, 255};
constexpr Colour kIron{70, 74, 86, 255};

// Glyphs are drawn at scale 1 and then enlarged: two rows above the
// capitals for marks, the capitals on rows 2 to 8, descenders and the
// cedilla on rows 9 and 10.
constexpr int kMarkRows = 2;
constexpr int kBaseGlyphHeight = 14;
constexpr int kBelowBaseLine = kMarkRows + 7;
static_assert(kGlyphBaseLine == kBelowBaseLine * kGlyphScale);

void rivet(Canvas& c, int x, int y) {
    c.fill_rect(x, y, 3, 3, darker(kBrass, 0.55));
    c.fill_rect(x, y, 2, 2, {240, 214, 150, 255});
}

// A brass plate: a darker rim, a lighter face, rivets in the corners.
void plate(Canvas& c, int x, int y, int w, int h, Colour face) {
    c.fill_rect(x, y, w, h, darker(face, 0.55));
    c.fill_rect(x + 2, y + 2, w - 4, h - 4, face);
    c.fill_rect(x + 2, y + 2, w - 4, 2, {255, 240, 200, 90});
    for (int rx : {x + 4, x + w - 7}) {
        for (int ry : {y + 4, y + h - 7}) rivet(c, rx, ry);
    }
}

// A thick stroke: discs along the segment.
void stroke(Canvas& c, double x0, double y0, double x1, double y1, int thickness, Colour colour) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, static_cast<int>(length));
    for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        const double x = x0 + (x1 - x0) * t;
        const double y = y0 + (y1 - y0) * t;
        c.fill_ellipse(static_cast<int>(std::lround(x - thickness / 2.0)),
                       static_cast<int>(std::lround(y - thickness / 2.0)), thickness, thickness, colour);
    }
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The player's colours, and its head with goggles on the cap, from the
// head's upper-left corner.
constexpr Colour kPlayerSkin{236, 196, 160, 255};
constexpr Colour kPlayerOveralls{60, 96, 150, 255};
constexpr Colour kPlayerShirt{200, 80, 60, 255};
constexpr Colour kPlayerHair{110, 60, 30, 255};
void player_head(Canvas& c, int head_x, int head_y) {
    c.fill_ellipse(head_x, head_y, 22, 24, kPlayerSkin);
    c.fill_ellipse(head_x - 1, head_y - 3, 24, 12, kPlayerHair);
    c.fill_rect(head_x + 2, head_y + 4, 20, 4, kDarkBrass);
    c.fill_ellipse(head_x + 13, head_y + 2, 8, 8, kBrass);
    c.fill_rect(head_x + 16, head_y + 12, 3, 3, {30, 30, 40, 255});
}

// A wrench from the hand: a brass shaft and an open jaw at its end.
void wrench_at(Canvas& c, double x, double y, double degrees) {
    const double ex = x + 34 * std::cos(radians(degrees));
    const double ey = y + 34 * std::sin(radians(degrees));
    stroke(c, x, y, ex, ey, 6, kDarkBrass);
    stroke(c, x, y, ex, ey, 4, kBrass);
    c.fill_ellipse(static_cast<int>(ex) - 7, static_cast<int>(ey) - 7, 14, 14, kIron);
    c.fill_ellipse(static_cast<int>(ex + 4 * std::cos(radians(degrees))) - 3,
                   static_cast<int>(ey + 4 * std::sin(radians(degrees))) - 3, 6, 6, darker(kIron, 0.45));
}

}  // namespace demo_pictures_detail

using namespace demo_pictures_detail;

Canvas white_square() {
    Canvas c(8, 8);
    c.fill_rect(0, 0, 8, 8, kWhite);
    return c;
}

Canvas blank() { return Canvas(1, 1); }

Canvas ground_tile() {
    Canvas c(32, 32);
    c.fill_rect(0, 0, 32, 32, {120, 86, 58, 255});
    for (int k = 0; k < 6; ++k) c.fill_rect((k * 11) % 29, 10 + (k * 7) % 20, 3, 2, {96, 68, 46, 255});
    c.fill_rect(0, 0, 32, 6, {92, 168, 72, 255});
    c.fill_rect(0, 6, 32, 2, {60, 120, 50, 255});
    return c;
}

Canvas platform_tile() {
    Canvas c(32, 32);
    plate(c, 0, 0, 32, 32, kBrass);
    return c;
}

Canvas wall_tile() {
    Canvas c(32, 32);
    c.fill_rect(0, 0, 32, 32, {128, 128, 136, 255});
    const Colour mortar{92, 92, 100, 255};
    for (int y = 0; y < 32; y += 8) {
        c.fill_rect(0, y, 32, 1, mortar);
        for (int x = (y / 8) % 2 ? 8 : 0; x < 32; x += 16) c.fill_rect(x, y, 1, 8, mortar);
    }
    return c;
}

Canvas house() {
    Canvas c(96, 96);
    // Roof, walls, a door and a window.
    for (int y = 0; y < 36; ++y) {
        const int half = y * 48 / 36;
        c.fill_rect(48 - half, y, 2 * half, 1, {170, 60, 44, 255});
    }
    c.fill_rect(8, 36, 80, 60, {222, 206, 170, 255});
    c.frame_rect(8, 36, 80, 60, 2, {150, 130, 100, 255});
    c.fill_rect(20, 60, 20, 36, {110, 70, 40, 255});
    c.fill_rect(56, 52, 20, 18, {120, 180, 220, 255});
    c.frame_rect(56, 52, 20, 18, 2, {90, 70, 50, 255});
    return c;
}

Canvas tree() {
    Canvas c(64, 96);
    c.fill_rect(26, 50, 12, 46, {112, 76, 44, 255});
    c.fill_ellipse(4, 0, 56, 60, {52, 120, 56, 255});
    c.fill_ellipse(12, 6, 36, 36, {76, 150, 70, 255});
    return c;
}

Canvas player(const PlayerPose& pose) {
    Canvas c(kPlayerWidth, kPlayerHeight);
    const Colour skin = kPlayerSkin;
    const Colour overalls = kPlayerOveralls;
    const Colour shirt = kPlayerShirt;
    const Colour boots{60, 40, 30, 255};
    const double foot_y = kPlayerHeight - 1 - pose.lift;
    const double hip_x = kPlayerWidth / 2.0;
    const double hip_y = foot_y - 40 + pose.crouch;
    const double lean = radians(pose.lean);
    const double shoulder_x = hip_x + 34 * std::sin(lean);
    const double shoulder_y = hip_y - 34 * std::cos(lean);
    // Legs: in the air tucked, else a stride about the hips.
    for (int side : {-1, 1}) {
        const double reach = pose.tucked ? 10.0 * side : 16.0 * pose.stride * side;
        const double fx = hip_x + reach;
        const double fy = pose.tucked ? hip_y + 26 : foot_y - 3;
        const double kx = (hip_x + fx) / 2 + (pose.tucked ? 12 : pose.crouch / 2.0);
        const double ky = (hip_y + fy) / 2;
        const Colour leg = side < 0 ? darker(overalls, 0.75) : overalls;
        stroke(c, hip_x, hip_y, kx, ky, 10, leg);
        stroke(c, kx, ky, fx, fy, 9, leg);
        c.fill_rect(static_cast<int>(fx) - 4, static_cast<int>(fy) - 3, 13, 6, boots);
    }
    if (pose.legs_only) return c;
    // Body, the back arm, the head with goggles on the cap.
    stroke(c, hip_x, hip_y, shoulder_x, shoulder_y + 4, 18, overalls);
    stroke(c, shoulder_x, shoulder_y + 2, shoulder_x, shoulder_y + 14, 16, shirt);
    stroke(c, shoulder_x - 2, shoulder_y + 4, shoulder_x - 8, shoulder_y + 26, 6, darker(shirt, 0.7));
    const int head_x = static_cast<int>(shoulder_x + 4 * std::sin(lean)) - 11;
    player_head(c, head_x, static_cast<int>(shoulder_y) - 24);
    // The front arm with the wrench, or the wrench whirling round.
    const double arm = pose.spin >= 0 ? pose.spin : pose.wrench;
    const double hand_x = shoulder_x + 18 * std::cos(radians(arm));
    const double hand_y = shoulder_y + 6 + 18 * std::sin(radians(arm));
    stroke(c, shoulder_x, shoulder_y + 6, hand_x, hand_y, 7, shirt);
    c.fill_ellipse(static_cast<int>(hand_x) - 4, static_cast<int>(hand_y) - 4, 8, 8, skin);
    wrench_at(c, hand_x, hand_y, arm);
    if (pose.spin >= 0) {
        for (int k = 1; k <= 3; ++k) wrench_at(c, hand_x, hand_y, arm - 40.0 * k);
    }
    return c;
}

namespace demo_pictures_detail {

// The canvas mirrored left to right.
Canvas mirrored(const Canvas& c) {
    Canvas out(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const std::uint8_t* p = &c.rgba()[static_cast<std::size_t>(4 * (y * c.width() + x))];
            if (p[3]) out.fill_rect(c.width() - 1 - x, y, 1, 1, {p[0], p[1], p[2], p[3]});
        }
    }
    return out;
}

// The player's trunk and head on the launcher's rows, facing right, as
// player() draws them standing: hips at row 71, shoulders at 37.
constexpr double kBodyHipY = 71;
constexpr double kBodyShoulderY = 37;
void upper_body(Canvas& c) {
    const double x = kPlayerWidth / 2.0;
    stroke(c, x, kBodyHipY, x, kBodyShoulderY + 4, 18, kPlayerOveralls);
    stroke(c, x, kBodyShoulderY + 2, x, kBodyShoulderY + 14, 16, kPlayerShirt);
    player_head(c, static_cast<int>(x) - 11, static_cast<int>(kBodyShoulderY) - 24);
}

}  // namespace demo_pictures_detail

Canvas launcher_body(double degrees) {
    // Facing left it is the right-facing figure aiming at the mirrored
    // angle, mirrored.
    const bool right = std::cos(radians(degrees)) >= -1e-9;
    const double aim = radians(right ? degrees : 180 - degrees);
    Canvas c(kPlayerWidth, kLauncherBodyHeight);
    upper_body(c);
    const Colour shirt = kPlayerShirt;
    const Colour skin = kPlayerSkin;
    const double sx = kPlayerWidth / 2.0;
    const double sy = kBodyShoulderY + 6;
    const double dx = std::cos(aim);
    const double dy = -std::sin(aim);
    // The tube rests on the shoulder, reaching back a little behind it.
    const double bx = sx - 10 * dx;
    const double by = sy - 10 * dy;
    const double mx = sx + 30 * dx;
    const double my = sy + 30 * dy;
    stroke(c, bx, by, mx, my, 12, kDarkBrass);
    stroke(c, bx, by, mx, my, 8, kBrass);
    c.fill_ellipse(static_cast<int>(std::lround(mx)) - 7, static_cast<int>(std::lround(my)) - 7, 14, 14, kIron);
    c.fill_ellipse(static_cast<int>(std::lround(mx)) - 3, static_cast<int>(std::lround(my)) - 3, 6, 6,
                   {30, 30, 34, 255});
    // The front hand on the grip.
    const double hx = sx + 12 * dx + 4;
    const double hy = sy + 12 * dy + 4;
    stroke(c, sx, sy, hx, hy, 7, shirt);
    c.fill_ellipse(static_cast<int>(hx) - 4, static_cast<int>(hy) - 4, 8, 8, skin);
    return right ? c : mirrored(c);
}

Canvas lifting_body(bool facing_right) {
    Canvas c(kPlayerWidth, kLauncherBodyHeight);
    upper_body(c);
    const Colour shirt = kPlayerShirt;
    const Colour skin = kPlayerSkin;
    const double x = kPlayerWidth / 2.0;
    for (int side : {-1, 1}) {
        const double hx = x + 14 * side;
        stroke(c, x + 6 * side, kBodyShoulderY + 4, hx, 4, 7, side < 0 ? darker(shirt, 0.7) : shirt);
        c.fill_ellipse(static_cast<int>(hx) - 4, 0, 8, 8, skin);
    }
    return facing_right ? c : mirrored(c);
}

Canvas launcher_shot() {
    Canvas c(28, 14);
    c.fill_ellipse(0, 0, 28, 14, {255, 150, 40, 110});
    c.fill_ellipse(6, 3, 20, 8, {255, 210, 90, 220});
    c.fill_ellipse(14, 4, 11, 6, {255, 255, 230, 255});
    return c;
}

Canvas shot_trail() {
    Canvas c(40, 8);
    for (int x = 0; x < 40; ++x) {
        const auto alpha = static_cast<std::uint8_t>(30 + 200 * x / 39);
        const int h = 2 + 4 * x / 39;
        c.fill_rect(x, (8 - h) / 2, 1, h, {255, 255, 255, alpha});
    }
    return c;
}

Canvas border_strip(int length, int thickness) {
    Canvas c(length, thickness);
    c.fill_rect(0, 0, length, thickness, {38, 34, 32, 255});
    c.fill_rect(0, thickness - 5, length, 5, kDarkBrass);
    c.fill_rect(0, thickness - 4, length, 2, kBrass);
    for (int x = 12; x + 3 < length; x += 48) rivet(c, x, thickness / 2 - 4);
    return c;
}

Canvas game_over_plate() {
    Canvas c(260, 72);
    plate(c, 0, 0, 260, 72, {120, 96, 70, 255});
    c.fill_rect(20, 30, 220, 4, darker(kBrass, 0.7));
    return c;
}

Canvas game_over_corner() {
    Canvas c(160, 160);
    for (const auto& [inset, colour] : {std::pair{0, kDarkBrass}, std::pair{4, kBrass}}) {
        c.fill_rect(inset, inset, 160 - 2 * inset, 12 - inset, colour);
        c.fill_rect(160 - 12, inset, 12 - inset, 160 - 2 * inset, colour);
    }
    c.fill_ellipse(160 - 40, 8, 32, 32, kIron);
    c.fill_ellipse(160 - 32, 16, 16, 16, kBrass);
    return c;
}

Canvas game_over_sign() {
    // The game-over screen shows its pictures at about 3.8 times their
    // size, and the sign lands with its middle 534 pixels right of the
    // view's edge and 140 above the view's middle: at 270 by 100 it stays
    // inside the view.
    constexpr int kWidth = 270;
    constexpr int kHeight = 100;
    Canvas c(kWidth, kHeight);
    plate(c, 0, 0, kWidth, kHeight, {92, 40, 34, 255});
    const std::string_view words = "GAME OVER";
    const int scale = 4;
    c.shadowed_text((kWidth - demo_art::text_width(words, scale)) / 2, (kHeight - demo_art::text_height(scale)) / 2,
                    words, {250, 226, 160, 255}, scale);
    return c;
}

Canvas companion(bool sword, CompanionPose pose, int frame) {
    Canvas c(64, 112);
    const Colour skin{236, 196, 160, 255};
    const Colour coat = sword ? Colour{110, 70, 140, 255} : Colour{70, 120, 80, 255};
    const Colour hair = sword ? Colour{220, 220, 230, 255} : Colour{40, 30, 30, 255};
    const int sink = pose == CompanionPose::Crouch ? std::min(frame, 4) * 6 : 0;
    const double hip_x = 32;
    const double hip_y = 76 + sink;
    const double shoulder_y = hip_y - 30;
    for (int side : {-1, 1}) {
        const double fx = hip_x + 10 * side + (pose == CompanionPose::Fall ? 4 * side : 0);
        const double fy = pose == CompanionPose::Fall ? 100 : 108;
        stroke(c, hip_x, hip_y, hip_x + 6 * side + sink / 2.0, (hip_y + fy) / 2, 8, darker(coat, 0.6));
        stroke(c, hip_x + 6 * side + sink / 2.0, (hip_y + fy) / 2, fx, fy, 8, darker(coat, 0.6));
        c.fill_rect(static_cast<int>(fx) - 4, static_cast<int>(fy) - 1, 11, 5, {50, 36, 28, 255});
    }
    stroke(c, hip_x, hip_y, hip_x, shoulder_y, 16, coat);
    c.fill_ellipse(22, static_cast<int>(shoulder_y) - 22, 20, 22, skin);
    c.fill_ellipse(20, static_cast<int>(shoulder_y) - 25, 24, 11, hair);
    c.fill_rect(36, static_cast<int>(shoulder_y) - 12, 3, 3, {30, 30, 40, 255});
    const double hand_y = pose == CompanionPose::Fall ? shoulder_y - 26 : shoulder_y + 18;
    stroke(c, hip_x + 2, shoulder_y + 4, hip_x + 14, hand_y, 6, coat);
    if (sword) {
        stroke(c, hip_x + 14, hand_y, hip_x + 30, hand_y - 26, 4, {210, 214, 226, 255});
        c.fill_rect(static_cast<int>(hip_x) + 10, static_cast<int>(hand_y) - 2, 9, 4, kBrass);
    } else {
        stroke(c, hip_x + 4, hand_y + 2, hip_x + 30, hand_y - 4, 6, {60, 50, 44, 255});
        stroke(c, hip_x + 16, hand_y - 1, hip_x + 31, hand_y - 4, 3, kIron);
    }
    return c;
}

Canvas walker(int width, int height, int step, bool upside_down) {
    Canvas c(width, height);
    const Colour tin{150, 60, 60, 255};
    const int legs = height / 3;
    const int body_h = height - legs;
    // Two legs that swap as it walks, a boxy tin body, a key on its back.
    const int swing = step == 0 ? 0 : (step % 2 ? 4 : -4);
    c.fill_rect(width / 2 - 10 + swing, body_h, 7, legs, kIron);
    c.fill_rect(width / 2 + 3 - swing, body_h, 7, legs, darker(kIron, 0.8));
    plate(c, width / 6, 2, width * 2 / 3, body_h - 2, tin);
    c.fill_rect(width * 2 / 3 - 2, body_h / 4, 8, 8, {250, 240, 200, 255});
    c.fill_rect(width * 2 / 3 + 2, body_h / 4 + 2, 3, 4, {20, 20, 20, 255});
    c.fill_rect(2, body_h / 2 - 2, width / 6, 4, kBrass);
    c.fill_rect(0, body_h / 2 - 6, 4, 12, kBrass);
    if (!upside_down) return c;
    Canvas flipped(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(4 * (y * width + x));
            const std::uint8_t* p = &c.rgba()[at];
            if (p[3]) flipped.fill_rect(x, height - 1 - y, 1, 1, {p[0], p[1], p[2], p[3]});
        }
    }
    return flipped;
}

Canvas crawler(int width, int height, int step) {
    Canvas c(width, height);
    const Colour shell{70, 130, 90, 255};
    for (int k = 0; k < 3; ++k) {
        const int x = width / 4 + k * width / 4;
        const int reach = (k + step) % 2 ? 2 : -2;
        stroke(c, x, height * 0.55, x + reach, height - 1, 2, kIron);
    }
    c.fill_ellipse(1, 1, width - 2, height * 3 / 4, darker(shell, 0.6));
    c.fill_ellipse(2, 2, width - 4, height * 3 / 4 - 2, shell);
    c.fill_rect(width / 2, 3, 1, height / 2, darker(shell, 0.6));
    c.fill_ellipse(width - 7, height / 4, 4, 4, {255, 220, 80, 255});
    return c;
}

Canvas roller(int width, int height, int step, int crouch) {
    Canvas c(width, height);
    const Colour drum{180, 120, 50, 255};
    const int wheel = std::min(width, height) * 2 / 3;
    const int top = crouch * height / 10;
    c.fill_rect(width / 8, top, width * 3 / 4, height - wheel / 2 - top, darker(drum, 0.6));
    c.fill_rect(width / 8 + 2, top + 2, width * 3 / 4 - 4, height - wheel / 2 - top - 4, drum);
    c.fill_rect(width * 5 / 8, top + 4, 6, 6, {255, 240, 200, 255});
    const int wx = (width - wheel) / 2;
    const int wy = height - wheel;
    c.fill_ellipse(wx, wy, wheel, wheel, kIron);
    c.fill_ellipse(wx + wheel / 4, wy + wheel / 4, wheel / 2, wheel / 2, kBrass);
    const double a = radians(step * 45.0);
    stroke(c, wx + wheel / 2.0, wy + wheel / 2.0, wx + wheel / 2.0 + wheel / 2.2 * std::cos(a),
           wy + wheel / 2.0 + wheel / 2.2 * std::sin(a), 3, darker(kIron, 0.6));
    return c;
}

namespace demo_pictures_detail {

// Three rings of a puff, each denser than the one around it, centred on a
// canvas.
void draw_puff(Canvas& c, int diameter, double strength) {
    for (const auto& [fraction, full] : {std::pair{1.0, 70}, std::pair{2.0 / 3, 140}, std::pair{1.0 / 3, 230}}) {
        const int d = std::max(1, static_cast<int>(std::lround(diameter * fraction)));
        const auto alpha = static_cast<std::uint8_t>(std::lround(full * strength));
        c.fill_ellipse((c.width() - d) / 2, (c.height() - d) / 2, d, d, {255, 255, 255, alpha});
    }
}

}  // namespace demo_pictures_detail

Canvas puff(int size) {
    Canvas c(size, size);
    draw_puff(c, size, 1);
    return c;
}

Canvas fading_puff(int size, int frame, int frames) {
    const double played = frames > 1 ? static_cast<double>(frame - 1) / (frames - 1) : 0;
    Canvas c(size, size);
    draw_puff(c, static_cast<int>(std::lround(size * (0.6 + 0.4 * played))), 1 - 0.85 * played);
    return c;
}

Canvas hud_panel() {
    // Just the health bar and its caption: the area's notice comes in
    // below it. The game draws the panel over the bars, which lie under
    // the clear window at the top (kHudBarWindow): a fill there would
    // darken a full bar into its empty back.
    Canvas c(220, 46);
    const auto& [wx, wy, ww, wh] = kHudBarWindow;
    c.fill_rect(0, 0, 220, wy, {30, 26, 22, 170});
    c.fill_rect(0, wy, wx, wh, {30, 26, 22, 170});
    c.fill_rect(wx + ww, wy, 220 - wx - ww, wh, {30, 26, 22, 170});
    c.fill_rect(0, wy + wh, 220, 46 - wy - wh, {30, 26, 22, 170});
    c.frame_rect(wx - 1, wy - 1, ww + 2, wh + 2, 1, {20, 16, 14, 255});
    c.frame_rect(0, 0, 220, 46, 3, kDarkBrass);
    c.frame_rect(1, 1, 218, 44, 1, kBrass);
    c.text(150, 27, "HP", kBrass, 2);
    return c;
}

Canvas hud_stack_frame() {
    Canvas c(124, 44);
    c.frame_rect(0, 0, 124, 44, 2, kBrass);
    return c;
}

Canvas hud_cursor() {
    Canvas c(38, 38);
    c.frame_rect(0, 0, 38, 38, 3, {255, 236, 140, 255});
    return c;
}

Canvas hud_glint() {
    Canvas c(12, 12);
    c.fill_diamond(0, 0, 12, 12, {255, 255, 255, 200});
    return c;
}

// The checkpoint notice (Object220's "Checkpoint2"), placed by its top-left
// corner: the HUD slides it in from the view's right edge as far as its
// height less 8, so its left 64 columns show.
Canvas checkpoint_notice() {
    Canvas c(72, 72);
    c.fill_rect(0, 0, 72, 72, {30, 26, 22, 210});
    c.frame_rect(0, 0, 72, 72, 3, kDarkBrass);
    c.frame_rect(1, 1, 70, 70, 1, kBrass);
    c.fill_rect(18, 8, 3, 34, kIron);
    c.fill_rect(21, 8, 24, 14, {200, 60, 50, 255});
    for (const auto& [line, y] : {std::pair{"CHECK", 46}, std::pair{"POINT", 56}}) {
        c.text((64 - demo_art::text_width(line)) / 2, y, line, kBrass);
    }
    return c;
}

// A dark, half-clear box with a rim: slots and gauges.
Canvas framed_box(int width, int height, Colour rim) {
    Canvas c(width, height);
    c.fill_rect(0, 0, width, height, {24, 22, 22, 200});
    c.frame_rect(0, 0, width, height, 2, rim);
    return c;
}

Canvas hud_slot() { return framed_box(32, 32, kDarkBrass); }

Canvas hud_gun() {
    Canvas c(40, 24);
    c.fill_rect(4, 4, 32, 8, kIron);
    c.fill_rect(8, 10, 8, 12, darker(kIron, 0.7));
    c.fill_rect(30, 2, 6, 4, kBrass);
    return c;
}

Canvas hud_key() {
    Canvas c(32, 20);
    c.fill_ellipse(0, 2, 16, 16, kBrass);
    c.fill_ellipse(5, 7, 6, 6, {0, 0, 0, 255});
    c.fill_rect(14, 8, 16, 4, kBrass);
    c.fill_rect(24, 12, 3, 5, kBrass);
    c.fill_rect(28, 12, 2, 4, kBrass);
    return c;
}

Canvas up_arrow() {
    Canvas c(20, 24);
    for (int y = 0; y < 11; ++y) c.fill_rect(10 - y, y, 2 * y, 1, {255, 236, 140, 255});
    c.fill_rect(6, 11, 8, 13, {255, 236, 140, 255});
    c.frame_rect(6, 11, 8, 13, 1, kDarkBrass);
    return c;
}

Canvas gauge_frame() { return framed_box(60, 16, kBrass); }

Canvas letterbox_band() {
    Canvas c(64, kSceneBarHeight);
    c.fill_rect(0, 0, 64, kSceneBarHeight - 1, {0, 0, 0, 255});
    c.fill_rect(0, kSceneBarHeight - 2, 64, 1, kDarkBrass);
    return c;
}

Canvas border_piece() {
    Canvas c(kBorderPieceThickness, kBorderPieceThickness);
    c.fill_rect(0, 0, kBorderPieceThickness - 1, kBorderPieceThickness - 1, kWhite);
    return c;
}

// 64 x 112; the game puts the player at the middle of its bottom edge.
Canvas door() {
    Canvas c(64, 112);
    c.fill_rect(0, 0, 64, 112, {80, 56, 36, 255});
    c.fill_rect(6, 6, 52, 106, {140, 96, 56, 255});
    for (int x = 18; x < 58; x += 12) c.fill_rect(x, 6, 1, 106, {110, 74, 42, 255});
    c.fill_ellipse(44, 56, 8, 8, kBrass);
    c.centred_text("DOOR", kWhite);
    return c;
}

// 64 x 96, centred on its row's position.
Canvas statue() {
    Canvas c(64, 96);
    const Colour stone{176, 176, 190, 255};
    c.fill_rect(4, 76, 56, 20, darker(stone, 0.7));
    c.fill_rect(8, 72, 48, 6, darker(stone, 0.85));
    c.fill_rect(22, 30, 20, 42, stone);
    c.fill_ellipse(20, 6, 24, 24, stone);
    c.fill_rect(8, 34, 14, 8, stone);
    c.fill_rect(42, 34, 14, 8, stone);
    c.fill_rect(8, 22, 6, 14, stone);
    c.fill_rect(50, 22, 6, 14, stone);
    c.shadowed_text((64 - demo_art::text_width("SAVE")) / 2, 82, "SAVE", {250, 250, 255, 255});
    return c;
}

Canvas heart() {
    Canvas c(28, 26);
    const Colour red{220, 48, 64, 255};
    c.fill_ellipse(0, 0, 15, 15, red);
    c.fill_ellipse(13, 0, 15, 15, red);
    for (int y = 8; y < 26; ++y) c.fill_rect(1 + (y - 8) * 13 / 18, y, 26 - 2 * ((y - 8) * 13 / 18), 1, red);
    c.fill_ellipse(5, 4, 5, 4, {255, 200, 210, 255});
    return c;
}

Canvas chest(bool open, bool locked) {
    Canvas c(24, 18);
    const Colour wood{150, 96, 48, 255};
    if (open) {
        c.fill_rect(0, 0, 24, 5, darker(wood, 0.7));
        c.fill_rect(2, 3, 20, 3, {255, 220, 90, 255});
    } else {
        c.fill_rect(0, 2, 24, 6, darker(wood, 0.85));
    }
    c.fill_rect(0, 7, 24, 11, wood);
    c.frame_rect(0, 7, 24, 11, 1, darker(wood, 0.5));
    c.fill_rect(10, 8, 4, 5, locked ? Colour{200, 40, 40, 255} : kBrass);
    return c;
}

Canvas backdrop_pattern() {
    Canvas c(64, 64);
    c.fill_rect(0, 0, 64, 64, {255, 255, 255, 255});
    for (int k = 0; k < 64; ++k) {
        c.fill_rect(k, k, 2, 1, {200, 200, 200, 255});
        c.fill_rect((k + 32) % 64, k, 2, 1, {200, 200, 200, 255});
    }
    return c;
}

Canvas cog(int diameter, Colour colour) {
    Canvas c(diameter, diameter);
    const double r = diameter / 2.0;
    const double inner = r * 0.78;
    const double hole = r * 0.25;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const double dx = x + 0.5 - r;
            const double dy = y + 0.5 - r;
            const double d = std::hypot(dx, dy);
            const double angle = std::atan2(dy, dx);
            const bool tooth = std::cos(angle * 10.0) > 0.2 && d <= r;
            if ((d <= inner || tooth) && d > hole) {
                c.fill_rect(x, y, 1, 1, d > inner * 0.9 ? darker(colour, 0.8) : colour);
            }
        }
    }
    return c;
}

// The left banner, anchored at its lower-left corner: the game's name.
Canvas title_banner() {
    Canvas c(900, 240);
    c.fill_rect(0, 40, 880, 200, {40, 26, 14, 235});
    c.fill_rect(0, 40, 880, 6, kBrass);
    c.fill_rect(0, 234, 880, 6, kBrass);
    const std::string name = "BRASSWRIGHT";
    c.shadowed_text(56, 80, name, {240, 200, 120, 255}, 9);
    c.shadowed_text(60, 172, "DEMO CONTENT PACK", {220, 220, 230, 255}, 3);
    return c;
}

Canvas title_strip() {
    Canvas c(760, 40);
    c.fill_rect(0, 0, 740, 40, {90, 60, 30, 230});
    c.fill_rect(0, 0, 740, 3, kBrass);
    c.shadowed_text(60, 12, "New game starts in the demo area", {230, 230, 230, 255}, 2);
    return c;
}

// The right panel, anchored at its upper-right corner: the menu rows slide
// in over its lower part.
Canvas title_panel() {
    Canvas c(560, 720);
    c.fill_rect(0, 0, 560, 720, {30, 24, 20, 110});
    c.fill_rect(0, 0, 6, 720, kBrass);
    c.fill_rect(10, 0, 2, 720, kDarkBrass);
    return c;
}

Canvas logo(std::string_view line1, std::string_view line2) {
    Canvas c(640, 200);
    c.frame_rect(0, 0, 640, 200, 4, kBrass);
    c.shadowed_text((640 - demo_art::text_width(line1, 5)) / 2, 50, line1, {240, 210, 150, 255}, 5);
    c.shadowed_text((640 - demo_art::text_width(line2, 3)) / 2, 130, line2, {220, 220, 230, 255}, 3);
    return c;
}

// The three pieces of a slide row share one position, their upper-right
// corner; the row's text is centred 244 pixels to its left, 44 below.
constexpr int kSlideWidth = 488;
constexpr int kSlideHeight = 64;

Canvas slide_shadow() {
    Canvas c(kSlideWidth + 8, kSlideHeight + 8);
    c.fill_rect(0, 8, kSlideWidth, kSlideHeight, {0, 0, 0, 110});
    return c;
}

Canvas slide_plate(bool selected) {
    Canvas c(kSlideWidth, kSlideHeight);
    plate(c, 0, 0, kSlideWidth, kSlideHeight, selected ? Colour{196, 132, 44, 255} : Colour{118, 86, 44, 255});
    if (selected) c.frame_rect(0, 0, kSlideWidth, kSlideHeight, 2, {255, 244, 200, 255});
    return c;
}

// At the right end of the plate, level with its middle.
Canvas slide_bolt() {
    Canvas c(48, 64);
    c.fill_ellipse(12, 20, 24, 24, kIron);
    c.fill_ellipse(16, 24, 16, 16, {120, 124, 140, 255});
    c.fill_rect(18, 31, 12, 2, kIron);
    return c;
}

Canvas shine() {
    Canvas c(16, 16);
    c.fill_rect(7, 0, 2, 16, {255, 255, 220, 220});
    c.fill_rect(0, 7, 16, 2, {255, 255, 220, 220});
    c.fill_ellipse(4, 4, 8, 8, {255, 255, 255, 255});
    return c;
}

Canvas list_cursor(int size) {
    Canvas c(size, size);
    const int half = size / 2;
    for (int y = 0; y < size; ++y) {
        const int w = half - std::abs(y - half);
        c.fill_rect(0, y, w * 2, 1, kBrass);
    }
    return c;
}

Canvas chapter_preview(int chapter) {
    Canvas c(320, 180);
    c.fill_rect(0, 0, 320, 180, demo_art::from_hsv(0.1 + 0.25 * chapter, 0.5, 0.6));
    c.frame_rect(0, 0, 320, 180, 4, kBrass);
    const std::string label = "Chapter " + std::to_string(chapter);
    c.shadowed_text((320 - demo_art::text_width(label, 3)) / 2, 76, label, kWhite, 3);
    return c;
}

namespace demo_pictures_detail {

// Menu words are drawn in the glyphs' font at the glyphs' scale.
void menu_words(Canvas& c, int y, std::string_view words, Colour colour) {
    c.shadowed_text((c.width() - demo_art::text_width(words, kGlyphScale)) / 2, y, words, colour, kGlyphScale);
}

constexpr Colour kMenuFace{44, 58, 92, 235};
constexpr Colour kMenuLitFace{70, 96, 150, 245};

// A dark blue plate with a brass rim, the menus' ground.
Canvas menu_panel(int width, int height, Colour face, Colour rim) {
    Canvas c(width, height);
    c.fill_rect(0, 0, width, height, darker(rim, 0.5));
    c.fill_rect(3, 3, width - 6, height - 6, face);
    c.frame_rect(3, 3, width - 6, height - 6, 2, rim);
    c.fill_rect(5, 5, width - 10, 2, {255, 255, 255, 40});
    for (int rx : {6, width - 9}) {
        for (int ry : {6, height - 9}) rivet(c, rx, ry);
    }
    return c;
}

// The colons of a play time, two dots each, at two places of a panel.
void time_separators(Canvas& c, int first_x, int second_x, int middle_y) {
    for (const int x : {first_x, second_x}) {
        c.fill_rect(x, middle_y - 3, 1, 1, kWhite);
        c.fill_rect(x, middle_y + 2, 1, 1, kWhite);
    }
}

}  // namespace demo_pictures_detail

Canvas menu_header_bar(int height) { return menu_panel(64, height, kMenuFace, kBrass); }

Canvas menu_header_cap(bool left) {
    Canvas c(56, 56);
    c.fill_ellipse(0, 0, 56, 56, darker(kBrass, 0.5));
    c.fill_ellipse(4, 4, 48, 48, kBrass);
    c.fill_ellipse(14, 14, 28, 28, kIron);
    c.fill_rect(left ? 18 : 26, 26, 12, 4, {150, 154, 170, 255});
    return c;
}

Canvas tab_button() { return menu_panel(160, 40, kMenuFace, kBrass); }

Canvas menu_option(bool lit) {
    Canvas c = menu_panel(150, 36, lit ? kMenuLitFace : kMenuFace, lit ? Colour{255, 226, 140, 255} : kDarkBrass);
    if (!lit) {
        // A padlock where the lit option's cursor stands: an option the
        // player cannot take yet (the game gives it no label) reads as
        // locked rather than as a blank button.
        const Colour shackle{150, 150, 164, 255};
        c.frame_rect(36, 8, 10, 10, 2, shackle);
        c.fill_rect(33, 15, 16, 12, darker(kBrass, 0.8));
        c.fill_rect(40, 19, 2, 4, darker(kBrass, 0.4));
    }
    return c;
}

Canvas menu_cursor_start() { return list_cursor(); }

Canvas menu_pulse() {
    Canvas c(120, 64);
    c.frame_rect(0, 0, 120, 64, 4, {255, 244, 200, 200});
    c.frame_rect(4, 4, 112, 56, 2, {255, 244, 200, 90});
    return c;
}

Canvas yes_no_box() {
    // Eased to twice its size like every menu item that has no second
    // movement, from the game's point: the game hangs the answers 174 and
    // 248 right of that point and 46 below it, and their pointer 28 below
    // an answer. The box starts kYesNoBoxInset right of the point (the
    // pack's hot spot lies left of the picture), so that where the save
    // slots stop it, 748 right of the view's edge, it clears their info
    // panel; and it reaches down past the pointer: answers and pointer
    // stand inside it, centred across.
    Canvas c = menu_panel(91, 68, kMenuFace, kBrass);
    c.fill_rect(8, 5, 75, 1, {206, 160, 72, 120});
    c.fill_rect(8, 62, 75, 1, {206, 160, 72, 120});
    return c;
}

Canvas answer_label(std::string_view word, bool chosen) {
    // Shown at twice its size, 74 apart from the other answer: the word at
    // half the font's scale on a plate of its own, framed, no wider than the
    // step. The quit question shows no box round its answers, so each
    // answer carries its frame; the chosen one's is lit (the game greys the
    // other).
    Canvas c(34, 15);
    c.fill_rect(0, 0, 34, 15, darker(kBrass, 0.5));
    c.fill_rect(1, 1, 32, 13, kMenuFace);
    c.frame_rect(1, 1, 32, 13, 1, chosen ? Colour{255, 226, 140, 255} : kBrass);
    c.shadowed_text((34 - demo_art::text_width(word)) / 2, 4, word, kWhite);
    return c;
}

Canvas save_slot_row(int slot, bool new_game_plus) {
    // The rows stand left of the slot's panel, with the cursor over their
    // middle: the slot's name at the left, a finished game's mark at the
    // right.
    Canvas c = menu_panel(150, 36, kMenuFace, kBrass);
    c.shadowed_text(10, 14, "Slot " + std::to_string(slot), kWhite);
    if (new_game_plus) c.shadowed_text(126, 14, "+", {255, 226, 140, 255});
    return c;
}

Canvas save_slot_panel(bool finished) {
    // Under the place's line and the difficulty's, the captions of the
    // game's play-time and completion displays, on their lines: the game
    // puts the hours, minutes and seconds 156, 198 and 240 right of the
    // panel's corner and 156 below it, two digits each, and the completion
    // at (170, 206); the colons and the percent sign stand between and
    // after them, at the picture's half of those places.
    Canvas c = menu_panel(240, 130, {36, 46, 74, 240}, finished ? Colour{255, 226, 140, 255} : kBrass);
    c.fill_rect(10, 40, 220, 1, {206, 160, 72, 120});
    c.shadowed_text(18, 75, "Time", {206, 190, 150, 255});
    time_separators(c, 84, 105, 78);
    c.shadowed_text(18, 100, "Complete", {206, 190, 150, 255});
    c.shadowed_text(89, 100, "%", kWhite);
    if (finished) c.shadowed_text(196, 112, "Done", {255, 226, 140, 255});
    return c;
}

Canvas save_slot_glow() {
    Canvas c(150, 36);
    c.fill_rect(0, 0, 150, 36, {255, 236, 160, 60});
    c.frame_rect(0, 0, 150, 36, 2, {255, 236, 160, 200});
    return c;
}

Canvas slot_badge(std::string_view word, int scale) {
    const int height = 9 * scale + 4 * scale;
    Canvas c(demo_art::text_width(word, scale) + 8 * scale, height);
    c.fill_rect(0, 0, c.width(), height, {20, 24, 40, 200});
    c.frame_rect(0, 0, c.width(), height, scale, kBrass);
    c.shadowed_text(4 * scale, 3 * scale, word, kWhite, scale);
    return c;
}

Canvas statue_portrait(int kind) {
    Canvas c(80, 104);
    c.vertical_gradient(demo_art::from_hsv(0.62 + 0.1 * kind, 0.5, 0.4), {70, 60, 50, 255});
    Canvas figure = statue();
    for (int y = 0; y < figure.height(); ++y) {
        for (int x = 0; x < figure.width(); ++x) {
            const auto* p = &figure.rgba()[(static_cast<std::size_t>(y) * figure.width() + x) * 4];
            c.fill_rect(8 + x, 4 + y, 1, 1, {p[0], p[1], p[2], p[3]});
        }
    }
    return c;
}

Canvas portrait_frame() {
    Canvas c(92, 116);
    c.frame_rect(0, 0, 92, 116, 6, kBrass);
    c.frame_rect(0, 0, 92, 116, 1, darker(kBrass, 0.5));
    for (int rx : {1, 88}) {
        for (int ry : {1, 112}) rivet(c, rx, ry);
    }
    return c;
}

Canvas screw_cursor(int turn) {
    Canvas c(32, 32);
    c.fill_ellipse(0, 0, 32, 32, darker(kBrass, 0.5));
    c.fill_ellipse(2, 2, 28, 28, kBrass);
    const double a = radians(45.0 * turn);
    stroke(c, 16 - 10 * std::cos(a), 16 - 10 * std::sin(a), 16 + 10 * std::cos(a), 16 + 10 * std::sin(a), 4,
           darker(kBrass, 0.4));
    return c;
}

Canvas prompt_caption(std::string_view word) {
    // On a dark plate: the title's prompts stand over the lowest menu
    // plank, and the words must read on it. The words stand level with
    // the middle of the key beside them.
    Canvas c(demo_art::text_width(word, kGlyphScale) + 8, 32);
    c.fill_rect(0, 0, c.width(), c.height(), {20, 24, 40, 190});
    menu_words(c, 7, word, kWhite);
    return c;
}

Canvas prompt_key(std::string_view label, bool round) {
    const int width = std::max(30, demo_art::text_width(label, kGlyphScale) + 14);
    Canvas c(width, 30);
    if (round) {
        c.fill_ellipse(0, 0, width, 30, {230, 230, 236, 255});
        c.fill_ellipse(2, 2, width - 4, 26, {60, 64, 80, 255});
    } else {
        c.fill_rect(0, 0, width, 30, {230, 230, 236, 255});
        c.fill_rect(2, 2, width - 4, 24, {60, 64, 80, 255});
    }
    // The letter in the middle of the key's face (above its thicker lower
    // edge).
    menu_words(c, 6, label, kWhite);
    return c;
}

Canvas digit(int value) {
    // Shown at twice its size, like the menu items around it: the game
    // rests its number displays at twice their picture and their digits
    // take that scale. As wide as the figure and its shadow: the displays
    // add their own gap between digits (2 or 4 pixels), so a margin here
    // would split a two-digit number into two figures.
    Canvas c(6, 10);
    c.shadowed_text(0, 1, std::to_string(value % 10), kWhite);
    return c;
}

Canvas tab_panel(int width, int height, std::string_view heading) {
    Canvas c = menu_panel(width, height, kMenuFace, kBrass);
    if (!heading.empty()) {
        c.shadowed_text(14, 4, heading, {255, 226, 140, 255});
        c.fill_rect(8, 14, width - 16, 1, {206, 160, 72, 140});
    }
    return c;
}

Canvas parts_panel() {
    // The game's four counts stand 156, 282, 408 and 534 right of the
    // corner and 74 below it, at the picture's twice: a cog left of each.
    Canvas c = tab_panel(300, 60, "Parts");
    const Colour colours[] = {kBrass, {190, 110, 70, 255}, {170, 174, 186, 255}, {120, 150, 110, 255}};
    for (int k = 0; k < 4; ++k) {
        const int x = 52 + 63 * k;
        c.fill_rect(x + 5, 26, 4, 16, colours[k]);
        c.fill_rect(x - 1, 32, 16, 4, colours[k]);
        c.fill_ellipse(x + 1, 28, 12, 12, colours[k]);
        c.fill_ellipse(x + 5, 32, 4, 4, kMenuFace);
    }
    return c;
}

Canvas tool_row(std::string_view name) {
    // One of the list's rows, 36 apart once shown at twice the size.
    Canvas c(84, 16);
    c.fill_rect(0, 0, 84, 16, darker(kMenuLitFace, 0.6));
    c.frame_rect(0, 0, 84, 16, 1, kDarkBrass);
    stroke(c, 3, 13, 12, 4, 2, kBrass);
    c.fill_ellipse(9, 1, 6, 6, kBrass);
    c.shadowed_text(18, 5, name, kWhite);
    return c;
}

Canvas list_arrow(bool up) {
    Canvas c(16, 10);
    for (int row = 0; row < 8; ++row) {
        const int y = up ? 1 + row : 8 - row;
        c.fill_rect(8 - row, y, 2 * row, 1, kBrass);
    }
    return c;
}

Canvas tweak_icon(int tweak) {
    Canvas c(24, 24);
    c.fill_ellipse(0, 0, 24, 24, darker(kBrass, 0.5));
    c.fill_ellipse(2, 2, 20, 20, tweak == 0 ? kIron : demo_art::from_hsv(0.08 * tweak, 0.6, 0.85));
    if (tweak > 0) c.fill_diamond(7, 7, 10, 10, kWhite);
    return c;
}

Canvas map_cell(bool left, bool up, bool right, bool down) {
    Canvas c(16, 16);
    c.fill_rect(0, 0, 16, 16, {96, 140, 200, 230});
    const Colour wall{236, 226, 190, 255};
    if (!left) c.fill_rect(0, 0, 2, 16, wall);
    if (!up) c.fill_rect(0, 0, 16, 2, wall);
    if (!right) c.fill_rect(14, 0, 2, 16, wall);
    if (!down) c.fill_rect(0, 14, 16, 2, wall);
    return c;
}

Canvas map_band() {
    Canvas c(16, 4);
    c.fill_rect(0, 0, 16, 4, {206, 160, 72, 220});
    c.fill_rect(0, 0, 16, 1, {255, 240, 200, 160});
    return c;
}

Canvas map_status_panel(bool loot) {
    // The captions stand on the lines of the game's number displays; the
    // game puts the play time's hours, minutes and seconds 134, 170 and 206
    // right of the panel's point, two digits each, and the loot's share 178
    // right of it: the colons and the percent sign stand between and after
    // them, at the picture's half of those places.
    Canvas c = menu_panel(150, 100, kMenuFace, kBrass);
    c.shadowed_text(37, 67, "Time", kWhite);
    time_separators(c, 96, 114, 71);
    if (loot) {
        c.shadowed_text(37, 84, "Loot", kWhite);
        c.shadowed_text(119, 84, "%", kWhite);
    }
    return c;
}

Canvas map_ping() {
    Canvas c(32, 32);
    c.frame_rect(0, 0, 32, 32, 3, {255, 244, 200, 230});
    return c;
}

Canvas glyph(std::string_view base, char mark) {
    const int width = std::max(2, demo_art::text_width(base) + 1);
    Canvas c(width, kBaseGlyphHeight);
    c.text(0, kMarkRows, base, kWhite);
    const int m = width / 2 - 1;
    auto dot = [&c](int x, int y) { c.fill_rect(x, y, 1, 1, kWhite); };
    switch (mark) {
    case '\'': dot(m + 1, 0); dot(m, 1); break;
    case '`': dot(m - 1, 0); dot(m, 1); break;
    case '^': dot(m - 1, 1); dot(m, 0); dot(m + 1, 1); break;
    case ':': dot(m - 1, 0); dot(m + 1, 0); break;
    case '~': dot(m - 1, 1); dot(m, 0); dot(m + 1, 1); dot(m + 2, 0); break;
    case 'o': c.frame_rect(m - 1, 0, 3, 2, 1, kWhite); break;
    // Just under the base line, touching the letter.
    case ',': dot(m, kBelowBaseLine); dot(m - 1, kBelowBaseLine + 1); break;
    case '/':
        for (int k = 0; k < 8; ++k) dot(k * (width - 1) / 8, kMarkRows + 7 - k);
        break;
    default: break;
    }
    return c.scaled(kGlyphScale);
}

Canvas space_glyph() { return Canvas(4 * kGlyphScale, kGlyphHeight); }

Canvas box_glyph() {
    Canvas c(6, kBaseGlyphHeight);
    c.frame_rect(0, kMarkRows, 5, 7, 1, kWhite);
    return c.scaled(kGlyphScale);
}

Canvas picture_glyph(const std::vector<std::string_view>& rows) {
    std::size_t width = 0;
    for (std::string_view row : rows) width = std::max(width, row.size());
    Canvas c(static_cast<int>(width) + 1, kBaseGlyphHeight);
    c.bitmap(0, 1, rows, kWhite);
    return c.scaled(kGlyphScale);
}

}  // namespace demo_pictures
