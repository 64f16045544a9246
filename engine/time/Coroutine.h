#pragma once
// The one place that includes the coroutine header: toolchains that ship only
// <experimental/coroutine> (some browser toolchains) get the same names from it.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eb::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace eb::co
#else
#include <experimental/coroutine>
namespace eb::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eb::co
#endif
