// Objects a room gets that its file's rows do not place: a room-sized cover
// that hides the room while it is built, four black border pieces round the
// frame, and the movable objects the player carried into this room before
// (the carried-objects table, saved with the game).
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/rooms/rooms.h"
#include "runtime/text.h"

namespace room_cover_cpp {

constexpr int kCoverFrame = 23;
constexpr int kBorderFrame = 24;
constexpr int kBorderThickness = 128;

// Columns of a carried object's row (layer 1 of the table).
constexpr int kCarriedInUse = 1;
constexpr int kCarriedFrame = 2;
constexpr int kCarriedX = 3;
constexpr int kCarriedY = 4;
constexpr int kCarriedArea = 5;
constexpr int kCarriedRoom = 6;
constexpr int kCarriedObjectsZ = 1;

void set_black(FrameObject& o) { o.blend_color.set(0, 0, 0, o.blend_color.a); }

// Stretches a one-frame sprite to the given size and blackens it; x and y are the position it is
// spawned at.
void add_border(Frames& frames, int x, int y, int width, int height) {
    Sprite& piece = spawn_at(frames, create_object_219, x, y, kLayerCollisions);
    piece.force_frame(kBorderFrame);
    piece.set_width(static_cast<float>(width));
    piece.set_height(static_cast<float>(height));
    set_black(piece);
}

// The same room whatever its variant: "2+" and "2+1" match.
std::string room_number(const std::string& room) { return get_token(room, 1, "+") + "+"; }

// Places the object of the table row whose number is in kGlobalScratch11, or nothing if the row is
// not for this room. The caller sets that global before each call.
void place_global_object_row(Frames& frames) {
    const Array& carried = global_objects(frames);
    const int y = double_to_int(global(frames, kGlobalScratch11));
    auto cell = [&](int column) -> const Value& { return carried.get_3d(column, y, kCarriedObjectsZ); };
    const Sprite& controller = level_controller(frames);
    const Value& area = cell(kCarriedArea);
    // A row is skipped when its in-use number is 0 or less, or when its area is not text; the text
    // test must come before get_string. Area names must match exactly, rooms only up to the "+".
    if (double_to_int(cell(kCarriedInUse).get_number()) <= 0 || !area.is_string() ||
        area.get_string() != string(controller, kLevelControllerStrArea) ||
        room_number(string(controller, kLevelControllerStrRoom)) != room_number(cell(kCarriedRoom).to_string())) {
        return;
    }
    Sprite& object = spawn_at(frames, create_object_162, double_to_int(cell(kCarriedX).get_number()),
                              double_to_int(cell(kCarriedY).get_number()), kLayerBack);
    set_value(object, kObject162Kind, kKindElevatorCar);
    set_value(object, kObject162CarCarried, 1);
    // Keeps the row's first two columns with the object as text: an in-use number of 3 and frame
    // 12 give "3,12".
    set_string(object, kObject162StrData, cell(kCarriedInUse).to_string() + "," + cell(kCarriedFrame).to_string());
    object.force_frame(double_to_int(cell(kCarriedFrame).get_number()));
}

}  // namespace room_cover_cpp

// Spawns the cover and the four borders, and notes the room's map position when the controller is
// on the map. The cover is black, or white when kGlobalScratch37 is 1, which a door cover effect
// found here sets.
void cover_and_fence_room(Frames& frames) {
    using namespace room_cover_cpp;
    if (first_instance_where(frames, kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsCutscene) == kDoorCoverCutscene;
        }) != nullptr) {
        set_global(frames, kGlobalScratch37, 1);
    }
    Sprite& controller = level_controller(frames);
    Sprite& cover = spawn_at(frames, create_Effects, 0, 0, kLayerTop);
    cover.force_frame(kCoverFrame);
    set_value(cover, kEffectsType, kEffectViewFollower);
    set_value(cover, kEffectsDontDestroy, 1);
    // The controller's size counts views, not pixels: a width of 2 with a view 1280 wide gives a
    // cover of 2560.
    cover.set_width(static_cast<float>(value(controller, kLevelControllerWidth) * global(frames, kGlobalViewWidth)));
    cover.set_height(static_cast<float>(value(controller, kLevelControllerHeight) * global(frames, kGlobalViewHeight)));
    set_black(cover);
    if (global(frames, kGlobalScratch37) == 1) cover.blend_color.set(255, 255, 255, cover.blend_color.a);
    if (value(controller, kLevelControllerOnMap) == 1) {
        const Array& room = room_data(frames);
        set_value(controller, kLevelControllerMapX, room.get_2d(kRoomHeaderMapX, kRoomHeaderRow).get_number());
        set_value(controller, kLevelControllerMapY, room.get_2d(kRoomHeaderMapY, kRoomHeaderRow).get_number());
    }
    const int w = frames.frame_width;
    const int h = frames.frame_height;
    // Top and bottom pieces reach 128 past both sides and so fill the corners; the side pieces
    // need just the frame's height. For a frame of 1280 by 720 the bottom piece starts at -128,
    // 720 and is 1536 wide.
    add_border(frames, -kBorderThickness, h, w + 2 * kBorderThickness, kBorderThickness);
    add_border(frames, -kBorderThickness, -kBorderThickness, w + 2 * kBorderThickness, kBorderThickness);
    add_border(frames, -kBorderThickness, 0, kBorderThickness, h);
    add_border(frames, w, 0, kBorderThickness, h);
}

// Goes through the table by counting kGlobalScratch11 up before each row. The global is not reset
// here, so it must be 0 on entry for the rows read to be 1 to y_size.
void place_global_objects(Frames& frames) {
    const int rows = global_objects(frames).y_size;
    for (int i = 0; i < rows; ++i) {
        add_global(frames, kGlobalScratch11, 1);
        room_cover_cpp::place_global_object_row(frames);
    }
}
