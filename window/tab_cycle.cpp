#include "tab_cycle.h"

#include <algorithm>
#include <array>
#include <vector>

#include "controls.h"

namespace window {
namespace {

constexpr std::size_t countTabStops() {
    std::size_t n = 0;
    for (const ControlSpec& entry : kControls) {
        n += entry.tabOrder >= 0 ? 1 : 0;
    }
    return n;
}

constexpr std::array<std::string_view, countTabStops()> kTabStops = [] {
    std::array<const ControlSpec*, countTabStops()> stops{};
    std::size_t n = 0;
    for (const ControlSpec& entry : kControls) {
        if (entry.tabOrder >= 0) {
            stops[n++] = &entry;
        }
    }
    std::sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
    std::array<std::string_view, countTabStops()> names{};
    for (std::size_t i = 0; i < stops.size(); ++i) {
        names[i] = stops[i]->name;
    }
    return names;
}();

} // namespace

std::span<const std::string_view> tabStops() { return kTabStops; }

std::string_view nextInTabOrder(std::string_view focused, bool forward,
                                const std::function<bool(std::string_view)>& available) {
    std::vector<std::string_view> cycle;
    std::copy_if(kTabStops.begin(), kTabStops.end(), std::back_inserter(cycle), available);
    if (cycle.empty()) {
        return {};
    }
    const auto at = std::find(cycle.begin(), cycle.end(), focused);
    if (at == cycle.end()) {
        return forward ? cycle.front() : cycle.back();
    }
    const std::size_t i = std::size_t(at - cycle.begin());
    return cycle[forward ? (i + 1) % cycle.size() : (i + cycle.size() - 1) % cycle.size()];
}

} // namespace window
