// The help menu's contact box.
#include "reader/calls.h"
#include "reader/handlers.h"
#include "reader/records.h"

namespace {
constexpr std::int32_t PlainMessageBox = 0;
}  // namespace

// The records follow the command's argument order of text, number and title, and the returned
// record is ignored.
void OnContactSupportMenuClicked() {
  CallCore(CoreCommand::ShowMessageBox, records::Text(texts::SupportContactLine), records::Int(PlainMessageBox),
           records::Text(texts::HelpTitle));
}
