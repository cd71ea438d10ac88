// Closing every text at once ("stoptext", set by the scene skip and other
// game code) and dropping the bubble corner icons whose text has gone.
// Texts of negative id, such as the area banner, outlive a close request.
#include "game/definitions/values/object174.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"

namespace text_closing_cpp {

// A close request lasts this many ticks at 60 a second, so that texts
// opened just after it go too.
constexpr double kStopTextTicks = 6;
constexpr double kTextClosed = -10;  // kTextAdvanceRequest of a text taken down

bool is_bubble_icon(const FrameObject& item) { return value(item, kHudItemKind) == kHudKindButtonPrompt; }

void close_text(Frames& frames, Sprite& text) {
    const double id = value(text, kTextId);
    destroy_text_portrait(frames, id);
    destroy_text_letters(frames, id);
    select_each_where<FrameObject>(frames, kPanelList, value_equals(kPanelBox, id),
                                   [](FrameObject& panel) { panel.destroy(); });
    text.destroy();
    set_value(text, kTextNextLine, 0);
    set_value(text, kTextAdvanceRequest, kTextClosed);
}

}  // namespace text_closing_cpp

void drop_orphan_bubble_icons(Frames& frames) {
    using namespace text_closing_cpp;
    each_instance_counted(frames, kHudItemList, [&](Sprite& icon) {
        if (!is_bubble_icon(icon)) return;
        if (first_instance_where(frames, kTextList, value_equals(kTextId, value(icon, kHudItemBoxNumber))) != nullptr) {
            set_value(icon, kHudItemFound, 1);
        }
    });
    select_each_where(
        frames, kHudItemList, [](const FrameObject& icon) { return is_bubble_icon(icon) && value(icon, kHudItemFound) == 0; },
        [](Sprite& icon) { icon.destroy(); });
}

void close_all_texts(Frames& frames) {
    using namespace text_closing_cpp;
    each_instance_counted(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextId) >= 0) close_text(frames, text);
    });
    select_each_where(frames, kHudItemList, value_equals(kHudItemKind, kHudKindAnswerCursor),
                      [](Sprite& cursor) { cursor.destroy(); });
    const Store work = working(frames);
    if (work.number(kStopText) >= kStopTextTicks) work.remove(kStopText);
}
