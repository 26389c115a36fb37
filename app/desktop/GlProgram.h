// A linked GLSL program with its uniform locations looked up once by name.
#pragma once

#include <string>
#include <unordered_map>

#include "app/desktop/Gl.h"

namespace app::desktop {

class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage fails.
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(m_program); }
    // -1 for a name the program does not use (setting it is then a no-op).
    GLint Uniform(const std::string& name);

private:
    GLuint m_program = 0;
    std::unordered_map<std::string, GLint> m_uniforms;
};

}  // namespace app::desktop
