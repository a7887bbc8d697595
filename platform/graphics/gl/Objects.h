#pragma once

#include <string_view>

#include <GLES3/gl3.h>

/// Owners of OpenGL objects. Only the renderer's own source files include the headers of this folder.
namespace tendrio {
struct FrameCounters;
}

namespace tendrio::gl {

template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Object {
public:
    Object() { Generate(1, &_name); }
    ~Object() { Delete(1, &_name); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    GLuint Name() const { return _name; }

private:
    GLuint _name = 0;
};

using Buffer = Object<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Object<glGenFramebuffers, glDeleteFramebuffers>;
using TextureObject = Object<glGenTextures, glDeleteTextures>;
using VertexArray = Object<glGenVertexArrays, glDeleteVertexArrays>;

void BindTexture(int unit, const TextureObject& texture);
/// Sets bilinear filtering on the bound texture.
void SetSampling(GLint wrap, bool hasMipmaps);

/// A linked pair of shaders, whose sources leave out the version and the precision.
class Program {
public:
    /// `defines` is put before both sources. Throws `GraphicsError` with the driver's complaint.
    Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { glUseProgram(_name); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_name, name); }

private:
    GLuint _name;
};

/// The vertex shader of a pass over the whole viewport: one triangle, drawn with no vertices, that gives `uv`.
inline constexpr std::string_view ViewportTriangle = R"(
out vec2 uv;

void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
})";

/// Draws that triangle with whatever program is in use.
void FillViewport(const VertexArray& noVertices, FrameCounters& counters);

/// A texture to draw into.
class RenderTarget {
public:
    /// Directs drawing here, and makes the texture anew when its size differs.
    void Begin(int width, int height);

    GLuint FramebufferName() const { return _framebuffer.Name(); }
    const TextureObject& Texels() const { return _texture; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    Framebuffer _framebuffer;
    TextureObject _texture;
    int _width = 0;
    int _height = 0;
};

} // namespace tendrio::gl
