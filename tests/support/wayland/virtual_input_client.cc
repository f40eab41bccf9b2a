/*
 * Writes commands to one pipe and reads answers from another. VirtualInput is a strict exchange of
 * one line out and one line back, so each answer belongs to the command just sent, and any answer
 * but "ok" fails the test.
 */
#include "tests/support/wayland/virtual_input_client.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace test_support {

namespace {

struct Fifos {
  std::FILE* commands = nullptr;
  std::FILE* answers = nullptr;
};

Fifos& Open() {
  // Opened on first use and kept for the whole process; a failed opening is kept too and not tried
  // again.
  static Fifos fifos = [] {
    Fifos opened;
    const char* folder = std::getenv("ZERIKATH_VIRTUAL_INPUT");
    if (!folder) {
      return opened;
    }
    // The session holds both ends open too, so neither open waits.
    opened.commands =
        std::fopen((std::string(folder) + "/commands").c_str(), "we");
    opened.answers =
        std::fopen((std::string(folder) + "/answers").c_str(), "re");
    return opened;
  }();
  return fifos;
}

}  // namespace

bool VirtualInput(const std::string& command) {
  Fifos& fifos = Open();
  if (!fifos.commands || !fifos.answers) {
    ADD_FAILURE() << "no input helper (ZERIKATH_VIRTUAL_INPUT)";
    return false;
  }
  std::fprintf(fifos.commands, "%s\n", command.c_str());
  // Unflushed, the command would sit in stdio's buffer while the read below waits for its answer.
  std::fflush(fifos.commands);
  char answer[256] = {};
  if (!std::fgets(answer, sizeof answer, fifos.answers)) {
    ADD_FAILURE() << "the input helper has gone";
    return false;
  }
  if (std::strcmp(answer, "ok\n") != 0) {
    ADD_FAILURE() << command << ": " << answer;
    return false;
  }
  return true;
}

}  // namespace test_support
