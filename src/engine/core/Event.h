#pragma once
// Ordered callbacks with RAII subscriptions. Raising calls a snapshot of the list: a callback
// that subscribes or unsubscribes changes the next raise, not this one. Subscribing twice runs
// twice. A Subscription outliving its Event is harmless.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rc {

class Subscription {
 public:
  Subscription() = default;
  Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  Subscription(Subscription&& o) noexcept : unsubscribe_(std::exchange(o.unsubscribe_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) { Reset(); unsubscribe_ = std::exchange(o.unsubscribe_, nullptr); }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }
  /// Unsubscribes now.
  void Reset() { if (unsubscribe_) std::exchange(unsubscribe_, nullptr)(); }
  bool active() const { return bool(unsubscribe_); }

 private:
  std::function<void()> unsubscribe_;
};

/// Keeps many subscriptions and ends them together (a listener's member).
class SubscriptionBag {
 public:
  SubscriptionBag() = default;
  /// A copy starts empty: subscriptions belong to the object that made them (clones subscribe
  /// for themselves).
  SubscriptionBag(const SubscriptionBag&) {}
  SubscriptionBag& operator=(const SubscriptionBag&) { return *this; }
  SubscriptionBag(SubscriptionBag&&) noexcept = default;
  SubscriptionBag& operator=(SubscriptionBag&&) noexcept = default;
  void Add(Subscription s) { subs_.push_back(std::move(s)); }
  void Clear() { subs_.clear(); }
  SubscriptionBag& operator+=(Subscription s) { Add(std::move(s)); return *this; }

 private:
  std::vector<Subscription> subs_;
};

template <class... Args>
class Event {
  struct Entry {
    uint64_t id;
    std::shared_ptr<std::function<void(Args...)>> fn;
  };
  struct State {
    std::shared_ptr<const std::vector<Entry>> list = std::make_shared<const std::vector<Entry>>();
    uint64_t nextId = 1;
  };

 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  /// A copy is a new, empty event: listeners belong to the original (a cloned template must not
  /// share its listeners with the template).
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  /// Adds `fn` at the end of the list; it stays until the returned Subscription ends.
  [[nodiscard]] Subscription Subscribe(Callback fn) {
    auto next = std::make_shared<std::vector<Entry>>(*state_->list);
    uint64_t id = state_->nextId++;
    next->push_back({id, std::make_shared<Callback>(std::move(fn))});
    state_->list = std::move(next);
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) {
        auto next = std::make_shared<std::vector<Entry>>();
        for (auto& e : *s->list) if (e.id != id) next->push_back(e);
        s->list = std::move(next);
      }
    });
  }

  /// Calls every callback subscribed when the raise began, in subscription order.
  void Raise(Args... args) const {
    std::shared_ptr<const std::vector<Entry>> snapshot = state_->list;
    for (const Entry& e : *snapshot) (*e.fn)(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

  size_t listenerCount() const { return state_->list->size(); }
  /// Drops every listener (their Subscriptions become no-ops).
  void Clear() { state_ = std::make_shared<State>(); }

 private:
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace rc
