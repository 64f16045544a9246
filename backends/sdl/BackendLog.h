#pragma once
// How backend classes report: one line of text. The app connects it to the debug log.
#include <functional>
#include <string>

namespace eb {

using BackendLog = std::function<void(const std::string&)>;

}  // namespace eb
