#pragma once
// A rock of gold beside the player's (or enemy's) statue with two mining slots. Every pickaxe hit
// moves 20 gold into the miner's bag; an exhausted ore sends its miners elsewhere.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Miner;

class GoldOre : public rc::Component {
  RC_COMPONENT(GoldOre)

 public:
  int amount = 5000;
  int remainingGold = 5000;
  int emptySlot = 3;
  bool isLSAvailable = true, isRSAvailable = true;
  bool depleted = false;   ///< shows the nearly-spent picture
  bool exhausted = false;  ///< picture hidden, collider off
  std::vector<rc::Ref<Miner>> workers;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(rc::Collider2D& other) override;
  void OnTriggerStay2D(rc::Collider2D& other) override;
  void OnTriggerExit2D(rc::Collider2D& other) override;

  bool CanMine() const { return remainingGold > 0 && (isLSAvailable || isRSAvailable); }
  rc::GameObject* leftSlot() const { return leftSlot_; }
  rc::GameObject* rightSlot() const { return rightSlot_; }
  int GetRemaining() const { return remainingGold; }
  void MinusRemaining(int v) { remainingGold -= v; }
  int GetEmptySlot() const { return emptySlot; }
  void UpdateEmptySlot(int v) { emptySlot += v; }
  void ResetEmptySlot() { emptySlot = 3; }
  void RemoveWorker(Miner* m);

 private:
  rc::GameObject* leftSlot_ = nullptr;   // own children
  rc::GameObject* rightSlot_ = nullptr;
};
