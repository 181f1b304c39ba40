#pragma once
// What the harness reports of a series of times or sizes, and the one line per figure that
// scripts/bench gathers into its table.

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

struct Summary {
    std::size_t count = 0;
    double median = 0;
    double p99 = 0; // nearest rank
    double min = 0;
    double max = 0;
};

Summary summarize(std::vector<double> values);

struct Row {
    std::string figure;
    std::string measured; // the program
    std::string floor;    // the empty window, same run
    double ratio = 0;     // measured / floor
    std::string goal;
    enum class Met { Yes, No, NoGoal } met = Met::NoGoal;
};

// "ROW" and the fields, tab-separated, on stdout.
void print(const Row& row);

// printf into a std::string.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

} // namespace bench
