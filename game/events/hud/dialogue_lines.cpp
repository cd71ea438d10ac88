// Dialogue lines: a text object processed for the first time gets the
// glyph list of its dialogue table row, with the player's own keys or
// buttons in place of the button items, a box number, a button prompt, the
// row's talk commands and the speaker's portrait. Any text object takes
// this road; one whose text another routine wrote keeps it and only runs
// the rest with the commands of its line id.
//
// Frames "START" and "Level" run the same steps, except that "Direction"
// and "RobinAnim" act on every player instance in "START" and on the first
// in "Level", and that each frame converts key names through its own
// routine entry.
#include <string>
#include <string_view>

#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"
#include "input/key_bindings.h"
#include "runtime/array.h"
#include "runtime/text.h"

namespace dialogue_lines_cpp {

// Columns of a dialogue table row.
constexpr int kColumnName = 1;
constexpr int kColumnText = 2;
constexpr int kColumnCommands = 3;

constexpr char kItemSeparator[] = "|";
constexpr char kCommandSeparator[] = ",";
constexpr char kFieldSeparator[] = "\\";

// The dialogue line: the name in font 2 and colour 7 after two spaces, a
// line break, then the text in font 0 and colour 0. The name item counts
// the name's items plus 1.
constexpr char kLineStart[] = "{font02}|{dye07}|{name,";
constexpr char kNameItemEnd[] = ",}|2|2|";
constexpr char kNameEnd[] = "|{new}|{dye00}|{font00}|";

// Button items, compared on their first 10 characters. In keyboard mode an
// item with a binding shows the name of the bound key in colour 1, and the
// others a fixed text; in controller mode every one shows a glyph of font 7.
constexpr std::string_view kButtonPrefix = "{button";
constexpr std::string_view kFontPrefix = "{font";
constexpr int kButtonItemLength = 10;
constexpr int kNoBinding = -1;
struct ButtonItem {
    std::string_view item;
    int binding;
    std::string_view fixed_text;
};
constexpr ButtonItem kButtonItems[] = {
    {"{button01}", 5, ""},
    {"{button02}", 6, ""},
    {"{button03}", 4, ""},
    {"{button04}", 7, ""},
    {"{button05}", 8, ""},
    {"{button06}", kNoBinding, "{dye01}${dye00}"},
    {"{button07}", kNoBinding, "{dye01}@{dye00}"},
    {"{button08}", kNoBinding, "{dye01}<{dye00}"},
    {"{button09}", kNoBinding, "{dye01}>{dye00}"},
};
constexpr char kKeyNameStart[] = "{dye01}";
constexpr char kKeyNameEnd[] = "{dye00}";
// Controller mode: font 7 in colour 0 (the colour item has no closing
// brace; the typer reads its digits all the same), then the glyph, which
// is the item's two digits plus 2, then the line's last font item back.
constexpr char kPadGlyphStart[] = "{font07}|{dye00|";
constexpr int kPadDigitsPosition = 8;
constexpr int kPadGlyphOffset = 2;

// The button prompt of a box and the speaker's portrait.
constexpr int kPromptX = 100;
constexpr int kPromptY = 100;
constexpr char kPromptAnimation[] = "Button";
constexpr int kPortraitX = -100;
constexpr int kPortraitY = -100;
constexpr int kPortraitFrame = 30;

// Talk commands that act on the box or the player.
constexpr std::string_view kCommandWhoTalk = "whotalk";
constexpr std::string_view kCommandNewText = "newtext";
constexpr std::string_view kCommandEvent = "event";
constexpr std::string_view kCommandForceScroll = "ForceScroll";
constexpr std::string_view kCommandNoSound = "NoSound";
constexpr std::string_view kCommandDirection = "Direction";
constexpr std::string_view kCommandRobinAnim = "RobinAnim";
constexpr std::string_view kCommandButtons = "buttons";
// Talk commands on actors whose variable takes a text after its number.
constexpr std::string_view kActorAnimation = "Animation";
constexpr std::string_view kActorAnimWas = "AnimWas";
constexpr std::string_view kActorFrameTrigger = "FrameTrigger";
constexpr double kFrameTriggerPending = -1;

bool in_start_frame(const Frames& frames) { return frames.frame_index == kFrameIndexStart; }

// A cell of the dialogue table; a row or column outside the table (or no
// table at all) has none.
const Value* table_cell(Frames& frames, int line, int column) {
    const Array* table = dialogue_table(frames);
    if (table == nullptr || line < 1 || line > table->x_size || column < 1 || column > table->y_size) {
        return nullptr;
    }
    return &table->get_2d(line, column);
}

// The text of a cell: a number cell gives its decimal text; no cell, the empty text.
std::string cell_text(Frames& frames, int line, int column) {
    const Value* cell = table_cell(frames, line, column);
    return cell != nullptr ? cell->to_string() : std::string();
}

std::string field(const std::string& text, int n) { return get_token(text, n, kFieldSeparator); }

// The glyph list of row `line` into the box, and the length of everything
// before the text, where the typer finds a "{bub" tag.
void assemble_dialogue_line(Frames& frames, Sprite& box, int line) {
    const Value* name_cell = table_cell(frames, line, kColumnName);
    const std::string name_value = name_cell != nullptr ? name_cell->get_string() : std::string();
    const int name_items = count_tokens(name_value, kItemSeparator) + 1;
    const std::string prefix =
        kLineStart + int_to_string(name_items) + kNameItemEnd + cell_text(frames, line, kColumnName) + kNameEnd;
    set_string(box, kTextStrGlyphs, join_strings(prefix, cell_text(frames, line, kColumnText)));
    set_value(box, kTextBubbleAt, static_cast<double>(prefix.size()));
}

// ---------------------------------------------------------------------------
// Button substitution.

void substitute_button_item_keys(Frames& frames, const std::string& item) {
    if (get_left_chars(item, static_cast<int>(kButtonPrefix.size())) == kButtonPrefix) {
        set_global(frames, kGlobalScratch19, kButtonItemConverted);
    }
    const std::string compared = get_left_chars(item, kButtonItemLength);
    for (const ButtonItem& button : kButtonItems) {
        if (compared != button.item) {
            continue;
        }
        const std::string text = button.binding == kNoBinding
                                     ? std::string(button.fixed_text)
                                     : kKeyNameStart + to_upper_text(get_key_binding_text(button.binding)) + kKeyNameEnd;
        set_string(reference_object(frames), kReferenceStrTextSource, text);
    }
}

void substitute_button_item_pad(Frames& frames, const std::string& item, std::string& text) {
    if (get_left_chars(item, static_cast<int>(kFontPrefix.size())) == kFontPrefix) {
        global_value(frames, kGlobalValueScratch27).set_string(item);
    }
    if (get_left_chars(item, static_cast<int>(kButtonPrefix.size())) != kButtonPrefix) {
        return;
    }
    set_global(frames, kGlobalScratch19, kButtonItemPad);
    const int glyph = string_to_int(get_mid_chars(item, kPadDigitsPosition, 2)) + kPadGlyphOffset;
    text += kPadGlyphStart + int_to_string(glyph) + kItemSeparator +
            global_value(frames, kGlobalValueScratch27).to_string();
}

// Item global value kGlobalScratch37 of the box's glyph list, replaced or
// kept, onto the text being assembled (global Value kGlobalValueScratch24
// once every item is on). The items are read in order through one cursor
// and the text grows in place, so a list of any length costs its length.
void substitute_button_item(Frames& frames, TokenCursor& items, int n, std::string& text) {
    const int i = double_to_int(global(frames, kGlobalScratch37));
    const std::string item = items.token(i);
    if (global(frames, kGlobalControllerMode) == 1) {
        substitute_button_item_pad(frames, item, text);
    }
    if (global(frames, kGlobalControllerMode) == 0) {
        substitute_button_item_keys(frames, item);
    }
    if (global(frames, kGlobalScratch19) == kButtonItemConverted) {
        call_routine(frames, in_start_frame(frames) ? kTypeWholeText : kTypeWholeTextLevel);
        text += string(reference_object(frames), kReferenceStrGlyphList);
    }
    if (global(frames, kGlobalScratch19) == kButtonItemKept) {
        text += item;
    }
    if (i < n) {
        text += kItemSeparator;
    }
}

void substitute_button_items(Frames& frames, Sprite& box) {
    const std::string& glyphs = string(box, kTextStrGlyphs);
    const int n = count_tokens(glyphs, kItemSeparator);
    TokenCursor items(glyphs, kItemSeparator);
    std::string text = global_value(frames, kGlobalValueScratch24).to_string();
    for (int k = 0; k < n; ++k) {
        add_global(frames, kGlobalScratch37, 1);
        set_global(frames, kGlobalScratch19, kButtonItemKept);
        substitute_button_item(frames, items, n, text);
    }
    global_value(frames, kGlobalValueScratch24).set_string(text);
    set_string(box, kTextStrGlyphs, text);
}

// ---------------------------------------------------------------------------
// Talk commands.

// The actors kept by the command's actor id: the text variables take the
// text itself after the number the first step wrote into them.
void apply_actor_talk_command(Frames& frames, const std::string& name, const std::string& text,
                              const std::string& trigger_id) {
    ObjectList& actors = frames.list(kDemoList);
    if (name == kActorAnimation || name == kActorAnimWas) {
        each_selected_counted(frames, actors, [&](FrameObject& actor) { Demo::set_string_by_name(actor, name, text); });
    }
    if (name == kActorFrameTrigger) {
        each_selected_counted(frames, actors, [&](FrameObject& actor) {
            set_value(actor, kDemoFrameTriggerId, string_to_int(trigger_id));
        });
        each_selected_counted(frames, actors,
                          [&](FrameObject& actor) { set_value(actor, kDemoFrameTriggerDone, kFrameTriggerPending); });
    }
}

// Every player instance in frame "START", the first in frame "Level".
template <typename Fn>
void for_each_player(Frames& frames, int list, Fn&& fn) {
    if (!in_start_frame(frames)) {
        fn(first_sprite(frames, list));
        return;
    }
    each_instance(frames, list, fn);
}

// The command in global Value kGlobalValueScratch27, its fields split at "\".
void apply_talk_command(Frames& frames, Sprite& box) {
    const std::string command = global_value(frames, kGlobalValueScratch27).to_string();
    const std::string f1 = field(command, 1);
    const std::string f2 = field(command, 2);
    const std::string f3 = field(command, 3);
    const std::string f4 = field(command, 4);
    // A first field that is no number addresses the actors whose id is 0.
    select_where(frames, kDemoList, value_equals(kDemoId, string_to_int(f1)), [&] {
        each_selected_counted(frames, frames.list(kDemoList),
                              [&](FrameObject& actor) { Demo::set_value_by_name(actor, f2, string_to_int(f3)); });
        apply_actor_talk_command(frames, f2, f3, f4);
    });
    if (f1 == kCommandWhoTalk) {
        set_value(box, kTextSpeaker, string_to_int(f2));
    }
    if (f1 == kCommandNewText) {
        set_global_string(frames, kGlobalStrNewText,
                          concat_number(concat_number(command + kFieldSeparator, box.exact_x) + kFieldSeparator,
                                        box.exact_y));
    }
    if (command == kCommandEvent) {
        set_global(frames, kGlobalDialogueEvent, value(box, kTextLineId));
    }
    if (command == kCommandForceScroll) {
        set_value(box, kTextForceScroll, 1);
    }
    if (command == kCommandNoSound) {
        set_value(box, kTextNoSound, 1);
    }
    if (command == kCommandDirection) {
        for_each_player(frames, kMotherList, [](Sprite& player) {
            set_value(player, kMotherDirection, value(player, kMotherDirection) * -1);
        });
    }
    if (f1 == kCommandRobinAnim) {
        for_each_player(frames, kRobinList, [&](Sprite& robin) { robin.set_animation(f2); });
        for_each_player(frames, kRobinList, [](Sprite& robin) { robin.restart_animation(); });
    }
    add_global(frames, kGlobalCounter, 1);
}

// Command global kGlobalCounter of the line's commands (global Value
// kGlobalValueScratch24, which no command changes), read in order through
// one cursor: a line of any number of commands costs its length.
void run_talk_command(Frames& frames, Sprite& box, TokenCursor& commands) {
    global_value(frames, kGlobalValueScratch27)
        .set_string(commands.token(double_to_int(global(frames, kGlobalCounter))));
    apply_talk_command(frames, box);
}

void run_talk_commands(Frames& frames, Sprite& box) {
    if (working(frames).has(kTestTalk)) {
        return;
    }
    const std::string commands = global_value(frames, kGlobalValueScratch24).to_string();
    TokenCursor cursor(commands, kCommandSeparator);
    const int count = count_tokens(commands, kCommandSeparator);
    for (int k = 0; k < count; ++k) {
        run_talk_command(frames, box, cursor);
    }
}

// ---------------------------------------------------------------------------
// The box's prompt and portrait.

void create_button_prompt(Frames& frames, Sprite& box) {
    Sprite* prompt = create_object_220(kPromptX, kPromptY);
    frames.add_instance(prompt, layer_index_of(box));
    set_value(*prompt, kHudItemKind, kHudKindButtonPrompt);
    prompt->set_animation(kPromptAnimation);
    prompt->set_visible(false);
    set_value(*prompt, kHudItemBoxNumber, value(box, kTextId));
}

void create_speaker_portrait(Frames& frames, Sprite& box) {
    Sprite* portrait = create_Effects(kPortraitX, kPortraitY);
    frames.add_instance(portrait, layer_index_of(box));
    portrait->force_frame(kPortraitFrame);
    set_value(*portrait, kEffectsType, kEffectsTypePortrait);
    set_value(*portrait, kEffectsMoveDir, value(box, kTextId));
    set_value(*portrait, kEffectsVariable, value(box, kTextSpeaker));
    portrait->set_visible(false);
}

}  // namespace dialogue_lines_cpp

void build_dialogue_line(Frames& frames, Sprite& box) {
    using namespace dialogue_lines_cpp;
    const int line = double_to_int(value(box, kTextLineId));
    if (string(box, kTextStrGlyphs) == kTextUnbuilt) {
        assemble_dialogue_line(frames, box, line);
    }
    const std::string commands = cell_text(frames, line, kColumnCommands);
    if (get_token(commands, 1, kCommandSeparator) == kCommandButtons) {
        set_global(frames, kGlobalScratch37, 0);
        global_value(frames, kGlobalValueScratch24).set_string("");
        global_value(frames, kGlobalValueScratch27).set_string("");
        substitute_button_items(frames, box);
    }
    set_value(box, kTextItems, count_tokens(string(box, kTextStrGlyphs), kItemSeparator));
    if (value(box, kTextId) == 0) {
        add_global(frames, kGlobalIdCounter, 1);
        set_value(box, kTextId, global(frames, kGlobalIdCounter));
    }
    if (value(box, kTextId) >= 0) {
        create_button_prompt(frames, box);
    }
    set_value(box, kTextState, kTextStateTyping);
    if (commands.size() > 1) {
        set_global(frames, kGlobalCounter, 1);
        if (const Value* cell = table_cell(frames, line, kColumnCommands)) {
            global_value(frames, kGlobalValueScratch24).assign(*cell);
        }
        run_talk_commands(frames, box);
    }
    const Store work = working(frames);
    if (work.has(kPowerupMenuWhotalk) && value(box, kTextQuestion) == 0 && value(box, kTextCloseCountdown) == 0) {
        set_value(box, kTextSpeaker, double_to_int(work.number(kPowerupMenuWhotalk)));
    }
    if (value(box, kTextSpeaker) > 0 && value(box, kTextSpeaker) != kSpeakerWithoutPortrait) {
        create_speaker_portrait(frames, box);
    }
}
