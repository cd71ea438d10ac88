// The title's prompt icons: a column of button pictures at the lower right
// whose pictures follow the player's device (keyboard keys or one of two
// sets of controller buttons); and the title's pictures that fade out.
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object226.h"
#include "game/events/hud/hud.h"

namespace prompt_icons_cpp {

constexpr double kColumnX = 1200;
constexpr double kRowY = 600;
constexpr double kRowHeight = 34;
constexpr int kKeyFrameOffset = 3;  // a key's picture is its number plus this
// In controller mode rows 0 and 1 show the confirm and back buttons, swapped
// when the confirm direction is reversed.
constexpr double kConfirmRow = 0;
constexpr double kBackRow = 1;
constexpr int kConfirmFrame = 5;
constexpr int kBackFrame = 6;
constexpr double kReversedConfirm = -1;
constexpr double kPadPicturesPs = 1;
constexpr double kPadPicturesKeys = 2;

void update_pad_prompt_icons(Frames& frames) {
    ObjectList& icons = frames.list(kHelpIconList);
    const double pictures = global(frames, kGlobalPadPictures);
    if (pictures == kPadPicturesPs) each_selected(icons, [](Sprite& icon) { icon.set_animation(kIconAnimationPad2); });
    if (pictures == kPadPicturesKeys) each_selected(icons, [](Sprite& icon) { icon.set_animation(kIconAnimationKeys); });
    const bool reversed = global(frames, kGlobalConfirmDirection) == kReversedConfirm;
    each_selected(icons, [&](Sprite& icon) {
        if (value(icon, kHelpIconRow) == kConfirmRow) icon.force_frame(reversed ? kBackFrame : kConfirmFrame);
        if (value(icon, kHelpIconRow) == kBackRow) icon.force_frame(reversed ? kConfirmFrame : kBackFrame);
    });
}

}  // namespace prompt_icons_cpp

void update_prompt_icons(Frames& frames) {
    using namespace prompt_icons_cpp;
    ObjectList& icons = frames.list(kHelpIconList);
    if (global(frames, kGlobalPause) > 0) {
        each_selected(icons, [](Sprite& icon) { icon.move_to_front(); });
        each_selected(icons, [](Sprite& icon) { icon.set_layer(kStartLayerHud); });
    }
    const Sprite& reference = reference_object(frames);
    each_selected(icons, [&](Sprite& icon) {
        icon.set_position(reference.exact_x + kColumnX, value(icon, kHelpIconRow) * kRowHeight + reference.exact_y + kRowY);
    });
    shift_button_pictures(frames);
    SelectionScope scope(frames.selection_stack, icons);
    if (keep_if<Sprite>(icons, [](const Sprite& icon) { return !icon.is_animation(kIconAnimationLabel); }) == 0) return;
    each_selected(icons, [](Sprite& icon) { icon.set_animation(kIconAnimationKeys); });
    each_selected(icons, [](Sprite& icon) { icon.force_frame(double_to_int(value(icon, kHelpIconKey)) + kKeyFrameOffset); });
    if (global(frames, kGlobalControllerMode) != 1) return;
    each_selected(icons, [](Sprite& icon) { icon.set_animation(kIconAnimationPad); });
    update_pad_prompt_icons(frames);
}

void destroy_expired_object172(Frames& frames) {
    each_selected(frames.list(kScreenPictureList), [](Sprite& picture) {
        if (value(picture, kScreenPictureOpacity) <= 0) picture.destroy();
    });
}
