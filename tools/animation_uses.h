#pragma once
// Which animations the game's event code selects on which object types,
// read from its sources, so that the demo pack's maker can refuse a pack
// that lacks one the code asks for.
//
// A selection is a call of `set_animation(name)`, `set_animation_value(name)`
// or `restart_animation(sprite, name)`. Its name is a string literal, a
// named string constant ("k..." = "..."), a choice "c ? a : b" of those, a
// variable last set to one, a field of a table of the file's structs
// (`l.animation` over `kLights[] = {{1, "Cone"}, ...}`: every row's), an
// element of an array of names (`kPoses[n]`: every element), or a stem and
// a drawn number (`"Goop " + number_to_string(random(4) + 1)`, the number
// written there or in a variable set before: every number the draw gives).
// Its sprite's type is what the same file shows:
// - made there: `x = spawn_at(frames, create_T, ...)`, `x = create_T(...)`;
// - taken from its type's list: `x = first_sprite(frames, kTList)`,
//   `x = first_instance_where(frames, kTList, ...)`, or a lambda's
//   `(Sprite& x)` handed to a call among whose arguments before it is
//   `kTList` or a variable `v = frames.list(kTList)` (each_instance,
//   each_selected, narrow_each and the like);
// - made by the creator handed to the call that takes its lambda:
//   `spawn_shaped_at(frames, create_T, x, y, layer, [&](Sprite& x) {...})`;
// - the player's sprite: `x = player_sprite(frames)`, or called on
//   `player_sprite(frames)` itself;
// - a member of a struct of sprites built in the file as `S{a, b, ...}`,
//   each member taking the type of its initialiser.
// A sprite or a name that is a parameter of the function the selection is
// in is followed to that function's calls (a function of a source file to
// its calls there, one a header declares to every file's), as deep as
// helpers go: `show_animation(body, "Walk")` selects "Walk" on the `body`
// of each of its calls.
// A list's type is its `type_list("T")` in the scanned headers, a creator's
// its name (create_object_220 makes "Object220", create_Effects "Effects").
// A spawn string is a string literal of parameters with the key "Animation"
// ("Animation,Smoke 2,#MoveDir,-90"): the name after it is selected on what
// the string is handed to. Only the spawners and editors of effects, enemies,
// actors and the player read that key; the effects' take nearly every
// string the code writes, so a string goes to type "Effects" unless the
// file passes it (or the constant it initialises) straight to a thunk of
// another of them (`call_spawn_demo`, `call_edit_npc`, ...). Adjacent
// literals are read as one, and a name finished by a drawn number as above.
// A name whose sprite neither the file nor its callers show goes to every
// type the file makes or lists, marked as guessed. Selections whose name is
// made at run time in any other way (read from a room row, a scene script,
// a parameter string or another sprite) are listed as unresolved, with
// their file and line.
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
    // The file does not show the sprite's type: the use stands for each type
    // the file makes or lists.
    bool guessed = false;
};

// A selection whose sprite's type or name the file does not show.
struct UnresolvedSelection {
    std::string file;
    int line = 0;
    std::string call;  // the selection as written
};

struct AnimationScan {
    std::vector<AnimationUse> uses;
    std::vector<UnresolvedSelection> unresolved;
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
