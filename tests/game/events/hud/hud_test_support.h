#pragma once
// Frame "Level" as text and HUD code finds it: the Level set-up (layers,
// the initial instances with the reference object, the text cursor and the
// input object), the game's starting globals, the five stores, a dialogue
// table, a tick length of 1/60 s, letter and digit sprites with the frames
// the typer shows, and a sound bank of silent sounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "audio/voice.h"
#include "game/definitions/creators.h"
#include "game/definitions/frame_classes.h"
#include "game/definitions/level_setup.h"
#include "game/definitions/object_content.h"
#include "game/definitions/object_type_table.h"
#include "game/events/hud/hud.h"
#include "game/events/level/level.h"
#include "runtime/array.h"
#include "runtime/game_manager.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"
#include "runtime/text.h"
#include "tests/support/level_stores.h"
#include "tests/support/scratch_files.h"

namespace hud_test {

inline constexpr int kDialogueTableType = 261;
inline constexpr int kTextObjectType = 88;
inline constexpr int kNumberDisplayType = 35;
inline constexpr int kHudItemType = 220;

// Letters (Object163) of fonts 0 to 2 and digits (Object34) of fonts 0 and
// 1 with every frame the typer and the digit drawer ask for, each frame a
// 32 by 32 placeholder; every other type its placeholder. The lists' set-up
// loads the content file, so each fixture installs this after it.
inline void install_text_content() {
    auto animation = [](const std::string& name, int frames) {
        AnimationDirection direction;
        direction.speed = 60;
        direction.loops = 1;
        direction.frames.assign(static_cast<std::size_t>(frames), AnimationFrame{kPlaceholderImageId, 1.0f});
        Animation a;
        a.name = name;
        a.directions.push_back(std::move(direction));
        return a;
    };
    auto table = std::make_unique<ObjectContentTable>();
    for (const ObjectType& type : kObjectTypes) {
        (*table)[static_cast<std::size_t>(type.id)] = placeholder_content(type);
    }
    (*table)[type_list("Object163")].animations = {animation("0", 155), animation("1", 155), animation("2", 95)};
    (*table)[type_list("Object34")].animations = {animation("0", 12), animation("1", 12)};
    install_object_content(std::move(table));
}

// Sounds that make silent voices, so that the audio manager's channels show
// what a routine asked for.
class SilentSound : public Sound {
public:
    using Sound::Sound;
    Voice* create_voice() override { return new Voice(); }
};

class SilentSoundBank {
public:
    SilentSoundBank() { reset_channels(); }
    ~SilentSoundBank() {
        reset_channels();
        for (const auto& sound : sounds_) AudioManager::sounds[sound->index] = nullptr;
    }
    SilentSoundBank(const SilentSoundBank&) = delete;
    SilentSoundBank& operator=(const SilentSoundBank&) = delete;

    // Sound number n, counted from 1.
    void add_sound(int number) {
        sounds_.push_back(std::make_unique<SilentSound>(number - 1));
        AudioManager::sounds[number - 1] = sounds_.back().get();
    }
    static void reset_channels() {
        AudioManager::stop_all();
        for (Channel& channel : AudioManager::channels) channel = Channel{};
        steal_index = 0;
    }
    // The channel that last started sound number n, -1 when none did.
    static int channel_of(int number) {
        for (int c = 0; c < kChannelCount; ++c) {
            const Channel& channel = AudioManager::channels[c];
            if (channel.voice != nullptr && channel.sound == number - 1) return c;
        }
        return -1;
    }

private:
    std::vector<std::unique_ptr<SilentSound>> sounds_;
};

// Runs fn with standard output captured; returns what was written.
template <typename Fn>
std::string logged(Fn&& fn) {
    ::testing::internal::CaptureStdout();
    fn();
    return ::testing::internal::GetCapturedStdout();
}

// A dialogue table row is a line: its name, text and talk-command cells,
// each a text or a number.
using Cell = std::variant<double, std::string>;
struct Row {
    Cell name;
    Cell text;
    Cell commands;
};

class HudFixture : public ::testing::Test {
protected:
    HudFixture() {
        frames.slots = &game_frames_slots;
        frames.init_object_lists();
        install_text_content();
        set_initial_globals(globals.get());
        frames.globals = globals.get();
        test_stores::make_stores(frames);
        setup_level_frame(frames);
        frames.start_group_flags.fill(1);
        table = static_cast<Array*>(create_object_by_id(kDialogueTableType, 0, 0));
        frames.place_instance(table, frames.layer(10));
        frame_delta = 1.0 / 60.0;
    }
    ~HudFixture() override {
        frames.clear_frame();
        // The dialogue table is kept across frames; it goes with the test.
        ObjectList& tables = frames.list(kDialogueTableType);
        for (int i = 1; i < tables.count(); ++i) {
            tables.instance(i)->dispose();
        }
        tables.reset();
        test_stores::dispose_stores(frames);
    }

    // An instance of the type, in its lists at once.
    template <typename Kind = Sprite>
    Kind& place(int type, int x = 0, int y = 0, int layer = 2) {
        FrameObject* o = create_object_by_id(type, x, y);
        frames.place_instance(o, frames.layer(layer));
        return static_cast<Kind&>(*o);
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

    // The instances of a list, in list order, once new ones have joined.
    std::vector<Sprite*> instances(int type) {
        frames.commit_new_instances();
        std::vector<Sprite*> out;
        ObjectList& list = frames.list(type);
        for (int i = 1; i < list.count(); ++i) out.push_back(static_cast<Sprite*>(list.instance(i)));
        return out;
    }

    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    Frames frames;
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
