#include "speech/voice_record.h"

#include <new>
#include <unordered_set>

namespace {
// Only the thread that runs the commands touches the records, so no lock is needed.
std::unordered_set<const VoiceRecord*>& LiveRecords() {
  static std::unordered_set<const VoiceRecord*> records;
  return records;
}
}  // namespace

VoiceRecord* NewVoiceRecord() {
  auto* record = new (std::nothrow) VoiceRecord{};
  if (!record) return nullptr;
  try {
    LiveRecords().insert(record);
  } catch (const std::bad_alloc&) {
    delete record;
    return nullptr;
  }
  return record;
}

void DeleteVoiceRecord(VoiceRecord* record) {
  LiveRecords().erase(record);
  delete record;
}

bool IsLiveVoiceRecord(const VoiceRecord* record) { return LiveRecords().contains(record); }

bool IsVoiceCreated(const VoiceRecord* record) { return record && record->voice; }
