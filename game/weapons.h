#pragma once
// The ship's five weapons: how often each fires while its key is held, and how a volley fills
// its pool. The key poll calls a weapon's cadence routine once per frame while its key is
// held; the cadence counts its own beat and, on the beats that fire, calls the spawner with one
// record per lane; a spawner fills only the records that are idle.

// Cadence routines. A routine called twice in a frame advances its beat twice.
void FireMainShots();    // every 4th beat, slots 1 to 25 of each lane in turn
void FireWideShots();    // every 4th beat
void FireFanShots();     // every 4th beat, all six lanes powered or not
void FireMissiles();     // every 3rd beat, slots 1 to 49 of each lane in turn
void FireBombRing(int);  // groups of five bombs on a 48-beat cycle; the argument is ignored

// Spawners: each argument is a record of the weapon's pool, one per lane in lane order.
void SpawnMainShots(int a, int b, int c);
void SpawnWideShots(int a, int b, int c);
void SpawnFanShots(int a, int b, int c, int d, int e, int f);
void SpawnMissiles(int a, int b, int c, int d);
void SpawnBombShot(int i);

// The ship is powered while the power-up is held; the two flags are always set together.
bool ShipPowered();
