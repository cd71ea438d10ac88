// The debris of the mountain pit's fight: one burst as the Omega controller
// starts to move, then a rain of it while the fight goes on. Every piece is
// made through a spawner with every Object246 selected, and flies by the
// level-wide behaviour of its kind. The random draws are made in the order
// written, also while the spawners are off, since they fix the shared
// sequence.
#include <string>

#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace mountain_pit_debris_cpp {

// Every piece starts on the floor's start line.
constexpr double kStartY = 1274;

// A falling piece of frame 71 or 72: its gravity, move direction and angle
// drawn in that order.
std::string debris_text(int frame) {
    const int gravity = -200 - random(700);
    const int direction = random(1200) - 600;
    const int angle = random(1600) - 800;
    return "Animation,Default2,AnimFrame," + std::to_string(frame) + ",#Angle," + std::to_string(angle) +
           ",#MoveDir," + std::to_string(direction) + ",#MoveSpeed,-1200,#Gravity," + std::to_string(gravity) +
           ",#Death,100";
}

struct Chunk {
    double x;
    const char* parameters;
};
constexpr Chunk kBurstChunks[] = {
    {640, "#Value2,1,#Value3,-90,#Value4,400,#Value5,200,#Grey,1"},
    {840, "#Value2,1,#Value3,-90,#Value4,800,#Value5,300,#Grey,1"},
    {420, "#Value2,1,#Value3,-90,#Value4,600,#Value5,250,#Grey,1"},
};
constexpr int kBurstPieces = 8;

// A rain piece of that frame across the pit, in front of the fight.
void rain_piece(Frames& frames, int frame) {
    const std::string text = debris_text(frame);
    const int x = 240 + random(1001);
    call_spawn_effects_all_object246(frames, "Front", x, kStartY, text);
}

}  // namespace mountain_pit_debris_cpp

void burst_omega_pit_debris(Frames& frames) {
    using namespace mountain_pit_debris_cpp;
    for (int i = 0; i < kBurstPieces; ++i) {
        const std::string text = debris_text(71);
        const int x = 340 + random(601);
        call_spawn_effects_all_object246(frames, "Sprites", x, kStartY, text);
    }
    for (const Chunk& chunk : kBurstChunks) {
        call_spawn_randoms_all_object246(frames, "Sprites", chunk.x, kStartY, chunk.parameters);
    }
    call_play_sound_all_object246(frames, 29, 0.4, 0, -7);
    call_play_sound_all_object246(frames, 27, 0.5, 0, -9);
}

void rain_omega_pit_debris(Frames& frames) {
    using namespace mountain_pit_debris_cpp;
    if (every(frames, LevelTimer::kPitRainSmall, 0.16)) rain_piece(frames, 71);
    if (every(frames, LevelTimer::kPitRainLarge, 0.451)) rain_piece(frames, 72);
    if (every(frames, LevelTimer::kPitRainChunks, 0.6)) {
        const int v = 200 + random(300);
        const std::string text = "#Value2,1,#Value3,-90,#Value4,400,#Value5," + std::to_string(v) + ",#Grey,1";
        const int x = 200 + random(880);
        call_spawn_randoms_all_object246(frames, "Front", x, reference_object(frames).exact_y + 750, text);
    }
}
