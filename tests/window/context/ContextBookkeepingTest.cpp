// The registry's own bookkeeping, on a stand-in platform context that only counts what
// the registry asks of it.
#include "context/GlContext.hpp"

#include "support/ThreadTurns.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using zk::Uint64;
using zk::priv::addContextDestroyCallback;
using zk::priv::GlContext;
using zk::priv::removeContextDestroyCallback;

// Where the handle of a context destroyed from another thread was finally deleted.
struct LeftoverLog
{
    std::atomic<int> deletions{0};
    // Not atomic, so it may be read only after the thread that wrote it has been joined.
    std::thread::id deletedOn;
};

// Its destructor is the event under test: it notes which thread ran it and how often. The log is
// held by reference and must outlive the leftover.
class CountingLeftover : public GlContext::Leftover
{
public:
    explicit CountingLeftover(LeftoverLog& log) : m_log(log) {}
    ~CountingLeftover() override
    {
        m_log.deletedOn = std::this_thread::get_id();
        ++m_log.deletions;
    }

private:
    LeftoverLog& m_log;
};

class CountingContext : public GlContext
{
public:
    explicit CountingContext(LeftoverLog* leftovers = nullptr) : m_leftovers(leftovers) {}
    // The callbacks need the dying context made current, which goes through the virtual
    // makeThreadCurrent. They are run here because in the base destructor that call would no
    // longer reach this class.
    ~CountingContext() override { runDestroyCallbacks(); }

    void swapBuffers() override {}
    void setVsync(bool) override {}

    std::atomic<int> activations{0};
    std::atomic<int> releases{0};
    // Makes the platform step fail, so that a test can see what the registry records after a
    // failure.
    bool refuses = false;

protected:
    bool makeThreadCurrent(bool current) override
    {
        if (refuses)
            return false;
        // The conditional yields the counter itself, not a copy, so the increment lands on the
        // chosen one.
        ++(current ? activations : releases);
        return true;
    }

    std::unique_ptr<Leftover> leaveBehind() override
    {
        return m_leftovers ? std::make_unique<CountingLeftover>(*m_leftovers) : nullptr;
    }

private:
    LeftoverLog* m_leftovers;
};

TEST(SetCurrent, CallsThePlatformOnlyWhenTheBindingChanges)
{
    CountingContext context;
    // Releasing a context that is not current succeeds without a platform call.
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
    // The record may change only after the platform has agreed; otherwise it would name a context
    // that the thread does not have.
    EXPECT_FALSE(refusing.setCurrent(true));
    EXPECT_EQ(GlContext::currentContextId(), current.id());

    current.refuses = true;
    EXPECT_FALSE(current.setCurrent(false));
    EXPECT_EQ(GlContext::currentContextId(), current.id());
    // The refusal has to be lifted first, or the last release would fail as well.
    current.refuses = false;
    EXPECT_TRUE(current.setCurrent(false));
}

struct CallbackLog
{
    std::vector<Uint64> dyingIds;
    std::vector<Uint64> currentIds;
};

// Stores the dying id beside the id current at that moment. Equal values show that the dying
// context was current while the callback ran.
void recordCurrentId(void* argument, Uint64 dyingId)
{
    auto* log = static_cast<CallbackLog*>(argument);
    log->dyingIds.push_back(dyingId);
    log->currentIds.push_back(GlContext::currentContextId());
}

// Contexts made in a test body die before the fixture does, so their callbacks still find the log
// alive.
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
    EXPECT_EQ(log.dyingIds, std::vector<Uint64>{dyingId});
    EXPECT_EQ(GlContext::currentContextId(), survivor.id());
    // One activation is the test's own, the other comes from putting the survivor back after the
    // callbacks.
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
    // Both contexts were current during their own callbacks, including the idle one that the test
    // never activated.
    EXPECT_EQ(log.currentIds, (std::vector<Uint64>{idleId, currentId}));
}

// The other thread forgets it at once, and deletes what is left of it when it next
// changes its context; here, nothing is switched and the callbacks learn the dying id.
TEST_F(DestroyCallbacks, AContextCurrentOnAnotherThreadIsForgottenThereAndLeftToIt)
{
    CountingContext own;
    ASSERT_TRUE(own.setCurrent(true));
    LeftoverLog leftovers;
    auto elsewhere = std::make_unique<CountingContext>(&leftovers);
    const Uint64 dyingId = elsewhere->id();
    zk::test::Turns turns;
    // Both results start with values the test does not expect, so a thread that never wrote them
    // cannot pass.
    Uint64 seenAfterwards = 1;
    int deletionsBeforeSwitch = -1;
    std::thread holder([&] {
        EXPECT_TRUE(elsewhere->setCurrent(true));
        turns.reach(1);
        turns.await(2);
        seenAfterwards = GlContext::currentContextId();
        deletionsBeforeSwitch = leftovers.deletions;
        // Activating another context is the switch at which this thread deletes the leftover.
        CountingContext next;
        EXPECT_TRUE(next.setCurrent(true));
        EXPECT_TRUE(next.setCurrent(false));
    });
    turns.await(1);
    // Read before the join, because a joined thread no longer has an id to compare with.
    const std::thread::id holderId = holder.get_id();
    elsewhere.reset();
    // Copied before the holder may go on: its own context dies on that thread too, and the
    // callback would add a second entry to the log.
    const CallbackLog seen = log;
    turns.reach(2);
    holder.join();

    EXPECT_EQ(seen.dyingIds, std::vector<Uint64>{dyingId});
    EXPECT_EQ(seen.currentIds, std::vector<Uint64>{own.id()}) << "nothing is switched here for the callbacks";
    // The single activation is the test's own, so destroying the other context did not touch this
    // thread's binding.
    EXPECT_EQ(own.activations, 1);
    EXPECT_EQ(GlContext::currentContextId(), own.id());
    EXPECT_EQ(seenAfterwards, 0u) << "the holder still took the destroyed context for its own";
    EXPECT_EQ(deletionsBeforeSwitch, 0);
    EXPECT_EQ(leftovers.deletions, 1);
    EXPECT_EQ(leftovers.deletedOn, holderId);
    own.setCurrent(false);
}

TEST_F(DestroyCallbacks, ARegisteredCallbackTakesItsNewArgument)
{
    CallbackLog other;
    // Adding the same function again replaces its argument and makes no second entry, so one
    // destruction gives one record in the new log and none in the old.
    addContextDestroyCallback(&recordCurrentId, &other);
    {
        CountingContext context;
    }
    EXPECT_TRUE(log.currentIds.empty());
    EXPECT_EQ(other.currentIds.size(), 1u);
}
} // namespace
