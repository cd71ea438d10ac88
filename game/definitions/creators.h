#pragma once
// Creators: make an instance of an object type at a position in whole frame
// pixels, from its kind's pool, with the type's data, without placing it.
// The caller puts it on a layer (Frames::add_instance or place_instance),
// which also brings it into its type and group lists.
//
// One generic creator per kind walks the type's row of the type table and
// its content; the named creators (create_NPC, create_object_46, ...) that
// event code calls are generated from creator_list.h.
#include "game/definitions/creator_list.h"
#include "game/definitions/object_types.h"
#include "runtime/array.h"
#include "runtime/backdrop.h"
#include "runtime/hashtable.h"
#include "runtime/nine_slice.h"
#include "runtime/sprite.h"
#include "runtime/text_holder.h"

// The generic creators, one per kind. `type` must be of that kind.
Sprite* create_sprite(const ObjectType& type, int x, int y);
PatternBackdrop* create_pattern_backdrop(const ObjectType& type, int x, int y);
NineSlice* create_nine_slice(const ObjectType& type, int x, int y);
Array* create_array(const ObjectType& type, int x, int y);
Hashtable* create_hashtable(const ObjectType& type, int x, int y);
TextHolder* create_text_holder(const ObjectType& type, int x, int y);
PlainObject* create_plain_object(const ObjectType& type, int x, int y);

// The named creators, each returning its kind.
#define BRASSWRIGHT_DECLARE_CREATOR(creator, id, Kind) Kind* creator(int x, int y);
BRASSWRIGHT_OBJECT_CREATORS(BRASSWRIGHT_DECLARE_CREATOR)
#undef BRASSWRIGHT_DECLARE_CREATOR

// The second constructors of types 2 and 233. Frame "START" makes type 2
// with create_object_2 (24 by 96) and type 233 with
// create_object_233_variant2 ("isi", "3+"); frame "Level" makes type 2 with
// create_object_2_variant2 (78 by 118) and type 233 with create_object_233
// ("house", "29+").
Sprite* create_object_2_variant2(int x, int y);
Sprite* create_object_233_variant2(int x, int y);

using ObjectCreator = FrameObject* (*)(int x, int y);

// The creator of a type id; null for the ids that have only an object list
// and for ids outside 0 to 268.
ObjectCreator get_object_creator(int type_id);

// An instance of the type at (x, y); null when the type has no creator.
FrameObject* create_object_by_id(int type_id, int x, int y);
