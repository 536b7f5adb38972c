#pragma once
// The Label unit: a caption on one line. Its platform window answers the speech library's event
// message by raising Notified with the message's two values.
#include <string>

#include "platform/runtime/units/unit.h"

class QLabel;

namespace runtime {

constexpr UINT SpeechEventMessage = 0x8075;

class LabelUnit final : public Unit {
 public:
  LabelUnit(WindowUnit& window, UnitId unitId, QWidget* parent);

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyLook();

  QLabel* label_;
  std::string caption_;
  std::int32_t borderStyle_ = 0;
  Colour textColor_ = 0x000000;
  Colour backColor_ = DefaultColour;
};

}  // namespace runtime
