/*
 * Reduces the samples of each figure to a median and a range and lays the figures out as a text
 * table, one row each, with a column per client and two of ratios. FormatTable makes all cells as
 * text first, because a column's width is known only once its longest cell is, and then pads and
 * joins them. A client without samples shows as "-".
 */
#include "bench/summary.h"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

std::string Number(double value) {
  char text[32];
  // Three significant figures read well for seconds, MiB and frame rates.
  std::snprintf(text, sizeof text, "%.3g", value);
  // From 1000 on, %.3g turns to an exponent: 1234 reads 1.23e+03, while 12.34 reads 12.3.
  return text;
}

const std::vector<double>& SamplesOf(const Figure& figure, Client client) {
  // Static because a reference to it is returned and must outlive the call.
  static const std::vector<double> kNone;
  const auto found = figure.samples.find(client);
  return found == figure.samples.end() ? kNone : found->second;
}

std::string Cell(const std::vector<double>& samples) {
  const std::optional<Spread> spread = Summarize(samples);
  if (!spread) {
    return "-";
  }
  return Number(spread->median) + " (" + Number(spread->min) + "-" +
         Number(spread->max) + ")";
}

std::string Ratio(const std::vector<double>& numerator,
                  const std::vector<double>& denominator) {
  const std::optional<Spread> top = Summarize(numerator);
  const std::optional<Spread> bottom = Summarize(denominator);
  // Besides missing samples, a zero median below the line gives "-" rather than a division by
  // zero. Medians of 3 and 2 give "1.50x".
  if (!top || !bottom || bottom->median == 0) {
    return "-";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.2fx", top->median / bottom->median);
  return text;
}

std::string Pad(const std::string& text, size_t width) {
  // The sizes are unsigned, so without the test a text wider than `width` would wrap round to a
  // huge count.
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

// Takes the samples by value since it sorts them; the caller's keep their order.
std::optional<Spread> Summarize(std::vector<double> samples) {
  if (samples.empty()) {
    return std::nullopt;
  }
  std::sort(samples.begin(), samples.end());
  const size_t middle = samples.size() / 2;
  Spread spread;
  spread.min = samples.front();
  spread.max = samples.back();
  // An even count has no middle sample, so the two around it are averaged: 1, 2, 4, 10 gives 3,
  // while 1, 2, 10 gives 2.
  spread.median = samples.size() % 2
                      ? samples[middle]
                      : (samples[middle - 1] + samples[middle]) / 2;
  spread.count = static_cast<int>(samples.size());
  return spread;
}

std::string FormatTable(const std::vector<Figure>& figures) {
  std::vector<std::vector<std::string>> rows = {
      {"figure", "floor", "product", "chromium --app", "product/floor",
       "product/chromium"}};
  for (const Figure& figure : figures) {
    const auto& floor = SamplesOf(figure, Client::kFloor);
    const auto& product = SamplesOf(figure, Client::kProduct);
    const auto& peer = SamplesOf(figure, Client::kPeer);
    rows.push_back({figure.name + " [" + figure.unit + "]", Cell(floor),
                    Cell(product), Cell(peer), Ratio(product, floor),
                    Ratio(product, peer)});
  }
  // Sized by the header, so no row may have more cells than it.
  std::vector<size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }
  std::string table;
  for (size_t index = 0; index < rows.size(); ++index) {
    std::string line;
    for (size_t column = 0; column < rows[index].size(); ++column) {
      line +=
          (column ? " | " : "| ") + Pad(rows[index][column], widths[column]);
    }
    table += line + " |\n";
    if (index == 0) {
      std::string rule;
      for (size_t width : widths) {
        // The 2 covers the spaces either side of a cell, which keeps the rule as wide as the rows.
        rule += "|" + std::string(width + 2, '-');
      }
      table += rule + "|\n";
    }
  }
  return table + "cells: median (min-max); ratios of the medians\n";
}

}  // namespace bench
