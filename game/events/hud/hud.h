#pragma once
// What the event code of the HUD and dialogue offers the other directories.
#include <string>

// The text "+" of the event code: left followed by right.
std::string join_strings(const std::string& left, std::string right);
