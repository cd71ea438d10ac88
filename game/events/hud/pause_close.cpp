// Closing the pause screen: in the tick after the pause menu ends (pause
// state -1) play resumes: the paused animations run again and the gameplay
// groups come back on. Unless the screen that closes is the transition
// screen (99), the map and menu keys and the pause screen's objects go;
// notices shown over the pause leave the typing passes and close silently.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object13.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object25.h"
#include "game/definitions/values/object259.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"

namespace pause_close_cpp {

constexpr double kKeptScreen = 99;  // the transition screen keeps its keys and objects
constexpr double kPlaying = 0;

// The pause screen's objects: HUD items and effects by their kind.
constexpr double kPauseItemKinds[] = {-2242, -2244};
constexpr double kFirstPauseTab = 1;
constexpr double kLastPauseTab = 4;
constexpr double kMenuEffectLow = -3242;
constexpr double kMenuEffectHigh = -3241;
constexpr double kMenuEffects[] = {kMapPlayerMarkerEffect, kMapBlinkMarkerEffect, -999};
// Notices with these ids stay, out of the typing passes and silent.
constexpr double kPauseNoticeLow = -180;
constexpr double kPauseNoticeHigh = -120;

constexpr StoreKey kScreenKeys[] = {kMapX1, kMapX2, kMapY1, kMapY2, kBulletChoice, kControlMapEee, kControlMap, kControlMapY};
constexpr StoreKey kMapWindowKeys[] = {kMapX1, kMapX2, kMapY1, kMapY2};

bool is_pause_item(const FrameObject& item) {
    const double kind = value(item, kHudItemKind);
    for (double k : kPauseItemKinds) {
        if (kind == k) return true;
    }
    return in_range(kind, kFirstPauseTab, kLastPauseTab);
}

bool is_menu_effect(const FrameObject& effect) {
    const double type = value(effect, kEffectsType);
    for (double t : kMenuEffects) {
        if (type == t) return true;
    }
    return in_range(type, kMenuEffectLow, kMenuEffectHigh);
}

void remove_pause_screen_objects(Frames& frames) {
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (is_pause_item(item)) item.destroy();
    });
    each_instance<FrameObject>(frames, kMapPieceList, [](FrameObject& piece) {
        if (value(piece, kMapPieceKept) == 1) piece.destroy();
    });
    each_instance(frames, kEffectsList, [](Sprite& effect) {
        if (is_menu_effect(effect)) effect.destroy();
    });
    each_instance(frames, kTextList, [](Sprite& notice) {
        if (!in_range(value(notice, kTextId), kPauseNoticeLow, kPauseNoticeHigh)) return;
        set_value(notice, kTextAdvanceRequest, 1);
        set_value(notice, kTextNoSound, 1);
    });
}

}  // namespace pause_close_cpp

void close_pause_screen(Frames& frames) {
    using namespace pause_close_cpp;
    set_global(frames, kGlobalPause, kPlaying);
    each_instance<Sprite>(frames, kGroupPauseFrozen, [](Sprite& s) { s.resume_animation(); });
    set_flag(frames, LevelFlag::kGameplay, true);
    const Store work = working(frames);
    if (double_to_int(work.number(kNewPause)) == kKeptScreen) return;
    Sprite& helper = input_helper(frames);
    set_value(helper, kInputHelperValueJ, 0);
    set_value(helper, kInputHelperValueK, 0);
    set_value(helper, kInputHelperValueO, 1);
    for (StoreKey key : kScreenKeys) work.remove(key);
    for (int list : {kPauseScreenPartList, kPauseScreenItemList, kScreenPictureList}) {
        each_instance<FrameObject>(frames, list, [](FrameObject& o) { o.destroy(); });
    }
    remove_pause_screen_objects(frames);
}

void clear_map_window_keys(Frames& frames) {
    const Store work = working(frames);
    for (StoreKey key : pause_close_cpp::kMapWindowKeys) work.remove(key);
}
