// The HUD pieces that would clutter a scene are hidden on every tick it
// runs, so pieces made during it go on the next tick, and shown once when
// it ends. A player drawn by its shooting sprites is handed back to the
// player sprite first. The pause map's cells are left alone: they belong
// to the menu, not to the HUD.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object140.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object259.h"
#include "game/definitions/values/object34.h"
#include "game/definitions/values/robin.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"

namespace cutscene_hud_cpp {

struct HudPieces {
    int list;
    bool (*test)(const FrameObject& piece);
};

// Group by group, in this order.
constexpr HudPieces kHudPieces[] = {
    {kDigitList, [](const FrameObject& o) { return value(o, kDigitCounterId) == kHudDigitCounterId; }},
    {kEffectsList,
     [](const FrameObject& o) { return in_range(value(o, kEffectsType), kHudEffectLow, kHudEffectHigh); }},
    {kEffectsList, [](const FrameObject& o) { return value(o, kEffectsType) == kEffectMapFront; }},
    {kHudItemList, [](const FrameObject& o) { return value(o, kHudItemKind) == kMenuItemMapWindowSlot; }},
    {kMapPieceList, [](const FrameObject& o) { return value(o, kMapPieceKept) == 0.0; }},
};

void set_hud_pieces_visible(Frames& frames, bool visible) {
    for (const HudPieces& pieces : kHudPieces) {
        each_instance<FrameObject>(frames, pieces.list, [&](FrameObject& piece) {
            if (pieces.test(piece)) piece.set_visible(visible);
        });
    }
}

}  // namespace cutscene_hud_cpp

void hide_hud_for_cutscene(Frames& frames) {
    using namespace cutscene_hud_cpp;
    Sprite& launcher = first_sprite(frames, kOverlay141List);
    if (shown(launcher)) {
        Sprite& player = player_sprite(frames);
        set_value(player, kRobinShooting, 0);
        player.set_visible(true);
        launcher.set_visible(false);
        first_sprite(frames, kOverlay140List).set_visible(false);
    }
    set_hud_pieces_visible(frames, false);
}

void show_hud_after_cutscene(Frames& frames) { cutscene_hud_cpp::set_hud_pieces_visible(frames, true); }
