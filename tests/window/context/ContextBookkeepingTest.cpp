// The registry's own bookkeeping, on a stand-in platform context that only counts what
// the registry asks of it.
#include "context/GlContext.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using zk::Uint64;
using zk::priv::addContextDestroyCallback;
using zk::priv::GlContext;
using zk::priv::removeContextDestroyCallback;

class CountingContext : public GlContext
{
public:
    ~CountingContext() override { runDestroyCallbacks(); }

    void swapBuffers() override {}
    void setVsync(bool) override {}

    int activations = 0;
    int releases = 0;
    bool refuses = false;

protected:
    bool makeThreadCurrent(bool current) override
    {
        if (refuses)
            return false;
        ++(current ? activations : releases);
        return true;
    }
};

TEST(SetCurrent, CallsThePlatformOnlyWhenTheBindingChanges)
{
    CountingContext context;
    EXPECT_TRUE(context.setCurrent(false));
    EXPECT_EQ(context.releases, 0);

    EXPECT_TRUE(context.setCurrent(true));
    EXPECT_TRUE(context.setCurrent(true));
    EXPECT_EQ(context.activations, 1);
    EXPECT_EQ(GlContext::currentContextId(), context.id());

    EXPECT_TRUE(context.setCurrent(false));
    EXPECT_EQ(context.releases, 1);
    EXPECT_EQ(GlContext::currentContextId(), 0u);
}

TEST(SetCurrent, ARefusalLeavesTheCurrentContextAsItWas)
{
    CountingContext current;
    CountingContext refusing;
    refusing.refuses = true;
    ASSERT_TRUE(current.setCurrent(true));
    EXPECT_FALSE(refusing.setCurrent(true));
    EXPECT_EQ(GlContext::currentContextId(), current.id());

    current.refuses = true;
    EXPECT_FALSE(current.setCurrent(false));
    EXPECT_EQ(GlContext::currentContextId(), current.id());
    current.refuses = false;
    EXPECT_TRUE(current.setCurrent(false));
}

struct CallbackLog
{
    std::vector<Uint64> currentIds;
};

void recordCurrentId(void* argument)
{
    static_cast<CallbackLog*>(argument)->currentIds.push_back(GlContext::currentContextId());
}

class DestroyCallbacks : public ::testing::Test
{
protected:
    DestroyCallbacks() { addContextDestroyCallback(&recordCurrentId, &log); }
    ~DestroyCallbacks() override { removeContextDestroyCallback(&recordCurrentId); }

    CallbackLog log;
};

TEST_F(DestroyCallbacks, RunWithTheDyingContextCurrentAndPutThePreviousOneBack)
{
    CountingContext survivor;
    ASSERT_TRUE(survivor.setCurrent(true));
    auto dying = std::make_unique<CountingContext>();
    const Uint64 dyingId = dying->id();
    dying.reset();

    EXPECT_EQ(log.currentIds, std::vector<Uint64>{dyingId});
    EXPECT_EQ(GlContext::currentContextId(), survivor.id());
    EXPECT_EQ(survivor.activations, 2);
    survivor.setCurrent(false);
}

TEST_F(DestroyCallbacks, LeaveNoContextWhenNoneOrTheDyingOneWasCurrent)
{
    auto idle = std::make_unique<CountingContext>();
    const Uint64 idleId = idle->id();
    idle.reset();
    EXPECT_EQ(GlContext::currentContextId(), 0u);

    auto current = std::make_unique<CountingContext>();
    const Uint64 currentId = current->id();
    ASSERT_TRUE(current->setCurrent(true));
    current.reset();
    EXPECT_EQ(GlContext::currentContextId(), 0u) << "no record of a destroyed context may remain";
    EXPECT_EQ(log.currentIds, (std::vector<Uint64>{idleId, currentId}));
}

TEST_F(DestroyCallbacks, ARegisteredCallbackTakesItsNewArgument)
{
    CallbackLog other;
    addContextDestroyCallback(&recordCurrentId, &other);
    {
        CountingContext context;
    }
    EXPECT_TRUE(log.currentIds.empty());
    EXPECT_EQ(other.currentIds.size(), 1u);
}
} // namespace
