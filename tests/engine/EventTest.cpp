// Events: the listener list a raise sees, repeated subscriptions, and subscriptions that
// outlive their event or end themselves while it is raised.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace rc;

namespace {

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
  Event<int> died;
  std::vector<std::string> calls;
  Subscription late, added;
  Subscription first = died.Subscribe([&](int n) {
    calls.push_back("first " + std::to_string(n));
    late.Reset();  // unsubscribes a listener that comes later in this very raise
    if (!added.active()) added = died.Subscribe([&](int m) { calls.push_back("added " + std::to_string(m)); });
  });
  late = died.Subscribe([&](int n) { calls.push_back("late " + std::to_string(n)); });

  died.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "late 1"}));
  calls.clear();
  died.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(Event, SubscribingTwiceRunsTwiceAndEachSubscriptionEndsOnlyItself) {
  Event<> tick;
  int n = 0;
  auto fn = [&] { ++n; };
  Subscription a = tick.Subscribe(fn);
  Subscription b = tick.Subscribe(fn);
  tick.Raise();
  EXPECT_EQ(n, 2);
  a.Reset();
  tick.Raise();
  EXPECT_EQ(n, 3);
  EXPECT_EQ(tick.listenerCount(), 1u);
  Subscription moved = std::move(b);
  EXPECT_FALSE(b.active());
  tick.Raise();
  EXPECT_EQ(n, 4) << "a moved subscription still listens";
  { Subscription scoped = tick.Subscribe(fn); }
  tick.Raise();
  EXPECT_EQ(n, 5) << "a subscription ends with its scope";
}

TEST(Event, SubscriptionMayOutliveItsEventOrEndItselfWhileCalled) {
  Subscription orphan;
  {
    auto e = std::make_unique<Event<int>>();
    orphan = e->Subscribe([](int) {});
  }
  orphan.Reset();  // the event is gone: nothing to do, nothing to crash
  EXPECT_FALSE(orphan.active());

  Event<int> hit;
  auto seen = std::make_shared<std::vector<int>>();
  Subscription self;
  self = hit.Subscribe([&self, seen](int v) {
    self.Reset();        // drops this very callback from the list...
    seen->push_back(v);  // ...while it still runs and reads its captures
  });
  hit.Raise(7);
  hit.Raise(8);
  EXPECT_EQ(*seen, std::vector<int>{7});

  SubscriptionBag bag;
  int n = 0;
  bag += hit.Subscribe([&](int) { ++n; });
  bag += hit.Subscribe([&](int) { ++n; });
  hit.Raise(1);
  bag.Clear();
  hit.Raise(1);
  EXPECT_EQ(n, 2);
}

}  // namespace
