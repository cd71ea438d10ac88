// The two help texts of the first room, shown as the story step "help"
// asks; the key icons of the top-left panel, one per key held; and the
// icon that sits on the bottom-right corner of a text bubble.
#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object174.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/events/hud/hud.h"

namespace help_texts_cpp {

// "help": 0 before the first text, 1 once shown, 5 when the story asks for
// the second, 6 once the player has gone below kLeftAt.
constexpr double kNotShown = 0;
constexpr double kFirstShown = 1;
constexpr double kSecondAsked = 5;
constexpr double kSecondDone = 6;
constexpr double kLeftAt = 590;

constexpr double kFirstLine = 1;
constexpr double kSecondLine = 33;
constexpr float kHalf = 0.5f;
constexpr float kLeftOfCentre = 422;
constexpr double kFirstY = 598;   // in the room
constexpr double kSecondY = 608;  // below the view's top edge

// The help texts belong to the first room of the house.
constexpr const char* kHelpArea = "house";
constexpr const char* kHelpRoom = "1+";

constexpr double kCornerLeft = 12;
constexpr double kCornerUp = 14;


// Global kGlobalCounter is 1 while a help text exists.
bool no_help_text(Frames& frames) { return global(frames, kGlobalCounter) == 0; }

// A help text at the x centred on the view, in single precision.
void make_help_text(Frames& frames, double y, double line) {
    const float x = static_cast<float>(global(frames, kGlobalPlayWidth)) * kHalf +
                    static_cast<float>(reference_object(frames).exact_x) - kLeftOfCentre;
    Sprite& text = spawn_at(frames, create_object_88, x, y, kLayerHud);
    set_value(text, kTextId, kHelpTextId);
    set_value(text, kTextLineId, line);
}

void show_first_help(Frames& frames) {
    if (!no_help_text(frames)) return;
    make_help_text(frames, kFirstY, kFirstLine);
    progress(frames).set(kHelpProgress, kFirstShown);
}

void show_second_help(Frames& frames) {
    if (no_help_text(frames)) make_help_text(frames, reference_object(frames).exact_y + kSecondY, kSecondLine);
    if (player_y(frames) > kLeftAt) {
        progress(frames).set(kHelpProgress, kSecondDone);
        each_instance(frames, kTextList, [](Sprite& text) {
            if (value(text, kTextId) == kHelpTextId) set_value(text, kTextAdvanceRequest, 1);
        });
    }
}

}  // namespace help_texts_cpp

void update_help_group(Frames& frames) {
    using namespace help_texts_cpp;
    set_global(frames, kGlobalCounter, 0);
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextId) != kHelpTextId) return;
        set_global(frames, kGlobalCounter, 1);
        // At a room's entry a help text still up leaves the typing passes.
        if (room_entry(frames)) set_value(text, kTextAdvanceRequest, 1);
    });
    const Sprite& controller = level_controller(frames);
    if (string(controller, kLevelControllerStrArea) == kHelpArea &&
        string(controller, kLevelControllerStrRoom) == kHelpRoom) {
        update_help_texts(frames);
    }
}

void update_help_texts(Frames& frames) {
    using namespace help_texts_cpp;
    const Store story = progress(frames);
    if (!player_in_cutscene(frames) && story.number(kHelpProgress) == kNotShown) show_first_help(frames);
    if (story.number(kHelpProgress) == kSecondAsked) show_second_help(frames);
}

void show_key_icons(Frames& frames) {
    using namespace help_texts_cpp;
    const double keys = value(reference_object(frames), kReferenceKeys);
    if (!(keys > 0) || player_in_cutscene(frames)) return;
    each_instance(frames, kHudItemList, [&](Sprite& icon) {
        if (value(icon, kHudItemKind) == kHudKindKeyIcon && value(icon, kKeyIconIndex) <= keys) icon.set_visible(true);
    });
}

void place_box_corner_icon(Frames& frames, Sprite& icon) {
    using namespace help_texts_cpp;
    FrameObject* box = first_instance_where<FrameObject>(frames, kPanelList, [&](const FrameObject& panel) {
        return value(panel, kPanelBox) == value(icon, kHudItemBoxNumber);
    });
    if (box == nullptr) return;
    icon.set_position(box->get_box_edge(2) - kCornerLeft, box->get_box_edge(3) - kCornerUp);
    icon.move_front(*box);
}
