// The beast fight's developer keys, while developer mode is on: N drags
// the body to the mouse, M sends the beast back to idle, K shows the boss
// bar, J kills the cores and the second form's body; Left Shift with a
// digit forces a pose, Right Ctrl with a digit a move between moves. The
// keys they write change only when the fight has made them.
#include <SDL.h>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/stronghold_final/stronghold_final.h"
#include "input/key_records.h"

namespace beast_developer_keys_cpp {

constexpr int kDigitOne = SDLK_1;
// Digits 1 to 7 force the poses 2 to 8.
constexpr int kPoseDigits = 7;
// Digits 2 to 8 force the moves 1 to 7; digit 1 ends the move.
constexpr int kMoveDigitLast = 8;

void kill_npcs_of(Frames& frames, double type) {
    each_instance_where(frames, kNpcList, value_equals(kNpcType, type),
                        [](Sprite& npc) { set_value(npc, kNpcHealth, 0); });
}

void select_beast_pose_by_key(Frames& frames) {
    const Store w = working(frames);
    for (int digit = 1; digit <= kPoseDigits; ++digit) {
        if (is_key_pressed(kDigitOne + digit - 1)) w.set(kWormAnim, digit + 1);
    }
}

void select_beast_move_by_key(Frames& frames) {
    const Store w = working(frames);
    if (is_key_pressed(kDigitOne)) {
        call_concernb_anim_sine(frames);
        call_concernb_me_string(frames);
    }
    for (int digit = 2; digit <= kMoveDigitLast; ++digit) {
        if (is_key_pressed(kDigitOne + digit - 1)) w.set(kMeMove1, digit - 1);
    }
}

}  // namespace beast_developer_keys_cpp

void run_beast_developer_keys(Frames& frames) {
    using namespace beast_developer_keys_cpp;
    const Store w = working(frames);
    if (is_key_down(SDLK_n)) {
        const double x = frames.get_mouse_x();
        const double y = frames.get_mouse_y();
        each_instance_where(frames, kPartList, value_equals(kRigPartNumber, kBeastBodyPart), [x, y](Sprite& body) {
            body.set_x(x);
            body.set_y(y);
        });
    }
    if (is_key_pressed(SDLK_m)) w.set(kWormAnim, kBeastPoseIdle);
    if (is_key_pressed(SDLK_k)) call_routine(frames, kShowBossBar);
    if (is_key_pressed(SDLK_j)) {
        kill_npcs_of(frames, kBeastCoreNpc);
        kill_npcs_of(frames, kBeastSecondBody);
    }
    const bool shift = is_key_down(SDLK_LSHIFT);
    const bool ctrl = is_key_down(SDLK_RCTRL);
    if (shift && !ctrl) select_beast_pose_by_key(frames);
    if (ctrl && !shift && w.number(kMeMove1) == 0) select_beast_move_by_key(frames);
}
