#pragma once
// The floating "+N" labels of one estate: a small pool of copies of its earn label, made the
// first time they are needed and reused, so a payout costs no new object. Each label rises
// from the middle of the slot to its top and fades on the way, so it never covers the floor
// above; payouts in quick succession start their labels at different places across the slot
// instead of stacking them. With every copy in the air the oldest is taken again. Sits on the
// parent of the estate's earn label (the earning display).
//
// An estate tapped thirty times a second by the "Manager" booster shows a label at every tap,
// and a long frame holds many: inside a frame a label shown is only noted, and each label is
// put in place once, in the frame's settle, with the last text it was given; outside a frame it
// is put in place at once. The labels rise by themselves in the settle too, as a tween would
// move them after the frame's routines. A source (the estate) may count its labels through the
// frame instead of showing each, and hand them over in the settle: the same labels result.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eb {

class EarnLabels : public Component {
  EB_COMPONENT(EarnLabels)
 public:
  Text* label = nullptr;      // the template: the estate's earn label
  std::int32_t poolSize = 6;  // labels at most in the air at once
  float seconds = 1.0f;       // how long a label shows
  float startY = -80.0f;      // local y a label starts at (below the display)
  float riseTo = 0.0f;        // local y it rises to
  float fadeAfter = 0.45f;    // share of its time before it starts to fade
  std::vector<float> spread{0.0f, -34.0f, 32.0f, -16.0f, 35.0f, -35.0f, 16.0f};     // x offsets in turn
  std::vector<float> spreadY{0.0f, -24.0f, -10.0f, -34.0f, -4.0f, -18.0f, -28.0f};  // start y offsets

  void fields(FieldSink& f) override {
    f("label", label)("poolSize", poolSize)("seconds", seconds)("startY", startY)("riseTo", riseTo)(
        "fadeAfter", fadeAfter)("spread", spread)("spreadY", spreadY);
  }

  // Labels counted through a frame, taken in the settle: their count, and their text in `text`.
  class Source {
   public:
    virtual std::size_t takeLabels(std::string& text) = 0;

   protected:
    ~Source() = default;
  };

  // Shows `count` labels with this text, as `count` calls one after another would.
  void Show(const std::string& text, std::size_t count = 1);
  // The source asked in each settle this frame was asked for (requestSettle), until it is gone.
  void setSource(Handle<Source> source) { source_ = source; }
  // The labels made so far (shown or resting), in the order they were made.
  const std::vector<GameObject*>& labels() const { return pool_; }
  std::size_t inAir() const;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onSettle() override;

 private:
  struct Flight {
    float age = -1.0f;         // -1: resting
    double moved = 0.0;        // seconds of the rise so far
    float from = 0.0f;         // local y it started at
    bool rising = false;       // until it reaches riseTo
    bool pending = false;      // shown in this frame, put in place in its settle
    bool hideAfter = false;    // its time ran out this frame: hidden in the settle unless shown again
    std::size_t turn = 0;      // its place in spread and spreadY
    std::string text;          // what it shows
    bool textWritten = false;  // the copy holds text already (only the pool writes its copies)
    Text* label = nullptr;     // the copy's text
  };
  // The index in pool_ of the label to show next, or pool_.size() when there is none.
  std::size_t take();
  // Every label in the air since this frame and none to make: each further label takes the
  // first one again.
  bool allJustShown() const;
  // Gives label i its next text and turn.
  void assign(std::size_t i, const std::string& text);
  // Assigns `count` labels; false when none could be.
  bool note(const std::string& text, std::size_t count);
  void placePending();
  void place(std::size_t i);
  void rise();
  std::vector<GameObject*> pool_;
  std::vector<Flight> flights_;
  std::size_t nextSpread_ = 0;
  Handle<Source> source_;
  std::string taken_;  // the source's text, kept for its capacity
  float baseAlpha_ = 1.0f;
  // False in a world that is never drawn: the labels' places and fades are left out, their texts
  // and whether they show are kept.
  bool drawn_ = true;
};

}  // namespace eb
