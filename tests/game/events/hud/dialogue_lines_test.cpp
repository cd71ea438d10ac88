/*
 * Checks how build_dialogue_line turns a row of the dialogue table into a box ready for typing. A
 * row holds a name, a text and a column of commands: the first two become the box's glyph list
 * behind a prefix of tags, and the commands set values on the box, the globals or the actors.
 * Building also numbers the box, makes its button prompt and the speaker's portrait, and replaces
 * button items with key names or controller glyphs. Tests place a box by its line number and read
 * back these results.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/events/rooms/rooms.h"
#include "hud_test_support.h"
#include "input/key_bindings.h"
#include "input/language_screen.h"

namespace dialogue_lines_test {

using hud_test::HudFixture;
using level_frame::logged;
using hud_test::Row;

// The lines of the tests' dialogue tables hold plain letters after this.
constexpr char kPrefixOfAB[] = "{font02}|{dye07}|{name,3,}|2|2|34|35|{new}|{dye00}|{font00}|";

class DialogueLinesTest : public HudFixture {
protected:
    // The key bindings are global to the program, so they are saved here and put back in the
    // destructor; a test that rebinds keys would otherwise change the ones run after it.
    DialogueLinesTest() { saved_bindings = key_bindings; }
    ~DialogueLinesTest() override { key_bindings = saved_bindings; }

    // Places a box that knows nothing but its line number and does not build it, so a test can
    // still set a text, a number or a question before the build.
    Sprite& box(double line) {
        Sprite& text = place(kTextList, 0, 0, kLayerHud);
        set_value(text, kTextLineId, line);
        return text;
    }
    // A box on the only row, whose name is A B, with this text and these commands.
    Sprite& build_row(const std::string& text, const std::string& commands) {
        set_rows({{"34|35", text, commands}});
        Sprite& b = box(1);
        build_dialogue_line(frames, b);
        return b;
    }
    std::vector<Sprite*> hud_items_of_kind(double kind) {
        std::vector<Sprite*> out;
        for (Sprite* item : instances(kHudItemList)) {
            if (value(*item, kHudItemKind) == kind) out.push_back(item);
        }
        return out;
    }

    std::array<int, kKeyBindingCount> saved_bindings{};
};

TEST_F(DialogueLinesTest, LinesComeFromTheTableOfEitherLanguage) {
    // The language switch only changes the path the table is read from.
    std::filesystem::create_directories("data");
    // The second row has a number in its name cell, to check that such a cell is read as the text
    // "7".
    scratch::write_bytes("data/dia", hud_test::dialogue_table_file({
                                         {"34|35", "41|74|1", ""},
                                         {7.0, "34", ""},
                                     }));
    scratch::write_bytes("data/diager", hud_test::dialogue_table_file({
                                            {"46|148|77|77|70|83", "115|83|72|70|83", ""},
                                            {"", "", ""},
                                        }));
    struct Case {
        const char* path;
        double line;
        std::string prefix;
        std::string text;
        double items;
    };
    const std::string empty_name = "{font02}|{dye07}|{name,2,}|2|2||{new}|{dye00}|{font00}|";
    const Case cases[] = {
        {"data\\dia", 1, kPrefixOfAB, "41|74|1", 13},
        {"data\\dia", 1.9, kPrefixOfAB, "41|74|1", 13},
        // A number cell gives its text, and counts as no name items.
        {"data\\dia", 2, "{font02}|{dye07}|{name,2,}|2|2|7|{new}|{dye00}|{font00}|", "34", 10},
        {"data\\dia", 3, empty_name, "", 10},
        {"data\\dia", 0, empty_name, "", 10},
        {"data\\dia", -1, empty_name, "", 10},
        {"data\\diager", 1, "{font02}|{dye07}|{name,7,}|2|2|46|148|77|77|70|83|{new}|{dye00}|{font00}|",
         "115|83|72|70|83", 19},
        {"data\\diager", 2, empty_name, "", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " line " << c.line);
        // Each case loads the table again, so a line of one language cannot be left over in the
        // other.
        logged([&] { table->load(c.path, kMaxDialogueTableBytes); });
        Sprite& b = box(c.line);
        build_dialogue_line(frames, b);
        EXPECT_EQ(string(b, kTextStrGlyphs), c.prefix + c.text);
        // The text begins right after the prefix, so the bubble's start is the prefix length in
        // characters, not in items.
        EXPECT_EQ(value(b, kTextBubbleAt), static_cast<double>(c.prefix.size()));
        EXPECT_EQ(value(b, kTextItems), c.items);
        EXPECT_EQ(value(b, kTextState), kTextStateTyping);
    }
}

TEST_F(DialogueLinesTest, ABoxGetsANumberAndAButtonPromptWhateverItsText) {
    set_rows({{"34|35", "41", ""}});
    // New numbers are the counter plus one: from 40 the first two boxes get 41 and 42. The boxes
    // that come with 7 and -134 keep theirs and leave the counter alone.
    set_global(frames, kGlobalIdCounter, 40);
    Sprite& first = box(1);
    Sprite& written = box(1);
    set_string(written, kTextStrGlyphs, "{font03}|52|53");
    Sprite& numbered = box(1);
    set_value(numbered, kTextId, 7);
    Sprite& unnumbered = box(1);
    set_value(unnumbered, kTextId, -134);
    for (Sprite* b : {&first, &written, &numbered, &unnumbered}) build_dialogue_line(frames, *b);

    EXPECT_EQ(value(first, kTextId), 41.0);
    EXPECT_EQ(value(written, kTextId), 42.0);
    EXPECT_EQ(global(frames, kGlobalIdCounter), 42.0);
    EXPECT_EQ(value(numbered, kTextId), 7.0);
    EXPECT_EQ(string(written, kTextStrGlyphs), "{font03}|52|53") << "a text another routine wrote is kept";
    // No prefix is put before a text that was already there, so the count is that of its own three
    // parts.
    EXPECT_EQ(value(written, kTextItems), 3.0);
    EXPECT_EQ(value(written, kTextState), kTextStateTyping);

    std::vector<double> prompted;
    // The prompts are collected in list order, which is the order in which the boxes were built.
    for (Sprite* prompt : hud_items_of_kind(kHudKindButtonPrompt)) {
        prompted.push_back(value(*prompt, kHudItemBoxNumber));
        EXPECT_EQ(prompt->get_x(), 100);
        EXPECT_EQ(prompt->get_y(), 100);
        EXPECT_EQ(prompt->layer->index, kLayerHud);
        EXPECT_FALSE(prompt->is_visible());
    }
    EXPECT_EQ(prompted, (std::vector<double>{41, 42, 7})) << "no prompt for a negative box number";
}

TEST_F(DialogueLinesTest, KeyboardButtonsBecomeTheBoundKeysNamesInCapitals) {
    frames.frame_index = kFrameIndexStart;
    set_global(frames, kGlobalControllerMode, 0);
    struct Case {
        const char* item;
        int binding;
        int key;
        const char* glyphs;
    };
    // Capitals and digits map to their character code less 31: 'x' is shown as X, 88 - 31 = 57,
    // and the digit 5 as 53 - 31 = 22. A space is 2. Buttons 1 to 5 look up the bindings 5, 6, 4,
    // 7 and 8, not in order; buttons 6 to 9 have fixed glyphs, marked here by a binding of -1.
    const Case cases[] = {
        {"{button01}", 5, 'x', "{dye01}|57|{dye00}"},
        {"{button02}", 6, 0x4000004B, "{dye01}|49|34|40|38|2|54|49|{dye00}"},  // "Page up"
        {"{button03}", 4, 13, "{dye01}|51|38|53|54|51|47|{dye00}"},           // "Return"
        {"{button04}", 7, 5000, "{dye01}|44|38|58|2|22|17|17|17|{dye00}"},    // no name: "Key 5000"
        {"{button05}", 8, 'v', "{dye01}|55|{dye00}"},
        {"{button06}", -1, 0, "{dye01}|5|{dye00}"},
        {"{button07}", -1, 0, "{dye01}|33|{dye00}"},
        {"{button08}", -1, 0, "{dye01}|29|{dye00}"},
        {"{button09}", -1, 0, "{dye01}|31|{dye00}"},
        {"{button01}}", 5, 'q', "{dye01}|50|{dye00}"},  // compared on 10 characters
        // An unknown button converts whatever the source text held before.
        {"{button99}", -1, 0, "59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        if (c.binding >= 0) key_bindings[static_cast<std::size_t>(c.binding)] = c.key;
        // A known leftover in the conversion's source text. The unknown button shows it as 59,
        // which is Z, 90 - 31; for the other buttons the key's name must have replaced it.
        set_string(reference_object(frames), kReferenceStrTextSource, "Z");
        // Set to something other than 0, so that the check after the build can tell that the call
        // cleared it.
        frames.params.count = 3;
        Sprite& b = build_row(std::string("34|") + c.item + "|35", "buttons");
        EXPECT_EQ(string(b, kTextStrGlyphs), std::string(kPrefixOfAB) + "34|" + c.glyphs + "|35");
        EXPECT_EQ(frames.params.count, 0) << "the conversion is called with no parameters";
    }
}

TEST_F(DialogueLinesTest, ButtonsAreReplacedOnlyWhenTheCommandsStartWithButtons) {
    frames.frame_index = kFrameIndexStart;
    set_global(frames, kGlobalControllerMode, 0);
    key_bindings[5] = 'x';
    struct Case {
        const char* commands;
        const char* glyphs;
    };
    // The first command has to be exactly "buttons", capitals included. Further commands may
    // follow it, but the word in second place or with a digit after it leaves the item as it was.
    const Case cases[] = {
        {"buttons", "{dye01}|57|{dye00}"},
        {"buttons,NoSound", "{dye01}|57|{dye00}"},
        {"", "{button01}"},
        {"NoSound,buttons", "{button01}"},
        {"Buttons", "{button01}"},
        {"buttons2", "{button01}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        Sprite& b = build_row("{button01}", c.commands);
        EXPECT_EQ(string(b, kTextStrGlyphs), std::string(kPrefixOfAB) + c.glyphs);
    }
}

TEST_F(DialogueLinesTest, ControllerButtonsBecomeGlyphsOfFontSevenFollowedByTheLinesLastFont) {
    frames.frame_index = kFrameIndexStart;
    set_global(frames, kGlobalControllerMode, 1);
    struct Case {
        const char* text;
        const char* glyphs;
    };
    // The line's own prefix ends in font 0, so that is the font a button
    // restores unless the text chose another before it.
    const Case cases[] = {
        {"{font04}|34|{button03}|35", "{font04}|34|{font07}|{dye00|5|{font04}|35"},
        {"34|{button03}", "34|{font07}|{dye00|5|{font00}"},
        {"{button09}|{font01}|{button01}", "{font07}|{dye00|11|{font00}|{font01}|{font07}|{dye00|3|{font01}"},
        {"{button77}", "{font07}|{dye00|79|{font00}"},
    };
    // One button item becomes four: font 7, a dye tag, the button's number plus 2, and the font to
    // go back to. Button 3 gives 5 and button 77 gives 79. In the third case the first button goes
    // back to font 0 and the second to font 1, because the font tag between them counts for what
    // follows it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sprite& b = build_row(c.text, "buttons");
        EXPECT_EQ(string(b, kTextStrGlyphs), std::string(kPrefixOfAB) + c.glyphs);
        // The item count is taken after the replacement; a count from before would stop the typing
        // three items short for each button.
        EXPECT_EQ(value(b, kTextItems), static_cast<double>(count_tokens(string(b, kTextStrGlyphs), "|")));
    }
    // A list written by another routine, with no font item before the
    // button, gets an empty item in its place.
    set_rows({{"", "", "buttons"}});
    // This box has its own text, so the row serves only to supply the "buttons" command, and no
    // prefix brings in a font tag.
    Sprite& written = box(1);
    set_string(written, kTextStrGlyphs, "34|{button03}");
    // A controller button is written in place: the text conversion, which
    // would turn this source into "59", does not run.
    set_string(reference_object(frames), kReferenceStrTextSource, "Z");
    set_string(reference_object(frames), kReferenceStrGlyphList, "kept");
    build_dialogue_line(frames, written);
    EXPECT_EQ(string(written, kTextStrGlyphs), "34|{font07}|{dye00|5|");
    // The five are 34, the font tag, the dye tag, the glyph and the empty part after the last bar.
    EXPECT_EQ(value(written, kTextItems), 5.0);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrGlyphList), "kept");
}

TEST_F(DialogueLinesTest, InFrameLevelKeyNamesGoThroughItsOwnConversionEntry) {
    frames.frame_index = kFrameIndexLevel;
    set_global(frames, kGlobalControllerMode, 0);
    key_bindings[5] = 'x';
    // Level's entry is gated by Level's shared-routine flag, not START's.
    set_flag(frames, StartFlag::kSharedRoutines, false);
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    frames.params.count = 3;
    // The two buttons cover both sources, a bound key and a fixed glyph, and both have to pass
    // through Level's entry.
    Sprite& b = build_row("{button01}|34|{button06}", "buttons");
    EXPECT_EQ(string(b, kTextStrGlyphs), std::string(kPrefixOfAB) + "{dye01}|57|{dye00}|34|{dye01}|5|{dye00}");
    EXPECT_EQ(frames.params.count, 0) << "the conversion is called with no parameters";

    // With Level's flag clear the entry converts nothing: each button takes
    // whatever glyph list the reference object already held.
    set_flag(frames, StartFlag::kSharedRoutines, true);
    set_flag(frames, LevelFlag::kSharedRoutines, false);
    set_string(reference_object(frames), kReferenceStrGlyphList, "kept");
    Sprite& closed = build_row("{button01}|34|{button06}", "buttons");
    EXPECT_EQ(string(closed, kTextStrGlyphs), std::string(kPrefixOfAB) + "kept|34|kept");
}

// ---------------------------------------------------------------------------
// Talk commands.

TEST_F(DialogueLinesTest, TalkCommandsActOnTheBoxAndTheGlobals) {
    struct Case {
        const char* commands;
        double speaker;
        double no_sound;
        double force_scroll;
        double event_line;
        const char* new_text;
        double commands_run;  // the command counter after the loop
    };
    // The counter ends one past the number of commands, and an empty command counts:
    // "whotalk\6,NoSound,,event" has four, so it ends at 5. NoSound and event are matched whole,
    // so a field after them stops them from working, while whotalk ignores a field it does not
    // need.
    const Case cases[] = {
        {"whotalk\\5", 5, 0, 0, -1, "", 2},
        {"whotalk\\5\\x", 5, 0, 0, -1, "", 2},
        {"NoSound", 0, 1, 0, -1, "", 2},
        {"NoSound\\1", 0, 0, 0, -1, "", 2},
        {"ForceScroll", 0, 0, 1, -1, "", 2},
        {"event", 0, 0, 0, 1, "", 2},
        {"event\\1", 0, 0, 0, -1, "", 2},
        {"newtext\\12\\30\\-40", 0, 0, 0, -1, "newtext\\12\\30\\-40\\160.5\\-75.25", 2},
        {"whotalk\\6,NoSound,,event", 6, 1, 0, 1, "", 5},
        // A one-character column holds no commands.
        {"e", 0, 0, 0, -1, "", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        set_global(frames, kGlobalDialogueEvent, -1);
        // A value no case reaches by counting, so finding 9 again shows that the command loop did
        // not run.
        set_global(frames, kGlobalCounter, 9);
        set_global_string(frames, kGlobalStrNewText, "");
        set_rows({{"34|35", "41", c.commands}});
        Sprite& b = box(1);
        // Newtext adds the box's position to the command it stores, and the fractions show that
        // the position is written unrounded.
        b.set_position(160.5, -75.25);
        logged([&] { build_dialogue_line(frames, b); });
        EXPECT_EQ(value(b, kTextSpeaker), c.speaker);
        EXPECT_EQ(value(b, kTextNoSound), c.no_sound);
        EXPECT_EQ(value(b, kTextForceScroll), c.force_scroll);
        EXPECT_EQ(global(frames, kGlobalDialogueEvent), c.event_line);
        EXPECT_EQ(global_string(frames, kGlobalStrNewText), c.new_text);
        EXPECT_EQ(global(frames, kGlobalCounter), c.commands_run);
    }
}

TEST_F(DialogueLinesTest, NoCommandRunsWhileTalkIsBeingTested) {
    // The presence of the key is what counts: its value is 0 and the commands are still skipped.
    frames.working().insert_double("testtalk", 0);
    Sprite& b = build_row("41", "whotalk\\5,NoSound");
    EXPECT_EQ(value(b, kTextSpeaker), 0.0);
    EXPECT_EQ(value(b, kTextNoSound), 0.0);
}

TEST_F(DialogueLinesTest, ActorCommandsSetTheVariablesOfEveryActorWithTheId) {
    Sprite& actor = place(kDemoList);
    Sprite& twin = place(kDemoList);
    Sprite& other = place(kDemoList);
    // Two actors share the id 3 and a third has 4, to show that a command reaches each actor with
    // the id and passes over the rest.
    for (Sprite* a : {&actor, &twin}) set_value(*a, kDemoId, 3);
    set_value(other, kDemoId, 4);
    // The caller's selection of actors comes back.
    frames.list(kDemoList).select_none();

    const std::string log = logged([&] {
        // An actor command is an id, a variable's name and a value. FrameTrigger takes one field
        // more, the trigger's id, and also sets the done mark to -1. The unknown name at the end
        // is logged and does not undo the commands before it.
        build_row("41", "3\\MoveX\\7,3\\Animation\\Walk,3\\AnimWas\\Run,3\\FrameTrigger\\4\\9,3\\bogus\\1");
    });
    for (Sprite* a : {&actor, &twin}) {
        EXPECT_EQ(value(*a, kDemoMoveX), 7.0);
        EXPECT_EQ(string(*a, kDemoStrAnimation), "Walk") << "the text replaces the number's text";
        EXPECT_EQ(string(*a, kDemoStrAnimWas), "Run");
        EXPECT_EQ(value(*a, kDemoFrameTrigger), 4.0);
        EXPECT_EQ(value(*a, kDemoFrameTriggerId), 9.0);
        EXPECT_EQ(value(*a, kDemoFrameTriggerDone), -1.0);
    }
    EXPECT_EQ(value(other, kDemoMoveX), 0.0);
    EXPECT_NE(string(other, kDemoStrAnimation), "Walk");
    const std::string miss = "Could not find variable name bogus for obj Demo and type Value\n";
    EXPECT_EQ(log, miss + miss) << "once for each actor";
    // The commands select actors to find them, so the empty selection made above has to be
    // restored once they have run.
    EXPECT_EQ(frames.list(kDemoList).selected_count(), 0);
}

TEST_F(DialogueLinesTest, ACommandWhoseFirstFieldIsNoNumberAddressesTheActorsWithIdZero) {
    // An actor just placed has the id 0, and "whotalk" read as a number is 0 too. So the command
    // that sets the speaker is also tried on this actor, with "5" as the variable's name.
    place(kDemoList);
    const std::string log = logged([&] { build_row("41", "whotalk\\5"); });
    EXPECT_EQ(log, "Could not find variable name 5 for obj Demo and type Value\n");
}

TEST_F(DialogueLinesTest, DirectionTurnsEveryPlayerInStartAndTheFirstInLevel) {
    Sprite& first = player_controller(frames);
    Sprite& second = place(kMotherList);
    struct Case {
        int frame;
        double first;
        double second;
    };
    const Case cases[] = {{kFrameIndexStart, -1, 1}, {kFrameIndexLevel, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        frames.frame_index = c.frame;
        // The two directions start opposite and the command reverses the sign. The first goes from
        // 1 to -1 in both frames; the second goes from -1 to 1 in START and keeps its -1 in Level.
        set_value(first, kMotherDirection, 1);
        set_value(second, kMotherDirection, -1);
        build_row("41", "Direction");
        EXPECT_EQ(value(first, kMotherDirection), -1.0);
        EXPECT_EQ(value(second, kMotherDirection), c.frame == kFrameIndexStart ? 1.0 : -1.0);
    }
}

// ---------------------------------------------------------------------------
// The speaker's portrait.

TEST_F(DialogueLinesTest, ASpeakerGetsAPortraitLinkedToTheBox) {
    struct Case {
        const char* commands;
        bool portrait;
    };
    const Case cases[] = {{"whotalk\\5", true}, {"whotalk\\825", false}, {"whotalk\\0", false},
                          {"whotalk\\-3", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        // Portraits of the case before are cleared out, since the count below takes in the whole
        // effects list.
        for (Sprite* e : instances(kEffectsList)) e->destroy();
        frames.process_destroy_queue();
        Sprite& b = build_row("41", c.commands);
        const std::vector<Sprite*> portraits = instances(kEffectsList);
        ASSERT_EQ(portraits.size(), c.portrait ? 1u : 0u);
        if (!c.portrait) continue;
        const Sprite& portrait = *portraits[0];
        EXPECT_EQ(value(portrait, kEffectsType), 5.0);
        // The portrait is tied to its box through this value, which holds the box's number, while
        // the speaker's number is both its type and its variable. It starts hidden and outside the
        // view.
        EXPECT_EQ(value(portrait, kEffectsMoveDir), value(b, kTextId));
        EXPECT_EQ(value(portrait, kEffectsVariable), 5.0);
        EXPECT_EQ(portrait.get_x(), -100);
        EXPECT_EQ(portrait.get_y(), -100);
        EXPECT_EQ(portrait.layer->index, kLayerHud);
        EXPECT_FALSE(portrait.is_visible());
    }
}

TEST_F(DialogueLinesTest, ThePowerUpMenuNamesTheSpeakerOfBoxesThatAskAndCloseNothing) {
    // The fraction is dropped, so a stored 12.7 names speaker 12.
    frames.working().insert_double("powerup_menu_whotalk", 12.7);
    struct Case {
        double question;
        double close;
        double speaker;
    };
    // Either a question or a close countdown is enough to keep the menu's speaker away, and the
    // box's speaker then stays 0.
    const Case cases[] = {{0, 0, 12}, {3, 0, 0}, {0, 25, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.question << " " << c.close);
        set_rows({{"34|35", "41", ""}});
        Sprite& b = box(1);
        set_value(b, kTextQuestion, c.question);
        set_value(b, kTextCloseCountdown, c.close);
        build_dialogue_line(frames, b);
        EXPECT_EQ(value(b, kTextSpeaker), c.speaker);
    }
}

}  // namespace dialogue_lines_test
