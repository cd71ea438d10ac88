// Help prompts: while the player stands in a prompt's zone a sign pops up
// on the HUD above him, with the buttons to press drawn in the glyph set
// of the device in use, pressing in their pattern, and a row of pointer
// dots leading down to him; out of the zone the sign shrinks away.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object226.h"
#include "game/events/mechanics/children.h"
#include "game/events/player_movement/player_helpers.h"

namespace help_prompts_cpp {

// The order of the three states matters: the zone test accepts states below kHiding, and the
// per-tick update takes those from kShown upwards.
constexpr double kHidden = 0;
constexpr double kShown = 1;
constexpr double kHiding = 2;

// The shadow's kind must stay one above the sign's, because create_sign_and_icons builds both by
// adding a counter of 1 or 0 to kSign.
constexpr double kSign = 60;
constexpr double kShadow = 61;
constexpr double kHelpIcon = 1;
constexpr const char* kSignAnimation = "Help 0";

// Tokens 5, 6 and 7 of the prompt's string each describe one icon as glyph frame, x offset and
// press pattern, joined by kIconParts. "12+40+2" is frame 12, 40 pixels from the sign's left edge,
// pattern 2.
constexpr int kFirstIconToken = 5;
constexpr int kIconTokens = 3;
constexpr const char* kIconParts = "+";

// The rates are per second. The blink phase runs from 0 to 1, so a blink lasts half a second; the
// hover runs through 360 degrees in three seconds; the press phase runs from 0 to 4 in one second.
constexpr double kBlinkRate = 2;
constexpr double kHoverRate = 120;
constexpr double kPressRate = 4;
constexpr double kHoverRadius = 4;
constexpr int kSignAbove = 342;
constexpr int kViewMarginX = 64;
constexpr int kViewMarginY = 16;
constexpr double kPopInRate = 5;
constexpr double kPopOutRate = 6;
constexpr double kSettleRate = 180;
// The sign pops up taller than its resting scale and then settles down to kRestScale, which gives
// a small bounce. The width has no overshoot.
constexpr double kPopScale = 2.25;
constexpr double kRestScale = 2;
constexpr int kShadowOffset = 6;
constexpr int kPointerInset = 12;
constexpr int kIconsAbove = 66;
constexpr int kPressedDrop = 4;
constexpr Color kPressedGrey{192, 192, 192, 0};
constexpr Color kUnpressed{255, 255, 255, 0};

// The glyph set of the device in use: the keyboard's, or a pad's by its
// layout; `pad_set_kept` lets the settings turn a pad's back to keys.
std::string glyph_set(Frames& frames, bool pad_set_kept) {
    // In pad mode, picture setting 0 gives "xb" and others "ps", before the last test may turn
    // either back to "kb". With `pad_set_kept` false, picture setting 2 does that; with it true,
    // the presence of kControllerPadSet decides instead.
    std::string set = "kb";
    if (global(frames, kGlobalControllerMode) == 1) {
        set = "ps";
        if (global(frames, kGlobalPadPictures) == 0) set = "xb";
        if (pad_set_kept ? settings(frames).has(kControllerPadSet) : global(frames, kGlobalPadPictures) == 2) set = "kb";
    }
    // The name is also left in this global, from which show_icons sets the animations.
    global_value(frames, kGlobalValueScratch24).set_string(set);
    return set;
}

// Runs once per prompt. The sign and its shadow start transparent and the icons invisible, so
// their spawn position at 0, 0 is never seen before the update places them.
void create_sign_and_icons(Frames& frames, Sprite& prompt) {
    set_value(prompt, kObject162PromptCreated, 1);
    set_global(frames, kGlobalScratch19, 1);
    for (int i = 0; i < 2; ++i) {
        Sprite& sign = spawn_at(frames, create_object_212, 0, 0, kLayerHud);
        set_value(sign, kHelpSignKind, global(frames, kGlobalScratch19) + kSign);
        set_value(sign, kHelpSignOwner, value(prompt, kObject162Id));
        sign.blend_color.a = 0;
        sign.set_animation(kSignAnimation);
        sign.force_frame(double_to_int(value(prompt, kObject162PromptFrame)));
        add_global(frames, kGlobalScratch19, -1);
        // The counter has already been lowered here, so it is 0 in the first pass. That pass made
        // kind 61, the shadow, which is therefore the one turned black.
        if (global(frames, kGlobalScratch19) == 0) {
            sign.blend_color.set(0, 0, 0, sign.blend_color.a);
        }
    }
    set_global(frames, kGlobalScratch19, kFirstIconToken);
    const std::string set = glyph_set(frames, false);
    for (int i = 0; i < kIconTokens; ++i) {
        const std::string token = get_token_default(string(prompt, 0), double_to_int(global(frames, kGlobalScratch19)));
        const int glyph = string_to_int(get_token(token, 1, kIconParts));
        // The counter advances only after an icon is made, so an empty or non-positive token is
        // read again by the remaining passes. Icons have to fill the tokens from the first one on,
        // without gaps.
        if (glyph <= 0) {
            continue;
        }
        Sprite& icon = spawn_at(frames, create_object_226, 0, 0, kLayerHud);
        set_value(icon, kHelpIconKind, kHelpIcon);
        set_value(icon, kHelpIconKey, value(prompt, kObject162Id));
        icon.set_visible(false);
        icon.set_animation(set);
        icon.force_frame(glyph);
        set_value(icon, kHelpIconOffsetX, string_to_int(get_token(token, 2, kIconParts)));
        set_value(icon, kHelpIconPattern, string_to_int(get_token(token, 3, kIconParts)));
        add_global(frames, kGlobalScratch19, 1);
    }
}

// The prompt's position is the top left corner of its zone. At x 100 with a width of 200, the
// player's x must be above 100 and at most 300, and his box must fit within the height. A hiding
// prompt is skipped until it is fully hidden.
void mark_players_zone(Frames& frames) {
    const Sprite& player = player_controller(frames);
    const auto in_zone = [&](const FrameObject& p) {
        return value(p, kObject162PromptState) < kHiding && player.x > p.x && p.x >= player.x - value(p, kObject162PromptZoneWidth) &&
               p.y < player.get_box_edge(1) && p.y >= player.get_box_edge(3) - value(p, kObject162PromptZoneHeight);
    };
    narrow(frames, kObject162List, in_zone, [&] {
        // A busy player or one in a cutscene marks nothing, even when he stands in the zone.
        if (value(player, kMotherMove1) != kStateBusy && value(player, kMotherCutscene) != 1) {
            each_selected(mechanics_list(frames), [](FrameObject& p) { set_value(p, kObject162PromptShown, 1); });
        }
    });
}

// The shadow gets half the sign's opacity. The clamp comes before the cast because a value outside
// 0 to 255 would wrap round in eight bits.
void set_alpha(Sprite& sign, double opacity) {
    const double alpha = value(sign, kHelpSignKind) == kShadow ? opacity / 2 : opacity;
    sign.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(alpha), 0, 255));
}

// Sizes are taken from the image, not from the current size, so calling this on each tick does not
// compound the scale.
void scale_signs(ObjectList& signs, double width_factor, double height_factor) {
    each_selected(signs, [&](Sprite& s) {
        set_width(s, s.get_image_width() * width_factor);
        set_height(s, s.get_image_height() * height_factor);
    });
}

// Advances one prompt that is shown or hiding. The pop value drives both phases: 0 to 1 while the
// sign grows, 1 to 2 while it shrinks. Positions are rebuilt from the player on each tick, so
// hover and shadow offset do not build up.
void update_sign(Frames& frames, Sprite& p) {
    const double dt = frame_delta;
    const double id = value(p, kObject162Id);
    // The kind has to be checked as well as the owner, since the pointer dots live in the same
    // list and use the owner field for their place in the row.
    const auto mine = [id](const FrameObject& s) {
        const double kind = value(s, kHelpSignKind);
        return value(s, kHelpSignOwner) == id && (kind == kSign || kind == kShadow);
    };
    select_where(frames, kHelpSignList, mine, [&] {
        ObjectList& signs = frames.list(kHelpSignList);
        add_value(p, kObject162PromptBlink, kBlinkRate * dt);
        add_value(p, kObject162PromptHover, kHoverRate * dt);
        add_value(p, kObject162PromptPress, kPressRate * dt);
        // Subtracting a full turn, instead of setting 0, keeps the remainder, so the motion stays
        // even at any frame rate.
        if (value(p, kObject162PromptHover) >= 360) add_value(p, kObject162PromptHover, -360);
        if (value(p, kObject162PromptPress) >= 4) add_value(p, kObject162PromptPress, -4);

        const Sprite& player = player_controller(frames);
        const Sprite& r = reference_object(frames);
        const double hover = value(p, kObject162PromptHover);
        each_selected(signs, [&](Sprite& s) {
            s.set_position(player.x + cos_degrees(hover) * kHoverRadius, player.y - kSignAbove + sin_degrees(hover) * kHoverRadius);
            // Restoring the base frame on each tick is what lets the blink below add 1 without
            // creeping through the animation.
            s.force_frame(double_to_int(value(p, kObject162PromptFrame)));
            const int w = s.get_image_width();
            const int h = s.get_image_height();
            // At the resting scale of 2, w is half the sign's drawn width. With the view's left
            // edge at 0 and w = 50, a sign drawn about its centre is held at x 114 or more,
            // leaving the 64 pixel margin. Vertically the lower limit is the middle of the view.
            if (s.x < r.x + w + kViewMarginX) s.set_x(r.x + w + kViewMarginX);
            if (s.x > r.x + global(frames, kGlobalPlayWidth) - w - kViewMarginX) {
                s.set_x(r.x + global(frames, kGlobalPlayWidth) - w - kViewMarginX);
            }
            if (s.y < r.y + h + kViewMarginY) s.set_y(r.y + h + kViewMarginY);
            if (s.y > r.y + global(frames, kGlobalPlayHeight) * 0.5) s.set_y(r.y + global(frames, kGlobalPlayHeight) * 0.5);
        });
        // The second half of each blink shows the following frame, for prompts that have blinking
        // turned on.
        if (value(p, kObject162PromptBlink) >= 0.5) {
            if (value(p, kObject162PromptBlinks) > 0) {
                each_selected(signs, [](Sprite& s) { s.force_frame(s.get_frame() + 1); });
            }
            if (value(p, kObject162PromptBlink) >= 1) add_value(p, kObject162PromptBlink, -1);
        }
        if (value(p, kObject162PromptState) == kShown) {
            if (value(p, kObject162PromptPop) < 1) {
                // Capping at exactly 1 is needed, because the settling below and the icons both
                // wait for a pop value equal to 1.
                set_value(p, kObject162PromptPop, std::min(1.0, value(p, kObject162PromptPop) + kPopInRate * dt));
                const double pop = value(p, kObject162PromptPop);
                scale_signs(signs, kRestScale * pop, kPopScale * pop);
                each_selected(signs, [pop](Sprite& s) { set_alpha(s, pop * 255); });
            }
            if (value(p, kObject162PromptPop) == 1) {
                each_selected(signs, [dt](Sprite& s) {
                    // An image 72 pixels high pops to 162 and settles to 144, which takes a tenth
                    // of a second at 180 pixels a second.
                    set_height(s, s.get_scaled_height() - kSettleRate * dt);
                    if (s.get_scaled_height() < kRestScale * s.get_image_height()) {
                        set_height(s, kRestScale * s.get_image_height());
                    }
                });
                // Hands the pointer row its starting point, just inside the sign's lower edge, and
                // turns the row on. If several prompts are fully shown, the last one updated sets
                // the start.
                set_global(frames, kGlobalScratch11, 1);
                // The shadow has not been shifted yet, so it does not matter whether the sign or
                // the shadow comes first. The shift has to stay after this block, or the recorded
                // edges could be off by the shadow's offset.
                const FrameObject& s = *signs.first_selected();
                set_global(frames, kGlobalScratch7, round_half_up(s.x));
                set_global(frames, kGlobalScratch37, round_half_up(s.get_box_edge(3) - kPointerInset));
                set_value(p, kObject162PromptLeft, s.get_box_edge(0));
                set_value(p, kObject162PromptBottom, s.get_box_edge(3));
            }
            // The shown flag falling to 0 starts the hiding, whose first step runs within this
            // same tick.
            if (value(p, kObject162PromptShown) == 0) {
                set_value(p, kObject162PromptState, kHiding);
            }
        }
        each_selected(signs, [](Sprite& s) {
            if (value(s, kHelpSignKind) == kShadow) s.set_position(s.exact_x + kShadowOffset, s.exact_y + kShadowOffset);
        });
        if (value(p, kObject162PromptState) == kHiding) {
            if (value(p, kObject162PromptPop) < 2) {
                set_value(p, kObject162PromptPop, std::min(2.0, value(p, kObject162PromptPop) + kPopOutRate * dt));
                // The remaining share runs from 1 to 0 as the pop value goes from 1 to 2, scaling
                // size and opacity together.
                const double left = 2 - value(p, kObject162PromptPop);
                scale_signs(signs, kRestScale * left, kRestScale * left);
                each_selected(signs, [left](Sprite& s) { set_alpha(s, left * 255); });
            }
            if (value(p, kObject162PromptPop) == 2) {
                // Resetting both values lets the prompt pop up again from nothing the next time
                // its zone is entered.
                set_value(p, kObject162PromptPop, 0);
                set_value(p, kObject162PromptState, kHidden);
            }
        }
    });
}

// The icons pressed in each quarter of the press phase, by pattern.
bool pressed(double phase, double pattern) {
    // Each quarter lasts a quarter of a second. Pattern 1 is a single short press, pattern 2 is
    // held for three quarters, and pattern 3 is pressed twice with a gap. Other patterns are never
    // pressed, and the last quarter releases all.
    if (phase < 1) return pattern == 1 || pattern == 3 || pattern == 2;
    if (phase < 2) return pattern == 2;
    if (phase < 3) return pattern == 3 || pattern == 2;
    return false;
}

// Depends on the left and bottom edges that update_sign records once the pop value is 1, so it has
// to run after it.
void show_icons(Frames& frames, const Sprite& p) {
    const double id = value(p, kObject162Id);
    const auto mine = [id](const FrameObject& i) {
        return value(i, kHelpIconKey) == id && value(i, kHelpIconKind) == kHelpIcon;
    };
    select_where(frames, kHelpIconList, mine, [&] {
        ObjectList& icons = frames.list(kHelpIconList);
        each_selected(icons, [&](Sprite& icon) {
            icon.set_visible(true);
            // Tint and position are reset before the press is applied, so the grey and the drop of
            // 4 pixels last only while the icon is pressed.
            tint_with(icon, kUnpressed);
            icon.set_position(value(icon, kHelpIconOffsetX) + value(p, kObject162PromptLeft),
                              value(p, kObject162PromptBottom) - kIconsAbove);
            if (pressed(value(p, kObject162PromptPress), value(icon, kHelpIconPattern))) {
                tint_with(icon, kPressedGrey);
                icon.set_y(icon.exact_y + kPressedDrop);
            }
        });
        // Called for the global it fills, not for its result. Asking again on each tick changes
        // the glyphs as soon as the player changes device.
        glyph_set(frames, true);
        each_selected(icons, [&](Sprite& icon) { icon.set_animation_value(global_value(frames, kGlobalValueScratch24)); });
    });
}

}  // namespace help_prompts_cpp

// The order matters: signs are made before any are updated, the zone is tested before hidden
// prompts are started, and signs are placed before their icons. A prompt whose zone is entered
// thus begins to pop up in the same tick.
void update_help_prompts(Frames& frames) {
    using namespace help_prompts_cpp;
    ObjectList& prompts = mechanics_list(frames);
    if (room_entry(frames)) {
        call_create_help_balls_all_object162(frames);
    }
    narrow_each(frames, kObject162List, value_equals(kObject162PromptCreated, 0),
                [&](Sprite& p) { create_sign_and_icons(frames, p); });
    mark_players_zone(frames);
    // Only a fully hidden prompt starts, so a sign already shown does not restart its growth while
    // the player stays in the zone.
    each_selected(prompts, [](FrameObject& p) {
        if (value(p, kObject162PromptShown) == 1 && value(p, kObject162PromptState) == kHidden) {
            set_value(p, kObject162PromptState, kShown);
            set_value(p, kObject162PromptPop, 0);
        }
    });
    narrow_each(frames, kObject162List, [](const FrameObject& p) { return value(p, kObject162PromptState) >= kShown; },
                [&](Sprite& p) { update_sign(frames, p); });
    narrow_each(
        frames, kObject162List,
        [](const FrameObject& p) { return value(p, kObject162PromptState) >= kShown && value(p, kObject162PromptPop) == 1; },
        [&](Sprite& p) { show_icons(frames, p); });
}

// Acts on whatever is selected in the sign list, so the caller must have selected just the dots;
// signs left in the selection would be moved too. The start of the row comes from update_sign
// through the scratch globals.
void update_help_pointer(Frames& frames) {
    ObjectList& dots = frames.list(kHelpSignList);
    if (global(frames, kGlobalScratch11) == 1) {
        each_selected(dots, [](Sprite& d) { d.set_visible(true); });
        const Sprite& player = player_controller(frames);
        const double top = player.get_box_edge(1);
        const double sx = global(frames, kGlobalScratch7);
        const double sy = global(frames, kGlobalScratch37);
        set_global(frames, kGlobalScratch43, degrees_atan2(top - double_to_int(sy), player.x - double_to_int(sx)));
        const double a = global(frames, kGlobalScratch43);
        const double d = std::hypot(player.x - sx, top - sy);
        each_selected(dots, [&](Sprite& dot) {
            // The owner field holds the dot's number in quarters of the way. With 200 pixels
            // between sign and player, dot 2 lies 100 pixels along.
            const double along = d * value(dot, kHelpSignOwner) * 0.25;
            dot.set_position(round_half_up(sx + along * cos_degrees(a)), round_half_up(sy + along * sin_degrees(a)));
        });
        each_selected(dots, [](Sprite& dot) { set_height(dot, 2.0 * dot.get_image_height()); });
    }
    // Comes last so that a pause hides the dots even when the block above has just made them
    // visible.
    if (game_paused(frames)) {
        each_selected(dots, [](Sprite& d) { d.set_visible(false); });
    }
}
