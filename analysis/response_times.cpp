#include "analysis/response_times.h"

#include "analysis/statistics.h"

namespace analysis {

std::vector<ResponseTimeRow> responseTimesPerLevel(const Dataset& data) {
    std::vector<std::vector<double>> times(data.counts.size());
    bool any = false;
    for (const AnswerSet& set : data.sets) {
        for (std::size_t k = 0; k < set.times.size() && k < times.size(); ++k) {
            any = any || set.times[k].has_value();
            if (set.times[k] && set.answers[k] != Answer::Skipped) {
                times[k].push_back(*set.times[k]);
            }
        }
    }
    std::vector<ResponseTimeRow> rows;
    if (!any) {
        return rows;
    }
    for (std::size_t k = 0; k < data.counts.size(); ++k) {
        ResponseTimeRow row;
        row.level = data.counts[k].level;
        row.label = k < data.labels.size() ? data.labels[k] : std::string();
        row.answers = int(times[k].size());
        if (!times[k].empty()) {
            row.median = percentile(times[k], 0.5);
            row.lower = percentile(times[k], 0.25);
            row.upper = percentile(times[k], 0.75);
        }
        rows.push_back(row);
    }
    return rows;
}

FastAnswers fastAnswers(const Dataset& data, int minRt) {
    FastAnswers fast;
    for (std::size_t s = 0; s < data.sets.size(); ++s) {
        const AnswerSet& set = data.sets[s];
        for (std::size_t k = 0; k < set.answers.size(); ++k) {
            const std::optional<int> ms = k < set.times.size() ? set.times[k] : std::nullopt;
            const bool flagged = k < set.autoRepeat.size() && set.autoRepeat[k].has_value();
            if (set.answers[k] == Answer::Skipped || (!ms && !flagged)) {
                continue;
            }
            ++fast.checked;
            const bool repeated = flagged && *set.autoRepeat[k];
            const bool quick = ms && *ms < minRt;
            if (repeated || quick) {
                fast.answers.push_back({int(s), k, ms, repeated});
                fast.autoRepeated += repeated ? 1 : 0;
                fast.belowFloor += quick ? 1 : 0;
            }
        }
    }
    return fast;
}

Dataset withoutAnswers(const Dataset& data, const std::vector<FastAnswer>& answers) {
    Dataset out = data;
    for (const FastAnswer& a : answers) {
        out.sets[std::size_t(a.set)].answers[a.level] = Answer::Skipped;
    }
    out.counts = poolSets(out, 0, out.sets.size());
    return out;
}

} // namespace analysis
