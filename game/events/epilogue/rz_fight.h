#pragma once
// The paired fight inside the epilogue: the attacker, the summoner and the
// fight's effect objects. Both copies of the fight (run_rz_fight and
// run_rz_fight_extra) hand each kind of effect, with the Effects selection
// narrowed to that kind, to one handler that both copies share.
class Frames;
class FrameObject;

void blink_light_column_particles(Frames& frames);
void run_eruption_chain(Frames& frames);
void run_shots(Frames& frames);
void run_orbiter(Frames& frames);
void run_heavy_shots(Frames& frames);
void update_beams(Frames& frames);

// What the handlers share.
namespace rz_fight {

// The fight's phase ("rbehave") once the attacker is broken up: its
// orbiters circle wider and faster.
inline constexpr double kAttackerBrokenUp = 4;
// The width a heavy shot's beams are held at, across the arena and more.
inline constexpr double kCrossBeamWidth = 2560;

// Sound n at that frequency ratio and volume, panned by the instance's x.
void sound(Frames& frames, double n, double ratio, const FrameObject& at, double volume_db);
// A shot's launch at (x, y): three sprays in random directions (each drawn
// into global value 3) and a muzzle flash, 32 pixels below.
void spawn_launch_sprays(Frames& frames, double x, double y);
// A shot's burst at (x, y): eight shards of goo and the burst's two sounds.
void spawn_burst_shards(Frames& frames, double x, double y);

}  // namespace rz_fight
