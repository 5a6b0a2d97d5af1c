#pragma once
// The standard coroutine types. The browser build's libc++ (13) has them only under their
// pre-standard names in <experimental/coroutine>; its compiler still takes those (with a
// warning that they go away in the next version, which that build does not use), so the shim
// lends them the standard names.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
