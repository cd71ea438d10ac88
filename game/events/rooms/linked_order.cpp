// A text object's letters are drawn just in front of it, whatever layer
// or place the text object has moved to since they were typed.
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object88.h"
#include "game/events/rooms/rooms.h"

void order_linked_objects(Frames& frames, Sprite& linked) {
    const double id = value(linked, kTextId);
    each_instance(frames, kLetterList, [&](Sprite& letter) {
        if (value(letter, kLetterTextId) == id) letter.move_front(linked);
    });
}
