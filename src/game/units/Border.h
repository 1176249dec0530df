#pragma once
// The line in front of an army's home where its miners hand in their gold, and where archers
// walking out switch their sensing on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class PlayerController;
class EnemyController;

class Border : public rc::Component {
  RC_COMPONENT(Border)

 public:
  bool isPlayerSide = true;
  rc::Ref<PlayerController> playerController;
  rc::Ref<EnemyController> enemyController;

  /// Fired when an enemy miner hands in gold (the enemy army then tries its next spawn).
  static rc::Event<>& addCoinEvent();
  /// Every hand-in: (player side, gold). For statistics.
  static rc::Event<bool, int>& goldDeliveredEvent();

  void OnTriggerEnter2D(rc::Collider2D& other) override;
};
