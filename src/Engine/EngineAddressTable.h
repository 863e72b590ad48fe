#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Values by record address, for the few records (accounts, categories) that a pass over many
// movements meets again and again: a look-up is a multiply and a compare or two. Open
// addressing over a power-of-two table kept at most half full; null is no key.
template<class V>
class EngineAddressTable {
public:
    EngineAddressTable() : m_slots(16) {}

    // The value of `key`, or null; valid until the next insert.
    V* find(const void* key)
    {
        for (std::size_t i = slotOf(key);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot& slot = m_slots[i];
            if (slot.key == key)
                return &slot.value;
            if (!slot.key)
                return nullptr;
        }
    }
    // Adds `key`, which the table does not hold yet; the value stays valid until the next insert.
    V& insert(const void* key, V value)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        ++m_count;
        return place(key, std::move(value));
    }

private:
    struct Slot {
        const void* key = nullptr;
        V value {};
    };
    std::size_t slotOf(const void* key) const
    {
        // Fibonacci hashing of the address; its low bits are alignment and carry nothing.
        return std::size_t((std::uintptr_t(key) >> 3) * 0x9E3779B97F4A7C15ull >> (64 - m_bits));
    }
    V& place(const void* key, V value)
    {
        std::size_t i = slotOf(key);
        while (m_slots[i].key)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = Slot { key, std::move(value) };
        return m_slots[i].value;
    }
    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        ++m_bits;
        for (Slot& slot : old)
            if (slot.key)
                place(slot.key, std::move(slot.value));
    }

    std::vector<Slot> m_slots;
    int m_bits = 4;
    std::size_t m_count = 0;
};
