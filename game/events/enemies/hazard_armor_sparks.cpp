// The sparks that the hazard armours shed: the opening's story rooms and
// the stronghold's grenadiers both run them.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/events/enemies/enemies.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/random.h"

namespace hazard_armor_sparks_cpp {

constexpr int kSparkFrameFirst = 68;

}  // namespace hazard_armor_sparks_cpp

// An armour takes part while its timer is 0 or more. Each one selected loses 10 plus a random
// amount, so one at 0 goes negative and fails this test until its timer is raised again.
void emit_hazard_armor_sparks(Frames& frames) {
    select_where(frames, kHazardArmorList, [](const Sprite& a) { return value(a, kHazardArmorSparkTimer) >= 0; }, [&] {
        ObjectList& armours = frames.list(kHazardArmorList);
        each_selected(armours, [](Sprite& a) { add_value(a, kHazardArmorSparkTimer, -(random(11) + 10)); });
        // Only the first selected armour sheds a spark in a tick, though every selected timer was
        // pushed back above.
        const Sprite& first = *static_cast<Sprite*>(armours.first_selected());
        const int a = random(150);
        const int b = random(61);
        // With a at 100 and b at 40 the spark starts 10 pixels left of the armour's position and
        // 50 above it.
        Sprite& spark = spawn_at(frames, create_Effects, first.get_x() + 30 - b, first.get_y() + 50 - a, kLayerSprites);
        spark.force_frame(random(3) + hazard_armor_sparks_cpp::kSparkFrameFirst);
        set_value(spark, kEffectsOpacity, 200);
        set_value(spark, kEffectsSubOpacity, 1600);
        spark.set_angle(static_cast<float>(random(4) * 90));
        set_width(spark, spark.get_scaled_width() * 1.5);
        set_height(spark, spark.get_scaled_height() * 1.5);
    });
}
