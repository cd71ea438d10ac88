// A room file ("data\lvl\<area>\<room>.lvl", "ARR1.0") through the room load
// of frame "Level": the file read, its header applied, the load's stages to
// the end.
#include <cstdint>
#include <string>

#include "game/events/rooms/rooms_test_support.h"
#include "support/scratch_files.h"

namespace {

class RoomLoad : public rooms_test::RoomsFixture {
public:
    void run() {
        Sprite& controller = level_controller(frames);
        set_string(controller, kLevelControllerStrArea, "fuzz");
        set_string(controller, kLevelControllerStrListedArea, "fuzz");
        set_string(controller, kLevelControllerStrRoom, "7+");
        set_value(controller, kLevelControllerLoadRequest, kLoadRequested);
        set_value(controller, kLevelControllerStage, 0);
        // Every input is read from the file, not from the load cache.
        room_data(frames).flags &= ~Array::kShared;
        for (int tick = 0; tick < 12 && value(controller, kLevelControllerLoadRequest) != kLoadIdle; ++tick) {
            load_room(frames);
            frames.commit_new_instances();
            frames.process_destroy_queue();
            // Rows that never finish are ended as the row code would end them.
            if (tick == 8 && value(controller, kLevelControllerStage) == 1) {
                set_value(controller, kLevelControllerStage, 2);
            }
        }
    }

private:
    void TestBody() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool folder = [] {
        rooms_test::fresh_area("fuzz");
        return true;
    }();
    (void)folder;
    rooms_test::write_area_file("fuzz", "7+.lvl", std::string(reinterpret_cast<const char*>(data), size));
    RoomLoad load;
    load.run();
    return 0;
}
