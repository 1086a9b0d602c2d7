// Textures on a driver without clamp-to-edge wrapping and without sRGB storage: the
// loader's flags stand for such a driver before the first texture of the process is
// made, which is why these tests have a process of their own.
#include "graphics/DrawingSupport.hpp"
#include "GlSetup.hpp"

#include "support/ErrCapture.hpp"
#include "gl/GlFunctions.hpp"

#include <zk/ActiveContext.hpp>
#include <zk/ContextGuard.hpp>
#include <zk/Texture.hpp>

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string edgeClampWarning = "OpenGL extension SGIS_texture_edge_clamp unavailable\n"
                                     "Artifacts may occur along texture edges\n"
                                     "Ensure that hardware acceleration is enabled if available\n";
const std::string srgbWarning = "OpenGL extension EXT_texture_sRGB unavailable\n"
                                "Automatic sRGB to linear conversion disabled\n";

TEST(TextureFallback, EachMissingFeatureWarnsOnceAndSrgbIsDroppedOnEveryCreation)
{
    zk::test::SharedContextKeeper keeper;
    bool edgeClampByName = false;
    {
        zk::ContextGuard guard;
        zk::priv::ensureGlLoaded();
        zk::priv::GLFLAG_SGIS_texture_edge_clamp = 0;
        zk::priv::GLFLAG_VERSION_1_2 = 0;
        zk::priv::GLFLAG_EXT_texture_sRGB = 0;
        edgeClampByName = zk::ActiveContext::hasExtension("GL_EXT_texture_edge_clamp");
    }

    zk::Texture first;
    first.setSrgb(true);
    {
        zk::test::ErrCapture err;
        ASSERT_TRUE(first.create(4, 4));
        EXPECT_EQ(err.text(), (edgeClampByName ? "" : edgeClampWarning) + srgbWarning);
    }
    EXPECT_FALSE(first.isSrgb());

    zk::Texture second;
    second.setSrgb(true);
    zk::test::ErrCapture err;
    ASSERT_TRUE(second.create(4, 4));
    ASSERT_TRUE(first.create(8, 8));
    EXPECT_EQ(err.text(), "") << "each warning is written once per process";
    EXPECT_FALSE(second.isSrgb());
}
} // namespace
