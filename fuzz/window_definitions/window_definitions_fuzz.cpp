// The window-definition checker over definitions made from the bytes: windows, units, menu items and
// bindings whose ids, kinds, unit types and parents come from the input, so that duplicates, foreign
// parents, parent cycles and long parent chains all occur.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/runtime/definition_check.h"

namespace {

// Hands out the fuzz input byte by byte. Past the end it keeps giving zeros, so a definition begun
// near the end is still completed; loops ask empty() to know when to stop.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint32_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t Next16() { return Next() | Next() << 8; }
  // An id of the given kind (top four bits), or now and then of another kind.
  std::uint32_t Id(std::uint32_t kind) {
    // The id turns foreign only when bit 15 is set and the low three bits are clear. For kind 1,
    // 0x8008 gives 0x20000008, while 0x8001 stays 0x10000001.
    const std::uint32_t low = Next16();
    return ((low & 0x8000) != 0 && (low & 0x7) == 0 ? (kind + 1) & 0xF : kind) << 28 | (low & 0x7FFF);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

constexpr UnitTypeId Types[] = {UnitType::EditBox,      UnitType::GroupBox,  UnitType::Label,
                                UnitType::Button,       UnitType::SliderBar, UnitType::LinkLabel,
                                UnitType::CommonDialog, UnitType::Timer,     UnitType::PictureButton,
                                UnitType::TransparentLabel, UnitType::Window, 0x10099};

void Handler() {}

struct WindowParts {
  std::vector<UnitDefinition> units;
  std::vector<MenuItemDefinition> menu;
  std::vector<EventBinding> bindings;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, size);
  const std::size_t windowCount = bytes.Next() % 4 + 1;
  // Sized once, so the lists inside stay at their addresses until the check has run, whether the
  // definitions copy them or only view them.
  std::vector<WindowParts> parts(windowCount);
  std::vector<WindowDefinition> windows;
  for (WindowParts& window : parts) {
    const WindowId windowId = bytes.Id(5);
    const UnitId unitId = bytes.Id(0);
    const std::uint32_t counts = bytes.Next16();
    // One 16-bit value sets all three list lengths: 0x2305 asks for 40 to 47 units, 3 menu items
    // and 2 bindings. Units can reach 2047, which leaves room for long parent chains, but input
    // running out ends each list early.
    const std::size_t unitCount = bytes.empty() ? 0 : (counts & 0xFF) * 8 + bytes.Next() % 8;
    for (std::size_t i = 0; i < unitCount && !bytes.empty(); ++i) {
      const UnitId id = bytes.Id(1);
      const std::uint32_t choice = bytes.Next();
      // The byte that picks the type also decides on a parent: 0x85 gives entry 1, GroupBox, with
      // a parent.
      const UnitId parent = (choice & 0x80) != 0 ? bytes.Id(1) : 0;
      window.units.push_back({"", id, Types[choice % std::size(Types)], parent, 0, 0, 10, 10, true, false, {}});
    }
    for (std::size_t i = 0; i < (counts >> 8) % 16 && !bytes.empty(); ++i) {
      const std::uint32_t choice = bytes.Next();
      window.menu.push_back({"", bytes.Id(2), (choice & 1) != 0, (choice & 2) != 0});
    }
    for (std::size_t i = 0; i < (counts >> 12) && !bytes.empty(); ++i) {
      const std::uint32_t choice = bytes.Next();
      const UnitId target = (choice & 1) != 0 ? unitId : bytes.Id(1 + (choice >> 1) % 2);
      const EventHandler handler = (choice & 2) != 0 ? EventHandler(Handler) : EventHandler(EventHandler::NoArguments{});
      window.bindings.push_back({target, static_cast<std::int32_t>(choice), handler});
    }
    windows.push_back({"", windowId, unitId, 0, 0, 100, 100, true, false, {}, window.units, window.menu,
                       window.bindings});
  }
  // The verdict is dropped, since sound and unsound definitions are both expected; only a crash or
  // a sanitizer report fails the run.
  runtime::DefinitionsAreSound(ProgramDefinition{windows, {}});
  return 0;
}
