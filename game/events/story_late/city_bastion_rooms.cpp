// Rooms "27+" and "28+" of area "city". In "27+", once the scenes have
// shown the bastion, the first later tick saves a checkpoint and starts the
// scene's effects fading; in "28+" the block rocks placed among the sprites
// go behind them, with one room tile brought to the front.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_blockrock.h"
#include "game/definitions/values/object219.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace city_bastion_rooms_cpp {

// "seen_bastion" once the checkpoint after the bastion is saved.
constexpr double kBastionSaved = 20;
// The effects of the room's fifth scene, and how far they fade.
constexpr double kSceneFiveEffects = 5;
constexpr double kSceneFiveFade = 60;

void fade_city_scene5_effects(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsCutscene) == kSceneFiveEffects) set_value(e, kEffectsSubOpacity, kSceneFiveFade);
    });
}

void raise_city_object219_front(Frames& frames) {
    select_where(frames, kTileList, [](const Sprite& t) { return t.is_animation("9"); }, [&] {
        narrow_each(frames, kTileList, [](const Sprite& t) { return t.get_frame() == 88; },
                    [](Sprite& t) { t.move_to_front(); });
    });
}

}  // namespace city_bastion_rooms_cpp

void save_city_bastion_checkpoint(Frames& frames) {
    Store p = progress(frames);
    if (room_entry(frames) || !p.has(kCitySeenBastion) || p.number(kCitySeenBastion) >= city_bastion_rooms_cpp::kBastionSaved) {
        return;
    }
    p.set(kCitySeenBastion, city_bastion_rooms_cpp::kBastionSaved);
    save_story_checkpoint(frames);
    city_bastion_rooms_cpp::fade_city_scene5_effects(frames);
}

void run_city_blockrock_layers(Frames& frames) {
    select_where(frames, kBlockrockList, [](const Sprite& rock) { return layer_index_of(rock) == kLayerSprites; }, [&] {
        each_selected(frames.list(kBlockrockList), [](Sprite& rock) { rock.set_layer(kLayerBack); });
        city_bastion_rooms_cpp::raise_city_object219_front(frames);
    });
}
