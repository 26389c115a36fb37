// The reader's map from object ids to nodes: open addressing with linear probing in one array,
// so that registering an object costs no allocation of its own. Ids are any non-zero 32-bit values
// (hostile streams choose them), so probing starts from a mixed hash, not the id itself.
#pragma once

#include <cstdint>
#include <vector>

namespace serialization {

class Node;

class ObjectIdMap {
public:
    // False when the id is already taken.
    bool Insert(std::int32_t id, Node* node) {
        if ((m_count + 1) * 4 > m_slots.size() * 3) Grow();
        if (!Place(m_slots, id, node)) return false;
        ++m_count;
        return true;
    }

    Node* Find(std::int32_t id) const {
        if (m_slots.empty()) return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
            if (m_slots[i].node == nullptr) return nullptr;
            if (m_slots[i].id == id) return m_slots[i].node;
        }
    }

private:
    struct Slot {
        std::int32_t id = 0;
        Node* node = nullptr;
    };

    static std::size_t Hash(std::int32_t id) {
        std::uint64_t x = static_cast<std::uint32_t>(id);
        x *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(x >> 32);
    }

    static bool Place(std::vector<Slot>& slots, std::int32_t id, Node* node) {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
            if (slots[i].node == nullptr) {
                slots[i] = {id, node};
                return true;
            }
            if (slots[i].id == id) return false;
        }
    }

    void Grow() {
        std::vector<Slot> bigger(m_slots.empty() ? 64 : m_slots.size() * 2);
        for (const Slot& s : m_slots) {
            if (s.node != nullptr) Place(bigger, s.id, s.node);
        }
        m_slots.swap(bigger);
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

}  // namespace serialization
