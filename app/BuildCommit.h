#pragma once
// The commit the program was built from: twelve digits of its hash, "-dirty" when files differed
// from it, "unknown" outside a git checkout. Written at build time (cmake/BuildCommit.cmake).
namespace eb {

const char* buildCommit();

}  // namespace eb
