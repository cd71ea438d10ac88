#pragma once
// Frame "Level" as text and HUD code finds it: the shared Level frame
// entered (layers, the initial instances with the reference object, the
// text cursor and the input object, the game's starting globals, the five
// stores, a tick of 1/60 s), every START group open, a dialogue table, and
// letter and digit sprites with the frames the typer shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "assets/image.h"
#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "audio/voice.h"
#include "game/definitions/creators.h"
#include "game/definitions/frame_classes.h"
#include "game/events/level_dispatch/level_setup.h"
#include "game/definitions/object_content.h"
#include "game/definitions/object_type_table.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object174.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object261.h"
#include "game/definitions/values/object34.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object220.h"
#include "game/events/hud/hud.h"
#include "game/events/menus/menus.h"
#include "game/events/level/level.h"
#include "runtime/array.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"
#include "runtime/text.h"
#include "runtime/tick.h"
#include "tests/support/level_frame.h"
#include "tests/support/level_stores.h"
#include "tests/support/scratch_files.h"

namespace hud_test {

// Letters (Object163) of fonts 0 to 2 and digits (Object34) of fonts 0 and
// 1 with every frame the typer and the digit drawer ask for.
inline Animation text_animation(const std::string& name, int frames) {
    return level_frame::placeholder_animation(name, frames, 60, 1);
}

// The menu items' placeholder animation, and the button prompt of the
// dialogue boxes.
inline std::vector<Animation> menu_item_animations() {
    std::vector<Animation> animations = placeholder_content(object_type(kHudItemList)).animations;
    animations.push_back(text_animation("Button", 1));
    return animations;
}

// A dialogue table row is a line: its name, text and talk-command cells,
// each a text or a number.
using Cell = std::variant<double, std::string>;
struct Row {
    Cell name;
    Cell text;
    Cell commands;
};

class HudFixture : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    HudFixture() {
        enter_level({
            {kLetterList, {text_animation("0", 155), text_animation("1", 155), text_animation("2", 95)}},
            {kDigitList, {text_animation("0", 12), text_animation("1", 12)}},
            {kHudItemList, menu_item_animations()},
        });
        frames.start_group_flags.fill(1);
        table = static_cast<Array*>(create_object_by_id(kDialogueTableList, 0, 0));
        frames.place_instance(table, frames.layer(10));
    }

    // The dialogue table holds these rows, line 1 first.
    void set_rows(const std::vector<Row>& rows) {
        table->resize(static_cast<unsigned>(rows.size()), 3, 1);
        for (int line = 1; line <= static_cast<int>(rows.size()); ++line) {
            const Row& row = rows[static_cast<std::size_t>(line - 1)];
            int column = 1;
            for (const Cell* cell : {&row.name, &row.text, &row.commands}) {
                if (const double* d = std::get_if<double>(cell)) {
                    table->set_double_2d(line, column, *d);
                } else {
                    table->set_string_2d(line, column, std::get<std::string>(*cell));
                }
                ++column;
            }
        }
    }

    // The instances of a list, of the kind its type makes, in list order,
    // once new ones have joined.
    template <typename Kind = Sprite>
    std::vector<Kind*> instances(int type) {
        frames.commit_new_instances();
        std::vector<Kind*> out;
        ObjectList& list = frames.list(type);
        for (int i = 1; i < list.count(); ++i) out.push_back(static_cast<Kind*>(list.instance(i)));
        return out;
    }
    // Those of them not destroyed that `keep` takes.
    template <typename Kind = Sprite, typename Keep>
    std::vector<Kind*> live(int type, Keep keep) {
        std::vector<Kind*> out;
        for (Kind* o : instances<Kind>(type)) {
            if (!is_destroyed(*o) && keep(*o)) out.push_back(o);
        }
        return out;
    }

    Array* table = nullptr;
};

// ---------------------------------------------------------------------------
// Dialogue table files.

// The "ARR1.0" file of a table whose cell (line, column) holds rows[line - 1].
inline std::string dialogue_table_file(const std::vector<Row>& rows) {
    auto cell_bytes = [](const Cell& cell) {
        std::string out = scratch::u32(1);
        if (const double* d = std::get_if<double>(&cell)) {
            return out + scratch::u32(1) + scratch::f64(*d);
        }
        return out + scratch::u32(2) + scratch::text(std::get<std::string>(cell));
    };
    std::string out = "ARR1.0" + scratch::u32(static_cast<std::uint32_t>(rows.size()));
    for (const Row& row : rows) {
        out += scratch::u32(3) + cell_bytes(row.name) + cell_bytes(row.text) + cell_bytes(row.commands);
    }
    return out;
}

}  // namespace hud_test

// ---------------------------------------------------------------------------
// The steps a frame's HUD root runs around the dialogue box, as the Level
// root runs them (the START root the same with its own flags and box
// group), and the sound requests it took: each tick of a dialogue test is a
// destroy pass, these steps, and the commit of what they made.

namespace hud_test {

struct DialogueRoot {
    bool start_frame = false;
    std::vector<double> sounds;  // the dialogue sound requests played, in order

    void tick(Frames& frames) {
        frames.process_destroy_queue();
        frames.commit_new_instances();
        run(frames);
        frames.commit_new_instances();
        ++frames.loop_count;
        frames.frame_time += frame_delta;
    }

    void run(Frames& frames) {
        ObjectList& texts = frames.list(kTextList);
        if (global(frames, kGlobalRoomStarted) == 0) {
            each_instance(frames, kTextList, [](Sprite& box) {
                if (value(box, kTextSceneBound) != 1) return;
                set_value(box, kTextCloseCountdown, 10);
                set_value(box, kTextHiddenLetters, 2);
                set_value(box, kTextNextLine, 0);
                set_value(box, kTextNoSound, 1);
            });
        }
        if (global(frames, kGlobalAnswer) > -1) apply_question_answer(frames);
        Sprite& helper = input_helper(frames);
        if (value(helper, kInputHelperLock) > 0) add_value(helper, kInputHelperLock, -sixtieths());
        set_global(frames, kGlobalDialogueEvent, 0);
        const bool any_text = !texts.empty();
        const bool any_letter = !frames.list(kLetterList).empty();
        if (start_frame) {
            set_flag(frames, StartFlag::kDialogueBox, any_text);
            set_flag(frames, StartFlag::kLetters, any_letter);
        } else {
            set_flag(frames, LevelFlag::kDialogueBox, any_text);
            set_flag(frames, LevelFlag::kLetters, any_letter);
        }
        set_global(frames, kGlobalScratch3, 0);
        each_instance(frames, kTextList, [&](Sprite& box) {
            if (value(box, kTextState) != kTextStateTyping) return;
            set_global(frames, kGlobalScratch3, 1);
            set_value(box, kTextWait, 0);
        });
        if (global(frames, kGlobalScratch3) == 0) {
            each_instance(frames, kTextList, [](Sprite& box) {
                if (value(box, kTextQueued) == 1 && value(box, kTextWait) > 0) add_value(box, kTextWait, -1);
            });
            if (texts.instance_count() > 1) {
                each_instance_counted(frames, kTextList, [&](Sprite& box) { number_object_once(frames, box); });
            }
        }
        if (start_frame) {
            if (flag(frames, StartFlag::kDialogueBox)) update_dialogue_box_start(frames);
            if (flag(frames, StartFlag::kLetters)) update_object163_timers(frames);
        } else {
            if (flag(frames, LevelFlag::kDialogueBox)) update_dialogue_box(frames);
            if (flag(frames, LevelFlag::kLetters)) update_object163_timers(frames);
        }
        each_instance(frames, kTextList, [&](Sprite& box) { position_nine_slice_panels(frames, box); });
        each_instance<NineSlice>(frames, kPanelList, [](NineSlice& panel) {
            if (value(panel, kPanelClosing) < 1) return;
            const double t = frame_delta;
            const double s = time_scale;
            panel.set_width(double_to_int(panel.width - panel.width * t * 10 / s - t * 150 / s));
            panel.set_height(double_to_int(panel.height - panel.height * t * 10 / s - t * 150 / s));
        });
        destroy_collapsed_panels(frames);
        if (global(frames, kGlobalDeveloperMode) == 1) update_object88_links(frames);
        if (global(frames, kGlobalPause) != 0) set_value(helper, kInputHelperDialogueSound, 0);
        if (value(helper, kInputHelperDialogueSound) != 0) {
            sounds.push_back(value(helper, kInputHelperDialogueSound));
            set_value(helper, kInputHelperDialogueSound, 0);
        }
    }
};

// A HUD fixture whose ticks run the dialogue root, with boxes opened as
// events open them and confirm pressed for one tick.
class DialogueFixture : public HudFixture {
protected:
    // A box as events open one: made on the HUD layer with its line id.
    Sprite& open_box(double line, int x = 300, int y = 200) {
        Sprite* box = create_object_88(x, y);
        frames.add_instance(box, kLayerHud);
        set_value(*box, kTextLineId, line);
        return *box;
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) root.tick(frames);
    }
    // Confirm goes down in one tick.
    void confirm() {
        set_value(input_helper(frames), kInputHelperConfirmRamp, 1);
        tick();
        set_value(input_helper(frames), kInputHelperConfirmRamp, 0);
    }

    DialogueRoot root;
};

}  // namespace hud_test

// ---------------------------------------------------------------------------
// The HUD group's head run tick by tick, for the pieces it hands items to.

namespace hud_test {

// The HUD head's tick over a Level frame whose HUD items have a 32-pixel
// image in each animation the notices ask for.
class HudHeadFixture : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    HudHeadFixture() {
        const auto anim = [](const char* name) { return level_frame::placeholder_animation(name, 30, 0, 1); };
        enter_level({{kHudItemList, {anim("Default"), anim("Checkpoint2"), anim("Enemies"), anim("Faces"), anim("Faces2"), anim("Menu")}},
                     {kLetterList, {anim("0")}}});
        set_global(frames, kGlobalPause, 0);
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        working(frames).insert(kWaitArea, 0);
        area("3");
    }
    void area(const std::string& text) { set_global_string(frames, kGlobalStrStatusText, text); }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames.process_destroy_queue();
            frames.commit_new_instances();
            update_hud(frames);
            frames.commit_new_instances();
        }
    }
    template <typename T = Sprite>
    std::vector<T*> live(int list, int k, double x) {
        frames.commit_new_instances();
        std::vector<T*> out;
        ObjectList& objects = frames.list(list);
        for (int i = 1; i < objects.count(); ++i) {
            auto* o = static_cast<T*>(objects.instance(i));
            if (!is_destroyed(*o) && value(*o, k) == x) out.push_back(o);
        }
        return out;
    }
    std::vector<Sprite*> banner_texts() { return live(kTextList, kTextId, -666); }
    std::vector<Sprite*> banner_bars() { return live(kEffectsList, kEffectsType, -313131); }
    Sprite& item(double kind) {
        Sprite& s = spawn_at(frames, create_object_220, 0, 0, kLayerHud);
        set_value(s, kHudItemKind, kind);
        frames.commit_new_instances();
        return s;
    }
    Sprite& text(double id) {
        Sprite& s = spawn_at(frames, create_object_88, 0, 0, kLayerHud);
        set_value(s, kTextId, id);
        frames.commit_new_instances();
        return s;
    }
    void scene(bool on) { set_value(player_controller(frames), kMotherCutscene, on ? 1 : 0); }
};

}  // namespace hud_test
