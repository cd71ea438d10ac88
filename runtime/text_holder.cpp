/*
 * Releases each object through its own concrete type, and stores a number as its text.
 */
#include "runtime/text_holder.h"

#include "runtime/object_pool.h"
#include "runtime/value.h"

void TextHolder::dispose() { dispose_to_pool<TextHolder>(this); }

void TextHolder::set_number(double x) { text = number_to_string(x); }

void PlainObject::dispose() { dispose_to_pool<PlainObject>(this); }
