#pragma once
// A list of pointers that keeps its first N entries inside itself and only goes to the heap
// beyond them. The scene takes snapshots of children and components on every activation and
// destruction; most objects have a handful, so the snapshots need no allocation.
#include <array>
#include <cstddef>
#include <vector>

namespace eb {

template <class T, std::size_t N>
class InlineList {
 public:
  void push_back(T* value) {
    if (size_ < N) {
      inline_[size_] = value;
    } else {
      if (size_ == N) heap_.assign(inline_.begin(), inline_.end());
      heap_.push_back(value);
    }
    ++size_;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* operator[](std::size_t i) const { return size_ <= N ? inline_[i] : heap_[i]; }
  T* back() const { return (*this)[size_ - 1]; }
  void pop_back() {
    --size_;
    if (size_ > N) {
      heap_.pop_back();
    } else if (size_ == N) {
      for (std::size_t i = 0; i < N; ++i) inline_[i] = heap_[i];
      heap_.clear();
    }
  }

 private:
  std::array<T*, N> inline_{};
  std::vector<T*> heap_;  // all entries once there are more than N
  std::size_t size_ = 0;
};

}  // namespace eb
