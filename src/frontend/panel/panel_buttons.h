#pragma once

#include <string>

#include "catalog/objects.h"
#include "frontend/click.h"

namespace corvaleth {

inline constexpr double kRetractedHeight = -0.6;  // a share of the view's, and so above it

// A framed button that clicks audibly, and is dead while a panel lies in front of it.
class objButton1 : public Instance {
 public:
  void end_step() override;
  void draw(Canvas& canvas) override;

  std::string text;
  bool focused = false;  // keys and pads would choose it

 protected:
  virtual void on_click() {}
  ButtonFrame look() const;

 private:
  Click click;
};

// One of the buttons that hang under a panel and answer its question.
class PanelButton final : public objButton1 {
 public:
  enum class Answer { accept, cancel };

  explicit PanelButton(Answer answer) : answer(answer) {}

  void attach(objQuestionPanel& owner, std::string_view caption, Point from_centre);
  void end_step() override;
  void draw(Canvas& canvas) override;

 private:
  void on_click() override;

  Answer answer;
  Ref<objQuestionPanel> panel;
  Point offset;
};

}  // namespace corvaleth
