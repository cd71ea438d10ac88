// Button hints of the pause screens and the title's prompt icons: labels
// stand in one column, the button pictures one column to their right.
#include "game/definitions/values/object226.h"
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/vocabulary.h"

namespace pause_hints_cpp {

constexpr double kColumnWidth = 34;

}  // namespace pause_hints_cpp

void shift_button_pictures(Frames& frames) {
    each_selected(frames.list(kHelpIconList), [](Sprite& icon) {
        if (!icon.is_animation(kIconAnimationLabel)) {
            icon.set_position(icon.exact_x + pause_hints_cpp::kColumnWidth, icon.exact_y);
        }
    });
}
