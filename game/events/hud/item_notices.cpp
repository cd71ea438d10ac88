// Item commands: granting code writes "kind,id,extra,mode" into the input
// helper's command slot (or queues several, joined by "|"); here each is
// carried out against the item table, a row per item of each kind side by
// side. A new power-up is announced by a typed "Got powerup" notice, a key
// item by two dialogue lines; counted items only count. The item notice
// screen opens when "gotstuffs" asks for it.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object174.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object38.h"
#include "game/definitions/values/object56.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/vocabulary/room_accessors.h"

namespace item_notices_cpp {

// Item kinds: each uses its column of the table for the id and the next
// for its extra number.
constexpr int kKindPowerup = 1;
constexpr int kKindCounted = 3;
constexpr int kKindKeyItem = 5;
// Any other mode is carried out as a gain.
constexpr int kModeRemove = 1;
const std::string kFieldSeparator = ",";
const std::string kQueueSeparator = "|";
constexpr double kQueueStep = 0.1;  // seconds between two queued commands

// The notices, told apart by their text id (kTextId).
constexpr double kPowerupNotice = -999;
// Shared by the first notice of a gained key item and the notice that a key item was used, so code
// that looks for this id finds both.
constexpr double kKeyItemNotice = -35012;
constexpr double kKeyItemSecondNotice = -35013;
constexpr double kKeyItemSecondLine = 3599;
constexpr double kItemUsedLine = 3569;
constexpr double kKeyItemKill = 200;
constexpr double kNoticeHeld = 10;  // kTextKill that keeps a key-item notice from closing
constexpr double kNoticeX = 64;
constexpr double kNoticeY = 675;

// The name picked by the command's id goes between the two halves, inside the quotes.
const std::string kPowerupTextStart = "{life015}{pace0.50}Got powerup \"{dye04}";
const std::string kPowerupTextEnd = "{dye00}\"!";

// The power-up's sound, then the notice sound on its channel (counted from 1).
constexpr double kPowerupSound = 60;
constexpr double kNoticeSound = 48;
constexpr double kNoticeSoundRatio = 1.6;
// Also the level of the power-up's own sound in add_powerup.
constexpr double kNoticeSoundDb = -6;
constexpr double kNoticeChannel = 44;

// A key item while this is 0 and the player can act grants a stack slot.
constexpr double kToolNone = 0;
constexpr double kMostStackSlots = 3;

// The item notice screen and its line.
constexpr double kNoticeScreen = 13;
constexpr double kNoticeScreenLine = 3597;

// One command as numbers: "5,12,3,0" reads as kind 5, id 12, extra 3, mode 0. The kind doubles as
// a table column, so column 5 holds the ids and column 6 the extra numbers of that kind.
struct ItemCommand {
    int kind;
    int id;
    int extra;
    int mode;
};

const std::string& command_slot(Frames& frames) { return string(input_helper(frames), kInputHelperStrItemCommand); }
const std::string& queue_slot(Frames& frames) { return string(input_helper(frames), kInputHelperStrItemQueue); }
void set_queue(Frames& frames, const std::string& text) { set_string(input_helper(frames), kInputHelperStrItemQueue, text); }

// Fields are counted from 1, as the table's rows and columns are.
ItemCommand read_command(const std::string& text) {
    auto field = [&](int n) { return string_to_int(get_token(text, n, kFieldSeparator)); };
    return {field(1), field(2), field(3), field(4)};
}

Array* item_table(Frames& frames) { return first_array(frames, kCollectionList); }
// Also the number of the last row, since rows count from 1. Without a table it is 0, so the loops
// over the rows do not run.
int row_count(Frames& frames) {
    const Array* table = item_table(frames);
    return table == nullptr ? 0 : table->y_size;
}
double cell(Frames& frames, int column, int row) { return array_cell(item_table(frames), column, row).get_number(); }
void set_cell(Frames& frames, int column, int row, double x) { set_array_cell(item_table(frames), column, row, x); }

// The place is relative to the reference object, so both notices of a key item start at the same
// spot and are told apart by their text ids.
Sprite& create_notice(Frames& frames) {
    const Sprite& anchor = reference_object(frames);
    return spawn_at(frames, create_object_88, anchor.exact_x + kNoticeX, anchor.exact_y + kNoticeY, kLayerTop);
}

// Ends the search for a row: kGlobalScratch19 stops the loop in apply_item_gain and keeps
// place_item_in_row from growing the table. The empty request uses up the command.
void placed(Frames& frames) {
    set_global(frames, kGlobalScratch19, 1);
    request_item_notice(frames, "");
}

// ---------------------------------------------------------------------------
// The queue.

void append_queued_notice(Frames& frames) {
    // kGlobalCounter picks the piece, counted from 1, so the caller has to advance it before each
    // call.
    const std::string piece =
        get_token(queue_slot(frames), double_to_int(global(frames, kGlobalCounter)), kQueueSeparator);
    // Pieces of one character or none are left out, such as the empty text after a closing
    // separator.
    if (piece.size() > 1) {
        Value& rebuilt = global_value(frames, kGlobalValueScratch24);
        rebuilt.set_string(rebuilt.to_string() + piece + kQueueSeparator);
    }
}

// Copies the queue without its first piece. The counter comes in as 1 and is raised before each
// append, so copying starts at piece 2: "A1|B2|C3" becomes "B2|C3|". The queue is written back
// after the loop because append_queued_notice still reads the old text.
void rebuild_notice_queue(Frames& frames) {
    const int pieces = count_tokens(queue_slot(frames), kQueueSeparator);
    for (int k = 1; k < pieces; ++k) {
        add_global(frames, kGlobalCounter, 1);
        append_queued_notice(frames);
    }
    set_queue(frames, global_value(frames, kGlobalValueScratch24).to_string());
}

void drop_queued_notice(Frames& frames) {
    if (get_token(queue_slot(frames), 1, kQueueSeparator).size() <= 1) set_queue(frames, "");
    if (count_tokens(queue_slot(frames), kQueueSeparator) >= 2) {
        // rebuild_notice_queue relies on both starting values: 1 skips the piece just taken, and
        // the empty text keeps an earlier rebuild out of the new queue.
        set_global(frames, kGlobalCounter, 1);
        global_value(frames, kGlobalValueScratch24).set_string("");
        rebuild_notice_queue(frames);
    }
}

// The first piece has to be handed over as the command before the drop, which rewrites the queue
// it is read from.
void take_queued_notice(Frames& frames) {
    if (queue_slot(frames).size() < 2) return;
    request_item_notice(frames, get_token(queue_slot(frames), 1, kQueueSeparator));
    drop_queued_notice(frames);
}

// ---------------------------------------------------------------------------
// Notices.

// The boxes and letters of the selected notices go with them, each paired
// with the notice at its place in the selection.
void remove_notice_bubbles(Frames& frames) {
    // Works on the current selection of text objects, so it has to be called inside the
    // select_where that picked the notices.
    SelectedCursor notices(frames.list(kTextList));
    auto paired_id = [&](int k) { return value(*notices.nth(k), kTextId); };
    int k = 0;
    each_instance<FrameObject>(frames, kPanelList, [&](FrameObject& panel) {
        // The count moves on with each panel, matching or not, so a panel goes only if its number
        // equals the id of the notice at the same position.
        if (value(panel, kPanelBox) == paired_id(k++)) panel.destroy();
    });
    // Letters are paired from the first notice again, separately from the panels.
    k = 0;
    each_instance(frames, kLetterList, [&](Sprite& letter) {
        if (value(letter, kLetterTextId) == paired_id(k++)) letter.destroy();
    });
}

// Both gains and losses start with this, so an old power-up notice does not stay up beside what
// the new command shows.
void destroy_powerup_notices(Frames& frames) {
    select_where(frames, kTextList, value_equals(kTextId, kPowerupNotice), [&] {
        each_selected(frames.list(kTextList), [](Sprite& notice) { notice.destroy(); });
        remove_notice_bubbles(frames);
    });
}

void show_item_used_notice(Frames& frames) {
    // In a cutscene the item is still taken from the table by the caller; just the notice is left
    // out.
    if (value(player_controller(frames), kMotherCutscene) == 1) return;
    Sprite& notice = create_notice(frames);
    set_value(notice, kTextId, kKeyItemNotice);
    set_value(notice, kTextLineId, kItemUsedLine);
}

// ---------------------------------------------------------------------------
// Gains.

void add_powerup(Frames& frames, const ItemCommand& c, int row) {
    // A row holding an id is left alone, so the power-up lands in the first empty row. The bound
    // is tested first, so no cell past the table is read.
    if (row > row_count(frames) || cell(frames, c.kind, row) != 0) return;
    call_play_sound(frames, kPowerupSound, 1, 0, kNoticeSoundDb);
    // Raised here and read at the end of show_powerup_notice, which then decides whether the
    // notice sound plays.
    set_value(input_helper(frames), kInputHelperNoticeSound, 1);
    set_cell(frames, c.kind, row, c.id);
    set_cell(frames, c.kind + 1, row, c.extra);
    Sprite& notice = create_notice(frames);
    Sprite& anchor = reference_object(frames);
    // The reference object carries the text through the conversion: the marked-up text goes in,
    // run_type_whole_text_level converts it, and the glyph list is read back for the notice. The
    // three steps have to stay in this order.
    set_string(anchor, kReferenceStrTextSource,
               kPowerupTextStart + list_token(frames, kPowerupNamesList, c.id) + kPowerupTextEnd);
    frames.params.count = 0;
    run_type_whole_text_level(frames);
    set_string(notice, kTextStrGlyphs, string(anchor, kReferenceStrGlyphList));
    set_value(notice, kTextId, kPowerupNotice);
    placed(frames);
}

// A counted item has to have its row already: the id must match, and that row's count goes up by
// one, for example from 2 to 3. The command's extra number plays no part.
void count_item(Frames& frames, const ItemCommand& c, int row) {
    if (cell(frames, c.kind, row) != c.id) return;
    set_cell(frames, c.kind + 1, row, cell(frames, c.kind + 1, row) + 1);
    placed(frames);
}

// Adds a slot up to three and makes the highest one active: 2 slots become 3 with slot 3 active,
// while at 3 the number stays and slot 3 is made active again.
void grant_stack_slot(Frames& frames) {
    const Store story = progress(frames);
    if (story.number(kStackSlots) < kMostStackSlots) story.add(kStackSlots, 1);
    story.set(kStackActive, story.number(kStackSlots));
}

void add_key_item(Frames& frames, const ItemCommand& c, int row) {
    // The caller has checked the kind, so kKindKeyItem and c.kind name the same column here.
    if (row <= row_count(frames) && cell(frames, kKindKeyItem, row) == 0) {
        set_value(input_helper(frames), kInputHelperNoticeSound, 1);
        set_cell(frames, c.kind, row, c.id);
        set_cell(frames, c.kind + 1, row, c.extra);
        Sprite& notice = create_notice(frames);
        // The first line differs by item: the id picks a token of the list, and that token is the
        // line's number. The second notice has the same line for every key item.
        set_value(notice, kTextLineId, string_to_int(list_token(frames, kKeyItemLinesList, c.id)));
        set_value(notice, kTextId, kKeyItemNotice);
        set_value(notice, kTextKill, kKeyItemKill);
        Sprite& second = create_notice(frames);
        set_value(second, kTextLineId, kKeyItemSecondLine);
        set_value(second, kTextId, kKeyItemSecondNotice);
        placed(frames);
    }
    const Store story = progress(frames);
    const Sprite& player = player_controller(frames);
    // This is tested whether or not the row was free, so a command that passes several rows comes
    // here several times.
    if (story.has(kChemico) && story.number(kChemico) == 0 && value(player, kMotherStop) == kToolNone &&
        value(player, kMotherMove1) != kStateBusy) {
        // Setting the entry to 1 makes the test above fail from now on, so further rows of this
        // command do not grant another slot.
        story.set(kChemico, 1);
        grant_stack_slot(frames);
    }
}

void place_item_in_row(Frames& frames, const ItemCommand& c, int rows) {
    // The row comes from the global counter, which apply_item_gain raises in step with its own
    // loop.
    const int row = double_to_int(global(frames, kGlobalCounter));
    if (c.kind == kKindPowerup) add_powerup(frames, c, row);
    if (global(frames, kGlobalScratch19) == 0 && c.kind == kKindCounted) count_item(frames, c, row);
    if (global(frames, kGlobalScratch19) == 0 && c.kind == kKindKeyItem) add_key_item(frames, c, row);
    // Growing waits until the last row has been tried. With 8 rows, an item still unplaced after
    // row 8 gets its id written into the new row 9.
    if (global(frames, kGlobalScratch19) != 0 || c.kind == 0 || row != rows) return;
    // No row had room: the table grows by one, silently.
    if (Array* table = item_table(frames)) {
        table->resize(static_cast<unsigned>(table->x_size), static_cast<unsigned>(rows + 1), 1);
        set_cell(frames, c.kind, rows + 1, c.id);
    }
    request_item_notice(frames, "");
}

// Goes over the table twice: first to count the filled cells of the kind into kGlobalScratch3,
// then to find a row for the item.
void apply_item_gain(Frames& frames, const ItemCommand& c) {
    const int rows = row_count(frames);
    for (int row = 1; row <= rows; ++row) {
        add_global(frames, kGlobalCounter, 1);
        if (cell(frames, c.kind, row) > 0) add_global(frames, kGlobalScratch3, 1);
    }
    destroy_powerup_notices(frames);
    // The counting pass left the counter at the last row; it has to be 0 again so that
    // place_item_in_row begins with row 1.
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch19, 0);
    for (int row = 1; row <= rows && global(frames, kGlobalScratch19) == 0; ++row) {
        add_global(frames, kGlobalCounter, 1);
        place_item_in_row(frames, c, rows);
    }
}

// ---------------------------------------------------------------------------
// Losses.

void apply_item_loss(Frames& frames, const ItemCommand& c) {
    // A loss of kind 1 changes no cell; it just takes down the power-up notices.
    destroy_powerup_notices(frames);
    const int rows = row_count(frames);
    // A counted item is used up in its own row, once.
    bool counted_used = false;
    for (int row = 1; row <= rows; ++row) {
        add_global(frames, kGlobalCounter, 1);
        if (cell(frames, c.kind, row) <= 0) continue;
        if (c.kind == kKindCounted && !counted_used && cell(frames, c.kind, row) == c.id) {
            counted_used = true;
            // The count stops at 0 and the id keeps its row, so a later gain of the same item
            // finds it again.
            if (cell(frames, c.kind + 1, row) > 0) set_cell(frames, c.kind + 1, row, cell(frames, c.kind + 1, row) - 1);
        }
        // Unlike a counted item, a key item is cleared from each row that holds its id, and its
        // row becomes free for another one.
        if (c.kind == kKindKeyItem && cell(frames, c.kind, row) == c.id) {
            set_cell(frames, c.kind, row, 0);
            set_cell(frames, c.kind + 1, row, 0);
            show_item_used_notice(frames);
        }
    }
    request_item_notice(frames, "");
}

}  // namespace item_notices_cpp

void show_powerup_notice(Frames& frames) {
    using namespace item_notices_cpp;
    // A queued command moves up when the slot is empty, so it cannot overwrite one that granting
    // code has just written. The room has to have started as well.
    if (every(frames, LevelTimer::kItemCommandQueue, kQueueStep) && global(frames, kGlobalRoomStarted) > 0 &&
        command_slot(frames).empty()) {
        take_queued_notice(frames);
    }
    // The slot is read again here, so a command just taken from the queue is carried out in the
    // same call.
    if (command_slot(frames).empty()) return;
    // The text is turned into numbers first because carrying out the command empties the slot.
    const ItemCommand command = read_command(command_slot(frames));
    if (command.mode != kModeRemove) {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        apply_item_gain(frames, command);
    } else {
        set_global(frames, kGlobalCounter, 0);
        apply_item_loss(frames, command);
    }
    // Uses up the command even when it matched no row or kind, so it is not carried out again on
    // the next call.
    request_item_notice(frames, "");
    Sprite& helper = input_helper(frames);
    if (value(helper, kInputHelperNoticeSound) == 1) {
        set_value(helper, kInputHelperNoticeSound, 0);
        // The flag is lowered even while more commands wait, so a run of queued gains ends with at
        // most one notice sound instead of one for each item.
        if (queue_slot(frames).size() <= 1) {
            call_play_sound_on_channel(frames, kNoticeSound, kNoticeSoundRatio, 0, kNoticeSoundDb, kNoticeChannel);
        }
    }
}

void open_gotstuffs_screen(Frames& frames) {
    using namespace item_notices_cpp;
    const Sprite& player = player_controller(frames);
    const Store work = working(frames);
    const double move = value(player, kMotherMove1);
    // Returning here leaves the request in the store, so the screen can still open once the player
    // is free and nothing is paused.
    if (move == kStateBusy || move == kStatePauseBlocked || value(player, kMotherCutscene) == 1 ||
        work.has(kNewPause) || game_paused(frames)) {
        return;
    }
    // This entry also fails the test above, so a second request has to wait until it is gone.
    work.insert(kNewPause, kNoticeScreen);
    // The request's value is handed to the screen before the request itself is removed below.
    work.insert(kGotElse1, work.number(kGotStuffs));
    work.insert(kGotElse2, kNoticeScreenLine);
    work.insert(kGotElse3, 1);
    work.remove(kGotStuffs);
}

// Acts on the text objects selected at the time of the call, so the caller's selection decides
// which notices are held.
void hold_item_notices(Frames& frames) {
    if (!room_entry(frames) && global(frames, kGlobalPause) <= 0) return;
    each_selected(frames.list(kTextList), [](Sprite& notice) { set_value(notice, kTextKill, item_notices_cpp::kNoticeHeld); });
}
