#pragma once

#include <iterator>
#include <random>

namespace sample {

/// The same throws on every run and with every standard library, which the standard's distributions do not promise.
class Dice {
public:
    /// Both ends included.
    int between(int low, int high) {
        return low + static_cast<int>(m_engine() % static_cast<unsigned>(high - low + 1));
    }

    template <typename Items>
    const auto& pick(const Items& items) {
        return items[static_cast<size_t>(between(0, static_cast<int>(std::size(items)) - 1))];
    }

private:
    std::mt19937 m_engine;
};

} // namespace sample
