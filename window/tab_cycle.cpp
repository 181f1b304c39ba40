#include "window/tab_cycle.h"

#include <algorithm>
#include <array>
#include <vector>

namespace window {
namespace {

constexpr std::size_t countTabStops() {
    std::size_t n = 0;
    for (const ControlEntry& entry : kControls) {
        n += entry.tabOrder >= 0 ? 1 : 0;
    }
    return n;
}

constexpr std::array<Control, countTabStops()> kTabStops = [] {
    std::array<const ControlEntry*, countTabStops()> stops{};
    std::size_t n = 0;
    for (const ControlEntry& entry : kControls) {
        if (entry.tabOrder >= 0) {
            stops[n++] = &entry;
        }
    }
    std::sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
    std::array<Control, countTabStops()> ids{};
    for (std::size_t i = 0; i < stops.size(); ++i) {
        ids[i] = stops[i]->id;
    }
    return ids;
}();

} // namespace

std::span<const Control> tabStops() { return kTabStops; }

std::optional<Control> nextInTabOrder(std::optional<Control> focused, bool forward,
                                      const std::function<bool(Control)>& available) {
    std::vector<Control> cycle;
    std::copy_if(kTabStops.begin(), kTabStops.end(), std::back_inserter(cycle), available);
    if (cycle.empty()) {
        return std::nullopt;
    }
    const auto at = focused ? std::find(cycle.begin(), cycle.end(), *focused) : cycle.end();
    if (at == cycle.end()) {
        return forward ? cycle.front() : cycle.back();
    }
    const std::size_t i = std::size_t(at - cycle.begin());
    return cycle[forward ? (i + 1) % cycle.size() : (i + cycle.size() - 1) % cycle.size()];
}

} // namespace window
