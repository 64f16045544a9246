#include "game/services/Tutorials.h"

namespace eb {

Tutorials* Tutorials::Instance = nullptr;

void Tutorials::onCreate() {
  Instance = this;
}

void Tutorials::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Tutorials::Tutortial(std::int32_t) {}

}  // namespace eb
