#pragma once
// The demo pack's drawn placeholders beyond the labelled shapes: the pieces
// rooms are built from, the room objects a player meets, the title screen's
// images and menu rows, and the glyphs of the font. Each is a plain picture
// that says what it stands for; none tries to be the game's art.
#include <string_view>
#include <vector>

#include "tools/demo_art.h"

namespace demo_pictures {

using demo_art::Canvas;

// A white square: tinted and stretched by the game into covers, borders,
// skies and bands.
Canvas white_square();
// A picture no one is meant to see: frames that exist only so that the
// frames after them have their numbers.
Canvas blank();

// Room pieces (32 x 32, stretched by the room rows).
Canvas ground_tile();
Canvas platform_tile();
Canvas wall_tile();
// Scenery.
Canvas house();
Canvas tree();
// Room objects.
Canvas door();
Canvas statue();
Canvas chest(bool open, bool locked);
// The player: a mechanic with a wrench, facing right (the game mirrors
// it), drawn on the 126 x 148 picture the game fixes for the player's
// sprite with the feet at the middle of the bottom edge.
struct PlayerPose {
    double stride = 0;       // -1 to 1: the front foot back or ahead
    int crouch = 0;          // pixels the hips sink
    int lift = 0;            // pixels the whole figure rises (jumps)
    double lean = 0;         // degrees, forward positive
    double wrench = 100;     // degrees of the wrench arm: 0 ahead, 90 down, 270 up
    bool tucked = false;     // knees drawn up, in the air
    double spin = -1;        // >= 0: the wrench whirls round at this angle
};
inline constexpr int kPlayerWidth = 126;
inline constexpr int kPlayerHeight = 148;
Canvas player(const PlayerPose& pose);

// The first area's enemies, facing right: a walker (a clockwork soldier),
// a crawler (a many-legged beetle) and a roller (a wheeled drum); step is
// the frame of their walk, 0 standing.
Canvas walker(int width, int height, int step, bool upside_down);
Canvas crawler(int width, int height, int step);
Canvas roller(int width, int height, int step, int crouch);

// A puff of an effect, white (the game tints it): dust, sparks, smoke.
Canvas puff(int size);

// The HUD: the top-left panel behind the health bar and the stack slots,
// the stack frame, the selected slot's cursor, the health bar's glint, an
// empty stack slot, the gun and key icons, the "press up" arrow shown over
// the player, and a gauge's frame.
Canvas hud_panel();
Canvas hud_stack_frame();
Canvas hud_cursor();
Canvas hud_glint();
Canvas hud_slot();
Canvas hud_gun();
Canvas hud_key();
Canvas up_arrow();
Canvas gauge_frame();

// A pattern tile for the title's and the list pages' drifting backgrounds.
Canvas backdrop_pattern();

// Title screen.
Canvas cog(int diameter, demo_art::Colour colour);
Canvas title_banner();
Canvas title_strip();
Canvas title_panel();
Canvas logo(std::string_view line1, std::string_view line2);
Canvas slide_shadow();
Canvas slide_plate(bool selected);
Canvas slide_bolt();
Canvas shine();
Canvas list_cursor();
Canvas chapter_preview(int chapter);

// Glyphs: a character of the bitmap font with an optional mark above or
// below it ("'" acute, "`" grave, "^" circumflex, ":" diaeresis, "~" tilde,
// "o" ring, "," cedilla, "/" stroke), a box, or a picture given by rows.
// All are kGlyphHeight high, the base line where the font's capitals end.
inline constexpr int kGlyphScale = 2;
inline constexpr int kGlyphHeight = 14 * kGlyphScale;
Canvas glyph(std::string_view base, char mark);
Canvas space_glyph();
Canvas box_glyph();
Canvas picture_glyph(const std::vector<std::string_view>& rows);

}  // namespace demo_pictures
