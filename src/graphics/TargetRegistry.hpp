#pragma once
// A view into the process-wide record of which render target each context last drew
// for (kept by RenderTarget.cpp), for checks of its bookkeeping.

#include <cstddef>

namespace zk::priv
{
/// How many contexts the record has an entry for.
std::size_t registeredContextCount();
} // namespace zk::priv
