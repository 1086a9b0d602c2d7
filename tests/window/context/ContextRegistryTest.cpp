// The registry on real WGL contexts under the system's driver: the shared context's
// lifetime, ids, sharing, guards and switching between window contexts.
#include "window/context/ContextTestSupport.hpp"
#include "context/win32/WglContext.hpp"

#include "support/ErrCapture.hpp"

#include <zk/ActiveContext.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace
{
using zk::ContextGuard;
using zk::ContextSettings;
using zk::Uint64;
using zk::priv::GlContext;
using zk::test::idInsideGuard;
using zk::test::TestResource;
using zk::test::TestWindow;

// Runs before any test: the first context of the process is the shared context that the
// first resource brings, and it has id 1.
Uint64 firstContextId = 0;

// GoogleTest runs SetUp before the first test, whatever the order or filter. The resource ends
// with SetUp and takes the shared context with it, so the tests start with none and only the id is
// kept.
class FirstContext : public ::testing::Environment
{
public:
    void SetUp() override
    {
        TestResource resource;
        firstContextId = idInsideGuard();
    }
};

// The variable exists so that the registration runs during static initialization, before main
// starts the tests. GoogleTest owns the object and deletes it.
const ::testing::Environment* const firstContext = ::testing::AddGlobalTestEnvironment(new FirstContext);

TEST(ContextSettings, DefaultsAskForOpenGl11WithNothingElse)
{
    const ContextSettings settings;
    EXPECT_EQ(settings.depthBits, 0u);
    EXPECT_EQ(settings.stencilBits, 0u);
    EXPECT_EQ(settings.aaLevel, 0u);
    EXPECT_EQ(settings.versionMajor, 1u);
    EXPECT_EQ(settings.versionMinor, 1u);
    EXPECT_EQ(settings.profileFlags, static_cast<zk::Uint32>(ContextSettings::None));
    EXPECT_FALSE(settings.srgb);
}

TEST(SharedContext, FirstContextOfTheProcessHasIdOne)
{
    EXPECT_EQ(firstContextId, 1u);
    // Id 0 means that no context is current on this thread, so the guard in SetUp has let go of
    // what it borrowed.
    EXPECT_EQ(GlContext::currentContextId(), 0u);
}

TEST(SharedContext, ComesWithTheFirstResourceAndGoesWithTheLast)
{
    // The in_place argument builds a resource inside the optional, which would otherwise start
    // empty. An optional lets the test end the first resource while the second is still alive.
    std::optional<TestResource> first(std::in_place);
    const Uint64 shared = idInsideGuard();
    EXPECT_NE(shared, 0u);
    {
        TestResource second;
        first.reset();
        EXPECT_EQ(idInsideGuard(), shared) << "the shared context must outlive the first of two resources";
    }
    // Both earlier resources are gone here, so this one brings a new shared context. Ids rise and
    // are not used again, which is why a greater id proves the renewal.
    TestResource later;
    const Uint64 renewed = idInsideGuard();
    EXPECT_GT(renewed, shared) << "the last resource must have taken the shared context with it";
    EXPECT_EQ(GlContext::currentContextId(), 0u);
}

// Any thread may make the first resource and end before the last one goes.
TEST(SharedContext, OutlivesTheThreadThatMadeIt)
{
    std::optional<TestResource> kept;
    Uint64 shared = 0;
    std::thread maker([&] {
        TestResource first;
        shared = idInsideGuard();
        // The kept resource is made while the first still lives, so the number of resources does
        // not reach zero when the thread ends.
        kept.emplace();
    });
    // Joining ends the thread that made the shared context and makes the id and the resource it
    // wrote readable here.
    maker.join();
    zk::test::ErrCapture err;
    {
        ContextGuard guard;
        EXPECT_EQ(GlContext::currentContextId(), shared);
        EXPECT_TRUE(zk::test::isTexture(zk::test::makeTexture()));
    }
    // A new offscreen context is current once made, so the next check runs in it and not in the
    // borrowed shared context.
    const std::unique_ptr<GlContext> offscreen = GlContext::createOffscreen();
    EXPECT_TRUE(zk::test::isTexture(zk::test::makeTexture()));
    EXPECT_EQ(err.text(), "");
}

TEST(SharedContext, CopiedResourceCountsOnItsOwn)
{
    std::optional<TestResource> original(std::in_place);
    const Uint64 shared = idInsideGuard();
    // The copy must count as a resource itself; if it did not, ending the original would take the
    // shared context away and the id would change.
    const TestResource copy(*original);
    original.reset();
    EXPECT_EQ(idInsideGuard(), shared);
}

TEST(SharedContext, ListsTheDriverExtensions)
{
    TestResource resource;
    EXPECT_TRUE(zk::ActiveContext::hasExtension("GL_ARB_multitexture"));
    // This is only the beginning of the name found above, so a plain substring search would
    // wrongly accept it.
    EXPECT_FALSE(zk::ActiveContext::hasExtension("GL_ARB_multi"));
    EXPECT_FALSE(zk::ActiveContext::hasExtension("GL_ZK_no_such_extension"));
}

TEST(ContextIds, AreUniqueAndIncrease)
{
    // Keeps one shared context alive through the whole loop.
    TestResource resource;
    Uint64 previous = idInsideGuard();
    for (int i = 0; i < 3; ++i)
    {
        const std::unique_ptr<GlContext> context = GlContext::createOffscreen();
        EXPECT_GT(context->id(), previous);
        EXPECT_EQ(GlContext::currentContextId(), context->id());
        // The context dies at the end of each round while it is still current, which is the case
        // the check after the loop looks at.
        previous = context->id();
    }
    EXPECT_EQ(GlContext::currentContextId(), 0u) << "a destroyed current context must not stay recorded";
}

TEST(ContextGuard, WithoutResourcesMakesAContextOfItsOwnAndTakesItAway)
{
    // The resource lives only inside the lambda, so the shared context is already gone when the
    // guard below is made.
    const Uint64 before = [] {
        TestResource resource;
        return idInsideGuard();
    }();
    Uint64 inside = 0;
    {
        ContextGuard guard;
        // If the id before was 7, the new shared context and the guard's own take at least 8 and
        // 9, so the id inside is 9 or more.
        inside = GlContext::currentContextId();
        // Its own context sits beside a new shared context, so two ids were taken.
        EXPECT_GE(inside, before + 2);
        // Finds a context already current and keeps it instead of making another.
        ContextGuard nested;
        EXPECT_EQ(GlContext::currentContextId(), inside);
    }
    EXPECT_EQ(GlContext::currentContextId(), 0u);
    // The outer guard took its contexts away at the end of the block, so this call has to make new
    // ones with higher ids.
    EXPECT_GT(idInsideGuard(), inside) << "each first guard without resources makes fresh contexts";
}

TEST(ContextGuard, BorrowsTheSharedContextOnceForNestedGuards)
{
    // The guards end in reverse order. The inner ones found the shared context current and leave
    // it so; only the end of the first, which borrowed it, releases it.
    TestResource resource;
    const Uint64 shared = idInsideGuard();
    {
        ContextGuard first;
        ContextGuard second;
        {
            ContextGuard third;
            EXPECT_EQ(GlContext::currentContextId(), shared);
        }
        EXPECT_EQ(GlContext::currentContextId(), shared);
    }
    EXPECT_EQ(GlContext::currentContextId(), 0u);
}

TEST(ContextGuard, KeepsTheContextAlreadyCurrent)
{
    // Keeps a context of its own current for the whole test, so the guard has nothing to borrow
    // and must leave the same id behind.
    zk::ActiveContext active;
    const Uint64 own = zk::ActiveContext::currentId();
    ASSERT_NE(own, 0u);
    EXPECT_EQ(idInsideGuard(), own);
    EXPECT_EQ(zk::ActiveContext::currentId(), own);
}

TEST(ContextGuard, PutsBackWhatWasCurrentBeforeItEvenAfterANewWindow)
{
    TestResource resource;
    TestWindow window;
    std::unique_ptr<GlContext> made;
    {
        ContextGuard guard;
        // Creating a window context makes it current, which replaces the shared context the guard
        // had borrowed.
        made = GlContext::createForWindow(ContextSettings(), window, 32);
        EXPECT_EQ(GlContext::currentContextId(), made->id());
    }
    EXPECT_EQ(GlContext::currentContextId(), 0u);
    // WGL is asked as well, because the registry's record alone could say zero while the system
    // still had a context bound.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    zk::ActiveContext own;
    const Uint64 ownId = zk::ActiveContext::currentId();
    {
        // The second case starts with a context current. The guard must return to that one,
        // although another was activated inside the block and is still alive.
        ContextGuard guard;
        ASSERT_TRUE(made->setCurrent(true));
    }
    EXPECT_EQ(GlContext::currentContextId(), ownId);
}

TEST(ContextGuard, EndingTheLastResourceWhileBorrowingIsSafe)
{
    std::optional<TestResource> resource(std::in_place);
    {
        ContextGuard guard;
        // Ends the only resource while the guard still has the shared context borrowed. When the
        // guard ends, no context may stay recorded as current.
        resource.reset();
    }
    EXPECT_EQ(GlContext::currentContextId(), 0u);
}

// Members are destroyed in reverse order, so the resource outlives both windows and keeps the
// shared context throughout. Contexts made in a test body die before the windows they were made
// for.
class WindowContexts : public ::testing::Test
{
protected:
    std::unique_ptr<GlContext> createOn(const TestWindow& window,
                                        const ContextSettings& settings = ContextSettings(24, 8))
    {
        return GlContext::createForWindow(settings, window, 32);
    }

    TestResource resource;
    TestWindow firstWindow;
    TestWindow secondWindow;
};

TEST_F(WindowContexts, ShareObjectsWithEachOtherAndWithOffscreenContexts)
{
    const std::unique_ptr<GlContext> first = createOn(firstWindow);
    const std::unique_ptr<GlContext> second = createOn(secondWindow);
    // The second context is current after its creation, so the first has to be activated for the
    // texture to be made in it.
    ASSERT_TRUE(first->setCurrent(true));
    const GLuint texture = zk::test::makeTexture();
    ASSERT_NE(texture, 0u);

    ASSERT_TRUE(second->setCurrent(true));
    EXPECT_TRUE(zk::test::isTexture(texture));
    {
        // Brings another context for this block, and the id check makes sure that the texture is
        // not simply being looked up in the second one again.
        zk::ActiveContext offscreen;
        EXPECT_NE(zk::ActiveContext::currentId(), second->id());
        EXPECT_TRUE(zk::test::isTexture(texture));
    }
    // A guard borrows the shared context only when nothing is current, so the window context has
    // to be released first.
    ASSERT_TRUE(second->setCurrent(false));
    {
        ContextGuard sharedBorrowed;
        EXPECT_TRUE(zk::test::isTexture(texture)) << "the shared context must see it too";
    }
}

TEST_F(WindowContexts, SwitchOnOneThreadWithTheRegistryAndWglAgreeing)
{
    const std::unique_ptr<GlContext> first = createOn(firstWindow);
    const std::unique_ptr<GlContext> second = createOn(secondWindow);
    // The platform handles allow the registry's record to be compared with what WGL itself
    // reports.
    const HGLRC firstHandle = static_cast<zk::priv::WglContext&>(*first).renderingContext();
    const HGLRC secondHandle = static_cast<zk::priv::WglContext&>(*second).renderingContext();
    ASSERT_NE(firstHandle, nullptr);
    ASSERT_NE(secondHandle, nullptr);

    EXPECT_EQ(GlContext::currentContextId(), second->id()) << "a new window context is current";
    // The second context is current at the start, so every activation in the loop is a real
    // switch.
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(first->setCurrent(true));
        EXPECT_EQ(GlContext::currentContextId(), first->id());
        EXPECT_EQ(wglGetCurrentContext(), firstHandle);
        ASSERT_TRUE(second->setCurrent(true));
        EXPECT_EQ(GlContext::currentContextId(), second->id());
        EXPECT_EQ(wglGetCurrentContext(), secondHandle);
    }
    // The first context lost its place in the last round. Releasing it must succeed and must not
    // unbind the second.
    EXPECT_TRUE(first->setCurrent(false)) << "releasing a context that is not current is no failure";
    EXPECT_EQ(GlContext::currentContextId(), second->id());
    EXPECT_TRUE(second->setCurrent(false));
    EXPECT_EQ(GlContext::currentContextId(), 0u);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(WindowContexts, DestroyingOneLeavesTheOtherCurrent)
{
    const std::unique_ptr<GlContext> first = createOn(firstWindow);
    std::unique_ptr<GlContext> second = createOn(secondWindow);
    const HGLRC firstHandle = static_cast<zk::priv::WglContext&>(*first).renderingContext();
    // The second context was current after its creation. Activating the first makes sure that the
    // one destroyed next is not the current one.
    ASSERT_TRUE(first->setCurrent(true));
    second.reset();
    EXPECT_EQ(GlContext::currentContextId(), first->id());
    EXPECT_EQ(wglGetCurrentContext(), firstHandle);
}

// Only four samples a pixel are offered here: asked for fewer, a context gets four;
// asked for more, it gets four as well and says so.
TEST_F(WindowContexts, GetTheMultisamplingOfTheirPixelFormat)
{
    const std::unique_ptr<GlContext> fewer = createOn(firstWindow, ContextSettings(0, 0, 2));
    EXPECT_EQ(fewer->contextSettings().aaLevel, 4u);
    // Capturing starts after the first context, so the text examined comes from the second alone.
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> more = createOn(secondWindow, ContextSettings(0, 0, 8));
    EXPECT_EQ(more->contextSettings().aaLevel, 4u);
    // Only fragments are compared, because the version and the other values in the line depend on
    // the driver.
    EXPECT_NE(err.text().find("Created: version = "), std::string::npos) << err.text();
    EXPECT_NE(err.text().find(" ; AA level = 4 ; "), std::string::npos) << err.text();
}

TEST_F(WindowContexts, AMetRequestIsNotReported)
{
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = createOn(firstWindow, ContextSettings(24, 8));
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(context->contextSettings().depthBits, 24u);
    EXPECT_EQ(context->contextSettings().stencilBits, 8u);
    // Ten times the major version plus the minor one turns 3.0 into 30. The request asked for 1.1
    // by default, so a higher version than requested does not count as unmet.
    EXPECT_GE(context->contextSettings().versionMajor * 10 + context->contextSettings().versionMinor, 30u);
}

TEST_F(WindowContexts, AnUnmetRequestIsReportedInThreeLines)
{
    const ContextSettings requested(0, 0, 0, 4, 6, ContextSettings::Core);
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = createOn(firstWindow, requested);
    const ContextSettings& created = context->contextSettings();
    // A driver that offers 4.6 would have no mismatch to report, so the test stops here with that
    // message. With 4.5 the sum is 45 and the test goes on.
    ASSERT_LT(created.versionMajor * 10 + created.versionMinor, 46u) << "this driver meets 4.6 core after all";
    EXPECT_EQ(created.profileFlags, static_cast<zk::Uint32>(ContextSettings::Core));
    // The last line is put together from the settings the context reports, since its version and
    // bit depths vary with the driver. The wording, the order and the remaining values must match
    // exactly.
    EXPECT_EQ(err.text(),
              "Warning: The created OpenGL context does not fully meet the settings that were requested\n"
              "Requested: version = 4.6 ; depth bits = 0 ; stencil bits = 0 ; AA level = 0 ; core = true ; "
              "debug = false ; sRGB = false\n"
              "Created: version = " +
                  std::to_string(created.versionMajor) + "." + std::to_string(created.versionMinor) +
                  " ; depth bits = " + std::to_string(created.depthBits) +
                  " ; stencil bits = " + std::to_string(created.stencilBits) +
                  " ; AA level = 0 ; core = true ; debug = false ; sRGB = false\n");
}
} // namespace

namespace
{
// The GL header that comes with Windows ends at version 1.1 and does not have these names.
constexpr GLenum GL_CONTEXT_PROFILE_MASK = 0x9126;
constexpr GLint GL_CONTEXT_CORE_PROFILE_BIT = 0x1;

const ContextSettings core33(0, 0, 0, 3, 3, ContextSettings::Core);

bool currentIsCore()
{
    // Starts at zero because a context too old to know this query leaves the variable untouched,
    // and then it correctly counts as not core.
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    return (mask & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
}

// With a single resource alive, asking for a core window replaces the shared context by a core
// one. The greater id shows that it was made anew, and the texture shows that the window shares
// with the new one.
TEST(CoreWindow, AsTheOnlyResourceGetsACoreSharedContextToShareWith)
{
    TestResource resource;
    const Uint64 before = idInsideGuard();
    TestWindow window;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(core33, window, 32);
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(context->contextSettings().profileFlags, static_cast<zk::Uint32>(ContextSettings::Core));
    const GLuint texture = zk::test::makeTexture();
    // Without this release the guard would keep the window's context, and the checks below would
    // say nothing about the shared one.
    ASSERT_TRUE(context->setCurrent(false));

    ContextGuard guard;
    EXPECT_GT(GlContext::currentContextId(), before) << "the shared context should have been made anew";
    EXPECT_TRUE(currentIsCore());
    EXPECT_TRUE(zk::test::isTexture(texture));
}

// With a second resource alive the shared context must stay, since replacing it would lose objects
// that the other resource may have there. The same id and the missing core bit show that it was
// neither remade nor changed.
TEST(CoreWindow, BesideOtherResourcesLeavesTheSharedContextAlone)
{
    TestResource resource;
    // Makes no texture; it only raises the number of living resources to two.
    TestResource texture;
    const Uint64 before = idInsideGuard();
    TestWindow window;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(core33, window, 32);
    ASSERT_TRUE(context->setCurrent(false));
    ContextGuard guard;
    EXPECT_EQ(GlContext::currentContextId(), before);
    EXPECT_FALSE(currentIsCore());
}
} // namespace
