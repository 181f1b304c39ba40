#include "timing_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace bench {

Summary summarize(std::vector<double> values) {
    Summary s;
    s.count = values.size();
    if (values.empty()) {
        return s;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    const auto rank = std::size_t(std::ceil(0.99 * double(n)));
    s.p99 = values[std::max<std::size_t>(rank, 1) - 1];
    s.min = values.front();
    s.max = values.back();
    return s;
}

void print(const Row& row) {
    const char* met = row.met == Row::Met::Yes ? "yes" : row.met == Row::Met::No ? "NO" : "-";
    std::printf("ROW\t%s\t%s\t%s\t%.2f\t%s\t%s\n", row.figure.c_str(), row.measured.c_str(), row.floor.c_str(),
                row.ratio, row.goal.c_str(), met);
    std::fflush(stdout);
}

std::string format(const char* pattern, ...) {
    char buffer[512];
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, arguments);
    va_end(arguments);
    return buffer;
}

} // namespace bench
