// The end of stages 1 and 2 of the tower boss fight once his life is gone:
// the music turns, the player is held, the boss flies off by a dash, and
// after a pause he and his pictures go, the fight's keys are cleared, the
// story learns the stage was won and the fight's flag goes off.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/silver_steps.h"

namespace silver_stages_defeat_cpp {

constexpr double kStageOne = 1;
constexpr double kStageTwo = 2;
// "silver_life" while the defeat runs.
constexpr double kDefeated = -300;
// The defeat's clock, which the stagger also runs, so 120 a second: the
// fly-off at 340, the music at 440, the removal at 450.
constexpr double kFlyOffAt = 340;
constexpr double kFlownOff = 350;
constexpr double kMusicAt = 440;
constexpr double kRemovalAt = 450;
// He flies off 200 pixels above the reference object's y.
constexpr double kFlyOffHeight = 200;
constexpr double kWonStage = 2;
constexpr const char* kAfterFightSong = "dual,4,1,0,0";

void hold_player(Frames& frames) {
    const Store w = working(frames);
    w.set(kSilverLife, kDefeated);
    set_value(player_sprite(frames), kRobinIdle, 0);
    call_update_music_all_npc(frames, 0, 1, 2, 0);
    call_play_track_all_npc(frames, 1);
    call_reset_player_state_all_npc(frames);
    call_freeze_player_all_npc(frames);
    // Held, but still animating.
    set_value(player_controller(frames), kMotherAniLock, 0);
}

}  // namespace silver_stages_defeat_cpp

void end_silver_stages(Frames& frames);

void defeat_silver_stages(Frames& frames) {
    using namespace silver_stages_defeat_cpp;
    const Store w = working(frames);
    if (w.number(kSilverLife) > kDefeated) hold_player(frames);
    w.add(kSilverAtk2, sixtieths());
    if (silver_phase(frames, kSilverAtk2, kFlyOffAt, kFlownOff)) {
        w.set(kSilverAtk2, kFlownOff);
        const Sprite& boss = silver_boss(frames);
        call_start_silver_dash_all_npc(frames, boss.exact_x, boss.exact_y, boss.exact_x + sign_of(value(boss, kNpcDirection)),
                                       reference_object(frames).exact_y - kFlyOffHeight, 0);
        each_silver_picture(frames, [](Sprite& p) { p.set_visible(false); });
    }
    if (once(frames, LevelMarker::kSilverDefeatMusic, silver_phase(frames, kSilverAtk2, kMusicAt, kRemovalAt))) {
        call_play_track_all_npc(frames, 1);
        call_update_music_all_npc(frames, 1, 1, 0, 0);
    }
    if (w.number(kSilverAtk2) >= kRemovalAt) {
        each_silver_boss(frames, [](Sprite& boss) { boss.destroy(); });
        each_silver_picture(frames, [](Sprite& p) { p.destroy(); });
        frames.working().clear();
        set_value(camera(frames), kScrollSkipRoom, 0);
        set_value(level_controller(frames), kLevelControllerLastCell, -1);
        set_string(reference_object(frames), kReferenceStrSongRequest, kAfterFightSong);
        end_silver_stages(frames);
    }
}

void end_silver_stages(Frames& frames) {
    using namespace silver_stages_defeat_cpp;
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsCutscene) == kCutsceneSilverPiece) e.destroy();
    });
    const Store story = progress(frames);
    if (silver_stage(frames) == kStageOne) story.set(kWatchman2, kWonStage);
    if (silver_stage(frames) == kStageTwo) story.set(kWatchman3, kWonStage);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    set_flag(frames, LevelFlag::kSilverFight, false);
}
