#pragma once
// Runs a body in a child process and brings back what it saw. The child ends with _exit, without
// the exit handlers: SDL's X11 driver loads and unloads system libraries that keep small
// allocations for good, which the leak checker would otherwise blame on the test. The result is
// a plain struct copied through a pipe; a child that dies or cannot write gives Seen{} back.
#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

namespace eb::test {

template <class Seen, class Body>
Seen inChildProcess(Body body) {
  static_assert(std::is_trivially_copyable_v<Seen>, "Seen crosses a pipe as bytes");
  int fds[2];
  Seen seen{};
  if (pipe(fds) != 0) return seen;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const Seen s = body();
    const ssize_t written = write(fds[1], &s, sizeof s);
    _exit(written == static_cast<ssize_t>(sizeof s) ? 0 : 1);
  }
  close(fds[1]);
  if (child > 0 && read(fds[0], &seen, sizeof seen) != static_cast<ssize_t>(sizeof seen)) seen = Seen{};
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return seen;
}

}  // namespace eb::test
