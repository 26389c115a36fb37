// The one error the serialiser raises: the stream is damaged, hostile, or holds a graph that the
// reader's binder refuses. Callers tell it apart from I/O and cryptographic errors by its type.
#pragma once

#include <stdexcept>
#include <string>

namespace serialization {

class SerializationException : public std::runtime_error {
public:
    explicit SerializationException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace serialization
