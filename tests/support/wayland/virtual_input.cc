// Holds one virtual pointer and one virtual keyboard open on a wlroots
// compositor for as long as it runs, and plays what it reads on its input,
// one command a line:
//
//   move X Y        the pointer to X,Y of the output (logical pixels)
//   press BUTTON    left, middle or right
//   release BUTTON
//   click BUTTON    press and release
//   doubleclick BUTTON  two clicks, 60 ms apart by their events' times
//   key NAME        press and release a key by its keysym name (F5, Return)
//   down NAME       press only (Shift_L, held for the keys that follow)
//   up NAME
//   type TEXT       the rest of the line, character by character
//
// After each command it answers "ok" once the compositor has handled what
// the command sent, or "error: WHY". A headless seat has no devices of its
// own, so without this nothing reaches a client; and a keyboard made for
// each key, as one-shot tools make, loses the first key to the compositor
// still setting it up.
//
//   zerikath-virtual-input WIDTH HEIGHT
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* pointers = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

void OnGlobal(void* data,
              wl_registry* registry,
              uint32_t name,
              const char* interface,
              uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
    globals->seat = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface,
                         zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->pointers =
        static_cast<zwlr_virtual_pointer_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface,
                         zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    globals->keyboards =
        static_cast<zwp_virtual_keyboard_manager_v1*>(wl_registry_bind(
            registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  }
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

uint32_t Milliseconds() {
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

std::optional<uint32_t> ButtonCode(const std::string& name) {
  if (name == "left") {
    return BTN_LEFT;
  }
  if (name == "middle") {
    return BTN_MIDDLE;
  }
  if (name == "right") {
    return BTN_RIGHT;
  }
  return std::nullopt;
}

class Keyboard {
 public:
  Keyboard(zwp_virtual_keyboard_v1* keyboard, xkb_keymap* keymap)
      : keyboard_(keyboard), keymap_(keymap), state_(xkb_state_new(keymap)) {
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = std::strlen(text) + 1;
    // The compositor maps the keymap from a file of ours.
    const int fd = memfd_create("zerikath-keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) {
      std::perror("zerikath-virtual-input: keymap");
      std::exit(1);
    }
    zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1,
                                   fd, size);
    close(fd);
    std::free(text);
  }

  ~Keyboard() { xkb_state_unref(state_); }

  // The key that gives `keysym` and whether Shift must be held for it, in
  // the first layout.
  std::optional<std::pair<xkb_keycode_t, bool>> Find(xkb_keysym_t keysym) {
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_);
         code <= xkb_keymap_max_keycode(keymap_); ++code) {
      for (xkb_level_index_t level = 0; level < 2; ++level) {
        const xkb_keysym_t* syms = nullptr;
        const int count =
            xkb_keymap_key_get_syms_by_level(keymap_, code, 0, level, &syms);
        if (count == 1 && syms[0] == keysym) {
          return std::make_pair(code, level == 1);
        }
      }
    }
    return std::nullopt;
  }

  void Send(xkb_keycode_t code, bool pressed) {
    // Wayland's key codes are the evdev ones, 8 below XKB's.
    zwp_virtual_keyboard_v1_key(keyboard_, Milliseconds(), code - 8,
                                pressed ? WL_KEYBOARD_KEY_STATE_PRESSED
                                        : WL_KEYBOARD_KEY_STATE_RELEASED);
    xkb_state_update_key(state_, code, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
    // A virtual keyboard's modifiers are what its client says they are.
    zwp_virtual_keyboard_v1_modifiers(
        keyboard_, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
  }

  bool Type(xkb_keysym_t keysym) {
    const auto key = Find(keysym);
    const auto shift = Find(XKB_KEY_Shift_L);
    if (!key || (key->second && !shift)) {
      return false;
    }
    const bool shifted = key->second;
    if (shifted) {
      Send(shift->first, true);
    }
    Send(key->first, true);
    Send(key->first, false);
    if (shifted) {
      Send(shift->first, false);
    }
    return true;
  }

 private:
  zwp_virtual_keyboard_v1* const keyboard_;
  xkb_keymap* const keymap_;
  xkb_state* const state_;
};

// Plays one command; what went wrong, if anything.
std::optional<std::string> Play(const std::string& line,
                                zwlr_virtual_pointer_v1* pointer,
                                Keyboard& keyboard,
                                uint32_t width,
                                uint32_t height) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "move") {
    uint32_t x = 0;
    uint32_t y = 0;
    if (!(words >> x >> y) || x >= width || y >= height) {
      return "move takes X and Y on the output";
    }
    zwlr_virtual_pointer_v1_motion_absolute(pointer, Milliseconds(), x, y,
                                            width, height);
    zwlr_virtual_pointer_v1_frame(pointer);
    return std::nullopt;
  }
  if (command == "press" || command == "release" || command == "click" ||
      command == "doubleclick") {
    std::string name;
    words >> name;
    const std::optional<uint32_t> button = ButtonCode(name);
    if (!button) {
      return "no button " + name;
    }
    // A double click's two clicks are stamped 60 ms apart, whenever they
    // are sent: the client tells a double click by the events' times, and
    // a busy machine must not make two clicks of one.
    const uint32_t now = Milliseconds();
    const int clicks = command == "doubleclick" ? 2 : 1;
    for (int click = 0; click < clicks; ++click) {
      for (const bool pressed : {true, false}) {
        if ((pressed && command == "release") ||
            (!pressed && command == "press")) {
          continue;
        }
        zwlr_virtual_pointer_v1_button(pointer, now + 60 * click, *button,
                                       pressed
                                           ? WL_POINTER_BUTTON_STATE_PRESSED
                                           : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
      }
    }
    return std::nullopt;
  }
  if (command == "key" || command == "down" || command == "up") {
    std::string name;
    words >> name;
    const xkb_keysym_t keysym =
        xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    const auto key =
        keysym == XKB_KEY_NoSymbol ? std::nullopt : keyboard.Find(keysym);
    if (!key) {
      return "no key " + name;
    }
    if (command != "up") {
      keyboard.Send(key->first, true);
    }
    if (command != "down") {
      keyboard.Send(key->first, false);
    }
    return std::nullopt;
  }
  if (command == "type") {
    const std::string text = line.size() > 5 ? line.substr(5) : "";
    for (const unsigned char c : text) {
      if (c >= 0x80 || !keyboard.Type(xkb_utf32_to_keysym(c))) {
        return std::string("cannot type ") + static_cast<char>(c);
      }
    }
    return std::nullopt;
  }
  return "unknown command " + command;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  const uint32_t width = std::strtoul(argv[1], nullptr, 10);
  const uint32_t height = std::strtoul(argv[2], nullptr, 10);
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "zerikath-virtual-input: no Wayland display\n");
    return 1;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (!globals.seat || !globals.pointers || !globals.keyboards) {
    std::fprintf(stderr,
                 "zerikath-virtual-input: the compositor offers no seat, "
                 "virtual pointer or virtual keyboard\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers,
                                                             globals.seat);
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  // The default rules (a US layout unless XKB_DEFAULT_* say otherwise).
  xkb_keymap* keymap =
      xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) {
    std::fprintf(stderr, "zerikath-virtual-input: no keymap\n");
    return 1;
  }
  Keyboard keyboard(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(
                        globals.keyboards, globals.seat),
                    keymap);
  if (wl_display_roundtrip(display) < 0) {
    std::fprintf(stderr, "zerikath-virtual-input: the compositor refused\n");
    return 1;
  }
  std::cout << "ready" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::optional<std::string> problem =
        Play(line, pointer, keyboard, width, height);
    // The round trip returns once the compositor has read every request
    // before it, so "ok" means the events are in.
    if (wl_display_roundtrip(display) < 0) {
      std::fprintf(stderr, "zerikath-virtual-input: connection lost\n");
      return 1;
    }
    std::cout << (problem ? "error: " + *problem : "ok") << std::endl;
  }
  return 0;
}
