#pragma once
// Whether the desktop has a network: the reachability probe of the native front ends.

namespace engine::backend::sdl {

// True when some interface other than loopback is up, running and has an IP address.
bool AnyNetworkInterfaceUp();

}  // namespace engine::backend::sdl
