#pragma once
// Reading a script line's arguments: blanks trimmed, numbers parsed whole (a trailing letter is
// an error, not ignored), a path that may hold spaces, a local date-time, and a text quoted for
// an error message. Shared by the runner and its built-in commands.
#include <string>
#include <string_view>

namespace eb::scripttext {

std::string_view trim(std::string_view s);
// False for anything but a whole finite number.
bool parseDouble(std::string_view s, double& out);
bool parseInt(std::string_view s, long long& out);
// The text in double quotes, with line breaks and quotes escaped.
std::string shown(std::string_view s);
// A single path: quoted, or the whole rest of the line (paths may hold spaces).
bool wholePath(std::string_view args, std::string& path, std::string& error);
// "2026-12-24T10:00:00" (local time of the device) into year, month, day, hour, minute, second.
bool parseLocalTime(std::string_view s, int (&parts)[6]);

}  // namespace eb::scripttext
