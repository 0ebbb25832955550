#pragma once

#include <memory>
#include <utility>

// A port a dialog talks to: the one its caller set, or the dialog's own Qt one while none is
// set. Reads as a plain pointer, so callers keep writing port->Call() and *port.
template <typename T>
class FallbackPort {
  public:
    explicit FallbackPort(std::unique_ptr<T> own) : own_(std::move(own)), current_(own_.get()) {}
    FallbackPort(const FallbackPort&) = delete;
    FallbackPort& operator=(const FallbackPort&) = delete;

    // nullptr goes back to the dialog's own port.
    void Set(T* port) { current_ = port != nullptr ? port : own_.get(); }

    T* get() const { return current_; }
    T* operator->() const { return current_; }
    T& operator*() const { return *current_; }
    operator T*() const { return current_; }

  private:
    std::unique_ptr<T> own_;
    T* current_;
};
