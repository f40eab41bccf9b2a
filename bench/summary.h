#ifndef BENCH_SUMMARY_H_
#define BENCH_SUMMARY_H_

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The three programs measured side by side: the bare engine window, this
// client, and the browser a player would otherwise use.
enum class Client { kFloor, kProduct, kPeer };
inline constexpr Client kClients[] = {Client::kFloor, Client::kProduct,
                                      Client::kPeer};

// The smallest, middle and largest of a figure's samples. The median of an
// even count is the mean of the two middle samples.
struct Spread {
  double min = 0;
  double median = 0;
  double max = 0;
  int count = 0;
};
std::optional<Spread> Summarize(std::vector<double> samples);

// One row of the table: a figure's samples for each client (a client that
// was not measured, or has no such figure, has none).
struct Figure {
  std::string name;
  std::string unit;
  std::map<Client, std::vector<double>> samples;
};

// Adds `value`, where there is one, to `figure`'s samples of `client`.
inline void Add(Figure& figure,
                Client client,
                const std::optional<double>& value) {
  if (value) {
    figure.samples[client].push_back(*value);
  }
}

// The table printed at the end of a run: for every figure and client the
// median with the minimum and maximum, then the product's median divided by
// the floor's and by the peer's. A missing figure shows as "-".
std::string FormatTable(const std::vector<Figure>& figures);

}  // namespace bench

#endif  // BENCH_SUMMARY_H_
