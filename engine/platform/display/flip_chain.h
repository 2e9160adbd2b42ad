#pragma once

#include <cstddef>
#include <vector>

// The surfaces of a flip chain, shown in turn, each with a record of what
// it must be given before its next turn: the one model of the chain that
// the display (where each surface may differ from the window) and the
// game's picture (what was drawn for each surface) both keep their records
// on. A present shows the back surface and makes the next one the back, so
// a surface comes round again every Count() presents and holds the picture
// of its last turn until then; a change made while another surface is the
// back is owed to every surface that was not shown it.
template <typename Record>
class FlipChain
{
public:
    // This many surfaces (none forgets them all), each starting from the
    // record given; the one numbered back is shown first.
    void Start(size_t count, const Record& each, size_t back = 0)
    {
        m_Records.assign(count, each);
        m_Back = count == 0 ? 0 : back % count;
    }

    size_t Count() const { return m_Records.size(); }
    bool IsEmpty() const { return m_Records.empty(); }
    // The surface the next present shows.
    size_t Back() const { return m_Back; }
    Record& OfBack() { return m_Records[m_Back]; }
    const Record& OfBack() const { return m_Records[m_Back]; }
    const Record& Of(size_t surface) const { return m_Records[surface]; }

    // A change that reaches every surface, the back among them.
    template <typename Change>
    void ForEach(Change change)
    {
        for (Record& record : m_Records)
            change(record);
    }
    // A change the back's present shows, which every other surface misses.
    template <typename Change>
    void ForOthers(Change change)
    {
        for (size_t surface = 0; surface < m_Records.size(); surface++)
            if (surface != m_Back)
                change(m_Records[surface]);
    }

    // The back was shown: the next surface is the back.
    void Turn()
    {
        if (!m_Records.empty())
            m_Back = (m_Back + 1) % m_Records.size();
    }

private:
    std::vector<Record> m_Records;
    size_t m_Back = 0;
};
