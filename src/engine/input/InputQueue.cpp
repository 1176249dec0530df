#include "engine/input/InputQueue.h"

#include <iterator>

namespace rc {

void InputQueue::Push(const InputEvent& e) { queue_.push_back(e); }

void InputQueue::Drain(std::vector<InputEvent>& out) {
  out.insert(out.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
  queue_.clear();
}

void InputQueue::SetScreen(int width, int height, float dpi) {
  width_ = width;
  height_ = height;
  dpi_ = dpi;
}

}  // namespace rc
