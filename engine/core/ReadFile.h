#pragma once
// A whole file's bytes in one read (C stdio): no stream and no locale, which the page's
// start-up would otherwise pay for in bytes and in time. nullopt where it cannot be opened or
// read to its end.
#include <optional>
#include <string>

namespace eb {

std::optional<std::string> readFile(const std::string& path);

}  // namespace eb
