// The developer's notice of an earned achievement: a typed line at the top
// of the view, once per name and run of the game, only in developer mode
// with the notices switched on. One body for both frames: frame "Level"
// types it on its top layer through its own typing entry, frame "START"
// on its own.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object16.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/level/routines.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text_holder.h"

namespace achievement_notice_cpp {

constexpr const char* kNoticeStart = "{bub05}{lock}{font02}{skip1000}{life015}{dye01}TEST (ignore){dye00} // ";

void show_notice(Frames& frames, int layer, void (*type_text)(Frames&)) {
    if (global(frames, kGlobalDeveloperMode) != 1 || global(frames, kGlobalReadouts) != 1) return;
    // Copied: the typing below runs on the same parameter block.
    const std::string name = frames.params.string(1);
    Hashtable& shown = working(frames).table();
    if (shown.has_key(name)) return;
    Sprite& label = spawn_at(frames, create_object_88, 0, 0, layer);
    Sprite& reference = reference_object(frames);
    set_string(reference, kReferenceStrTextSource, kNoticeStart + ("\"" + name + "\""));
    const int count = frames.params.count;
    frames.params.count = 0;
    type_text(frames);
    frames.params.count = count;
    frames.params.set_string(1, name);
    set_string(label, kTextStrGlyphs, string(reference, kReferenceStrGlyphList));
    shown.insert_double(name, 0);
}

}  // namespace achievement_notice_cpp

void show_achievement_notice(Frames& frames) {
    achievement_notice_cpp::show_notice(frames, kLayerTop, run_type_whole_text_level);
}

void show_achievement_notice_start(Frames& frames) {
    achievement_notice_cpp::show_notice(frames, kStartLayerTop, run_type_whole_text);
}

void run_show_text_bubble(Frames& frames) {
    if (flag(frames, StartFlag::kSharedRoutines)) show_achievement_notice_start(frames);
}

void report_achievement(Frames& frames, const std::string& id) {
    each_instance<PlainObject>(frames, kPlatformObjectList, [&](PlainObject& platform) { platform.report_achievement(id); });
}
