#pragma once
// Bytes read from a file, made fit for a line of the log.
#include <string>
#include <string_view>

// Printable ASCII as it is, a backslash doubled and every other byte as
// \xNN (two lower-case hex digits), so that a damaged file's bytes can
// neither break the line nor put control codes or binary into the log.
std::string escaped_for_log(std::string_view bytes);
