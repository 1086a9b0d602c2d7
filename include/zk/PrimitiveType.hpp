#pragma once

namespace zk
{
/// How consecutive vertices are assembled into points, lines or triangles.
enum PrimitiveType
{
    Points,
    Lines,
    LineStrip,
    Triangles,
    TriangleStrip,
    TriangleFan,
    Quads
};
} // namespace zk
