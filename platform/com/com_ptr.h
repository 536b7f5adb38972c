#pragma once
// ComPtr owns one reference to an interface and releases it on every path out of its scope.
#include <utility>

#include "platform/com/unknown.h"

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference that the caller already owns (no AddRef).
  static ComPtr Adopt(T* raw) { ComPtr p; p.ptr_ = raw; return p; }
  // Adds a reference of its own.
  static ComPtr Share(T* raw) { if (raw) raw->AddRef(); return Adopt(raw); }

  ComPtr(const ComPtr& other) : ptr_(other.ptr_) { if (ptr_) ptr_->AddRef(); }
  ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept { std::swap(ptr_, other.ptr_); return *this; }
  ~ComPtr() { Reset(); }

  T* Get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  // Releases the reference held and returns the place for an out-parameter to fill.
  T** Put() { Reset(); return &ptr_; }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  // Hands the reference to the caller without releasing it.
  T* Detach() { return std::exchange(ptr_, nullptr); }
  void Reset() { if (T* p = std::exchange(ptr_, nullptr)) p->Release(); }

 private:
  T* ptr_ = nullptr;
};
