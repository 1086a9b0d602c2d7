# The graphics module's sources, as full paths: the module's CMakeLists.txt builds from
# these lists, and the native sanitizer build (tests/native) from those that need no
# OpenGL.

# Geometry, transforms and views, and the primitives that draws join into.
set(zk_graphics_geometry_sources
    Angle.cpp Angle.hpp
    Color.cpp
    DrawBatch.cpp DrawBatch.hpp
    Transform.cpp
    Transformable.cpp
    View.cpp)

# Images: decoding through stb_image with the checks and mends around it, encoding.
set(zk_graphics_image_sources
    BmpLayout.cpp BmpLayout.hpp
    DeepPnm.cpp DeepPnm.hpp
    Image.cpp
    ImageLimits.h
    ImageLoader.cpp ImageLoader.hpp
    ImageReasons.hpp
    ImageWriter.cpp ImageWriter.hpp
    StbImage.c
    StbImageWrite.c
    StbInputChecks.cpp StbInputChecks.hpp)

# Fonts: a face read and its glyphs drawn by FreeType.
set(zk_graphics_font_sources
    FontFace.cpp FontFace.hpp)

# Drawing on OpenGL: render targets (windows, and render textures with the framebuffers
# they draw through), textures, shaders, sprites, shapes, text and the pages of glyphs it
# draws from, vertex arrays, blend modes, and the one-time set-up and feature probes.
set(zk_graphics_drawing_sources
    BlendMode.cpp BlendModeGl.hpp
    CircleShape.cpp
    ConvexShape.cpp
    DriverWarning.cpp DriverWarning.hpp
    Font.cpp
    FramebufferGl.cpp FramebufferGl.hpp
    FramebufferRegistry.cpp FramebufferRegistry.hpp
    GlSetup.cpp GlSetup.hpp
    GlyphPage.cpp GlyphPage.hpp
    PendingDraws.hpp
    RectangleShape.cpp
    RenderTarget.cpp
    RenderTexture.cpp
    RenderTextureImpl.hpp
    RenderTextureImplFbo.cpp RenderTextureImplFbo.hpp
    RenderTextureImplOffscreen.cpp RenderTextureImplOffscreen.hpp
    RenderWindow.cpp
    Shader.cpp
    Shape.cpp
    Sprite.cpp
    TargetRegistry.cpp TargetRegistry.hpp
    Text.cpp
    Texture.cpp
    TextureBindingSaver.hpp
    VertexArray.cpp
    VertexBounds.hpp
    VertexBuffer.cpp)

foreach(list zk_graphics_geometry_sources zk_graphics_image_sources zk_graphics_font_sources
        zk_graphics_drawing_sources)
    list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
