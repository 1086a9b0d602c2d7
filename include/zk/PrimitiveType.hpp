#pragma once

namespace zk
{
/// How consecutive vertices are assembled into points, lines or triangles.
enum PrimitiveType
{
    Points,        ///< each vertex a point
    Lines,         ///< each two vertices a line
    LineStrip,     ///< a line through all vertices in turn
    Triangles,     ///< each three vertices a triangle
    TriangleStrip, ///< each vertex after the second a triangle with the two before it
    TriangleFan,   ///< each vertex after the second a triangle with the one before it and the first
    Quads          ///< each four vertices a quad
};
} // namespace zk
