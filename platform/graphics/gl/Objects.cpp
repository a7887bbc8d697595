/*
 * Wraps the GL calls that the passes share: compiling and linking programs, binding and sampling
 * textures, filling the viewport with one triangle, and keeping a texture to draw into. They work
 * through GL's current bindings, so most calls leave a texture, program or framebuffer bound that
 * later calls build on.
 */
#include "platform/graphics/gl/Objects.h"

#include <string>

#include "platform/graphics/FrameRenderer.h"

namespace tendrio::gl {
namespace {

/// Returns what the compiler has to say.
std::string Attach(GLuint program, GLenum stage, std::string_view defines, std::string_view body) {
    // The version directive has to come first in a shader, so it is put before the defines and the
    // body.
    const std::string source = std::string("#version 300 es\nprecision highp float;\n").append(defines).append(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    char remarks[256] = {};
    glGetShaderInfoLog(shader, sizeof remarks, nullptr, remarks);
    // An attached shader is only marked here; the driver frees it when the program goes.
    glDeleteShader(shader);
    return remarks;
}

} // namespace

void BindTexture(int unit, const TextureObject& texture) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture.Name());
}

// A mipmap filter on a texture without its mip levels makes it incomplete, and it then samples as
// black, so hasMipmaps must match what was uploaded.
void SetSampling(GLint wrap, bool hasMipmaps) {
    // Blending two mip levels would double the cost of a sample in software.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void FillViewport(const VertexArray& noVertices, FrameCounters& counters) {
    glBindVertexArray(noVertices.Name());
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), so the triangle covers the
    // viewport and the excess is clipped.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counters.drawCalls;
    ++counters.triangles;
}

Program::Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines)
    : _name(glCreateProgram()) {
    std::string remarks = Attach(_name, GL_VERTEX_SHADER, defines, vertexSource);
    remarks += Attach(_name, GL_FRAGMENT_SHADER, defines, fragmentSource);
    glLinkProgram(_name);
    GLint linked = GL_FALSE;
    glGetProgramiv(_name, GL_LINK_STATUS, &linked);
    if (linked) return;
    // The destructor does not run when a constructor throws, so the program is deleted by hand.
    glDeleteProgram(_name);
    throw GraphicsError("The graphics driver refused a shader: " + remarks.substr(0, remarks.find('\n')));
}

Program::~Program() {
    glDeleteProgram(_name);
}

void RenderTarget::Begin(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Name());
    glViewport(0, 0, width, height);
    // At an unchanged size the texture keeps its old texels; nothing is cleared here.
    if (width == _width && height == _height) return;

    BindTexture(0, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(GL_CLAMP_TO_EDGE, false);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture.Name(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw GraphicsError("The graphics driver cannot draw a picture of this size.");
    }
    // The size is noted only after the check, so after a failure the next call tries again.
    _width = width;
    _height = height;
}

} // namespace tendrio::gl
