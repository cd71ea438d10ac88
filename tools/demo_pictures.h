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
// A heart a beaten enemy drops for the player to pick up.
Canvas heart();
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
    bool legs_only = false;  // the legs alone, under the launcher's upper body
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

// The player's upper body while it shoots: the launcher (a brass tube on
// the shoulder) aimed at `degrees` (0 right, 90 up, 180 left), the body
// facing the side it aims at. Drawn as the player's picture draws the
// figure, on the rows from the top of the head to the hips; the hot spot,
// 48 pixels above the feet, is at (kPlayerWidth / 2, kLauncherBodyHotSpotY).
inline constexpr int kLauncherBodyHeight = 76;
inline constexpr int kLauncherBodyHotSpotY = 64;
Canvas launcher_body(double degrees);
// The player's arms raised to carry an enemy overhead, facing right or left.
Canvas lifting_body(bool facing_right);
// A launcher's shot, pointing right (the game turns it): a glowing bolt.
Canvas launcher_shot();
// The streak a flying shot leaves behind it, pointing right, white (faded
// and turned by the game).
Canvas shot_trail();

// The game-over screen: the border strip along a side of the view
// (`length` long, its trim along the bottom edge, the side that faces into
// the view), the plate the fallen character lands on, a corner ornament of
// the frame pictures (its corner at the top right) and the "GAME OVER"
// sign that drops from above.
Canvas border_strip(int length, int thickness);
Canvas game_over_plate();
Canvas game_over_corner();
Canvas game_over_sign();
// The two companions a game over shows when the player died as one of
// them: a gunner with a shotgun or a swordsman, standing, falling (arms up)
// or crouching after the landing, facing right; feet on the bottom edge.
enum class CompanionPose { Stand, Fall, Crouch };
Canvas companion(bool sword, CompanionPose pose, int frame);

// A puff of an effect, white (the game tints it): dust, sparks, smoke.
Canvas puff(int size);
// Frame `frame` (1 to `frames`) of a puff that plays once: it swells from
// three fifths of the picture to all of it and thins away.
Canvas fading_puff(int size, int frame, int frames);

// The HUD: the top-left panel behind the health bar and the stack slots,
// the stack frame, the selected slot's cursor, the health bar's glint, an
// empty stack slot, the gun and key icons, the "press up" arrow shown over
// the player, and a gauge's frame.
Canvas hud_panel();
// Where the health bars show through the panel, in the panel's picture: x,
// y, width and height. The game places the bars (202 by 18 when full) 8
// pixels right of and 4 below the panel's corner, with the panel's hot
// spot at (8, 6).
struct Window {
    int x, y, width, height;
};
inline constexpr Window kHudBarWindow{8, 4, 202, 18};
inline constexpr int kHudPanelHotSpotX = 8;
inline constexpr int kHudPanelHotSpotY = 6;
Canvas hud_stack_frame();
Canvas hud_cursor();
Canvas hud_glint();
Canvas checkpoint_notice();
Canvas hud_slot();
Canvas hud_gun();
Canvas hud_key();
Canvas up_arrow();
Canvas gauge_frame();
// The game sizes a scene's letterbox bar to 64 pixels high and frames a
// room with border pieces 128 pixels thick, placed just above and left of
// the view at -64 and -128; an instance's pixel position is its exact one
// plus a half, truncated toward zero, so there they stand at -63 and -127
// and their last row (or column) lies on the view's first. A picture of the
// bar's height and the pieces' thickness is drawn unstretched that way, and
// its clear last row (and column) leaves that edge to the room.
inline constexpr int kSceneBarHeight = 64;
inline constexpr int kBorderPieceThickness = 128;

// A scene's letterbox bar: a black band with a thin brass edge along its
// bottom (the side that faces into the view), stretched across the view;
// its last row is clear.
Canvas letterbox_band();
// A room's border piece, white (the game tints it black) with its last row
// and column clear.
Canvas border_piece();

// The menu screens (the pause tabs, the statue screen, the save slots, the
// notices and the yes/no box), their words in the font the glyphs use:
// the header's bar (widened by the game) and its two end caps, a button of
// the tab row, a statue option (lit or not), the cursor's first picture,
// a pulse sent out from the highlighted choice, the yes/no box, an answer
// label ("No", "Yes"; chosen or greyed by the game), a save-slot row, the
// slot's panel (finished or not), a row's glow, a slot badge ("Slot n"),
// the statue's portrait and its frame, the screw cursor of the statue
// screen, a prompt's caption and a key or button picture, and a digit of
// the number displays. The game eases menu items to twice their picture's
// size: their pictures are drawn at half the size they show, their words
// at the font's own scale.
Canvas menu_header_bar(int height = 56);
Canvas menu_header_cap(bool left);
Canvas tab_button();
Canvas menu_option(bool lit);
Canvas menu_cursor_start();
Canvas menu_pulse();
// The yes/no box lies this far right of its hot spot, in picture pixels.
inline constexpr int kYesNoBoxInset = 60;
Canvas yes_no_box();
Canvas answer_label(std::string_view word, bool chosen);
Canvas save_slot_row(int slot, bool new_game_plus);
Canvas save_slot_panel(bool finished);
Canvas save_slot_glow();
Canvas slot_badge(std::string_view word, int scale);
Canvas statue_portrait(int kind);
Canvas portrait_frame();
Canvas screw_cursor(int turn);
Canvas prompt_caption(std::string_view word);
Canvas prompt_key(std::string_view label, bool round);
Canvas digit(int value);
// The key items and tools tabs: a framed panel of the tab (its size in the
// picture), the parts' panel of the key items tab, a row of the tools list with the tool's name, the list's arrows
// (up or down) and a tweak's icon in the grid (0: an empty socket).
Canvas tab_panel(int width, int height, std::string_view heading);
Canvas parts_panel();
Canvas tool_row(std::string_view name);
Canvas list_arrow(bool up);
Canvas tweak_icon(int tweak);

// The map screen: a cell of the area map (16 x 16, from its top-left
// corner) with walls on the sides that do not lead on into the same room,
// the band behind the objective, the status panel (with or without the
// loot counter) and the ping sent out from the player's cell.
Canvas map_cell(bool left, bool up, bool right, bool down);
Canvas map_band();
Canvas map_status_panel(bool loot);
Canvas map_ping();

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
Canvas list_cursor(int size = 24);
Canvas chapter_preview(int chapter);

// Glyphs: a character of the bitmap font with an optional mark above or
// below it ("'" acute, "`" grave, "^" circumflex, ":" diaeresis, "~" tilde,
// "o" ring, "," cedilla, "/" stroke), a box, or a picture given by rows.
// All are kGlyphHeight high, the base line where the font's capitals end.
inline constexpr int kGlyphScale = 2;
inline constexpr int kGlyphHeight = 14 * kGlyphScale;
// The letters stand on their text's lines: a glyph's hot spot is on its base
// line.
inline constexpr int kGlyphBaseLine = 9 * kGlyphScale;
Canvas glyph(std::string_view base, char mark);
Canvas space_glyph();
Canvas box_glyph();
Canvas picture_glyph(const std::vector<std::string_view>& rows);

}  // namespace demo_pictures
