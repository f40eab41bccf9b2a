/*
 * Measures the floor and the product under each entry of kRendererVariants, round after round, and
 * prints one table for each entry at the end. One SetUpFigures per variant, at the variant's own
 * index, collects the samples. The `compare` lambda holds the order of launches, while the lambdas
 * passed to it choose what to launch and which figure takes the result.
 */
#include "bench/renderer_comparison.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "bench/canvas_figures.h"
#include "bench/hand_off_figures.h"
#include "bench/memory_figures.h"
#include "bench/renderer_variants.h"
#include "bench/start_up_figures.h"

namespace bench {

namespace {

// What the launches of each client under one set-up measured.
struct SetUpFigures {
  // A launch that went on from the log-in page to the game page.
  void RecordStartUp(Client client, const Launch& launch) {
    start_up.Record(client, launch);
    memory.Record(client, launch);
    hand_off.Record(client, launch);
  }

  // The order here is the order of the printed rows. A start-up figure that was not measured keeps
  // its row, with "-" in its cells.
  std::vector<Figure> Table() const {
    std::vector<Figure> table = start_up.Figures();
    const std::vector<Figure> pss = memory.Figures();
    table.insert(table.end(), pss.begin(), pss.end());
    table.push_back(hand_off.Total());
    const std::vector<Figure> drawing = canvas.Figures();
    table.insert(table.end(), drawing.begin(), drawing.end());
    return table;
  }

  StartUpFigures start_up;
  MemoryFigures memory;
  HandOffFigures hand_off;
  CanvasFigures canvas;
};

// A renderer set-up as a launch's, named after its place in
// kRendererVariants.
LaunchSetUp SetUpOf(const RendererVariant* variant) {
  // Null is what `compare` passes for the peer, which gets an empty set-up.
  if (!variant) {
    return {};
  }
  // The index comes from pointer arithmetic, so `variant` must point into kRendererVariants
  // itself, not to a copy: its second entry gives "set-up-1".
  return {"set-up-" + std::to_string(variant - std::begin(kRendererVariants)),
          variant->settings,
          {}};
}

}  // namespace

void CompareRenderers(ClientLauncher& launcher,
                      int rounds,
                      bool start_up,
                      bool canvas) {
  std::vector<SetUpFigures> figures(std::size(kRendererVariants));
  // Generic because the start-up passes yield a Launch and the canvas pass a DrawingMeasure. With
  // the six variants, one call measures 13 times when there is a peer and 12 times without.
  const auto compare = [&](const auto& measure, const auto& record) {
    if (launcher.HasPeer()) {
      const auto peer = measure(Client::kPeer, nullptr);
      // The peer's single result is recorded under every variant, so each table has a peer column
      // to compare with.
      for (SetUpFigures& variant : figures) {
        record(variant, Client::kPeer, peer);
      }
    }
    // All variants take their turn within one round, so a slow change in the machine's load falls
    // on all of them rather than on one.
    for (size_t index = 0; index < std::size(kRendererVariants); ++index) {
      for (Client client : {Client::kFloor, Client::kProduct}) {
        record(figures[index], client,
               measure(client, &kRendererVariants[index]));
      }
    }
  };
  const auto record_start_up = [](SetUpFigures& variant, Client client,
                                  const Launch& launch) {
    variant.RecordStartUp(client, launch);
  };
  for (int round = 1; round <= rounds; ++round) {
    std::fprintf(stderr, "round %d of %d\n", round, rounds);
    if (start_up) {
      compare(
          [&](Client client, const RendererVariant* variant) {
            return launcher.Measure(client, demo::kGamePath, true,
                                    SetUpOf(variant));
          },
          record_start_up);
      compare(
          [&](Client client, const RendererVariant* variant) {
            return launcher.MeasureLoginShown(client, SetUpOf(variant));
          },
          record_start_up);
    }
    // `sprites` is an index into kDrawingSpriteCounts, not a number of sprites; Record gets the
    // same index. Without `canvas` the loop ends before its first pass.
    for (size_t sprites = 0;
         canvas && sprites < std::size(kDrawingSpriteCounts); ++sprites) {
      compare(
          [&](Client client, const RendererVariant* variant) {
            return launcher.MeasureDrawing(
                client, CanvasFigures::Path(kDrawingSpriteCounts[sprites]),
                SetUpOf(variant));
          },
          [sprites](SetUpFigures& variant, Client client,
                    const DrawingMeasure& measure) {
            variant.canvas.Record(sprites, client, measure);
          });
    }
  }
  for (size_t index = 0; index < std::size(kRendererVariants); ++index) {
    const RendererVariant& variant = kRendererVariants[index];
    std::string settings;
    for (const std::string& setting : variant.settings) {
      // Joins the settings with single spaces: "A=1" and "B=1" become "A=1 B=1".
      settings += (settings.empty() ? "" : " ") + setting;
    }
    std::printf("\nThe floor and the client with %s (%s):\n%s", variant.name,
                settings.c_str(), FormatTable(figures[index].Table()).c_str());
  }
}

}  // namespace bench
