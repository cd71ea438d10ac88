// The live rails of the escort room: their tiles flicker between white and
// blue on a counter that climbs at 60 a second and falls back by a random
// step, and sparks jump off them between the start of the live stretch and
// the view's right edge, on two clocks, at most one a tick.
#include "game/definitions/creators.h"
#include "game/definitions/values/object219.h"
#include "game/events/story_late/story_late.h"

namespace concernb_rails_cpp {

constexpr const char* kRailTileset = "9";
constexpr int kRailFrame = 105;
constexpr const char* kRailStartTileset = "a";
constexpr int kRailStartFrame = 7;

constexpr double kBlueFrom = 25;
constexpr double kDropFrom = 28;
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlue{14, 198, 254, 255};

constexpr double kSparkA = 0.06;
constexpr double kSparkB = 0.113;
constexpr double kSparkY = 644;
constexpr int kSparkFrame = 68;

bool is_rail(const Sprite& tile) { return tile.is_animation(kRailTileset) && tile.get_frame() == kRailFrame; }
bool is_rail_start(const Sprite& tile) {
    return tile.is_animation(kRailStartTileset) && tile.get_frame() == kRailStartFrame;
}

void tint_concernb_rails(Frames& frames) {
    Store w = working(frames);
    if (w.number(kFlashRails) >= kBlueFrom) {
        each_selected(frames.list(kTileList), [](Sprite& rail) { tint_with(rail, kBlue); });
    }
    if (w.number(kFlashRails) >= kDropFrom) w.subtract(kFlashRails, 8 + random(21));
}

// The range of the sparks: from the live stretch's start held to the view,
// as wide as from that start to the view's right edge.
void measure_spark_range(Frames& frames) {
    const double centre = camera(frames).get_x();
    const double half = static_cast<float>(view_width(frames)) * 0.5f;
    const double start = frames.list(kTileList).first_selected()->get_box_edge(0);
    double left = start;
    if (start > centre + half) {
        left = centre + half;
    } else if (start < centre - half) {
        left = centre - half;
    }
    set_global(frames, kGlobalCounter, left);
    set_global(frames, kGlobalScratch3, half + centre - start);
}

void spawn_rail_spark(Frames& frames) {
    const int dy = random(13);
    const int dx = random(double_to_int(global(frames, kGlobalScratch3)));
    Sprite& spark = spawn_at(frames, create_Effects, global(frames, kGlobalCounter) + dx, kSparkY + dy, kLayerFront);
    spark.force_frame(kSparkFrame + random(3));
    set_value(spark, kEffectsOpacity, 400);
    set_value(spark, kEffectsSubOpacity, 3200);
    spark.set_angle(static_cast<float>(random(4) * 90));
    const double width = spark.get_scaled_width() * 1.5;
    const double height = spark.get_scaled_height() * 1.5;
    set_width(spark, width);
    set_height(spark, height);
    spark.move_to_back();
}

}  // namespace concernb_rails_cpp

void flash_concernb_rails(Frames& frames) {
    using namespace concernb_rails_cpp;
    working(frames).insert(kFlashRails, 0);
    narrow(frames, kTileList, is_rail, [&] {
        each_selected(frames.list(kTileList), [](Sprite& rail) { tint_with(rail, kWhite); });
        tint_concernb_rails(frames);
    });
    narrow(frames, kTileList, is_rail_start, [&] { measure_spark_range(frames); });
    if (every(frames, LevelTimer::kLiveRailSparksA, kSparkA)) set_global(frames, kGlobalScratch7, 1);
    if (every(frames, LevelTimer::kLiveRailSparksB, kSparkB)) set_global(frames, kGlobalScratch7, 1);
    if (global(frames, kGlobalScratch7) == 1) spawn_rail_spark(frames);
}
