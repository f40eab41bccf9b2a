/*
 * Follows raw benchmark samples to the figures a reader compares. Summarize reduces one list to
 * its minimum, median, maximum and count, and FormatTable turns whole sample lists into a text
 * table whose cells hold such reductions.
 */
#include "bench/summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bench::Client;
using bench::Figure;
using bench::Spread;
using bench::Summarize;

TEST(BenchSummaryTest, SpreadOfSamples) {
  struct Case {
    std::vector<double> samples;
    double min, median, max;
  };
  // The samples need not come sorted. An even count has no middle one, so {4, 1, 3, 2} gives the
  // mean of 2 and 3, which is 2.5.
  const Case cases[] = {
      {{4}, 4, 4, 4},
      {{3, 1, 2}, 1, 2, 3},
      {{4, 1, 3, 2}, 1, 2.5, 4},
      {{0.5, 0.5, 9}, 0.5, 0.5, 9},
  };
  for (const Case& c : cases) {
    const std::optional<Spread> spread = Summarize(c.samples);
    ASSERT_TRUE(spread);
    EXPECT_EQ(spread->min, c.min);
    EXPECT_EQ(spread->median, c.median);
    EXPECT_EQ(spread->max, c.max);
    EXPECT_EQ(spread->count, static_cast<int>(c.samples.size()));
  }
  EXPECT_FALSE(Summarize({}));
}

TEST(BenchSummaryTest, TableShowsMediansRangesAndRatiosOfMedians) {
  // Ratios divide medians: 0.55 / 0.5 prints as 1.10x and 0.55 / 1.1 as 0.50x. A lone sample is
  // its own range, 1.1 (1.1-1.1).
  const std::vector<Figure> figures = {
      {"start-up",
       "s",
       {{Client::kFloor, {0.4, 0.5, 0.6}},
        {Client::kProduct, {0.5, 0.55, 0.7}},
        {Client::kPeer, {1.1}}}},
      {"purge", "s", {{Client::kProduct, {0.02}}}},
  };
  // No floor or peer for the purge: their cells and both ratios are empty.
  EXPECT_EQ(bench::FormatTable(figures),
            "| figure       | floor         | product          | "
            "chromium --app | product/floor | product/chromium |\n"
            "|--------------|---------------|------------------|"
            "----------------|---------------|------------------|\n"
            "| start-up [s] | 0.5 (0.4-0.6) | 0.55 (0.5-0.7)   | "
            "1.1 (1.1-1.1)  | 1.10x         | 0.50x            |\n"
            "| purge [s]    | -             | 0.02 (0.02-0.02) | "
            "-              | -             | -                |\n"
            "cells: median (min-max); ratios of the medians\n");
}

}  // namespace
