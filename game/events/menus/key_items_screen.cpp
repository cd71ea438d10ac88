// Sub-menu 23, the key-items tab: the counts of the four crafting
// components along the top, the grid of tweaks owned on the left with a
// badge on those owned more than once, and the key items held on the right,
// each with its name. It is made once from the tables and only shows.
#include <algorithm>
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object56.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menus.h"
#include "game/events/menus/tab_row.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/vocabulary.h"

namespace key_items_screen_cpp {

// Builds and lays out a menu tab in small steps, using the collection table and the tweak table as
// sources. The build function creates panels, counters, icons and texts away from their final
// places and stamps each with a tag or slot number. The layout function later finds them by those
// marks and sets them relative to their panel, so the numbers written at creation and those read
// in the layout must agree. kScreen gathers the build, layout and text functions for the shared
// tab code, and the two entry points at the end run it for different menu frames.
constexpr double kTopPanel = 7;
constexpr double kTweakPanel = 8;
constexpr double kKeyItemPanel = 9;
// The collection table: column 4 the components carried, column 5 the key
// items held.
constexpr int kComponentColumn = 4;
// Bounds both the loop that makes the counters and the slot test in the layout, so a fifth counter
// would be made and placed with this one change.
constexpr int kComponents = 4;
constexpr int kKeyItemColumn = 5;
constexpr int kKeyItemRows = 10;
constexpr int kOwnedColumn = 1;  // of the tweak table, one row per tweak
// Row 1 of the tweak table gets no icon. Row r lands in grid slot r - 2, so row 2 fills slot 0.
constexpr int kFirstTweak = 2;
// Counter tags run downwards from here: -500, -501, -502, -503. The layout gets the slot back as
// -500 minus the tag.
constexpr double kFirstCounter = -500;
constexpr double kCounterX = -100;
constexpr double kCounterY = 196;
constexpr double kCounterGlyphs = 2;
constexpr double kMostShown = 99;
constexpr double kCounterLeft = 156;
constexpr double kCounterStep = 126;
constexpr double kCounterBelow = 74;
constexpr double kIconAway = -200;
constexpr const char* kTweakAnimation = "Tweaks";
constexpr int kUnownedFrame = 1;
constexpr int kMostBadge = 3;
constexpr double kGridColumns = 4;
constexpr double kGridStep = 52;
constexpr double kGridLeft = 58;
constexpr double kGridTop = 40;
constexpr double kOnlyWhenOwned = 14;  // grid slots from here show only owned tweaks
constexpr double kRowX = -100;
constexpr const char* kKeyItemAnimation = "keyitem";
// Name tags also run downwards, one for each key item shown. Ten rows at most give -570 to -579,
// so kLastNameTag has to move if kKeyItemRows changes.
constexpr double kNameTag = -570;
constexpr double kLastNameTag = -579;
constexpr double kColumnStep = 320;
constexpr double kLineStep = 50;
constexpr double kNameLeft = 116;
constexpr double kNameBelow = 54;
constexpr double kIconLeft = 100;
constexpr double kIconBelow = 66;

const StoreKey kOwnKeys[] = {kChoiceMenuCount2};

// The speed field serves as a marker here: add_key_item_rows writes kMenuItemListRow into it,
// which tells these rows from other live menu items in the same list.
bool key_item_row(const FrameObject& o) {
    return value(o, kHudItemKind) == kMenuItemLive && value(o, kMenuItemSpeed) == kMenuItemListRow;
}
// make_grid_piece leaves the kind unset, so icons and badges reach the layout through the 0 they
// start with. Giving one another kind would leave it at its spawn point.
bool grid_piece(const FrameObject& o) { return value(o, kHelpSignKind) == 0; }

void add_key_item_counters(Frames& frames, const MenuFrame& menu) {
    const Sprite& ref = reference_object(frames);
    const Array& table = collection_table(frames);
    set_global(frames, kGlobalCounter, 0);
    for (int k = 1; k <= kComponents; ++k) {
        Sprite& c = spawn_at(frames, create_object_35, ref.x + kCounterX, ref.y + kCounterY, menu.layer);
        // The clamp keeps the number within two digits: 120 carried is shown as 99, and a negative
        // entry as 0.
        const double count = std::clamp(table.get_2d(kComponentColumn, k).get_number(), 0.0, kMostShown);
        set_value(c, kCounterId, kFirstCounter - global(frames, kGlobalCounter));
        set_value(c, kCounterNumber, count);
        set_value(c, kCounterNumbered, 1);
        set_value(c, kCounterDrawState, kCounterRedraw);
        set_value(c, kCounterFont, kCounterGlyphs);
        set_value(c, kCounterSlot, global(frames, kGlobalCounter));
        // Pads single digits so that the counters keep two places, as in 07 beside 12.
        if (count < 10) set_value(c, kCounterLeadingZero, 1);
        add_global(frames, kGlobalCounter, 1);
    }
}

// Icon and badge of one tweak both come from here and share the same slot index, which is why the
// layout puts them on the same spot without knowing which is which. They wait above and to the
// left of the view until then.
Sprite& make_grid_piece(Frames& frames, const MenuFrame& menu, int tweak) {
    const Sprite& ref = reference_object(frames);
    Sprite& piece = spawn_at(frames, create_object_212, ref.x + kIconAway, ref.y + kIconAway, menu.layer);
    set_value(piece, kHelpSignIndex, tweak - kFirstTweak);
    return piece;
}

void add_tweak_icons(Frames& frames, const MenuFrame& menu) {
    const Array& table = tweak_table(frames);
    for (int r = kFirstTweak; r <= table.y_size; ++r) {
        set_global(frames, kGlobalCounter, r);
        Sprite& icon = make_grid_piece(frames, menu, r);
        icon.set_animation(kTweakAnimation);
        // Every icon starts as unowned, with frame 1 and a blue tint, and is changed below if the
        // tweak is owned. Owned icons use their row number as frame, which is at least 2, so frame
        // 1 stays a reliable mark of an unowned tweak for the layout.
        icon.force_frame(kUnownedFrame);
        icon.blend_color.set(14, 134, 254, icon.blend_color.a);
        const double owned = table.get_2d(kOwnedColumn, r).get_number();
        if (owned >= 1) {
            icon.force_frame(r);
            icon.blend_color.set(255, 255, 255, icon.blend_color.a);
        }
        // The badge is a second piece made after the icon. Its frame is the number owned, held at
        // 3: two owned give frame 2, five give frame 3.
        if (owned > 1) {
            Sprite& badge = make_grid_piece(frames, menu, r);
            badge.force_frame(std::min(double_to_int(owned), kMostBadge));
        }
    }
}

// The key items held, packed: empty rows of the table are skipped.
void add_key_item_rows(Frames& frames, const MenuFrame& menu) {
    const Sprite& ref = reference_object(frames);
    const Array& table = collection_table(frames);
    set_global(frames, kGlobalScratch3, 0);
    for (int n = 1; n <= kKeyItemRows; ++n) {
        set_global(frames, kGlobalCounter, n);
        const int id = double_to_int(table.get_2d(kKeyItemColumn, n).get_number());
        // Skipping before the shared count goes up is what packs the list. With items in table
        // rows 1 and 4 only, they get positions 0 and 1 and the name tags -570 and -571.
        if (id <= 0) continue;
        const double shown = global(frames, kGlobalScratch3);
        Sprite& r = spawn_at(frames, create_object_220, ref.x + kRowX, ref.y, menu.layer);
        set_value(r, kHudItemKind, kMenuItemLive);
        r.set_animation(kKeyItemAnimation);
        r.force_frame(id);
        set_value(r, kMenuItemSpeed, kMenuItemListRow);
        set_value(r, kMenuItemRow, shown);
        // The item's id picks an entry of the lines list, and that entry, read as a number, is the
        // text line for the name. The tag carries the same position as the row's icon, so the two
        // meet again in the layout.
        add_tab_text(frames, menu.layer, 0, -80, kNameTag - shown,
                     string_to_int(list_token(frames, kKeyItemLinesList, id)));
        add_global(frames, kGlobalScratch3, 1);
    }
}

// Declared ahead because the build and text functions use the record while its initializer needs
// their addresses. The extern also gives the constant external linkage, so the enclosing namespace
// is what keeps it apart from the other tab's kScreen.
extern const TabScreen kScreen;

// Each panel is added in the same step as the pieces that sit on it, so no piece has to wait for a
// panel from a later step. The step numbers must stay consecutive when a step is added or removed.
void build_key_items_screen(Frames& frames, const MenuFrame& menu) {
    if (tab_build_step(frames, 0, 5)) {
        add_tab_prompts(frames, menu);
        add_tab_header(frames, menu);
    }
    if (tab_build_step(frames, 1, 5)) add_tab_buttons(frames, menu);
    if (tab_build_step(frames, 2, 5)) {
        add_tab_item(frames, menu, 348, -62, 36, 3000, 0, 1, 142);
        add_key_item_counters(frames, menu);
    }
    if (tab_build_step(frames, 3, 5)) {
        add_tab_item(frames, menu, -286, 272, 37, 3000, 1, 0, 118);
        add_tweak_icons(frames, menu);
    }
    if (tab_build_step(frames, 4, 5)) {
        add_tab_item(frames, menu, global(frames, kGlobalPlayWidth) + 364, 272, 38, 3000, -1, 0, 408);
        add_key_item_rows(frames, menu);
    }
    if (tab_build_step(frames, 5, 30)) add_tab_cursor(frames, menu);
    if (tab_build_step(frames, 6, 30)) {
        add_tab_title(frames, menu, kScreen);
        add_tab_labels(frames, menu, kScreen);
    }
    if (tab_build_step(frames, 7, 30)) add_tab_quit_question(frames, menu);
}

// Positions are worked out again from the panels on each run, so the pieces follow a panel that
// moves. A panel not yet made is skipped together with its pieces.
void layout_key_items_screen(Frames& frames, const MenuFrame&) {
    const Sprite& ref = reference_object(frames);
    if (const Sprite* top = tab_item(frames, kTopPanel)) {
        each_instance(frames, kCounterList, [&](Sprite& c) {
            const double slot = kFirstCounter - value(c, kCounterId);
            // The counter list can hold counters with other tags; those fall outside slots 0 to 3
            // and are left alone.
            if (slot < 0 || slot > kComponents - 1) return;
            c.set_position(top->x + kCounterLeft + kCounterStep * slot, top->y + kCounterBelow);
        });
    }
    if (const Sprite* grid = tab_item(frames, kTweakPanel)) {
        each_instance(frames, kHelpSignList, [&](Sprite& piece) {
            if (!grid_piece(piece)) return;
            const double slot = value(piece, kHelpSignIndex);
            // Four slots to a line, 52 apart. Slot 5 (table row 7) has remainder 1 and quotient 1,
            // so it lands at 58 + 52 = 110 across and 40 + 52 = 92 down from the panel's corner.
            piece.set_position(grid->x + kGridLeft + kGridStep * std::fmod(slot, kGridColumns), grid->y + kGridTop);
            if (slot >= kGridColumns) piece.set_y(piece.y + kGridStep * std::trunc(slot / kGridColumns));
            if (slot >= kOnlyWhenOwned && piece.get_frame() == kUnownedFrame) piece.set_visible(false);
        });
    }
    if (const Sprite* list = tab_item(frames, kKeyItemPanel)) {
        // These two globals carry the panel's position to the icon loop further down, which runs
        // outside this block. Nothing between may overwrite them.
        set_global(frames, kGlobalCounter, list->x);
        set_global(frames, kGlobalScratch3, list->y);
        each_instance(frames, kTextList, [&](Sprite& name) {
            const double tag = value(name, kTextId);
            if (!in_range(tag, kLastNameTag, kNameTag)) return;
            const double line = std::fabs(tag) - std::fabs(kNameTag);
            set_value(name, kTextViewX, list->x - ref.x + kNameLeft + kColumnStep * std::fmod(line, 2));
            double y = list->y - ref.y + kNameBelow;
            if (tag < kNameTag - 1) y += kLineStep * std::trunc(line / 2);
            set_value(name, kTextViewY, y);
        });
    }
    each_instance(frames, kHudItemList, [&](Sprite& r) {
        if (!key_item_row(r)) return;
        const double shown = value(r, kMenuItemRow);
        r.set_position(global(frames, kGlobalCounter) + kIconLeft + kColumnStep * std::fmod(shown, 2),
                       global(frames, kGlobalScratch3) + kIconBelow);
        // Positions 0 and 1 share the first line; from 2 on, every pair moves down by 50. This
        // must match the name layout above, or icons and names drift apart.
        if (shown > 1) r.set_y(r.y + kLineStep * std::trunc(static_cast<float>(shown) / 2.0f));
    });
    place_tab_labels(frames);
}

void update_key_items_texts(Frames& frames, const MenuFrame& menu) { run_tab_texts(frames, menu, kScreen); }

// The key count is taken from the array itself, so a key added to kOwnKeys needs no second change
// here.
const TabScreen kScreen{23,
                        3555,
                        3557,
                        3556,
                        3559,
                        21,
                        25,
                        kOwnKeys,
                        static_cast<int>(std::size(kOwnKeys)),
                        build_key_items_screen,
                        layout_key_items_screen,
                        update_key_items_texts};

}  // namespace key_items_screen_cpp

void update_key_items_screen(Frames& frames) {
    run_tab_screen(frames, start_menu_frame(), key_items_screen_cpp::kScreen);
}
void update_key_items_screen_level(Frames& frames) {
    run_tab_screen(frames, pause_menu_frame(), key_items_screen_cpp::kScreen);
}
