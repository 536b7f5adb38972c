/*
 * Hands out the replacement engine if one is set, else espeak-ng, under one mutex.
 */
#include <mutex>

#include "platform/sapi/speech_engine.h"

namespace sapi {
namespace {

std::mutex& ChoiceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<SpeechEngine>& Replacement() {
  static std::shared_ptr<SpeechEngine> engine;
  return engine;
}

}  // namespace

std::shared_ptr<SpeechEngine> CurrentEngine() {
  std::lock_guard lock(ChoiceMutex());
  if (Replacement()) return Replacement();
  // The empty deleter is needed because this engine is a static object that no shared pointer may
  // delete.
  return std::shared_ptr<SpeechEngine>(&EspeakEngine(), [](SpeechEngine*) {});
}

void SetSpeechEngine(std::shared_ptr<SpeechEngine> engine) {
  std::lock_guard lock(ChoiceMutex());
  Replacement() = std::move(engine);
}

}  // namespace sapi
