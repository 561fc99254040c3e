// A sequence of point attributes that usually all hold one default value
// (the point colours, all clDefault, and the labels, all empty).
//
// While every entry holds the default, the column stores only its length, so
// such attributes cost no memory per point. The first non-default value
// turns it into a plain vector of all entries.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace chart {

template <typename T>
class LazyColumn {
 public:
  explicit LazyColumn(T default_value) : default_(std::move(default_value)) {}

  std::size_t size() const { return size_; }
  const T& DefaultValue() const { return default_; }
  // True while the column holds only its length.
  bool IsCompact() const { return values_.empty(); }

  // Precondition: i < size().
  const T& operator[](std::size_t i) const {
    assert(i < size_);
    return IsCompact() ? default_ : values_[i];
  }

  // Inserts `value` before position `pos` (pos <= size()).
  void Insert(std::size_t pos, T value) {
    if (IsCompact() && value == default_) {
      ++size_;
      return;
    }
    Materialise();
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(value));
    ++size_;
  }

  // Inserts one default entry before each of `positions`, given as the final
  // positions of the new entries in ascending order (each position counts
  // the new entries before it). Costs nothing while the column is compact.
  void InsertDefaultsAt(const std::vector<std::size_t>& final_positions) {
    if (IsCompact()) {
      size_ += final_positions.size();
      return;
    }
    // In ascending order every entry in front of a final position is
    // already in place when that position is filled.
    for (std::size_t pos : final_positions) {
      values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(pos), default_);
      ++size_;
    }
  }

  // Heap bytes held by the column.
  std::size_t HeapBytes() const { return values_.capacity() * sizeof(T); }

 private:
  void Materialise() {
    if (IsCompact()) values_.assign(size_, default_);
  }

  T default_;
  std::size_t size_ = 0;
  std::vector<T> values_;  // empty while every entry is the default
};

}  // namespace chart
