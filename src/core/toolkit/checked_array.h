// Control and menu arrays addressed by their own index range; a missing index is a failure.
#pragma once

#include "core/toolkit/errors.h"

#include <string>
#include <utility>
#include <vector>

namespace toolkit {

template<class T> class CheckedArray
{
public:
    CheckedArray() = default;
    // Elements get the indices lower, lower + 1, ... in the order given.
    CheckedArray(int lower, std::vector<T> items)
        : lower_(lower)
        , items_(std::move(items))
    { }

    int lower() const { return lower_; }
    int upper() const { return lower_ + int(items_.size()) - 1; }
    int count() const { return int(items_.size()); }
    bool contains(int index) const { return index >= lower_ && index <= upper(); }

    // Throws RuntimeError 340 for an index outside the array's range.
    T &operator()(int index) { return items_[slot(index)]; }
    const T &operator()(int index) const { return items_[slot(index)]; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::size_t slot(int index) const
    {
        if (!contains(index)) {
            throw RuntimeError(err::ControlArrayElementMissing,
                               "コントロール配列の要素 '" + std::to_string(index)
                                   + "' は存在しません。");
        }
        return std::size_t(index - lower_);
    }

    int lower_ = 0;
    std::vector<T> items_;
};

} // namespace toolkit
