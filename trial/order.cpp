#include "trial/order.h"

#include <cassert>

namespace trial {

std::int32_t TrialOrder::at(int position) const {
    assert(position >= 1 && position <= kPositions);
    return positions_[static_cast<std::size_t>(position - 1)];
}

void TrialOrder::draw(RandomSource& random) {
    // Clear first, so the previous set's order has no influence on the new one.
    positions_.fill(kUnfilled);
    for (int i = 1; i <= kPositions; ++i) {
        std::int32_t atta = 0;
        std::int32_t a = 0;
        do {
            atta = 0;
            a = random.Random(kPositions) + 1;
            // The whole table, unfilled positions included: they hold -1 and never match.
            for (int j = 1; j <= kPositions; ++j) {
                if (at(j) == a) {
                    atta = 1;
                }
            }
        } while (atta != 0);
        positions_[static_cast<std::size_t>(i - 1)] = a;
    }
}

bool TrialOrder::isPermutation() const {
    std::array<bool, kPositions + 1> seen{};
    for (std::int32_t index : positions_) {
        if (index < 1 || index > kPositions || seen[static_cast<std::size_t>(index)]) {
            return false;
        }
        seen[static_cast<std::size_t>(index)] = true;
    }
    return true;
}

std::int32_t levelIndexOnDisplay(const TrialOrder& order, std::int32_t nn) {
    return nn >= 1 && nn <= TrialOrder::kPositions ? order.at(nn) : 0;
}

} // namespace trial
