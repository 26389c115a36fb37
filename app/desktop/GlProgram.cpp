/*
 * Compiles two shader stages, links them into one program and caches its uniform locations. A
 * failed compile or link frees the GL objects made so far and throws with the driver's log, so a
 * constructed object holds a linked program.
 */
#include "app/desktop/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace app::desktop {

namespace {

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one char, so log.data() is a valid terminated string even when the driver
        // reports an empty log.
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader: " + log.data());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor doesn't run when a constructor throws, so the vertex shader is freed
        // here.
        glDeleteShader(vs);
        throw;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    // Attached shaders are only marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(m_program, sizeof log, nullptr, log);
        glDeleteProgram(m_program);
        throw std::runtime_error(std::string("shader program: ") + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(m_program); }

GLint GlProgram::Uniform(const std::string& name) {
    const auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    const GLint location = glGetUniformLocation(m_program, name.c_str());
    // A -1 is cached too, so an absent name is also looked up only once.
    m_uniforms.emplace(name, location);
    return location;
}

}  // namespace app::desktop
