#pragma once
// The single-instance guard: one running copy of the game per user.
//
// The guard is an abstract socket (no file; gone when the program ends) named after the guard
// and the user. Abstract names carry no permissions, so anyone can take one, knock at one, or
// let one go at any moment. The guard therefore has a few places (names) and a copy of ours
// may hold any of them: a name held by another user is stepped past, and where all of them
// are held by others the game runs without a guard rather than not at all.
//
// A copy takes the first place nobody holds, without listening on it, and then looks at every
// other place. It goes away when a copy of ours listens on one (that copy runs, and is asked
// to come to the front) or is still deciding at an earlier place; it waits while a copy of
// ours is still deciding at a later place; and once none of these is left it listens, and
// runs. Of two copies that start together the later to take its place always sees the
// earlier, so two copies never both run, and since a copy only gives way to one that runs or
// to one at an earlier place, one of them always does.
//
// Who holds a name is read from the system's list of sockets, which no queue or knock of
// another user can blur. Where the system gives no such list, a knock tells it instead: only
// a listening socket of ours counts as ours, and a copy listens on its place at once.
#include <functional>
#include <string>

namespace zv {

// How many names the guard tries in turn.
constexpr int kInstanceGuardPlaces = 4;
// How many queued knocks one look at the guard takes at most: another user knocking as fast
// as they can must not hold the game up, and the rest wait for the next look.
constexpr int kKnocksPerLook = 32;

// The abstract socket name (without its leading zero byte) of the guard's place `place` for
// `name`, with `tag` added (see InstanceGuard::SetTag).
std::string InstanceGuardAddress(const std::string& name, const std::string& tag, int place);

class InstanceGuard {
 public:
  InstanceGuard();
  ~InstanceGuard() { Release(); }
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;

  // Adds a tag to the guard's names, so that test programs running side by side do not take
  // each other for a second copy of the game.
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // What a copy does while a copy of ours at a later place is still deciding, before it looks
  // again (by default it sleeps a millisecond). Tests act there.
  void SetPause(std::function<void()> pause) { pause_ = std::move(pause); }
  // Whether the system's list of sockets tells who holds a name (the default, where the system
  // has one). Tests turn it off to check the guard where knocks alone tell.
  void SetUseSocketList(bool use) { useSocketList_ = use; }

  // False when a copy of this user's game runs, or is about to, with the guard `name`: one
  // that runs has been asked to come to the front. Otherwise true, and this copy holds the
  // guard from now on (or runs without one when none can be had).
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
  std::function<void()> pause_;
  bool useSocketList_ = true;
};

}  // namespace zv
