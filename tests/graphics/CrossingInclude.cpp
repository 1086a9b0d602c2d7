// Never compiles, and must not: a graphics source that reaches for a private header of
// the window module outside what that module shares (zk-window-gl). zk-room-boundary
// builds it and passes only when the compiler cannot find the header.
#include "context/GlContext.hpp"
