#pragma once
// Which animations the game's event code selects on which object types,
// read from its sources, so that the demo pack's maker can refuse a pack
// that lacks one the code asks for.
//
// A selection is a call of `set_animation(name)` or
// `restart_animation(sprite, name)` whose name is a string literal, a named
// string constant ("k..." = "...") or a choice "c ? a : b" of those, made on
// a sprite whose type the same file shows:
// - made there: `x = spawn_at(frames, create_T, ...)`, `x = create_T(...)`;
// - taken from its type's list: `x = first_sprite(frames, kTList)`,
//   `x = first_instance_where(frames, kTList, ...)`, or a lambda's
//   `(Sprite& x)` called over `kTList` (each_instance and the like);
// - the player's sprite: `x = player_sprite(frames)`, or called on
//   `player_sprite(frames)` itself;
// - a member of a struct of sprites built in the file as `S{a, b, ...}`,
//   each member taking the type of its initialiser.
// A list's type is its `type_list("T")` in the scanned headers, a creator's
// its name (create_object_220 makes "Object220", create_Effects "Effects").
// A spawn string is a string literal of parameters with the key "Animation"
// ("Animation,Smoke 2,#MoveDir,-90"): the name after it is selected on what
// the string is handed to. Only the spawners and editors of effects, enemies,
// actors and the player read that key; the effects' take nearly every
// string the code writes, so a string goes to type "Effects" unless the
// file passes it (or the constant it initialises) straight to a thunk of
// another of them (`call_spawn_demo`, `call_edit_npc`, ...). Adjacent
// literals are read as one.
// Calls whose sprite or name the file does not show, and spawn strings whose
// name is finished at run time ("Animation,Goop " + n), are counted, not
// guessed.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct AnimationUse {
    std::string type;       // the object type's name in the type table
    std::string animation;  // the animation selected
    std::string file;       // relative to the scanned root
    int line = 0;
    bool spawned = false;  // named in a spawn string rather than selected by a call
};

struct AnimationScan {
    std::vector<AnimationUse> uses;
    int unresolved = 0;  // selections whose sprite's type or name the file does not show
};

// Scans every .cpp and .h file under `root` (recursively), in path order.
AnimationScan scan_animation_uses(const std::filesystem::path& root);

// The same for sources given as text, by their file names; for tests.
struct SourceText {
    std::string file;
    std::string text;
};
AnimationScan scan_animation_uses(const std::vector<SourceText>& sources);

}  // namespace tools
