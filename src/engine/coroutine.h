#pragma once
// The standard coroutine types. The browser build's libc++ (13) has them only under their
// pre-standard names in <experimental/coroutine>; the compiler accepts those there, so the
// shim lends them the standard names.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
