#ifndef CONTROLS_NOTIFY_EVENT_H_
#define CONTROLS_NOTIFY_EVENT_H_

namespace controls {

// A handler bound to an object: a method and the object it is called on,
// called with the sender. Two handlers are equal when both the method and the
// object are the same, so a control can tell that it is given the handler it
// already has. A lambda or std::function could not be compared this way.
template <typename Sender>
class NotifyEvent {
 public:
  NotifyEvent() = default;

  // NotifyEvent<S>::Bind<&TForm1::GraphicControl11Click>(form).
  template <auto Method, typename T>
  static NotifyEvent Bind(T* object) {
    return NotifyEvent(object, &Invoke<T, Method>);
  }

  explicit operator bool() const { return thunk_ != nullptr; }

  void operator()(Sender* sender) const {
    if (thunk_) {
      thunk_(object_, sender);
    }
  }

  friend bool operator==(const NotifyEvent& a, const NotifyEvent& b) {
    return a.object_ == b.object_ && a.thunk_ == b.thunk_;
  }

 private:
  using Thunk = void (*)(void* object, Sender* sender);

  NotifyEvent(void* object, Thunk thunk) : object_(object), thunk_(thunk) {}

  // One instance per class and method, so its address names the method. Each
  // instance calls a different method, so no linker folds two of them.
  template <typename T, auto Method>
  static void Invoke(void* object, Sender* sender) {
    (static_cast<T*>(object)->*Method)(sender);
  }

  void* object_ = nullptr;
  Thunk thunk_ = nullptr;
};

}  // namespace controls

#endif  // CONTROLS_NOTIFY_EVENT_H_
