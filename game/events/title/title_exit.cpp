// Leaving the title menu: the picture fades to black and, two seconds after
// the exit began, the exit kind hands over to frame "Level" (a new game, a
// saved game, a continue or a demonstration chapter), restarts the title or
// ends the game.
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object226.h"
#include "game/definitions/values/object242.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/shared_routines.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"

namespace title_exit_cpp {

constexpr int kCoverFrame = 2;
// The picture stays clear for 0.4 seconds and is fully black at 1.4, which leaves 0.6 seconds of
// black before the exit at 2.
constexpr float kBlackFrom = 0.4f;
constexpr double kExitSeconds = 2;
constexpr double kExitDone = 200;
constexpr double kBannerLine = 4151;

// The progress marks each demonstration chapter starts with.
struct DemoChapter {
    double checkpoint;
    double text;
    StoreKey marks[4];
    int mark_count;
};
// The position in the table is the exit kind minus kExitDemoFirst, so 101 picks the second row,
// with checkpoint 17 and four marks. Reordering rows changes which chapter a menu entry starts.
constexpr DemoChapter kDemoChapters[] = {
    {0, 3922, {store_key("blocky_14+")}, 1},
    {17, 3924, {store_key("wood_2+"), store_key("wood_8+"), store_key("wood_10+"), store_key("wood_14+")}, 4},
    {4, 3926, {store_key("desert_23+")}, 1},
};

void dismiss_banner_texts(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& text) {
        if (value(text, kTextLineId) == kBannerLine) set_value(text, kTextAdvanceRequest, 1);
    });
}

void silence_music_table(Frames& frames) {
    if (Array* music = first_array(frames, kMusicTableList)) music->fill_number(0);
}

void start_new_game(Frames& frames) {
    save_settings_file(frames);
    frames.working().clear();
    set_global(frames, kGlobalPause, 0);
    frames.next_frame = kFrameIndexLevel;
    dismiss_banner_texts(frames);
}

// The file number and the menu page live in the working store, so they must be read before it is
// cleared. Likewise the load mode is tested before it is reset to 0.
void load_saved_game(Frames& frames) {
    const Store work = working(frames);
    save_settings_file(frames);
    set_global(frames, kGlobalPause, 0);
    set_global(frames, kGlobalLoadSource, work.number(kLoadedFile));
    set_global(frames, kGlobalSaveSlot, work.number(kLoadedFile));
    dismiss_banner_texts(frames);
    if (work.number(kMenu2) == kTitlePageDeveloperLoad) set_global(frames, kGlobalDeveloperMode, 1);
    if (global(frames, kGlobalLoadMode) == kLoadKeepingDeveloperMode) set_global(frames, kGlobalDeveloperMode, 1);
    frames.working().clear();
    set_global(frames, kGlobalClearedAtRoomStart, 0);
    set_global(frames, kGlobalLoadMode, 0);
    frames.next_frame = kFrameIndexLevel;
    silence_music_table(frames);
}

// Turns developer mode off first and back on only when the load mode asks for it, whereas
// load_saved_game never turns it off. The working store is left to finish_title_exit to clear.
void continue_game(Frames& frames) {
    frames.next_frame = kFrameIndexLevel;
    set_global(frames, kGlobalDeveloperMode, 0);
    set_global(frames, kGlobalClearedAtRoomStart, 1);
    if (global(frames, kGlobalLoadMode) == kLoadKeepingDeveloperMode) set_global(frames, kGlobalDeveloperMode, 1);
    set_global(frames, kGlobalLoadMode, 0);
    silence_music_table(frames);
}

}  // namespace title_exit_cpp

void update_exit_fade(Frames& frames) {
    using namespace title_exit_cpp;
    const Store work = working(frames);
    // A missing clock marks the first tick of the exit, so the cover, the music call and the
    // removal of the help icons happen once.
    if (!work.has(kExitClock)) {
        work.insert(kExitClock, 0);
        Sprite& cover = spawn_at(frames, create_object_172, 0, 0, kStartLayer5);
        set_value(cover, kScreenPictureKind, kTitleExitCover);
        cover.force_frame(kCoverFrame);
        cover.set_width(static_cast<float>(frames.frame_width));
        cover.set_height(static_cast<float>(frames.frame_height));
        cover.blend_color.set(0, 0, 0, 0);
        call_music_state_start(frames, 0, 1, 1, 0);
        each_instance(frames, kHelpIconList, [](Sprite& icon) { icon.destroy(); });
    }
    const float clock = static_cast<float>(work.number(kExitClock));
    // At 0.9 seconds this gives about 127. The clamp matters at both ends: at 0 seconds the result
    // is -102, and near 2 seconds about 408, neither of which fits the 8-bit alpha.
    const int alpha = std::clamp(double_to_int((clock - kBlackFrom) * 100.0f / 100.0f * 255.0f), 0, 255);
    each_instance(frames, kScreenPictureList, [&](Sprite& cover) {
        if (value(cover, kScreenPictureKind) == kTitleExitCover) cover.blend_color.a = static_cast<std::uint8_t>(alpha);
    });
    work.add(kExitClock, frame_delta);
    // The jump to 200 and the test below it fall in the same tick, so the exit is carried out as
    // soon as 2 seconds are reached.
    if (work.number(kExitClock) >= kExitSeconds && work.number(kExitClock) < kExitDone) work.set(kExitClock, kExitDone);
    if (work.number(kExitClock) >= kExitDone) finish_title_exit(frames);
}

void finish_title_exit(Frames& frames) {
    using namespace title_exit_cpp;
    // Copied first because several of the handlers clear the working store, after which the later
    // comparisons could no longer read the kind.
    const double kind = working(frames).number(kExitKind);
    if (kind == kExitQuit) frames.end_application = true;
    if (kind == kExitNewGame) start_new_game(frames);
    if (kind == kExitLoad) load_saved_game(frames);
    if (kind == kExitBackToTitle) back_to_title(frames);
    if (kind == kExitContinue) continue_game(frames);
    if (kind >= kExitDemoFirst) {
        set_global(frames, kGlobalPause, 0);
        start_demo_chapter(frames);
    }
    // Also removes the exit clock, so a later exit begins with a fresh fade.
    frames.working().clear();
}

void start_demo_chapter(Frames& frames) {
    using namespace title_exit_cpp;
    set_global(frames, kGlobalBuildSwitch, kDemoBuild);
    set_global(frames, kGlobalDeveloperMode, 0);
    const int chapter = double_to_int(working(frames).number(kExitKind) - kExitDemoFirst);
    // A kind beyond the table still enters the level frame in the demonstration build, but without
    // setting a checkpoint, text or marks.
    if (chapter >= 0 && chapter < static_cast<int>(std::size(kDemoChapters))) {
        const DemoChapter& c = kDemoChapters[chapter];
        set_global(frames, kGlobalStoryCheckpoint, c.checkpoint);
        progress(frames).insert(kStartDemoText, c.text);
        // Stops at mark_count, because rows with a single mark leave the other three array places
        // without a real key.
        for (int i = 0; i < c.mark_count; ++i) progress(frames).insert(c.marks[i], 1);
    }
    frames.working().clear();
    frames.next_frame = kFrameIndexLevel;
}
