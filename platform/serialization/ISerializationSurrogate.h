// A stand-in that writes or rebuilds the objects of one class in place of the class itself.
// While reading, SetObjectData returns what the object becomes: itself, another node, or null.
#pragma once

namespace serialization {

class ISurrogateSelector;
class Node;

class ISerializationSurrogate {
public:
    virtual ~ISerializationSurrogate() = default;
    // Adds the members of `obj` to `info`, a class node being written in its place.
    virtual void GetObjectData(const Node& obj, Node& info) = 0;
    virtual Node* SetObjectData(Node& obj, ISurrogateSelector* selector) = 0;
};

}  // namespace serialization
