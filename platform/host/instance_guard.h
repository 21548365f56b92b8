#pragma once
// The single-instance guard: one running copy of the game per user.
//
// The guard is an abstract socket (no file; gone when the program ends) named after the guard
// and the user. The first copy listens on it; a later copy finds the name taken and knocks, and
// the first copy comes to the front. Abstract names carry no permissions, so anyone can take
// one: a knock only counts when the socket behind the name belongs to a live copy of the same
// user (it listens, and its owner's user id, as the system reports it, is ours). A name held
// by anything else is stepped past to the next of a few places, and where all of them are held
// by others the game runs without a guard rather than not at all.
#include <string>

namespace zv {

// How many names the guard tries in turn.
constexpr int kInstanceGuardPlaces = 4;
// How many queued knocks one look at the guard takes at most: another user knocking as fast
// as they can must not hold the game up, and the rest wait for the next look.
constexpr int kKnocksPerLook = 64;

// The abstract socket name (without its leading zero byte) of the guard's place `place` for
// `name`, with `tag` added (see InstanceGuard::SetTag).
std::string InstanceGuardAddress(const std::string& name, const std::string& tag, int place);

class InstanceGuard {
 public:
  InstanceGuard() = default;
  ~InstanceGuard() { Release(); }
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;

  // Adds a tag to the guard's names, so that test programs running side by side do not take
  // each other for a second copy of the game.
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // False when a live copy of this user's game holds the guard `name`: it has been asked to
  // come to the front. Otherwise true, and this copy holds the guard from now on (or runs
  // without one when none can be had).
  bool Claim(const std::string& name);
  // Whether a later copy of this user's game has knocked among the knocks this look takes (at
  // most kKnocksPerLook of those queued).
  bool TakeKnocks();
  void Release();

  // The socket this copy holds the guard with, or -1.
  int Socket() const { return socket_; }

 private:
  int socket_ = -1;
  std::string tag_;
};

}  // namespace zv
