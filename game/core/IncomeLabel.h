#pragma once
// The top bar's income: the coins every built estate pays in one second at this moment (its
// tick with the booster, profit and manager multipliers), summed and shown as "+$1,234/s".
// Recounted a few times a second, not on every payout.
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace eb {

class IncomeLabel : public Component {
  EB_COMPONENT(IncomeLabel)
 public:
  Text* label = nullptr;
  float interval = 0.25f;  // seconds between recounts

  void fields(FieldSink& f) override { f("label", label)("interval", interval); }

  // What the estates of the scene earn per second now.
  std::uint64_t incomePerSecond() const;
  static std::string textFor(const TextTable& texts, std::uint64_t perSecond);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void redraw();
  float wait_ = 0.0f;
};

}  // namespace eb
