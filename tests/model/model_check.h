#pragma once
// Replays a list of user events on a fresh window and a fresh model and compares what both show
// after every event; on a mismatch, shrinks the list to the shortest one that still shows it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screen.h"
#include "user_event.h"

namespace model {

struct Mismatch {
    std::size_t after = 0; // events applied when the two first differed; 0 = right after start-up
    std::vector<Difference> differences;
    std::string setUpFailure; // the window never became active
};

std::optional<Mismatch> firstMismatch(std::uint32_t seed, std::span<const UserEvent> events);

// Drops events while the shorter list still fails in the same field first.
std::vector<UserEvent> shrink(std::uint32_t seed, std::vector<UserEvent> events, const Mismatch& mismatch);

// The seed, the shortest list and what differed after its last event.
std::string report(std::uint32_t seed, std::span<const UserEvent> original, std::span<const UserEvent> shortest,
                   const Mismatch& mismatch);

// The whole check of one list: nothing when the window always showed what the model said.
std::optional<std::string> check(std::uint32_t seed, std::span<const UserEvent> events);

} // namespace model
