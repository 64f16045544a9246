#pragma once
// A line in the reward dialog under the offer of offline earnings saying how long the player
// was away ("You were away 3 h 12 min"); empty for every other gift, and for an offer saved by
// an earlier run and not collected then (its absence was another one).
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace eb {

class AwayNote : public Component {
  EB_COMPONENT(AwayNote)
 public:
  Text* title = nullptr;  // the dialog's title
  Text* note = nullptr;

  void fields(FieldSink& f) override { f("title", title)("note", note); }

  // The two largest units of a time away: "45 s", "12 min 5 s", "3 h 12 min", "2 d 4 h".
  static std::string durationText(const TextTable& texts, std::int64_t seconds);

 protected:
  void onLateUpdate() override;
};

}  // namespace eb
