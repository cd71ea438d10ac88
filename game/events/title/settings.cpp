// The settings store: the file read on the first tick of frame "START", the
// defaults of the keys it lacks and the display settings applied when asked.
// The volume levels as the sound code reads them are the shared sounds'.
#include <algorithm>
#include <string>

#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_bindings.h"
#include "platform/window.h"
#include "runtime/file.h"
#include "runtime/frames.h"

namespace settings_cpp {

constexpr const char* kSettingsFile = "data\\settings";

struct Default {
    StoreKey key;
    double value;
};
// The numbered settings and their first values. Each is inserted on its
// own: a file that holds one of them but lacks another must not leave that
// other absent for good, since the options page only steps present keys.
constexpr Default kNumberedDefaults[] = {
    {kSetting3, 9}, {kSetting4, 9}, {kSetting6, 0}, {kSetting7, 0}, {kSetting10, 0}, {kSettingConfirm, 0},
};
constexpr double kJoySettingDefault = 1;

constexpr double kWindowed = 0;
constexpr double kFullscreen = 1;
// Window sizes 0 to 3 are scales 2 to 5 of 640 x 360.
constexpr int kLargestWindowSize = 3;
constexpr int kSmallestScale = 2;

}  // namespace settings_cpp

void load_settings_file(Frames& frames) {
    using namespace settings_cpp;
    const std::string path = make_base_path() + kSettingsFile;
    if (!file_exists(path)) return;
    frames.settings().load(path, kMaxSettingsFileBytes);
    const Store s = settings(frames);
    load_keyboard_profile_string(s.text(kController));
    load_controller_profiles_string(s.text(kControllerPad));
    working(frames).insert(kApplyThings, 0);
}

void apply_display_settings(Frames& frames) {
    using namespace settings_cpp;
    const double mode = settings(frames).number(kSetting6);
    if (mode == kWindowed) frames.app->set_fullscreen(false);
    if (mode == kFullscreen) frames.app->set_fullscreen(true);
    if (mode == kWindowed) {
        const int size = std::clamp(double_to_int(settings(frames).number(kSetting7)), 0, kLargestWindowSize);
        set_display_scale(size + kSmallestScale);
    }
}

void ensure_settings(Frames& frames) {
    using namespace settings_cpp;
    const Store work = working(frames);
    const Store s = settings(frames);
    if (!work.has(kTitle)) load_settings_file(frames);
    for (const Default& d : kNumberedDefaults) s.insert(d.key, d.value);
    s.insert(kJoySetting, kJoySettingDefault);
    if (!s.has(kCustomPad)) {
        s.insert(kCustomPad, 0);
        set_global(frames, kGlobalPadProfileReset, 0);
    }
    if (work.has(kApplyThings)) {
        work.remove(kApplyThings);
        apply_display_settings(frames);
    }
}

void save_settings_file(Frames& frames) {
    using namespace settings_cpp;
    frames.settings().save(make_base_path() + kSettingsFile);
}
