// demo_rooms <pack folder> <description.json>...
//
// Turns each area description (tools/room_description.h) into the area's
// folder "<pack folder>/data/lvl/<area>/". A bad description is refused with
// "<file>:<line>: <reason>" and exit status 1, before any area is written.
#include <cstdio>
#include <string>
#include <vector>

#include "game/definitions/object_names.h"
#include "tools/room_description.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: demo_rooms <pack folder> <description.json>...\n");
        return 2;
    }
    std::vector<room_description::AreaFiles> areas;
    for (int k = 2; k < argc; ++k) {
        std::string error;
        if (!room_description::read_description_file(argv[k], get_object_type_by_name, areas.emplace_back(), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        for (std::size_t other = 0; other + 1 < areas.size(); ++other) {
            if (areas[other].area == areas.back().area) {
                std::fprintf(stderr, "%s:1: area \"%s\" is described twice\n", argv[k], areas.back().area.c_str());
                return 1;
            }
        }
    }
    for (const room_description::AreaFiles& area : areas) {
        std::string error;
        if (!room_description::write_area(area, argv[1], error)) {
            std::fprintf(stderr, "demo_rooms: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
