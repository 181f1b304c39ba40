#include "analysis/counts_csv.h"

#include "analysis/concat.h"

namespace analysis {

std::string countsCsv(const Analysis& a) {
    std::string csv = "level,yes,trials\n";
    for (const LevelRow& row : a.levels) {
        csv += concat(row.label, ",", std::to_string(row.yes), ",", std::to_string(row.trials), "\n");
    }
    return csv;
}

} // namespace analysis
