#include "engine/scene/ComponentType.h"

#include <cstddef>
#include <utility>

namespace eb {

ComponentType::Answer ComponentType::search(const std::type_info& target) {
  for (std::size_t i = 1; i < casts_.size(); ++i) {
    if (casts_[i].target != &target) continue;
    std::swap(casts_[i], casts_[0]);
    return casts_[0].answer;
  }
  return Answer::Unknown;
}

void ComponentType::learn(const std::type_info& target, bool yes) {
  casts_.push_back({&target, yes ? Answer::Yes : Answer::No});
  std::swap(casts_.back(), casts_.front());
}

}  // namespace eb
