#pragma once
// What the player's side touches, once per frame after the present: the ship picks up the
// power item, coins and stage pickups; shots, missiles and bombs hit the popcorn enemies and
// the bosses; the power beams hit enemies at four moments of their cycle. Every test compares
// whole pixels (positions truncated towards zero) with both ends of its box included.

// Hooks: each marks what was touched; the consequences run in the drawers and boss frames.
void MarkStage1BossHit();
void MarkStage2BossHit();
void MarkStage3BossHit();
// Starts enemy i's explosion. It also raises the enemy's guard, so that it scores once per
// explosion; the end of the explosion and the run reset lower it.
void MarkEnemyHit(int i);
// Starts coin i's collect burst and raises its guard, so that a coin scores once.
void CollectCoin(int i);
void CollectStage1Pickup(int i);
void CollectStage2Pickup(int i);
void CollectStage3Pickup(int i);
// The power-up itself is applied by the power item's update in the next frame.
void CollectPowerItem();

// Picks up the power item, coins and stage pickups, then moves the fan, wide and main shots
// and the missiles record by record, testing each against the enemies and the bosses right
// after its move.
void UpdatePlayerWeapons();
// Moves the bombs, testing each bomb still in the field against the enemies and the bosses.
void MoveBombShots();

// The power beams' test at beam cycle position n: only 15, 16, 55 and 56 hit.
void TestBeamHits(int n);
