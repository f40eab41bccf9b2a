/*
 * Doubles the mode and scale of the session's single output for the life of an object, then
 * restores both. Switch sends sway the command and polls SeeOutput, which joins sway's view of the
 * output with GDK's view of its first monitor, until both match what was asked for. The
 * constructor leaves the outcome in ready_ for the test to check, and the destructor switches back
 * to the output it remembered.
 */
#include "tests/support/wayland/sway_output.h"

#include <gdk/gdk.h>

#include <cmath>
#include <vector>

#include "tests/support/eventually.h"
#include "tests/support/wayland/sway_json.h"

namespace test_support {

namespace {

// The outputs sway runs now; none (and a failure) when it cannot be asked.
std::vector<SwayOutput> SwayOutputs() {
  const platform::GObjectPtr<JsonParser> answer =
      AskSway(SwayRequest::kGetOutputs);
  if (!answer) {
    return {};
  }
  std::vector<SwayOutput> outputs;
  JsonArray* array = json_node_get_array(json_parser_get_root(answer.get()));
  for (guint index = 0; index < json_array_get_length(array); ++index) {
    JsonObject* output = json_array_get_object_element(array, index);
    JsonObject* mode = json_object_get_object_member(output, "current_mode");
    // sway gives the scale as a floating-point number and SwayOutput holds a whole one, so it is
    // rounded: 1.9999 becomes 2, where a plain cast would make it 1.
    outputs.push_back(
        {json_object_get_string_member(output, "name"),
         static_cast<int>(json_object_get_int_member(mode, "width")),
         static_cast<int>(json_object_get_int_member(mode, "height")),
         static_cast<int>(
             std::lround(json_object_get_double_member(output, "scale")))});
  }
  return outputs;
}

// What sway and the toolkit have of the one output.
struct OutputSeen {
  SwayOutput sway;
  // Both figures stay 0 while GDK has no monitor, so they cannot match a real scale and width.
  int toolkit_scale = 0;
  int toolkit_width = 0;

  bool operator==(const OutputSeen&) const = default;
};

void PrintTo(const OutputSeen& seen, std::ostream* os) {
  PrintTo(seen.sway, os);
  *os << ", the toolkit's monitor " << seen.toolkit_width
      << " logical pixels wide at scale " << seen.toolkit_scale;
}

OutputSeen SeeOutput() {
  OutputSeen seen;
  const std::vector<SwayOutput> outputs = SwayOutputs();
  // With no output or several, sway's part keeps its empty name and matches no real output, so the
  // wait in Switch goes on.
  if (outputs.size() == 1) {
    seen.sway = outputs[0];
  }
  GdkMonitor* monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
  if (monitor) {
    GdkRectangle geometry;
    gdk_monitor_get_geometry(monitor, &geometry);
    seen.toolkit_scale = gdk_monitor_get_scale_factor(monitor);
    seen.toolkit_width = geometry.width;
  }
  return seen;
}

// Has sway run `wanted`, and waits until it does and the toolkit has heard.
testing::AssertionResult Switch(const SwayOutput& wanted) {
  // For a 1280x720 output doubled, the command ends in "resolution 2560x1440 scale 2", and GDK is
  // awaited at scale 2 and a width of 2560 / 2 = 1280, the logical width it had before.
  const std::string mode =
      std::to_string(wanted.width) + "x" + std::to_string(wanted.height);
  if (!SwayCommand("output " + wanted.name + " resolution " + mode + " scale " +
                   std::to_string(wanted.scale))) {
    return testing::AssertionFailure() << "sway did not switch its output";
  }
  // sway answers once it has the new mode; the toolkit hears of it later.
  return Eventually(SeeOutput,
                    testing::Eq(OutputSeen{wanted, wanted.scale,
                                           wanted.width / wanted.scale}),
                    kFirstPaintTimeoutMs);
}

}  // namespace

void PrintTo(const SwayOutput& output, std::ostream* os) {
  *os << "sway's " << output.name << " at " << output.width << "x"
      << output.height << ", scale " << output.scale;
}

DoubleDensityOutput::DoubleDensityOutput() {
  const std::vector<SwayOutput> outputs = SwayOutputs();
  if (outputs.size() != 1) {
    ready_ = testing::AssertionFailure()
             << "the session has " << outputs.size() << " outputs, not one";
    return;
  }
  // Remembered before the switch, so that the destructor restores the output even when the switch
  // fails or times out.
  original_ = outputs[0];
  SwayOutput doubled = original_;
  doubled.width *= 2;
  doubled.height *= 2;
  doubled.scale *= 2;
  ready_ = Switch(doubled);
}

DoubleDensityOutput::~DoubleDensityOutput() {
  // An empty name means the constructor did not find exactly one output and changed nothing.
  if (!original_.name.empty()) {
    EXPECT_TRUE(Switch(original_)) << "the output was not put back";
  }
}

}  // namespace test_support
