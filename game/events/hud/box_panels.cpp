// Box panels: the nine-slice panel behind a dialogue box opens by growing
// sideways from a narrow strip to the text's width, its height following in
// proportion, at the same speed of real time whatever the time scale; once
// grown (or once every letter shows) it snaps to the text's size with its
// margins, and the speaker's portrait appears. Both frames run these steps.
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object102.h"
#include "game/definitions/values/object174.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"

namespace box_panels_cpp {

// The panel by the box's bubble style: the type's own image, or a frame of
// the style sprite; styles 2 and 3 and those not listed get none.
struct PanelStyle {
    double low;
    double high;
    int style_frame;  // 0: the type's own image
    bool visible;
};
constexpr PanelStyle kPanelStyles[] = {
    {0, 1, 0, true}, {4, 4, 1, true}, {5, 6, 5, true}, {7, 7, 8, true}, {8, 8, 5, false},
};
constexpr int kPanelStartX = -200;
constexpr int kPanelStartY = -200;

// Panels the pause leaves moving: those of this box number.
constexpr double kPanelMovedInPause = -601;
// The panel's left edge stands this far left of the text; it is grown until
// it is within kGrownSlack of the text's width plus kPanelMargin.
constexpr double kPanelLeft = 26;
constexpr double kPanelMargin = 52;
constexpr double kGrownWidth = 48;
constexpr double kGrowthPerSecond = 10;  // the text's width plus margins, per second

const PanelStyle* panel_style(double style) {
    for (const PanelStyle& s : kPanelStyles) {
        if (in_range(style, s.low, s.high)) return &s;
    }
    return nullptr;
}

void show_speaker_portrait(Frames& frames) {
    SelectedCursor panels(frames.list(kPanelList));
    int k = 0;
    each_instance(frames, kEffectsList, [&](Sprite& effect) {
        const FrameObject* panel = panels.nth(k++);
        if (panel != nullptr && value(effect, kEffectsMoveDir) == value(*panel, kPanelBox) &&
            value(effect, kEffectsType) == kEffectsTypePortrait) {
            effect.set_visible(true);
        }
    });
}

void size_panel(NineSlice& panel, double width, double text_height) {
    panel.set_width(double_to_int(width));
    panel.set_height(double_to_int(value(panel, kPanelExtraHeight) + text_height));
}

// The panels selected: W and H the text's width and height.
void grow_dialogue_panels(Frames& frames, const Sprite& box) {
    ObjectList& panels = frames.list(kPanelList);
    const double w = value(box, kTextWidest);
    const double h = value(box, kTextOffsetY);
    // The growth runs on real time, so it divides by the time scale; with a
    // time scale of 0 it stands still rather than jump to an endless width.
    if (time_scale > 0) {
        const auto step = static_cast<float>((w + kPanelMargin) * frame_delta * kGrowthPerSecond / time_scale);
        each_selected<NineSlice>(panels, [&](NineSlice& panel) {
            if (panel.width >= w + kGrownWidth) return;
            panel.set_width(double_to_int(panel.width + step));
            const float ratio = static_cast<float>((value(panel, kPanelExtraHeight) + h) * panel.width) /
                                static_cast<float>(w + kGrownWidth);
            panel.set_height(double_to_int(ratio));
        });
    }
    if (value(box, kTextHiddenLetters) <= 0) {
        each_selected<NineSlice>(panels, [&](NineSlice& panel) {
            if (value(panel, kPanelClosing) == 0) size_panel(panel, w + kPanelMargin, h);
        });
    }
    bool grown = false;
    each_selected<NineSlice>(panels, [&](NineSlice& panel) {
        if (panel.width < w + kGrownWidth) return;
        size_panel(panel, w + kPanelMargin, h);
        grown = true;
    });
    if (grown) show_speaker_portrait(frames);
}

}  // namespace box_panels_cpp

void create_dialogue_panels(Frames& frames, Sprite& box) {
    using namespace box_panels_cpp;
    Sprite& helper = input_helper(frames);
    if (value(box, kTextNoSound) == 0) set_value(helper, kInputHelperDialogueSound, kDialogueSoundOpen);
    if (value(box, kTextBubble) == kBubbleFront) set_value(helper, kInputHelperDialogueSound, 0);
    const PanelStyle* style = panel_style(value(box, kTextBubble));
    if (style == nullptr) return;
    Sprite& style_sprite = first_sprite(frames, kPanelStyleList);
    if (style->style_frame != 0) style_sprite.force_frame(style->style_frame);
    auto& panel = spawn_at(frames, create_object_174, kPanelStartX, kPanelStartY, layer_index_of(box));
    set_value(panel, kPanelBox, value(box, kTextId));
    panel.move_behind(box);
    if (style->style_frame != 0) panel.copy_image_from(style_sprite);
    if (!style->visible) panel.set_visible(false);
}

void position_nine_slice_panels(Frames& frames, Sprite& box) {
    using namespace box_panels_cpp;
    each_instance<FrameObject>(frames, kPanelList, [](FrameObject& panel) { set_value(panel, kPanelHeld, 0); });
    if (game_paused(frames)) {
        each_instance<FrameObject>(frames, kPanelList, [](FrameObject& panel) {
            if (value(panel, kPanelBox) != kPanelMovedInPause) set_value(panel, kPanelHeld, 1);
        });
    }
    auto moved = [&](const FrameObject& panel) {
        return value(panel, kPanelBox) == value(box, kTextId) && value(panel, kPanelClosing) == 0 &&
               value(panel, kPanelHeld) == 0;
    };
    select_where<NineSlice>(frames, kPanelList, moved, [&] {
        each_selected<NineSlice>(frames.list(kPanelList), [&](NineSlice& panel) {
            panel.set_position(round_half_up(box.exact_x - kPanelLeft),
                               round_half_up(box.exact_y - value(panel, kPanelTop)));
        });
        grow_dialogue_panels(frames, box);
    });
}
