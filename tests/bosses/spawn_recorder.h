#pragma once
// A stand-in spawner that records what an emitter offers it, so that the emitters' timing can
// be read call by call from their real tables, whatever the real spawners do with the offer.
#include <vector>

namespace zvtest {

struct SpawnOffer {
  int call;  // the emitter call it came in, from 1
  int record;
  int second;  // the first record of the group, the place or the step count
  bool operator==(const SpawnOffer&) const = default;
};

inline std::vector<SpawnOffer> offers;
inline int offerCall = 0;

inline void RecordOffer(int record, int second) {
  offers.push_back({offerCall, record, second});
}

// Runs `fire` `count` times, numbering the calls on from the last one.
template <class Fire>
void CallTimes(int count, Fire fire) {
  for (int i = 0; i < count; ++i) {
    ++offerCall;
    fire();
  }
}

inline void ClearOffers() {
  offers.clear();
  offerCall = 0;
}

}  // namespace zvtest
