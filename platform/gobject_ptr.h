#ifndef PLATFORM_GOBJECT_PTR_H_
#define PLATFORM_GOBJECT_PTR_H_

#include <glib-object.h>

#include <utility>

namespace platform {

// Owns one strong reference to a GObject. Floating references are sunk on
// adoption so that widgets and plain objects are held the same way.
template <typename T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  explicit GObjectPtr(T* object) : object_(object) {
    if (object_ && g_object_is_floating(object_)) {
      g_object_ref_sink(object_);
    }
  }
  GObjectPtr(const GObjectPtr&) = delete;
  GObjectPtr& operator=(const GObjectPtr&) = delete;
  GObjectPtr(GObjectPtr&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ~GObjectPtr() { reset(); }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  void reset() {
    if (object_) {
      g_object_unref(std::exchange(object_, nullptr));
    }
  }

 private:
  T* object_ = nullptr;
};

}  // namespace platform

#endif  // PLATFORM_GOBJECT_PTR_H_
