// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_ONCETABLE_P_H
#define VEMO_UTILITY_I18N_ONCETABLE_P_H

#include <atomic>
#include <cstddef>
#include <utility>

namespace vemo {
namespace utility {
namespace i18n {

// N places, each given a value at most once and then kept, unchanged, until the table goes:
// readers on any thread find a value with one atomic load and take no lock. Two threads that
// fill one place at once both make a value; the first one stays and is the one both get.
template <typename T, std::size_t N>
class OnceTable
{
public:
    OnceTable() = default;
    OnceTable(const OnceTable &) = delete;
    OnceTable &operator=(const OnceTable &) = delete;
    ~OnceTable()
    {
        for (std::atomic<const T *> &place : places)
            delete place.load(std::memory_order_relaxed);
    }

    static constexpr std::size_t size() { return N; }

    // The value at index (< N), or null.
    const T *find(std::size_t index) const { return places[index].load(std::memory_order_acquire); }

    // Keeps value at index unless one is there already; the value kept there.
    const T *keep(std::size_t index, T value) const
    {
        const T *made = new T(std::move(value));
        const T *expected = nullptr;
        if (places[index].compare_exchange_strong(expected, made, std::memory_order_acq_rel,
                                                  std::memory_order_acquire))
            return made;
        delete made;
        return expected;
    }

private:
    mutable std::atomic<const T *> places[N] = {};
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
