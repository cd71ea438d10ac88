// The map page of the pause tabs: every tick in which a tab is open it
// shapes the new tiles (walls from same-room neighbours, doors from their
// codes), centres the map pieces on the view, shows them only on the map
// tab once it has built up, and blinks a marker on the player's cell that
// sends out a ping each cycle.
#include <cstddef>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object218.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object259.h"
#include "game/events/menus/menu_frame.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/vocabulary.h"

namespace map_page_cpp {

constexpr double kMapTab = 25;
// The value kMenuCreation has to reach before map_screen_up lets pieces, icons or the player
// marker show on the map tab.
constexpr double kShownFrom = 15;
// A starting x only: the marker gets its real place once run_map_page finds a map piece on the
// player's cell.
constexpr double kMarkerX = -200;
constexpr int kMarkerFrame = 23;
constexpr float kMarkerSize = 16;
// Both count in the units of sixtieths(), so the marker is lit from 0 up to but not including 15,
// and dark from there to 30.
constexpr double kCycle = 30;
constexpr double kLitFor = 15;
// Distances from the view's top and bottom edges between which the player marker may light; the
// bottom one shrinks by three marker heights in blink_map_player_marker.
constexpr double kBandTop = 208;
constexpr double kBandBottom = 216;
constexpr int kDimmed = 165;
constexpr int kPingFrame = 42;
constexpr double kPingOpacity = 100;
constexpr double kPingFade = 600;
constexpr double kPingGrowth = 300;
// Start values for the box around the pieces: the maxima begin at 0 and the minima far above a map
// coordinate, so the first piece measured replaces the minima.
constexpr double kBoundsMax = 0;
constexpr double kBoundsMin = 999999;
constexpr double kBelowCentre = 26;
// The tile with no side joined to its room. No row of kWallAnimations stands for that case, so it
// has to be set beforehand.
constexpr const char* kIsolatedTile = "16";

// Door codes, four digits from the thousands, and the direction each gives.
struct DoorDirection {
    // Compared as a whole number, not digit by digit: 1000 gives 1 and 100 gives 2, but both
    // together are 1100 and give 5.
    double code;
    double direction;
};
constexpr DoorDirection kDoorDirections[] = {
    {1000, 1}, {100, 2},   {10, 3},    {1, 4},     {1100, 5},  {110, 6},   {11, 7},    {1001, 8},
    {1010, 9}, {101, 10},  {1101, 11}, {1110, 12}, {111, 13},  {1011, 14}, {1111, 15},
};

// Same-room sides and the tile drawing them; later rows win, so the most
// complete match is the one kept.
struct WallAnimation {
    // A true side must be joined to the same room; a false side is not looked at, so a row also
    // matches tiles that have more joined sides than it names.
    bool left, up, right, down;
    const char* animation;
};
constexpr WallAnimation kWallAnimations[] = {
    {true, false, false, false, "10"}, {false, true, false, false, "11"}, {false, false, true, false, "12"},
    {false, false, false, true, "13"}, {true, true, false, false, "6"},   {true, false, true, false, "14"},
    {true, false, false, true, "9"},   {false, true, true, false, "7"},   {false, false, true, true, "8"},
    {false, true, false, true, "15"},  {true, true, true, false, "3"},    {false, true, true, true, "4"},
    {true, false, true, true, "5"},    {true, true, false, true, "2"},    {true, true, true, true, "1"},
};

// Tells the pieces of the full map from those of the small map window, which are made without
// kMapPieceKept. Only the former are centred, hidden and shown by this page.
bool map_piece(const FrameObject& o) { return value(o, kMapPieceKept) == 1.0; }
bool icon(const Sprite& o) { return o.is_animation(kMapIconAnimation); }
bool player_marker(const FrameObject& o) { return value(o, kEffectsType) == kMapPlayerMarkerEffect; }
bool blink_marker(const FrameObject& o) { return value(o, kEffectsType) == kMapBlinkMarkerEffect; }

// The shared condition for making anything of the full map visible. Once kEndPauseKey is set it
// fails at once, so the map is gone while the screen closes.
bool map_screen_up(Frames& frames) {
    const Store work = working(frames);
    return work.number(kNewPause) == kMapTab && work.number(kMenuCreation) >= kShownFrom && !work.has(kEndPauseKey);
}

template <typename Fn>
void each_piece(Frames& frames, Fn&& fn) {
    each_instance(frames, kMapPieceList, [&](Sprite& piece) { fn(piece); });
}

// Runs every tick but keeps the marker single: kGlobalScratch43 becomes 1 when one already exists,
// and then nothing is spawned. Without a level controller that is on the map, no marker is made
// either.
void create_map_player_marker(Frames& frames, const MenuFrame& menu) {
    set_global(frames, kGlobalScratch43, 0);
    if (first_instance_where(frames, kEffectsList, player_marker) != nullptr) set_global(frames, kGlobalScratch43, 1);
    if (global(frames, kGlobalScratch43) != 0 || value(level_controller(frames), kLevelControllerOnMap) != 1) return;
    Sprite& marker = spawn_at(frames, create_Effects, kMarkerX, 0, menu.layer);
    set_value(marker, kEffectsType, kMapPlayerMarkerEffect);
    marker.force_frame(kMarkerFrame);
    marker.set_width(kMarkerSize);
    marker.set_height(kMarkerSize);
    marker.set_visible(false);
}

// Both the room and the room part must agree. The neighbour is read from the area's layout, not
// from the explored cells, so a tile is drawn open towards a cell the player has not seen yet.
bool same_room(Frames& frames, const Sprite& tile, int x, int y) {
    const Array& layout = area_map(frames);
    return layout.get_3d(x, y, kMapLayoutRoom).get_number() == value(tile, kMapPieceRoom) &&
           layout.get_3d(x, y, kMapLayoutRoomPart).get_number() == value(tile, kMapPieceRoomPart);
}

void pick_tile_wall_animation(Sprite& tile) {
    const auto open = [&](int side) { return value(tile, side) == 1.0; };
    // There is no early exit, because the last match has to win. A tile joined left and up matches
    // "10", then "11", then "6", and keeps "6"; one joined on all four sides matches every row and
    // ends on "1".
    for (const WallAnimation& w : kWallAnimations) {
        if ((!w.left || open(kMapPieceLeft)) && (!w.up || open(kMapPieceUp)) && (!w.right || open(kMapPieceRight)) &&
            (!w.down || open(kMapPieceDown))) {
            tile.set_animation(w.animation);
        }
    }
}

// An unknown code keeps the direction the tile had.
void pick_map_cell_frame(Sprite& tile) {
    for (const DoorDirection& d : kDoorDirections) {
        // The codes in the table are all different, so at most one row applies and the order of
        // the rows does not matter here.
        if (value(tile, kMapPieceDoors) == d.code) set_value(tile, kMapPieceDirection, d.direction);
    }
}

void shape_map_tiles(Frames& frames, const std::vector<Sprite*>& tiles) {
    for (Sprite* tile : tiles) {
        const int x = double_to_int(value(*tile, kMapPieceCellX));
        const int y = double_to_int(value(*tile, kMapPieceCellY));
        // The side flags are only ever set to 1 here, not cleared. That works because run_map_page
        // passes each tile in just once, while it is new.
        if (same_room(frames, *tile, x - 1, y)) set_value(*tile, kMapPieceLeft, 1);
        if (same_room(frames, *tile, x + 1, y)) set_value(*tile, kMapPieceRight, 1);
        if (same_room(frames, *tile, x, y - 1)) set_value(*tile, kMapPieceUp, 1);
        if (same_room(frames, *tile, x, y + 1)) set_value(*tile, kMapPieceDown, 1);
    }
    // Has to come before the wall pass: a tile without joined sides matches no row there and keeps
    // this animation, while the others replace it.
    for (Sprite* tile : tiles) tile->set_animation(kIsolatedTile);
    for (Sprite* tile : tiles) pick_tile_wall_animation(*tile);
    for (Sprite* tile : tiles) pick_map_cell_frame(*tile);
}

// The map's box sits in the middle of the view, 26 pixels below the centre.
void center_pause_map(Frames& frames, const std::vector<Sprite*>& pieces) {
    // The box must be complete before the first piece moves, since every piece is shifted by the
    // same minimum and half size. It is measured from the pieces' positions, not their edges.
    for (Sprite* piece : pieces) extend_map_bounds(frames, *piece);
    const Store work = working(frames);
    const Sprite& ref = reference_object(frames);
    const float half_width = static_cast<float>(work.number(kMapX1) - work.number(kMapX2)) / 2.0f;
    const float half_height = static_cast<float>(work.number(kMapY1) - work.number(kMapY2)) / 2.0f;
    for (Sprite* piece : pieces) {
        // With a minimum x of 17 and a maximum of 97, half the width is 40: the piece at 17 lands
        // 40 left of the view's centre and the one at 97 lands 40 right of it, so their spacing is
        // kept.
        piece->set_position(piece->x - work.number(kMapX2) + global(frames, kGlobalPlayWidth) / 2 + ref.x - half_width,
                            piece->y - work.number(kMapY2) + global(frames, kGlobalPlayHeight) / 2 + ref.y -
                                half_height + kBelowCentre);
    }
}

void show_map_objects(Frames& frames, const std::vector<Sprite*>& pieces) {
    const Store work = working(frames);
    // The presence of kMapX1 stands for all four bounds, so they have to be inserted and removed
    // together. While it is there, the box only grows.
    if (!work.has(kMapX1)) {
        work.insert(kMapX1, kBoundsMax);
        work.insert(kMapX2, kBoundsMin);
        work.insert(kMapY1, kBoundsMax);
        work.insert(kMapY2, kBoundsMin);
    }
    center_pause_map(frames, pieces);
    if (map_screen_up(frames)) {
        for (Sprite* piece : pieces) {
            // Tiles of unexplored cells lack kMapPieceShown and stay hidden, although they still
            // count towards the box and are moved with the rest.
            if (value(*piece, kMapPieceShown) == 1.0) piece->set_visible(true);
        }
    }
    for (Sprite* piece : pieces) {
        // Repeated every tick, whether or not the map is up, so that icons are drawn above the
        // tiles they share a cell with.
        if (icon(*piece)) piece->move_to_front();
    }
}

// The icons blink against the player marker: hidden while it is lit.
void hide_icons_under_marker(Frames& frames, const std::vector<Sprite*>& icons) {
    if (first_instance_where(frames, kEffectsList, [](const FrameObject& o) { return player_marker(o) && shown(o); }) ==
        nullptr) {
        return;
    }
    // One lit marker is enough to hide all the icons, not just the one on its own cell.
    for (Sprite* i : icons) i->set_visible(false);
}

void spawn_marker_ping(Frames& frames, const MenuFrame& menu, const Sprite& marker) {
    // The middle of the marker's box: edges 0 and 2 are its horizontal ends, 1 and 3 its vertical
    // ones. The ping starts there at the marker's own size.
    const float x = (static_cast<float>(marker.get_box_edge(0)) + marker.get_box_edge(2)) / 2.0f;
    const float y = (static_cast<float>(marker.get_box_edge(1)) + marker.get_box_edge(3)) / 2.0f;
    Sprite& ping = spawn_at(frames, create_object_220, double_to_int(x), double_to_int(y), menu.layer);
    set_value(ping, kHudItemKind, kMenuItemFading);
    ping.set_animation(kMenuItemAnimation);
    ping.force_frame(kPingFrame);
    ping.set_width(marker.get_scaled_width());
    ping.set_height(marker.get_scaled_height());
    // For this kind of item the direction and speed fields carry the opacity, fade and growth
    // figures instead of a movement.
    set_value(ping, kMenuItemDirX, kPingOpacity);
    set_value(ping, kMenuItemSpeed, kPingFade);
    set_value(ping, kMenuItemDirY, kPingGrowth);
}

// When the marker sends out its ping: frame "START"'s as it lights, frame
// "Level"'s as it goes dark.
enum class PingWhen { kLit, kDark };

// The first marker that has just lit (or gone dark) pings; the others only
// note it, so that each does once per cycle.
void ping_as_marker_changes(Frames& frames, const MenuFrame& menu, const std::vector<Sprite*>& markers,
                            PingWhen when) {
    const auto pings = [when](const Sprite& m) { return when == PingWhen::kLit ? m.is_visible() : !shown(m); };
    for (Sprite* m : markers) {
        // Clearing the flag while the wanted state does not hold arms the marker again, so the
        // next change to lit or dark counts as a new one.
        if (!pings(*m)) set_value(*m, kEffectsVariable8, 0);
    }
    const Sprite* first = nullptr;
    for (Sprite* m : markers) {
        if (!pings(*m) || value(*m, kEffectsVariable8) != 0) continue;
        // Every marker that has changed is flagged, even when another one pings for it; otherwise
        // it would send a late ping on the next tick.
        set_value(*m, kEffectsVariable8, 1);
        if (first == nullptr) first = m;
    }
    if (first != nullptr) spawn_marker_ping(frames, menu, *first);
}

// Lit for the first quarter second of each half-second cycle, and only in
// the map's band of the screen; one ping each cycle.
void blink_map_player_marker(Frames& frames, const MenuFrame& menu, const std::vector<Sprite*>& markers,
                             PingWhen when) {
    const Sprite& ref = reference_object(frames);
    for (Sprite* m : markers) {
        // Subtracting the cycle rather than resetting to 0 keeps the remainder: 30.5 becomes 0.5,
        // so the rhythm does not drift with the tick length.
        if (value(*m, kEffectsMoveDir) >= kCycle) add_value(*m, kEffectsMoveDir, -kCycle);
    }
    if (map_screen_up(frames)) {
        for (Sprite* m : markers) {
            // For a marker 16 high the limit is 216 - 48 = 168 above the view's bottom edge.
            const float bottom = static_cast<float>(ref.y + global(frames, kGlobalPlayHeight)) -
                                 (static_cast<float>(kBandBottom) - 3.0f * m->get_scaled_height());
            if (value(*m, kEffectsMoveDir) < kLitFor && m->y >= ref.y + kBandTop && static_cast<float>(m->y) < bottom) {
                m->set_visible(true);
            }
        }
    }
    ping_as_marker_changes(frames, menu, markers, when);
}

void blink_map_markers(const std::vector<Sprite*>& markers) {
    for (Sprite* m : markers) {
        if (value(*m, kEffectsMoveDir) >= kCycle) add_value(*m, kEffectsMoveDir, -kCycle);
        // The caller has just dimmed every marker, so only the lit half needs handling; for the
        // rest of the cycle the dimmed alpha stands.
        if (value(*m, kEffectsMoveDir) < kLitFor) m->blend_color.set(m->blend_color.r, m->blend_color.g,
                                                                     m->blend_color.b, 255);
    }
}

template <typename Keep>
std::vector<Sprite*> gather(Frames& frames, int list, Keep&& keep) {
    // A snapshot of pointers to sprites it does not own. Callers can change the very value they
    // selected by without disturbing the loop.
    std::vector<Sprite*> out;
    each_instance(frames, list, [&](Sprite& s) {
        if (keep(s)) out.push_back(&s);
    });
    return out;
}

void run_map_page(Frames& frames, const MenuFrame& menu, PingWhen ping_when) {
    create_map_player_marker(frames, menu);
    const auto in_state = [](double state) {
        return [state](const Sprite& p) { return value(p, kMapPieceState) == state; };
    };
    const std::vector<Sprite*> fresh = gather(frames, kMapPieceList, in_state(kMapPieceNew));
    // New pieces are marked as shaped before the work is done, which is why the list was gathered
    // first. Icons and landmarks are created as shaped and so skip the tile work.
    for (Sprite* tile : fresh) set_value(*tile, kMapPieceState, kMapPieceShaped);
    shape_map_tiles(frames, fresh);
    each_piece(frames, [](Sprite& p) {
        if (value(p, kMapPieceState) != kMapPieceShaped) return;
        set_value(p, kMapPieceState, kMapPieceReady);
        // Lasting only for pieces of the small map window; full-map pieces are hidden again a few
        // steps below and shown by their own rules.
        p.set_visible(true);
    });
    each_piece(frames, [](Sprite& p) {
        if (value(p, kMapPieceState) == kMapPieceReady) p.set_direction(static_cast<float>(value(p, kMapPieceDirection)));
    });
    const std::vector<Sprite*> pieces = gather(frames, kMapPieceList, map_piece);
    for (Sprite* p : pieces) p->set_visible(false);
    show_map_objects(frames, pieces);
    if (map_screen_up(frames)) {
        const std::vector<Sprite*> icons = gather(frames, kMapPieceList, [](const Sprite& p) {
            return icon(p) && map_piece(p);
        });
        for (Sprite* i : icons) i->set_visible(true);
        // The markers are blinked further down, so this sees them as they stood before this tick's
        // blink.
        hide_icons_under_marker(frames, icons);
    }
    if (value(reference_object(frames), kReferenceHealth) > 0) {
        each_piece(frames, [](Sprite& p) {
            // The state moves each icon to the front once, and takes it out of the ready state, so
            // its direction is no longer written.
            if (!icon(p) || value(p, kMapPieceState) >= kMapPieceInFront) return;
            p.move_to_front();
            set_value(p, kMapPieceState, kMapPieceInFront);
        });
    }
    const std::vector<Sprite*> markers = gather(frames, kEffectsList, player_marker);
    if (!markers.empty()) {
        const Sprite& lc = level_controller(frames);
        const std::vector<Sprite*> here = gather(frames, kMapPieceList, [&](const Sprite& p) {
            return map_piece(p) && value(p, kMapPieceCellX) == value(lc, kLevelControllerMapX) &&
                   value(p, kMapPieceCellY) == value(lc, kLevelControllerMapY);
        });
        if (!here.empty()) {
            for (std::size_t n = 0; n < markers.size(); ++n) {
                // Markers are dealt out over the pieces on the cell in turn: with three markers
                // and two pieces they take 0, 1, 0. The pieces are already centred, so the marker
                // lands on the final position.
                const Sprite& at = *here[n % here.size()];
                markers[n]->set_position(at.x, at.y);
            }
            for (Sprite* m : markers) add_value(*m, kEffectsMoveDir, sixtieths());
            // Hidden first, because the blink only ever turns a marker on; leaving this out would
            // keep it lit.
            for (Sprite* m : markers) m->set_visible(false);
            blink_map_player_marker(frames, menu, markers, ping_when);
        }
    }
    const std::vector<Sprite*> blinkers = gather(frames, kEffectsList, blink_marker);
    for (Sprite* b : blinkers) {
        add_value(*b, kEffectsMoveDir, sixtieths());
        b->blend_color.set(b->blend_color.r, b->blend_color.g, b->blend_color.b, kDimmed);
    }
    blink_map_markers(blinkers);
}

}  // namespace map_page_cpp

// Widens the stored box to take in one piece: kMapX1 and kMapY1 hold the maxima, kMapX2 and kMapY2
// the minima. The four keys need their start values first.
void extend_map_bounds(Frames& frames, const Sprite& piece) {
    const Store work = working(frames);
    const double x = piece.x;
    const double y = piece.y;
    if (work.number(kMapX2) > x) work.set(kMapX2, x);
    if (x > work.number(kMapX1)) work.set(kMapX1, x);
    if (work.number(kMapY2) > y) work.set(kMapY2, y);
    if (y > work.number(kMapY1)) work.set(kMapY1, y);
}

void update_map_page(Frames& frames) {
    map_page_cpp::run_map_page(frames, start_menu_frame(), map_page_cpp::PingWhen::kLit);
}
void update_pause_map(Frames& frames) {
    map_page_cpp::run_map_page(frames, pause_menu_frame(), map_page_cpp::PingWhen::kDark);
}
