// Rooms "36+" to "38+" of area "concern": the ivory goop that slows the
// player and squelches once for every 24 pixels walked in it; the cell of
// the sand scene, the link that the prison seeds change and the roadblock
// a scene opens; the cell of the entry scene with its falling dust.
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace concern_goop_cells_cpp {

// The goop's surface, the fastest fall in it, the share of the top speed
// left, and the distance walked per squelch.
constexpr double kGoopY = 464;
constexpr double kGoopFallCap = -430;
constexpr float kGoopSpeedShare = 0.25f;
constexpr double kSquelchEvery = 24;
constexpr double kSquelchSound = 53;

// "-theconcern" after the cell's entry scene.
constexpr double kCellSeen = 13;
// The sand scene starts once the player is this high, unless a walk (move1
// 39) runs, and walks it here.
constexpr double kSandFromY = 512;
constexpr double kPlayerBusy = 39;
constexpr double kSandWalkTo = 448;
// The link that the prison seeds turn, and the line it turns to.
constexpr double kSeedLink = 2277;
constexpr double kSeedLinkTaken = 2278;

constexpr const char* kDust = "AnimFrame,8,Width*,0.1,Height*,0.1,#Resize,-100,Opacity,50";

void splash_ivory_goop(Frames& frames) {
    const Sprite& player = player_controller(frames);
    const double d = value(player, kMotherDirection);
    for (int i = 0; i < 2; ++i) {
        const double spread = -random(250) * d;
        const int gravity = -100 - random(130);
        const double angle = (-100 - random(200)) * d;
        call_spawn_effects(frames, kSpritesLayerName, player.exact_x, kGoopY,
                           "AnimFrame,44,#Angle," + number_to_string(angle) + ",#Gravity," + int_to_string(gravity) +
                               ",#MoveSpeed,-1000,#MoveDir," + number_to_string(spread) +
                               ",#SubOpacity,600,#Opacity,400");
    }
}

void drag_player_in_ivory_goop(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (value(player, kMotherSpeed2) < kGoopFallCap) set_value(player, kMotherSpeed2, kGoopFallCap);
    const double q = static_cast<float>(value(player, kMotherMaxSpeed)) * kGoopSpeedShare;
    if (value(player, kMotherSpeed) > q) set_value(player, kMotherSpeed, q);
    if (value(player, kMotherSpeed) < -q) set_value(player, kMotherSpeed, -q);
    const double speed = value(player, kMotherSpeed);
    if (speed != 0) working(frames).add(kIvoryGoop, std::abs(speed) * frame_delta);
}

void run_concern_royal_sand(Frames& frames) {
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "concern_cell2");
    const Sprite& player = player_controller(frames);
    if (player.exact_y > kSandFromY || value(player, kMotherMove1) == kPlayerBusy) return;
    Store p = progress(frames);
    p.remove(kSandSundSond);
    p.set_text(kParty, "2");
    p.set_text(kMapIcons, "concern+61+50+2");
    working(frames).insert(kMapUpdated, 0);
    p.insert(kRoyalSandFlag, 1);
    story_steps::walk_player_to(frames, kSandWalkTo);
    call_start_cutscene_with_option(frames, 1, 0);
}

void start_concern_cell(Frames& frames) {
    if (!room_entry(frames)) return;
    call_load_scene_scripts_1(frames, "concern_cell");
    call_start_cutscene_with_option(frames, 1, 0);
    progress(frames).set_text(kParty, "");
}

}  // namespace concern_goop_cells_cpp

void spawn_concern_dust(Frames& frames, const char* layer, const DustArea& area, const std::string& parameters) {
    const int y = random(area.height);
    const int x = random(area.width);
    call_spawn_effects(frames, layer, area.left + x, area.top + y, parameters);
}

void run_concern_ivory_goop(Frames& frames) {
    using namespace concern_goop_cells_cpp;
    Store w = working(frames);
    if (!w.has(kIvoryGoop)) w.insert(kIvoryGoop, 0);
    if (player_y(frames) >= kGoopY) drag_player_in_ivory_goop(frames);
    if (w.number(kIvoryGoop) > 0) {
        w.subtract(kIvoryGoop, kSquelchEvery);
        call_play_sound(frames, kSquelchSound, 4, player_x(frames), -6);
        splash_ivory_goop(frames);
    }
}

void run_concern_cell_room(Frames& frames) {
    using namespace concern_goop_cells_cpp;
    if (progress(frames).has(kSandSundSond)) run_concern_royal_sand(frames);
    if (progress(frames).has(kTowerPrisonSeeds)) {
        narrow_each(frames, kTextList, value_equals(kTextLineId, kSeedLink),
                    [](Sprite& link) { set_value(link, kTextNextLine, kSeedLinkTaken); });
    }
    Store w = working(frames);
    if (w.has(kDoooorCue)) {
        w.remove(kDoooorCue);
        set_roadblock_tag(frames, "315,roadblock");
    }
}

void run_concern_cell_entry(Frames& frames) {
    using namespace concern_goop_cells_cpp;
    Store p = progress(frames);
    if (p.has(kTheConcernFlag) && p.number(kTheConcernFlag) < kCellSeen) {
        p.set(kTheConcernFlag, kCellSeen);
        p.insert(kSandSundSond, 1);
        start_concern_cell(frames);
    }
    if (game_paused(frames)) return;
    constexpr DustArea kCell{192, 896, 176, 384};
    if (every(frames, LevelTimer::kCellDustA, 0.2)) spawn_concern_dust(frames, kBackLayerName, kCell, kDust);
    if (every(frames, LevelTimer::kCellDustB, 0.23)) spawn_concern_dust(frames, kBackLayerName, kCell, kDust);
}
