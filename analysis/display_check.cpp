#include "analysis/display_check.h"

#include "analysis/concat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace analysis {

std::string setRuns(const std::vector<int>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) {
            ++j;
        }
        out += concat(out.empty() ? "" : ", ", std::to_string(numbers[i]));
        if (j > i) {
            out += concat("–", std::to_string(numbers[j]));
        }
        i = j + 1;
    }
    return out;
}

std::optional<Note> displayDifferences(const Dataset& data) {
    // Each state as "scale 1, gamma identity, ...", with the sets shown in it.
    std::vector<std::pair<std::string, std::vector<int>>> states;
    for (std::size_t s = 0; s < data.sets.size(); ++s) {
        const std::optional<SetRecord>& record = data.sets[s].record;
        if (!record) {
            continue;
        }
        std::string state;
        for (const std::string& key : kDisplayKeys) {
            state += concat(state.empty() ? "" : ", ", key, " ", record->value(key).value_or("unknown"));
        }
        auto at = std::find_if(states.begin(), states.end(), [&](const auto& st) { return st.first == state; });
        if (at == states.end()) {
            states.push_back({state, {}});
            at = states.end() - 1;
        }
        at->second.push_back(int(s) + 1);
    }
    if (states.size() < 2) {
        return std::nullopt;
    }
    std::string list;
    for (const auto& [state, sets] : states) {
        list += concat(list.empty() ? "" : "; ", setRuns(sets), " (", state, ")");
    }
    return Note{Message::WarnDisplayDiffers, {list}};
}

std::optional<Note> resampledDesktops(const Dataset& data) {
    std::vector<int> sets;
    for (std::size_t s = 0; s < data.sets.size(); ++s) {
        const std::optional<SetRecord>& record = data.sets[s].record;
        if (!record) {
            continue;
        }
        const bool xwayland = record->value("system") == "xwayland";
        bool fractional = false;
        if (const std::optional<std::string> scale = record->value("scale")) {
            char* end = nullptr;
            const double value = std::strtod(scale->c_str(), &end);
            fractional = end != scale->c_str() && *end == '\0' && value > 0 && value != std::floor(value);
        }
        if (xwayland || fractional) {
            sets.push_back(int(s) + 1);
        }
    }
    if (sets.empty()) {
        return std::nullopt;
    }
    return Note{Message::WarnResampledDesktop, {setRuns(sets)}};
}

} // namespace analysis
